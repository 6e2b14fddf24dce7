// Message boxes shown by another thread: found, read back as GBK bytes and
// answered, by the keyboard through X or by a posted command.
#include <gtest/gtest.h>

#include "tests/wine/harness/MessageBoxProbe.h"
#include "tests/wine/harness/WindowQuery.h"
#include "tests/wine/harness/XdoTool.h"
#include "tests/wine/harness/selftest/MessageBoxThread.h"
#include "tests/wine/harness/selftest/ProbeFixture.h"

namespace {

using namespace wineharness;
using wineharness_test::MessageBoxThread;
using wineharness_test::ProbeFixture;

constexpr int kAppearMs = 10000;
constexpr int kCloseMs = 10000;

// Button texts of Wine's Simplified Chinese resources, in code page 936.
const std::string kOk = "\xC8\xB7\xB6\xA8";        // 确定
const std::string kCancel = "\xC8\xA1\xCF\xFB";    // 取消
// The ampersand that marks the access key is part of the expected text, so button texts are
// compared raw, as the control stores them.
const std::string kYes = "\xCA\xC7(&Y)";           // 是(&Y)
const std::string kNo = "\xB7\xF1(&N)";            // 否(&N)

// One box to show, what must be read back from it, and how it is answered. keys takes precedence;
// dismissWith counts only when keys is empty.
struct BoxCase {
    const char* name;
    bool owned;  // owner = the probe window
    UINT flags;
    std::string text;
    std::string caption;
    std::vector<std::string> buttons;
    bool icon;
    // Checked before the box is answered, so it can differ from answer: the Escape case starts on
    // IDOK and ends with IDCANCEL.
    int focusedButton;  // id of the button that has the focus
    std::string keys;   // answered with these keys ...
    int dismissWith;    // ... or, when keys is empty, this button
    int answer;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Texts and captions are code page 936 bytes, as MessageBoxA is given them.
const std::vector<BoxCase>& BoxCases() {
    static const std::vector<BoxCase> cases = {
        {"information, Return",
         false,
         MB_OK | MB_ICONINFORMATION,
         "\xC1\xAC\xBD\xD3\xCA\xA7\xB0\xDC",  // 连接失败
         "\xCC\xE1\xCA\xBE",                  // 提示
         {kOk},
         true,
         IDOK,
         "Return",
         0,
         IDOK},
        {"question owned by the probe, Return",
         true,
         MB_YESNO | MB_ICONQUESTION,
         "\xCA\xC7\xB7\xF1\xB1\xA3\xB4\xE6\xC9\xE8\xD6\xC3\xA3\xBF",  // 是否保存设置？
         "Velmora",
         {kYes, kNo},
         true,
         IDYES,
         "Return",
         0,
         IDYES},
        {"second button default, no icon, Return",
         false,
         MB_OKCANCEL | MB_DEFBUTTON2,
         "line one\nline two \xCD\xA8\xB5\xC0",
         "\xCC\xE1\xCA\xBE",
         {kOk, kCancel},
         false,
         IDCANCEL,
         "Return",
         0,
         IDCANCEL},
        {"Escape cancels",
         false,
         MB_OKCANCEL | MB_ICONWARNING,
         "Escape",
         "\xCC\xE1\xCA\xBE",
         {kOk, kCancel},
         true,
         IDOK,
         "Escape",
         0,
         IDCANCEL},
        {"posted No",
         true,
         MB_YESNO,
         "posted",
         "Velmora",
         {kYes, kNo},
         false,
         IDYES,
         "",
         IDNO,
         IDNO},
    };
    return cases;
}

TEST_F(ProbeFixture, MessageBoxFromAnotherThreadReadsBackAndAnswers) {
    for (const auto& c : BoxCases()) {
        SCOPED_TRACE(c.name);
        HWND owner = c.owned ? probe->window() : nullptr;
        // Scoped to one pass of the loop: its destructor closes the box and joins the thread, even
        // when an ASSERT leaves early. Several cases share a caption, so a box left over from one
        // case could be taken for the next one's.
        MessageBoxThread shown(owner, c.text, c.caption, c.flags);

        HWND box = WaitForMessageBox(GetCurrentProcessId(), kAppearMs, c.caption);
        ASSERT_NE(box, nullptr);
        // Caption and process alone could match another box; the thread id ties this one to the
        // current case.
        EXPECT_EQ(WindowThreadId(box), shown.threadId());
        const MessageBoxContent content = ReadMessageBox(box);
        EXPECT_EQ(content.caption, c.caption);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(content.ButtonTexts(), c.buttons);
        EXPECT_EQ(content.hasIcon, c.icon);
        EXPECT_EQ(content.owner, owner);
        if (owner) {
            EXPECT_FALSE(IsEnabled(owner)) << "a box disables its owner";
        }
        // Focus is kept per input queue, so the box's thread has to be asked; GetFocus here would
        // report this thread's own focus. Id 0 in the check below stands for no focus at all.
        HWND focus = FocusOfThread(shown.threadId());
        EXPECT_EQ(focus ? GetDlgCtrlID(focus) : 0, c.focusedButton);

        if (!c.keys.empty()) {
            const XdoResult pressed = PressKeys(c.keys);
            ASSERT_TRUE(pressed.ok()) << pressed.output;
        } else {
            ASSERT_TRUE(DismissMessageBox(box, c.dismissWith));
        }
        // The wait has to pump, because an owned box sends messages to the probe window, which
        // belongs to this thread. The result is final only once this returns true.
        ASSERT_TRUE(shown.WaitDone(kCloseMs));
        EXPECT_EQ(shown.result(), c.answer);
        EXPECT_FALSE(IsWindow(box));
        // MessageBoxA enables its owner again before it returns, so no further waiting is needed
        // here.
        if (owner) {
            EXPECT_TRUE(IsEnabled(owner));
        }
    }
}

// An MB_YESNO box has neither Cancel nor OK, so both requests must fail and leave the box open.
// The final IDYES shows that neither refused request answered it.
TEST_F(ProbeFixture, DismissRefusesAButtonTheBoxDoesNotHave) {
    MessageBoxThread shown(nullptr, "no cancel here", "Velmora", MB_YESNO);
    HWND box = WaitForMessageBox(GetCurrentProcessId(), kAppearMs, "Velmora");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(DismissMessageBox(box, IDCANCEL));
    EXPECT_FALSE(DismissMessageBox(box, IDOK));
    ASSERT_TRUE(DismissMessageBox(box, IDYES));
    ASSERT_TRUE(shown.WaitDone(kCloseMs));
    EXPECT_EQ(shown.result(), IDYES);
}

}  // namespace
