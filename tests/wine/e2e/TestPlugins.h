// The six test plug-ins as the tests steer and read them: each library is
// already loaded (Velmora.dll imports it), and exports its controls.
#pragma once

#include <windows.h>

#include <string>

#include "tests/fixtures/plugins/TestPluginControl.h"

class TestPlugin {
public:
    explicit TestPlugin(int kind);  // 1..6
    void Reset() const { reset_(); }
    void Behave(test_plugin::Behaviour behaviour, const std::string& message = {}) const {
        setBehaviour_(behaviour, message.data(), message.size());
    }
    test_plugin::CallRecord Calls() const {
        test_plugin::CallRecord record{};
        calls_(&record);
        return record;
    }

    static const char* LibraryName(int kind);

private:
    VelmoraTestSetBehaviourFunction setBehaviour_ = nullptr;
    VelmoraTestCallsFunction calls_ = nullptr;
    VelmoraTestResetFunction reset_ = nullptr;
};

// Resets all six.
void ResetTestPlugins();
