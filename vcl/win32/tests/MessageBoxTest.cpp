// The platform's message box: the bytes it shows, its owner, the button it
// returns, read back from the real box.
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

}  // namespace
}  // namespace backendtest
