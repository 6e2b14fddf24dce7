#pragma once
// Real input through the X server: the test program, running inside Wine,
// has xdotool run on the Linux side and waits until it has finished. The
// events then sit in the X server / Wine's queue like a user's keystrokes
// and clicks; the window sees them once its thread pumps messages.
//
// How: Wine 8 starts a Unix program named in CreateProcess (Z:\bin\sh
// running xdo-run.sh here) but returns no process handle to wait on; the
// script writes xdotool's exit status and output to a result file, and
// XdoTool waits for that file, pumping messages meanwhile.
//
// Needs DISPLAY (the tests' Xvfb) and the runner script xdo-run.sh, found
// through VELMORA_XDO_RUNNER (a Unix path) or the path built in. Result
// files go to VELMORA_XDO_SPOOL (a Unix folder), else the build tree's
// wine-xdo folder. Wine's drive Z: must be the Unix root, as it is in a
// fresh prefix.
#include <windows.h>

#include <string>
#include <vector>

namespace wineharness {

struct XdoResult {
    int exitCode = -1;   // xdotool's exit status; -1 if it never ran or ran out of time
    std::string output;  // its stdout and stderr, or why it did not run
    bool ok() const { return exitCode == 0; }
};

constexpr int kXdoTimeoutMs = 30000;

// Runs `xdotool <arguments>` and returns when it has exited. arguments are
// split at blanks; "double quotes" group words, e.g. type "two words".
XdoResult XdoTool(const std::string& arguments, int timeoutMs = kXdoTimeoutMs);
XdoResult XdoTool(const std::vector<std::string>& arguments, int timeoutMs = kXdoTimeoutMs);

// xdotool key --clearmodifiers <keys>; keys such as "Escape", "alt+F4",
// "Return", "space", "Tab" or several separated by blanks.
XdoResult PressKeys(const std::string& keys);

// Pointer moves and clicks at screen coordinates, which are X root-window
// coordinates while Wine runs without a virtual desktop.
XdoResult MoveMouse(POINT screenPoint);
XdoResult ClickAt(POINT screenPoint, int button = 1);
XdoResult DoubleClickAt(POINT screenPoint, int button = 1);

// The pieces, exposed for their tests.
std::vector<std::string> SplitXdoArguments(const std::string& arguments);
// Quotes one argument so that the command-line parser of the C runtime
// (and Wine's, for Unix programs) gives it back unchanged.
std::string QuoteCommandLineArgument(const std::string& argument);
// "/a/b" -> "Z:\a\b".
std::string UnixPathToWindows(const std::string& unixPath);

}  // namespace wineharness
