/*
 * Builds a form from a layout resource for tests. The constructor passes the loader a table that
 * ties the layout's class, field and handler names to this object. Events then reach the handlers,
 * which call whatever callback the test has set.
 */
#include "vcl/win32/tests/TestForm.h"

#include "base/Exception.h"

namespace backendtest {

const vcl::TButtonLook* TTestButton::Look() const {
    if (lookFails) throw vcl::Exception("No look");
    return look;
}

void TTestButton::SetProperty(const std::string& property, const vcl::LayoutValue& value) {
    if (property == "Caption") Caption = value.AsString(property);
    else TButtonControl::SetProperty(property, value);
}

TTestForm::TTestForm(LayoutName layout) { InitInheritedComponent(layout.resource, layout.className, Published()); }

vcl::PublishedTable TTestForm::Published() {
    vcl::PublishedTable table;
    table.Class<vcl::TShape>("TShape");
    table.Class<vcl::TListBox>("TListBox");
    table.Class<TTestButton>("TTestButton");
    table.Field("Frame", Frame);
    table.Field("List", List);
    table.Field("Button", Button);
    // Counted before the callback, which therefore already sees the new number.
    table.methods["ButtonClick"] = [this](vcl::TObject*) {
        ++clicks;
        if (onClick) onClick();
    };
    table.methods["ListDblClick"] = [this](vcl::TObject*) {
        ++doubleClicks;
        if (onDoubleClick) onDoubleClick();
    };
    return table;
}

}  // namespace backendtest
