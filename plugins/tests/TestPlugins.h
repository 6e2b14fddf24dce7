// The six test plug-ins as the guard tests see them: each library's entry,
// bound through the import libraries, and its test exports, reached through
// the library's module.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/PluginEntries.h"
#include "tests/fixtures/plugins/TestPluginControl.h"

namespace velmora_test {

struct TestPlugin {
    int kind;
    const char* library;    // e.g. "VelmoraNormal.dll"
    const char* entryName;  // e.g. "SPNormal"
    SPSettingsEntry entry;  // the imported entry
};

// In kind order, 1..6.
const std::vector<TestPlugin>& TestPlugins();

HMODULE ModuleOf(const TestPlugin& plugin);
void SetBehaviour(const TestPlugin& plugin, test_plugin::Behaviour behaviour, const std::string& message = {});
test_plugin::CallRecord CallsOf(const TestPlugin& plugin);
int KindOf(const TestPlugin& plugin);
void ResetAllTestPlugins();

}  // namespace velmora_test
