// Each imported entry reaches its own library, with the window and the
// context exactly as given.
#include <gtest/gtest.h>

#include "plugins/tests/GuardProbe.h"
#include "plugins/tests/TestPlugins.h"

namespace {

using namespace velmora_test;

TEST(PluginDispatch, EachEntryReachesItsOwnLibraryWithWindowAndContext) {
    for (const auto& plugin : TestPlugins()) {
        SCOPED_TRACE(plugin.entryName);
        // The counts expected below are exact, so calls from the previous round must not carry
        // over.
        ResetAllTestPlugins();
        HostContext context{};
        // A made-up value that differs with the plug-in's kind; here it is only passed along and
        // compared.
        void* window = reinterpret_cast<void*>(static_cast<ULONG_PTR>(0x00010000u + plugin.kind));

        EXPECT_EQ(CallGuarded(plugin.entry, window, &context).outcome, Outcome::Returned);

        EXPECT_EQ(KindOf(plugin), plugin.kind);
        for (const auto& other : TestPlugins()) {
            const auto calls = CallsOf(other);
            // Compared by address, so both loops must walk the same objects, not copies of them.
            if (&other == &plugin) {
                EXPECT_EQ(calls.count, 1);
                EXPECT_EQ(calls.window, window);
                EXPECT_EQ(calls.context, &context);
            } else {
                EXPECT_EQ(calls.count, 0) << other.library << " was called too";
            }
        }
    }
}

}  // namespace
