// The six test plug-ins as the guard tests see them: each library's entry,
// bound through the import libraries, and its controls, reached through the
// shared test plug-in client.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/PluginEntries.h"
#include "tests/fixtures/plugins/TestPluginClient.h"

namespace velmora_test {

struct ImportedTestPlugin {
    int kind;
    const char* library;    // e.g. "VelmoraNormal.dll"
    const char* entryName;  // e.g. "SPNormal"
    SPSettingsEntry entry;  // the imported entry
};

// In kind order, 1..6.
const std::vector<ImportedTestPlugin>& TestPlugins();

HMODULE ModuleOf(const ImportedTestPlugin& plugin);
void SetBehaviour(const ImportedTestPlugin& plugin, test_plugin::Behaviour behaviour, const std::string& message = {});
test_plugin::CallRecord CallsOf(const ImportedTestPlugin& plugin);
int KindOf(const ImportedTestPlugin& plugin);
void ResetAllTestPlugins();

}  // namespace velmora_test
