#include "plugins/tests/TestPlugins.h"

#include <stdexcept>

namespace velmora_test {
namespace {

template <typename Function>
Function Export(const TestPlugin& plugin, const char* name) {
    FARPROC address = GetProcAddress(ModuleOf(plugin), name);
    if (!address) throw std::runtime_error(std::string(plugin.library) + " does not export " + name);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

}  // namespace

const std::vector<TestPlugin>& TestPlugins() {
    static const std::vector<TestPlugin> plugins = {
        {1, "VelmoraNormal.dll", "SPNormal", SPNormal},
        {2, "VelmoraIronport.dll", "SPIronport", SPIronport},
        {3, "VelmoraZQ.dll", "SPZQ", SPZQ},
        {4, "VelmoraCellopoint.dll", "SPCellopoint", SPCellopoint},
        {5, "VelmoraKarvWS.dll", "SPKarvWS", SPKarvWS},
        {6, "VelmoraFocusSendWS.dll", "SPFocusSendWS", SPFocusSendWS},
    };
    return plugins;
}

HMODULE ModuleOf(const TestPlugin& plugin) {
    HMODULE module = GetModuleHandleA(plugin.library);
    if (!module) throw std::runtime_error(std::string(plugin.library) + " is not loaded");
    return module;
}

void SetBehaviour(const TestPlugin& plugin, test_plugin::Behaviour behaviour, const std::string& message) {
    Export<VelmoraTestSetBehaviourFunction>(plugin, "VelmoraTestSetBehaviour")(behaviour, message.data(),
                                                                                message.size());
}

test_plugin::CallRecord CallsOf(const TestPlugin& plugin) {
    test_plugin::CallRecord record{};
    Export<VelmoraTestCallsFunction>(plugin, "VelmoraTestCalls")(&record);
    return record;
}

int KindOf(const TestPlugin& plugin) { return Export<VelmoraTestKindFunction>(plugin, "VelmoraTestKind")(); }

void ResetAllTestPlugins() {
    for (const auto& plugin : TestPlugins()) Export<VelmoraTestResetFunction>(plugin, "VelmoraTestReset")();
}

}  // namespace velmora_test
