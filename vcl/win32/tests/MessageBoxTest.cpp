// The platform's message box: the bytes it shows, its owner, the button it
// returns, and the thread's windows it holds disabled while it is up, read
// back from the real windows.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <string>

#include "vcl/win32/tests/StepScript.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

TEST(Win32BackendMessageBox, ShowsTheBytesOwnedByTheGivenWindowAndReturnsTheButton) {
    UniqueWindow owner = MakeTopLevelWindow("owner", true, true);
    struct Seen {
        HWND owner = nullptr;
        std::string caption, text;
    } seen;
    int result = 0;
    {
        StepScript script({[&] {
            HWND box = FindMessageBox();
            if (!box) return false;
            seen.owner = GetWindow(box, GW_OWNER);
            seen.caption = WindowText(box);
            char text[256] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            PostMessageA(box, WM_COMMAND, IDNO, 0);
            return true;
        }});
        result = Platform().ShowMessageBox(owner.get(), "\xD6\xD0\xCE\xC4 text", "SP\xBD\xD3\xBF\xDA\xC9\xE8\xD6\xC3",
                                       MB_YESNO | MB_ICONSTOP);
        EXPECT_FALSE(script.LoopOutlivedScript());
    }
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(seen.owner, owner.get());
    EXPECT_EQ(seen.caption, "SP\xBD\xD3\xBF\xDA\xC9\xE8\xD6\xC3");
    EXPECT_EQ(seen.text, "\xD6\xD0\xCE\xC4 text");
}

// A box is modal to the calling thread whatever its owner: the thread's
// other visible, enabled windows are disabled while it is up, exactly those
// are enabled after it, and the window active before is active again. An
// owner that is no window leaves the box without one rather than unshown.
enum class BoxOwner { DisabledWindow, EnabledWindow, None, DestroyedWindow, MadeUpHandle };

struct BoxOwnerCase {
    const char* name;
    BoxOwner owner;
};

void PrintTo(const BoxOwnerCase& c, std::ostream* out) { *out << c.name; }

const BoxOwnerCase kBoxOwnerCases[] = {
    {"OwnerDisabledUnderAForm", BoxOwner::DisabledWindow}, {"OwnerEnabled", BoxOwner::EnabledWindow},
    {"NoOwner", BoxOwner::None},                           {"OwnerDestroyed", BoxOwner::DestroyedWindow},
    {"OwnerMadeUp", BoxOwner::MadeUpHandle},
};

class Win32BackendMessageBoxOwner : public testing::TestWithParam<BoxOwnerCase> {};

TEST_P(Win32BackendMessageBoxOwner, OtherWindowsOfTheThreadAreDisabledOnlyWhileTheBoxIsUp) {
    const BoxOwner kind = GetParam().owner;
    UniqueWindow ownerWindow;
    HWND owner = nullptr;
    switch (kind) {
        case BoxOwner::DisabledWindow:
        case BoxOwner::EnabledWindow:
            ownerWindow = MakeTopLevelWindow("owner", true, kind == BoxOwner::EnabledWindow, 0, 0);
            owner = ownerWindow.get();
            break;
        case BoxOwner::None:
            break;
        case BoxOwner::DestroyedWindow:
            owner = MakeTopLevelWindow("gone", true, true).get();
            break;
        case BoxOwner::MadeUpHandle:
            // A generation of 0 or 0xFFFF in the upper word would match a live window.
            owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x7E57BAD0u));
            break;
    }
    if (kind == BoxOwner::DestroyedWindow || kind == BoxOwner::MadeUpHandle) {
        ASSERT_FALSE(IsWindow(owner));
    }
    // The dialog that shows the box, and windows the box must leave alone.
    UniqueWindow dialog = MakeTopLevelWindow("dialog", true, true, 130, 0);
    UniqueWindow hidden = MakeTopLevelWindow("hidden", false, true);
    UniqueWindow disabledBefore = MakeTopLevelWindow("disabled before", true, false, 260, 0);
    SetForegroundWindow(dialog.get());
    SetActiveWindow(dialog.get());
    ASSERT_EQ(GetActiveWindow(), dialog.get());
    const bool ownerEnabledBefore = ownerWindow && IsWindowEnabled(owner);

    struct Seen {
        bool boxShown = false;
        HWND boxOwner = reinterpret_cast<HWND>(1);
        std::string text;
        bool ownerEnabled = true, dialogEnabled = true, hiddenEnabled = false, disabledBeforeEnabled = true;
    } seen;
    int result = 0;
    {
        StepScript script({[&] {
            HWND box = FindMessageBox();
            if (!box) return false;
            seen.boxShown = true;
            seen.boxOwner = GetWindow(box, GW_OWNER);
            char text[256] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            seen.ownerEnabled = ownerWindow && IsWindowEnabled(owner);
            seen.dialogEnabled = IsWindowEnabled(dialog.get());
            seen.hiddenEnabled = IsWindowEnabled(hidden.get());
            seen.disabledBeforeEnabled = IsWindowEnabled(disabledBefore.get());
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return true;
        }});
        result = Platform().ShowMessageBox(owner, "\xCA\xA7\xB0\xDC", "caption", MB_OK);
        EXPECT_FALSE(script.LoopOutlivedScript());
    }
    EXPECT_EQ(result, IDOK) << "the box was not shown";
    ASSERT_TRUE(seen.boxShown);
    EXPECT_EQ(seen.text, "\xCA\xA7\xB0\xDC");
    EXPECT_EQ(seen.boxOwner, ownerWindow ? owner : nullptr);
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_FALSE(seen.dialogEnabled) << "the dialog took input under the box";
    EXPECT_TRUE(seen.hiddenEnabled) << "hidden windows are left alone";
    EXPECT_FALSE(seen.disabledBeforeEnabled);

    EXPECT_TRUE(IsWindowEnabled(dialog.get()));
    EXPECT_TRUE(IsWindowEnabled(hidden.get()));
    EXPECT_FALSE(IsWindowEnabled(disabledBefore.get())) << "was disabled before the box came";
    if (ownerWindow) {
        EXPECT_EQ(IsWindowEnabled(owner) != FALSE, ownerEnabledBefore) << "the owner keeps the state it had";
    }
    EXPECT_EQ(GetActiveWindow(), dialog.get()) << "the window active before is active again";
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendMessageBoxOwner, testing::ValuesIn(kBoxOwnerCases),
                         [](const testing::TestParamInfo<BoxOwnerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace backendtest
