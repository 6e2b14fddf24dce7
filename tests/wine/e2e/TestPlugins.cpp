/*
 * Binds to the control exports of a plug-in DLL that the process has already loaded, so a test can
 * steer that plug-in, read its call record and reset it.
 */
#include "tests/wine/e2e/TestPlugins.h"

#include <stdexcept>

namespace {
template <class F>
F Export(HMODULE module, const char* name) {
    auto f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!f) throw std::runtime_error(std::string("a test plug-in lacks ") + name);
    return f;
}
}  // namespace

const char* TestPlugin::LibraryName(int kind) {
    static const char* const names[] = {"VelmoraNormal.dll",     "VelmoraIronport.dll", "VelmoraZQ.dll",
                                        "VelmoraCellopoint.dll", "VelmoraKarvWS.dll",   "VelmoraFocusSendWS.dll"};
    // kind must lie in 1..6: 1 picks names[0], 6 picks names[5].
    return names[kind - 1];
}

TestPlugin::TestPlugin(int kind) {
    // GetModuleHandleA adds no reference, so the DLL must stay loaded while the stored pointers
    // are in use.
    HMODULE module = GetModuleHandleA(LibraryName(kind));
    if (!module) throw std::runtime_error(std::string(LibraryName(kind)) + " is not loaded");
    setBehaviour_ = Export<VelmoraTestSetBehaviourFunction>(module, "VelmoraTestSetBehaviour");
    calls_ = Export<VelmoraTestCallsFunction>(module, "VelmoraTestCalls");
    reset_ = Export<VelmoraTestResetFunction>(module, "VelmoraTestReset");
}

void ResetTestPlugins() {
    for (int kind = 1; kind <= 6; ++kind) TestPlugin(kind).Reset();
}
