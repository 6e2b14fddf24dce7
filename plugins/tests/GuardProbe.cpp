/*
 * Runs an entry through the foreign call and turns whatever comes out, a return or an exception,
 * into a value that a test can compare. ThreadState is a snapshot: a test takes one before the
 * call and one after it and expects them to be equal. The stream operators make both kinds of
 * value readable in a failed expectation.
 */
#include "plugins/tests/GuardProbe.h"

#include <stdexcept>
#include <typeinfo>

#include "base/Exception.h"
#include "plugins/guard/ExceptionList.h"
#include "plugins/guard/ForeignCall.h"
#include "plugins/guard/ForeignFailure.h"

namespace velmora_test {

std::ostream& operator<<(std::ostream& out, Outcome outcome) {
    switch (outcome) {
        case Outcome::Returned: return out << "returned";
        case Outcome::Failure: return out << "vcl::Exception";
        case Outcome::External: return out << "vcl::EExternal";
        case Outcome::OtherVcl: return out << "another vcl::Exception subclass";
        case Outcome::Foreign: return out << "velmora::EForeignFailure";
        case Outcome::OtherException: return out << "another std::exception";
        case Outcome::Unknown: return out << "unknown exception";
    }
    return out << "?";
}

CallOutcome CallGuarded(SPSettingsEntry entry, void* window, HostContext* context) {
    // The order of the handlers matters: the first match wins, so EForeignFailure has to come
    // before std::exception, its base.
    try {
        velmora::CallForeignEntry(entry, window, context);
        return {Outcome::Returned, {}};
    } catch (const vcl::EExternal& failure) {
        return {Outcome::External, failure.Message()};
    } catch (const vcl::Exception& failure) {
        // typeid gives the type of the object thrown, not of the reference, which tells a subclass
        // from vcl::Exception itself.
        const bool exact = typeid(failure) == typeid(vcl::Exception);
        return {exact ? Outcome::Failure : Outcome::OtherVcl, failure.Message()};
    } catch (const velmora::EForeignFailure& failure) {
        return {Outcome::Foreign, failure.what()};
    } catch (const std::exception& failure) {
        return {Outcome::OtherException, failure.what()};
    } catch (...) {
        return {Outcome::Unknown, {}};
    }
}

ThreadState ThreadState::Now() {
    ThreadState state;
    state.exceptionList = velmora::ReadExceptionList();
    asm volatile("fnstcw %0" : "=m"(state.x87Control));
    asm volatile("stmxcsr %0" : "=m"(state.mxcsr));
    return state;
}

// MXCSR is compared whole, with its sticky exception flags, so floating-point work between two
// snapshots can make them differ.
bool ThreadState::operator==(const ThreadState& other) const {
    return exceptionList == other.exceptionList && x87Control == other.x87Control && mxcsr == other.mxcsr;
}

std::ostream& operator<<(std::ostream& out, const ThreadState& state) {
    return out << "{fs:[0]=" << state.exceptionList << " x87=" << std::hex << state.x87Control
               << " mxcsr=" << state.mxcsr << std::dec << "}";
}

}  // namespace velmora_test
