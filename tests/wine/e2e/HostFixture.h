// A host process for Velmora.dll under Wine: a real host window, a SQLite
// database behind the host's connection, the host's records, and SPSet
// called exactly as a foreign host calls it, while a second thread looks at
// the screen and presses keys like an operator.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "host/HostTypes.h"
#include "hostkit/ChannelRows.h"
#include "hostkit/HostDatabase.h"
#include "hostkit/VelmoraLibrary.h"
#include "tests/fixtures/text/Gbk.h"

// What the operator sees of one open dialog.
struct ShownDialog {
    HWND window = nullptr;
    HWND button = nullptr;
    HWND list = nullptr;
};

class HostFixture : public ::testing::Test {
public:
    static void SetUpTestSuite();

    HostFixture();
    ~HostFixture() override;

    // Creates TVELMORA_INTERFACE with these rows.
    void CreateChannels(const std::vector<hostdb::ChannelRow>& rows);
    void Execute(const std::string& utf8Statement);

    // Calls SPSet on this thread with `context` while `operatorActions` runs
    // on another thread. Whatever is still open when the actions end is
    // closed (and counted as a failure), so a broken test never hangs.
    unsigned char CallSPSet(HostContext* context, const std::function<void()>& operatorActions) {
        return CallSPSetWithWindow(hostWindow, context, operatorActions);
    }
    unsigned char CallSPSet(const std::function<void()>& operatorActions) {
        return CallSPSet(&context, operatorActions);
    }

    // The same with another window handle as the host window, which need not
    // be a window at all.
    unsigned char CallSPSetWithWindow(void* window, HostContext* context,
                                      const std::function<void()>& operatorActions);

    unsigned char CallLikeAForeignHost(void* window, HostContext* context);

    // Operator helpers, for the actions thread.
    ShownDialog WaitForDialog(int timeoutMs = 20000);
    void CloseWithAltF4(const ShownDialog& dialog);
    // Makes a window of this process the one that real keys reach.
    static bool FocusForInput(HWND window);
    // Pumps for a moment and tells whether the dialog is still shown.
    bool StillOpenAfterAWhile(const ShownDialog& dialog, int ms = 600);

    // Loaded once for the whole program, as a host keeps it.
    static std::unique_ptr<hostkit::VelmoraLibrary> library;

    vcl::win32::UniqueWindow hostWindowOwner;
    HWND hostWindow = nullptr;  // hostWindowOwner's window
    hostdb::TempFolder folder;
    std::string databasePath;
    std::unique_ptr<hostdb::HostConnection> connection;
    TDMMail dataModule{};
    HostContext context{};
};

// The folder of this test program, with its trailing separator.
std::string ExeFolder();

// The screen's density as the library sees it.
int ScreenPixelsPerInch();
// Design pixels scaled to the screen, edges the way the dialog scales them.
int Scaled(int designPixels);
