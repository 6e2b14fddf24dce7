/*
 * Lists the six test plug-ins in one table and steers each through a TestPlugin built from its
 * kind for the length of one call. The controls therefore rest on the kind number alone, and
 * nothing set through them is kept in the table.
 */
#include "plugins/tests/TestPlugins.h"

namespace velmora_test {

const std::vector<ImportedTestPlugin>& TestPlugins() {
    // Built once, on the first call; later calls return a reference to the same table.
    static const std::vector<ImportedTestPlugin> plugins = {
        {1, TestPlugin::LibraryName(1), "SPNormal", SPNormal},
        {2, TestPlugin::LibraryName(2), "SPIronport", SPIronport},
        {3, TestPlugin::LibraryName(3), "SPZQ", SPZQ},
        {4, TestPlugin::LibraryName(4), "SPCellopoint", SPCellopoint},
        {5, TestPlugin::LibraryName(5), "SPKarvWS", SPKarvWS},
        {6, TestPlugin::LibraryName(6), "SPFocusSendWS", SPFocusSendWS},
    };
    return plugins;
}

HMODULE ModuleOf(const ImportedTestPlugin& plugin) { return TestPlugin(plugin.kind).Module(); }

void SetBehaviour(const ImportedTestPlugin& plugin, test_plugin::Behaviour behaviour, const std::string& message) {
    TestPlugin(plugin.kind).Behave(behaviour, message);
}

test_plugin::CallRecord CallsOf(const ImportedTestPlugin& plugin) { return TestPlugin(plugin.kind).Calls(); }

int KindOf(const ImportedTestPlugin& plugin) { return TestPlugin(plugin.kind).Kind(); }

void ResetAllTestPlugins() { ResetTestPlugins(); }

}  // namespace velmora_test
