/*
 * Sets up a window, a database connection and the records passed to SPSet, then calls SPSet on the
 * test's own thread while a second thread plays the operator. The constructor links the records by
 * pointer, from context to dataModule to the connection's record, so these members must stay alive
 * and in place during a call. CallSPSetWithWindow starts the operator thread, enters the library
 * through CallLikeAForeignHost and joins the thread before returning. Operator actions usually
 * begin with WaitForDialog, whose handles the other helpers take.
 */
#include "tests/wine/e2e/HostFixture.h"

#include <atomic>
#include <thread>

#include "base/Text.h"
#include "tests/wine/harness/WineHarness.h"

using namespace wineharness;

std::unique_ptr<hostkit::VelmoraLibrary> HostFixture::library;

// Cuts the path just after its last backslash, so "C:\t\a.exe" gives "C:\t\". With no backslash,
// npos + 1 wraps to 0 and the result is empty.
std::string ExeFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    return s.substr(0, s.find_last_of('\\') + 1);
}

int ScreenPixelsPerInch() {
    const WindowDc screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

// MulDiv rounds to the nearest integer: at 120 pixels per inch, 10 design pixels are 12.5 and
// become 13.
int Scaled(int designPixels) { return MulDiv(designPixels, ScreenPixelsPerInch(), 96); }

namespace {

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

void HostFixture::SetUpTestSuite() {
    // The library outlives each suite, so a later suite reuses it. A failed load is kept too, and
    // its error is then reported again without another attempt.
    if (!library) library = std::make_unique<hostkit::VelmoraLibrary>();
    ASSERT_TRUE(library->Loaded()) << library->Error();
}

HostFixture::HostFixture() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = L"VelmoraTestHost";
    // The result is not checked because the class stays registered after the first fixture. Later
    // registrations fail, and CreateWindowExW finds the existing class by name.
    RegisterClassExW(&wc);
    hostWindowOwner.reset(CreateWindowExW(0, wc.lpszClassName, L"Test host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 800,
                                          nullptr, nullptr, wc.hInstance, nullptr));
    hostWindow = hostWindowOwner.get();
    ShowWindow(hostWindow, SW_SHOW);
    UpdateWindow(hostWindow);
    PumpFor(50);

    databasePath = folder.DriverPath("host.db");
    connection = std::make_unique<hostdb::HostConnection>(hostdb::SqliteConnectionString(databasePath));
    dataModule.DBConn = &connection->Record();
    // SPSet shows its built-in look at index -1, so a test without a skin needs no further setup.
    dataModule.CurSkinIndex = -1;
    context.DataModule = &dataModule;
}

HostFixture::~HostFixture() {
    connection.reset();
    hostWindowOwner.reset();
    // Handles what the closed window left in this thread's queue, so the next test does not start
    // with it.
    PumpPendingMessages();
}

void HostFixture::Execute(const std::string& utf8Statement) {
    // Opens a second connection to the same file for this one statement, leaving the host's own
    // connection untouched.
    hostdb::TestDatabase db(hostdb::SqliteConnectionString(databasePath));
    db.Execute(vcl::Utf8ToWide(utf8Statement));
}

void HostFixture::CreateChannels(const std::vector<hostdb::ChannelRow>& rows) {
    hostdb::TestDatabase db(hostdb::SqliteConnectionString(databasePath));
    hostdb::CreateChannels(db, rows);
}

unsigned char HostFixture::CallSPSetWithWindow(void* window, HostContext* ctx,
                                               const std::function<void()>& operatorActions) {
    // Shared by both threads, hence atomic: it tells the sweep that SPSet has come back and there
    // is nothing left to close.
    std::atomic<bool> returned{false};
    std::thread actions([&] {
        operatorActions();
        // Sweep up: nothing may stay open once the actions are done.
        int sweeps = 0;
        // With 100 ms between rounds, 300 sweeps last at least 30 seconds. A window that survives
        // a round is reported again in the next.
        while (!returned && sweeps < 300) {
            for (HWND box : FindTopLevelWindows({kDialogClass, std::nullopt, GetCurrentProcessId(), 0, true})) {
                ADD_FAILURE() << "a message box was left open: " << ReadMessageBox(box).text;
                DismissMessageBox(box);
            }
            for (HWND dialog : FindTopLevelWindows({std::string("TFrmSPSet"), std::nullopt, GetCurrentProcessId(), 0, true})) {
                ADD_FAILURE() << "the dialog was left open";
                // Posted rather than sent, so this thread does not wait for the dialog's thread to
                // handle it.
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
            Sleep(100);
            ++sweeps;
        }
    });
    unsigned char result = CallLikeAForeignHost(window, ctx);
    returned = true;
    // The lambda holds references to locals and to operatorActions, so the thread must end before
    // this function does. Setting the flag first lets the sweep stop early.
    actions.join();
    PumpPendingMessages();
    return result;
}

// Pushes the two arguments, calls, and removes them itself, as a host built
// with another compiler does; reads only AL. The stack pointer right after the
// call must still be where the pushes left it: a callee that removed its own
// arguments would have moved it by 8.
unsigned char HostFixture::CallLikeAForeignHost(void* window, HostContext* ctx) {
    unsigned before = 0, after = 0, eax = 0;
    void* entry = reinterpret_cast<void*>(library->SPSet());
    // ctx is pushed first, which leaves window on top of the stack as the first argument. ESI and
    // EDI hold the two stack readings because a callee must preserve them. EAX enters as
    // 0xFFFFFF00, so a callee that sets only AL to 1 leaves 0xFFFFFF01, and the mask below turns
    // that into 1.
    asm volatile(
        "movl %%esp, %0\n\t"
        "pushl %4\n\t"
        "pushl %5\n\t"
        "call *%6\n\t"
        "movl %%esp, %1\n\t"
        "addl $8, %%esp\n\t"
        : "=&S"(before), "=&D"(after), "=a"(eax)
        : "a"(0xFFFFFF00u), "m"(ctx), "m"(window), "m"(entry)
        : "ecx", "edx", "memory", "cc");
    EXPECT_EQ(before - after, 8u) << "the callee removed its own arguments";
    return static_cast<unsigned char>(eax & 0xFF);
}

ShownDialog HostFixture::WaitForDialog(int timeoutMs) {
    ShownDialog shown;
    shown.window = WaitForWindow("TFrmSPSet", Gbk("SP接口设置"), GetCurrentProcessId(), timeoutMs);
    // On a timeout all three handles stay null, so callers test window before using the rest.
    if (!shown.window) return shown;
    auto buttons = ChildWindows(shown.window, "TSeSkinButton");
    auto lists = ChildWindows(shown.window, "ListBox");
    if (!buttons.empty()) shown.button = buttons[0];
    if (!lists.empty()) shown.list = lists[0];
    FocusForInput(shown.window);
    return shown;
}

// The dialog runs on the host's thread, not on this one: its focus is read
// through GetGUIThreadInfo, and the X server's focus is checked as well,
// since that is where xdotool's keys go.
bool HostFixture::FocusForInput(HWND window) {
    // Waits up to 5 seconds for Wine's focus and then, if the window has an X counterpart, up to 3
    // more for the X focus. Both must be there for true.
    SetForegroundWindow(window);
    bool wineFocus = PumpUntil(
        [&] { return GetForegroundWindow() == window && FocusOfWindowThread(window) != nullptr; }, 5000);
    const auto xWindow = reinterpret_cast<ULONG_PTR>(GetPropA(window, "__wine_x11_whole_window"));
    if (xWindow == 0) return wineFocus;
    const std::string expected = std::to_string(xWindow);
    auto xFocusIsThere = [&] {
        XdoResult focus = XdoTool("getwindowfocus -f");
        // Compares only the start of the output, so a line break after the decimal window id does
        // no harm.
        return focus.ok() && focus.output.find(expected) == 0;
    };
    if (!xFocusIsThere()) XdoTool({"windowfocus", expected});
    return PumpUntil(xFocusIsThere, 3000) && wineFocus;
}

void HostFixture::CloseWithAltF4(const ShownDialog& dialog) {
    // These are expectations, not assertions: the key is still sent when focusing fails, and a
    // dialog that stays open is left to the sweep in CallSPSetWithWindow.
    EXPECT_TRUE(FocusForInput(dialog.window));
    EXPECT_TRUE(PressKeys("alt+F4").ok());
    EXPECT_TRUE(WaitForWindowGone(dialog.window, 5000));
}

bool HostFixture::StillOpenAfterAWhile(const ShownDialog& dialog, int ms) {
    PumpFor(ms);
    return IsWindow(dialog.window) && IsVisible(dialog.window);
}
