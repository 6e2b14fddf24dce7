// How a channel plug-in reports a failure to the host.
//
// A plug-in's settings entry is called by another module, so it must never
// let a C++ exception leave it: each module has its own runtime, and an
// exception object cannot unwind into frames that its runtime does not know.
// Failures cross the module boundary as Windows exceptions instead:
//
//   kSettingsFailureCode  (0xE0564C4D, "VLM")  a failure of the host's own
//       failure type. The host shows the plug-in's message to the operator
//       as the reason the channel's settings could not be shown.
//   kForeignFailureCode   (0xE0564C4F, "VLO")  a failure of any other kind.
//       The host does not treat it as an ordinary failure; it goes to the
//       host's last-resort failure display.
//
// Both are raised non-continuable with kFailureArgumentCount arguments:
//   ExceptionInformation[0]  address of the text (8-bit, system code page)
//   ExceptionInformation[1]  length of the text in bytes (no terminator needed)
// The text only has to stay readable while the exception is being
// dispatched: the host copies all of it, however long, before it unwinds the
// plug-in's frames, and shows it unchanged. A text that is not readable over
// its whole length counts as no text. Frames between the raise and the host
// are abandoned without running destructors, which is why RunPluginEntry
// below settles every C++ object before it raises.
//
// A processor fault or any other system exception raised inside the entry
// reaches the host as it is and is reported with the system's description.
//
// Use in a plug-in built with C++:
//
//   extern "C" void __cdecl SPNormal(void* appWindow, HostContext* context) {
//       velmora::RunPluginEntry([&] {
//           if (!ready) throw velmora::PluginFailure("Channel is not set up");
//           ...
//       });
//   }
//
// A plug-in written in another language raises the exception itself with
// RaiseException and the arguments above; C++ code that holds no objects
// needing destruction may call RaiseSettingsFailure directly. An exception
// of Microsoft's C++ runtime (code 0xE06D7363) that leaves an entry is taken
// as a failure of another kind.
//
// This header depends on nothing but <windows.h> and the C++ standard library.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace velmora {

constexpr DWORD kSettingsFailureCode = 0xE0564C4Du;
constexpr DWORD kForeignFailureCode = 0xE0564C4Fu;
constexpr DWORD kFailureArgumentCount = 2;

// The failure a C++ plug-in throws inside RunPluginEntry to have its message
// shown by the host.
class PluginFailure {
public:
    explicit PluginFailure(std::string message) : message_(std::move(message)) {}
    virtual ~PluginFailure() = default;
    const std::string& Message() const { return message_; }
    // Hands the message over, leaving this failure's empty.
    std::string TakeMessage() noexcept { return std::move(message_); }

private:
    std::string message_;
};

// Raises one of the two failure codes. Does not return.
[[noreturn]] inline void RaiseFailure(DWORD code, const char* text, std::size_t length) {
    if (!text) {
        text = "";
        length = 0;
    }
    ULONG_PTR arguments[kFailureArgumentCount] = {reinterpret_cast<ULONG_PTR>(text),
                                                  static_cast<ULONG_PTR>(length)};
    RaiseException(code, EXCEPTION_NONCONTINUABLE, kFailureArgumentCount, arguments);
    // A non-continuable exception never comes back here; if a broken handler
    // asks to continue anyway, the system raises a new exception instead.
    std::abort();
}

[[noreturn]] inline void RaiseSettingsFailure(const char* message, std::size_t length) {
    RaiseFailure(kSettingsFailureCode, message, length);
}

[[noreturn]] inline void RaiseSettingsFailure(const char* message) {
    RaiseSettingsFailure(message, message ? std::strlen(message) : 0);
}

[[noreturn]] inline void RaiseForeignFailure(const char* description) {
    RaiseFailure(kForeignFailureCode, description, description ? std::strlen(description) : 0);
}

namespace detail {

// The text of the failure this thread raises. The host abandons the frames
// between the raise and its guard, so the text lives with the thread rather
// than in them, and each failure reuses it.
inline std::string& RaisedText() noexcept {
    static thread_local std::string text;
    return text;
}

// Keeps a copy of text for the raise; if there is no memory for it, keeps
// nothing, and the host reports the failure without its message.
inline void KeepRaisedText(const char* text) noexcept {
    try {
        RaisedText().assign(text ? text : "");
    } catch (...) {
        RaisedText().clear();
    }
}

}  // namespace detail

// Runs a plug-in entry's body and turns any C++ exception it throws into the
// matching failure code: PluginFailure keeps its message; anything else is a
// failure of another kind. The exception is caught and finished with before
// the raise, so its object is released inside the plug-in's own runtime.
// Processor faults inside the body are not C++ exceptions and pass through
// to the host unchanged.
template <typename Body>
void RunPluginEntry(Body&& body) noexcept {
    DWORD code = 0;
    try {
        std::forward<Body>(body)();
        return;
    } catch (PluginFailure& failure) {
        // Taken over, not copied: a move cannot run out of memory.
        detail::RaisedText() = failure.TakeMessage();
        code = kSettingsFailureCode;
    } catch (const std::exception& failure) {
        detail::KeepRaisedText(failure.what());
        code = kForeignFailureCode;
    } catch (...) {
        detail::KeepRaisedText("Unknown failure in a channel plug-in");
        code = kForeignFailureCode;
    }
    const std::string& text = detail::RaisedText();
    RaiseFailure(code, text.data(), text.size());
}

}  // namespace velmora
