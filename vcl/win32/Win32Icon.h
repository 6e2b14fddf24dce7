// An icon decoded by the system from one image of an icon file.
#pragma once

#include "vcl/win32/Win32Api.h"

#include <memory>
#include <string>

#include "base/IconFile.h"
#include "base/win32/Win32Handles.h"
#include "vcl/Platform.h"

namespace vcl::win32 {

class Win32Icon final : public NativeIcon {
public:
    explicit Win32Icon(UniqueIcon icon) noexcept : icon_(std::move(icon)) {}
    HICON Handle() const noexcept { return icon_.get(); }

private:
    UniqueIcon icon_;
};

// Decodes the image of a checked icon file that suits the system's icon
// size; throws EInvalidGraphic("Icon image is not valid") when the system
// cannot make an icon of it.
std::unique_ptr<Win32Icon> DecodeIconFile(const std::string& bytes, const IconFileInfo& info);

}  // namespace vcl::win32
