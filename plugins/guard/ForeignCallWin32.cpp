// velmora::CallForeignEntry for Windows: the entry runs behind a structured-
// exception frame, and what stopped it is turned into a C++ exception only
// after the frame record is gone and the foreign frames are unwound.
#include <windows.h>

#include <string>

#include "base/Exception.h"
#include "plugins/guard/ForeignCall.h"
#include "plugins/guard/ForeignFailure.h"
#include "plugins/guard/GuardedCall.h"
#include "plugins/guard/SystemExceptionText.h"

namespace velmora {
using vcl::EExternal;
using vcl::Exception;

namespace {

// The failure's own text, unchanged. Only when the heap had no room for it
// during the dispatch does its start stand in for it, marked as cut.
std::string FailureText(const velmora::GuardedCallResult& result) {
    std::string text(result.text.View());
    if (result.text.Cut()) text += "...";
    return text;
}

}  // namespace

void CallForeignEntry(SPSettingsEntry entry, void* window, HostContext* context) {
    velmora::GuardedCallResult result;
    velmora::RunGuarded(entry, window, context, result);
    switch (result.end) {
        case velmora::GuardedEnd::Returned:
            return;
        case velmora::GuardedEnd::SettingsFailure:
            throw Exception(FailureText(result));
        case velmora::GuardedEnd::ForeignFailure: {
            std::string text = FailureText(result);
            if (text.empty()) text = "Failure of another kind in a channel plug-in";
            throw velmora::EForeignFailure(text);
        }
        case velmora::GuardedEnd::SystemException:
            throw EExternal(
                velmora::DescribeSystemException(result.code, result.address, result.argumentCount, result.arguments));
        case velmora::GuardedEnd::EscapedException:
            std::rethrow_exception(result.escaped);
    }
}

}  // namespace velmora
