// A small form built from one of the test program's own layouts, with a
// button whose look the test sets, and counters for its events.
#pragma once

#include <functional>
#include <string>

#include "vcl/Button.h"
#include "vcl/ButtonLook.h"
#include "vcl/Form.h"
#include "vcl/ListBox.h"
#include "vcl/Shape.h"

namespace backendtest {

class TTestButton : public vcl::TButtonControl {
public:
    const vcl::TButtonLook* look = nullptr;
    bool lookFails = false;  // Look() throws, as a broken skin might
    const vcl::TButtonLook* Look() const override;
    void SetProperty(const std::string& property, const vcl::LayoutValue& value) override;
};

struct LayoutName {
    const char* resource;
    const char* className;
};
constexpr LayoutName kMainLayout{"BACKENDTEST", "TFrmBackendTest"};
constexpr LayoutName kOtherLayout{"BACKENDOTHER", "TFrmBackendOther"};

class TTestForm : public vcl::TForm {
public:
    explicit TTestForm(LayoutName layout = kMainLayout);

    vcl::TShape* Frame = nullptr;
    vcl::TListBox* List = nullptr;
    TTestButton* Button = nullptr;

    int clicks = 0;
    int doubleClicks = 0;
    std::function<void()> onClick;        // runs inside the click handler
    std::function<void()> onDoubleClick;  // runs inside the double-click handler

private:
    vcl::PublishedTable Published();
};

}  // namespace backendtest
