// The icon path of hosts installed in awkward folders: a drive's root, and a
// folder whose GBK name holds a character whose second byte is '\'.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "tests/fixtures/icons/IconFileBytes.h"
#include "tests/wine/e2e/HostFixture.h"

namespace {

using vcl::win32::UniqueKernelHandle;

void WriteBytes(const std::string& path, const std::string& bytes) {
    const vcl::win32::UniqueFile file =
        vcl::win32::OpenedFile(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Runs the probe from `folder` and returns what it reported.
std::string RunProbe(const std::string& folder, const std::string& exeName) {
    const std::string reportPath = ExeFolder() + "icon-probe-report.txt";
    DeleteFileA(reportPath.c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string exe = folder + exeName;
    std::string commandLine = "\"" + exe + "\" \"" + reportPath + "\"";
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return "could not start " + exe;
    const UniqueKernelHandle child(process.hProcess), thread(process.hThread);
    DWORD waited = WaitForSingleObject(child.get(), 60000);
    if (waited != WAIT_OBJECT_0) return "the probe did not end";
    std::ifstream in(reportPath, std::ios::binary);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileA(reportPath.c_str());
    return output;
}

// Copies the probe (as `exeName`) and the library with its plug-ins into `folder`.
void Install(const std::string& folder, const std::string& exeName) {
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((ExeFolder() + "velmora_icon_probe.exe").c_str(), (folder + exeName).c_str(), FALSE));
    const std::vector<std::string> files = {"Velmora.dll", "VelmoraNormal.dll",
                                            "VelmoraIronport.dll", "VelmoraZQ.dll", "VelmoraCellopoint.dll",
                                            "VelmoraKarvWS.dll", "VelmoraFocusSendWS.dll"};
    for (const auto& file : files)
        ASSERT_TRUE(CopyFileA((ExeFolder() + file).c_str(), (folder + file).c_str(), FALSE)) << folder + file;
}

void Uninstall(const std::string& folder, const std::string& exeName) {
    const std::vector<std::string> files = {exeName, "Velmora.dll", "VelmoraNormal.dll",
                                            "VelmoraIronport.dll", "VelmoraZQ.dll", "VelmoraCellopoint.dll",
                                            "VelmoraKarvWS.dll", "VelmoraFocusSendWS.dll", "qzico.ico"};
    for (const auto& file : files) DeleteFileA((folder + file).c_str());
    if (folder.size() > 3) RemoveDirectoryA(folder.c_str());
}

TEST(IconFolderE2eTest, RootAndDoubleByteFolders) {
    const std::string jo = "\x81\x5C";  // 乗 in GBK: its second byte is '\'
    struct Case {
        const char* name;
        std::string folder;
        std::string exeName;
    };
    const std::vector<Case> cases = {
        {"drive root", "C:\\", "velmora_icon_probe.exe"},
        {"double-byte folder name", "C:\\mail" + jo + "\\", "velmora_icon_probe.exe"},
        // The file name holds the character: the folder ends at the real
        // separator, not at the character's second byte.
        {"double-byte file name", "C:\\mail\\", "probe" + jo + ".exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install(c.folder, c.exeName);
        WriteBytes(c.folder + "qzico.ico", testicons::SmallIconFile());
        std::string output = RunProbe(c.folder, c.exeName);
        EXPECT_NE(output.find("icon=1"), std::string::npos) << output;
        EXPECT_NE(output.find("result=1"), std::string::npos) << output;
        // The only box is the fill's, for the missing connection.
        EXPECT_EQ(output.find("box=") , output.rfind("box=")) << output;
        Uninstall(c.folder, c.exeName);
    }
}

}  // namespace
