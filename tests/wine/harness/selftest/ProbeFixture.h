#pragma once
// Fixture for tests that need the probe window: one window per test, placed
// away from the screen's corner, and a screenshot left behind when a test
// fails.
#include <gtest/gtest.h>

#include <memory>

#include "tests/wine/harness/Artefacts.h"
#include "tests/wine/harness/selftest/ProbeWindow.h"

namespace wineharness_test {

// "探针窗口" in code page 936.
inline const std::string kProbeTitle = "\xCC\xBD\xD5\xEB\xB4\xB0\xBF\xDA";
inline constexpr POINT kProbePosition{120, 90};

class ProbeFixture : public ::testing::Test {
protected:
    void SetUp() override { probe = std::make_unique<ProbeWindow>(kProbeTitle, kProbePosition); }

    void TearDown() override {
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const std::string path =
                wineharness::SaveScreenArtefact(std::string(info->test_suite_name()) + "." + info->name());
            std::printf("screenshot of the failure: %s\n", path.empty() ? "(not saved)" : path.c_str());
        }
        probe.reset();
    }

    std::unique_ptr<ProbeWindow> probe;
};

}  // namespace wineharness_test
