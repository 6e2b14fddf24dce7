// A form's icon, loaded from an icon file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vcl/Platform.h"

namespace vcl {

class TIcon {
public:
    // Opens, checks and decodes the file. Fails with "Cannot open file <path>"
    // when it cannot be opened, and with the icon reader's message when it is
    // not a usable icon; the icon is unchanged then.
    void LoadFromFile(const std::string& path);

    bool Empty() const { return !native_; }
    const NativeIcon* Native() const { return native_.get(); }

    std::function<void()> OnChange;

private:
    std::unique_ptr<NativeIcon> native_;
};

}  // namespace vcl
