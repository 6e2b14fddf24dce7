/*
 * Sends real keyboard and mouse input to the X server by running xdotool through a Unix shell
 * script. Every helper ends in the vector form of XdoTool, which builds a command line, starts the
 * shell and waits for a result file. That file carries the exit status and the output back, since
 * the process handles cannot be relied on under Wine. Failures before or during the run are
 * reported as exit code -1 with the reason in output. Messages are pumped during the wait, so the
 * test's windows can react to the input as it arrives.
 */
#include "tests/wine/harness/XdoTool.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/win32/Win32Handles.h"
#include "tests/wine/harness/MessagePump.h"

#ifndef VELMORA_XDO_RUNNER_DEFAULT
#define VELMORA_XDO_RUNNER_DEFAULT ""
#endif
#ifndef VELMORA_XDO_SPOOL_DEFAULT
#define VELMORA_XDO_SPOOL_DEFAULT "/tmp"
#endif

namespace wineharness {

namespace {

const char kShell[] = "/bin/sh";

std::string Environment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty falls back as well.
    return (value && *value) ? value : fallback;
}

XdoResult Failure(const std::string& why) { return XdoResult{-1, why}; }

std::string NextResultPath() {
    // Shared by all threads. Together with the process and thread ids it keeps concurrent calls
    // from using the same file, for example "/tmp/velmora-xdo-32-36-0".
    static std::atomic<unsigned> counter{0};
    std::string spool = Environment("VELMORA_XDO_SPOOL", VELMORA_XDO_SPOOL_DEFAULT);
    while (spool.size() > 1 && spool.back() == '/') spool.pop_back();
    char name[96];
    std::snprintf(name, sizeof name, "/velmora-xdo-%lu-%lu-%u", GetCurrentProcessId(), GetCurrentThreadId(),
                  counter.fetch_add(1));
    return spool + name;
}

XdoResult ReadResult(const std::string& windowsPath) {
    std::ifstream in(windowsPath, std::ios::binary);
    if (!in) return Failure("cannot read " + windowsPath);
    std::string status;
    // The first line is the exit status and the rest is the output: "0\n4194305\n" gives exit code
    // 0 and "4194305". Trailing newlines go, so callers such as BringToForeground can compare the
    // output directly.
    std::getline(in, status);
    std::ostringstream rest;
    rest << in.rdbuf();
    XdoResult result;
    result.exitCode = status.empty() ? -1 : std::atoi(status.c_str());
    result.output = rest.str();
    while (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
    return result;
}

}  // namespace

// Quotes group blanks and are themselves dropped: type "a b" gives the two words type and a b.
// There is no escape for a literal quote.
std::vector<std::string> SplitXdoArguments(const std::string& arguments) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : arguments) {
        if (c == '"') {
            quoted = !quoted;
            // Set even before any character follows, so that "" yields an empty word.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::string QuoteCommandLineArgument(const std::string& argument) {
    // An empty argument must be quoted too, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
    // Backslashes are literal except before a quote, where 2n+1 of them
    // stand for n backslashes and a literal quote.
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three: a\"b is written a\\\"b. Before any other
        // character the count stays as it is.
        if (c == '"') quoted.append(backslashes * 2 + 1, '\\');
        else quoted.append(backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled, or the last would escape the closing quote.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string UnixPathToWindows(const std::string& unixPath) {
    // Wine by default maps drive Z: to the Unix root, so "/tmp/x" becomes "Z:\tmp\x".
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

XdoResult XdoTool(const std::vector<std::string>& arguments, int timeoutMs) {
    if (Environment("DISPLAY", "").empty()) return Failure("DISPLAY is not set: no X server to send input to");
    const std::string runner = Environment("VELMORA_XDO_RUNNER", VELMORA_XDO_RUNNER_DEFAULT);
    if (runner.empty()) return Failure("VELMORA_XDO_RUNNER is not set");
    const std::string runnerWindows = UnixPathToWindows(runner);
    if (GetFileAttributesA(runnerWindows.c_str()) == INVALID_FILE_ATTRIBUTES)
        return Failure("xdotool runner not found at " + runnerWindows);

    // One file under two names: the script receives the Unix path, the Windows calls here use the
    // Z: form.
    const std::string resultUnix = NextResultPath();
    const std::string resultWindows = UnixPathToWindows(resultUnix);
    // A leftover file of that name would end the wait at once with an old result.
    DeleteFileA(resultWindows.c_str());

    // Through /bin/sh, so that the script needs no execute bit.
    std::string commandLine = QuoteCommandLineArgument(UnixPathToWindows(kShell)) + " " +
                              QuoteCommandLineArgument(runner) + " " + QuoteCommandLineArgument(resultUnix);
    for (const auto& argument : arguments) commandLine += " " + QuoteCommandLineArgument(argument);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return Failure("CreateProcess failed (" + std::to_string(GetLastError()) + "): " + commandLine);
    // Wine forks Unix programs without a Windows process object: whatever
    // handles came back are only closed, and the result file says when it ended.
    const vcl::win32::UniqueKernelHandle thread(process.hThread), child(process.hProcess);

    // The wait ends as soon as the file exists, so the runner must let it appear only once its
    // contents are complete.
    const bool finished = PumpUntil(
        [&] { return GetFileAttributesA(resultWindows.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
    // The timeout ends only the wait; the started process is not stopped.
    if (!finished) return Failure("xdotool did not finish within " + std::to_string(timeoutMs) + " ms: " + commandLine);
    XdoResult result = ReadResult(resultWindows);
    DeleteFileA(resultWindows.c_str());
    return result;
}

XdoResult XdoTool(const std::string& arguments, int timeoutMs) {
    return XdoTool(SplitXdoArguments(arguments), timeoutMs);
}

XdoResult PressKeys(const std::string& keys) {
    std::vector<std::string> arguments{"key", "--clearmodifiers"};
    // Each word is a separate key press: "ctrl+a Return" presses the combination and then Return.
    // --clearmodifiers keeps modifiers that happen to be held down from altering the keys.
    for (auto& key : SplitXdoArguments(keys)) arguments.push_back(key);
    return XdoTool(arguments);
}

XdoResult MoveMouse(POINT screenPoint) {
    return XdoTool({"mousemove", std::to_string(screenPoint.x), std::to_string(screenPoint.y)});
}

XdoResult ClickAt(POINT screenPoint, int button) {
    // Move and click share one xdotool run, so the click follows the move without another process
    // start in between.
    return XdoTool({"mousemove", std::to_string(screenPoint.x), std::to_string(screenPoint.y), "click",
                    std::to_string(button)});
}

XdoResult DoubleClickAt(POINT screenPoint, int button) {
    // Two clicks 80 ms apart: well inside the double-click time (500 ms).
    return XdoTool({"mousemove", std::to_string(screenPoint.x), std::to_string(screenPoint.y), "click", "--repeat",
                    "2", "--delay", "80", std::to_string(button)});
}

}  // namespace wineharness
