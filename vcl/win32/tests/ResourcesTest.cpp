// The data resources of the module the window system was set up on.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <string>

#include "base/Exception.h"
#include "vcl/win32/Win32Platform.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

// Looks up data resources by name through the current platform and checks that the module passed
// to InitWin32Platform decides where they are found. The platform is state shared by the whole
// program, so tests that replace it use a fixture that puts it back.
TEST(Win32BackendResources, FindResourceReadsTheModulesRcdataByName) {
    struct Case {
        const char* name;
        bool found;
    };
    // The lower-case row shows that the case of a name does not matter.
    const Case cases[] = {{"BACKENDTEST", true}, {"backendtest", true}, {"BACKENDOTHER", true}, {"NOSUCHLAYOUT", false}};
    for (const Case& c : cases) {
        // A lookup that reports success without filling the string fails the check for "object ".
        std::string bytes = "unchanged";
        EXPECT_EQ(Platform().FindDataResource(c.name, bytes), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(bytes.compare(0, 7, "object "), 0) << c.name;
        }
    }
    std::string main, other;
    ASSERT_TRUE(Platform().FindDataResource("BACKENDTEST", main));
    ASSERT_TRUE(Platform().FindDataResource("BACKENDOTHER", other));
    EXPECT_NE(main, other);
    EXPECT_NE(main.find("TFrmBackendTest"), std::string::npos);
}

// Restores the window system on the program's own module after a test that
// set it up on another one.
class Win32BackendOtherModule : public testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, so later tests find a platform again.
    ~Win32BackendOtherModule() override { InitWin32Platform(GetModuleHandleA(nullptr)); }
};

TEST_F(Win32BackendOtherModule, ResourcesComeFromTheModuleGivenAtStart) {
    // A module present in the process that has no resource of this name.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    InitWin32Platform(kernel);
    std::string bytes;
    EXPECT_FALSE(Platform().FindDataResource("BACKENDTEST", bytes)) << "read from the executable, not the given module";
    InitWin32Platform(GetModuleHandleA(nullptr));
    EXPECT_TRUE(Platform().FindDataResource("BACKENDTEST", bytes));
}

TEST_F(Win32BackendOtherModule, ShutdownClearsTheCurrentPlatform) {
    ShutdownWin32Platform();
    EXPECT_THROW(vcl::CurrentPlatform(), vcl::Exception);
}

}  // namespace
}  // namespace backendtest
