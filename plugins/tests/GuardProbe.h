// Calls an entry through velmora::CallForeignEntry and says how the call ended,
// together with the thread state that the guard must leave as it found it.
#pragma once

#include <ostream>
#include <string>

#include "host/PluginEntries.h"

namespace velmora_test {

enum class Outcome {
    Returned,
    Failure,         // vcl::Exception itself, not a subclass
    External,        // vcl::EExternal
    OtherVcl,        // another subclass of vcl::Exception
    Foreign,         // velmora::EForeignFailure
    OtherException,  // another std::exception
    Unknown,         // anything else
};

std::ostream& operator<<(std::ostream& out, Outcome outcome);

struct CallOutcome {
    Outcome outcome;
    std::string message;
};

CallOutcome CallGuarded(SPSettingsEntry entry, void* window = nullptr, HostContext* context = nullptr);

// The thread state around a call that the guard must restore.
struct ThreadState {
    void* exceptionList;        // fs:[0]
    unsigned short x87Control;  // x87 control word
    unsigned int mxcsr;

    static ThreadState Now();
    bool operator==(const ThreadState& other) const;
};

std::ostream& operator<<(std::ostream& out, const ThreadState& state);

}  // namespace velmora_test
