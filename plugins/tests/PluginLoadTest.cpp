// A module that imports the six settings entries loads only when all six
// plug-ins are there and each exports its entry.
//
// Each case lays out a scratch folder (the module, and the plug-ins the case
// keeps) and loads the module in a child process started from this program:
// a process that already holds a library named VelmoraZQ.dll would bind to
// that one instead of searching, so no load may happen in this process.
// After a load that succeeded, the child also checks that each plug-in
// import is bound to that plug-in's export (see PluginImportsBound).
//
// Built once per module under test (see velmora_add_plugin_load_test):
//   VELMORA_LOAD_MODULE_FILE   the module to load
//   VELMORA_TEST_PLUGIN_DIR    the six working plug-ins
//   VELMORA_BROKEN_PLUGIN_DIR  VelmoraZQ.dll without SPZQ
#include <windows.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"

namespace {

using vcl::win32::UniqueKernelHandle;
using vcl::win32::UniqueModule;

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring FileNameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// A folder of its own under the temporary folder, removed with what was
// copied into it.
class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"velmora-load-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
        created_ = CreateDirectoryW(path_.c_str(), nullptr) != 0;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        for (const auto& file : files_) DeleteFileW(file.c_str());
        if (created_) RemoveDirectoryW(path_.c_str());
    }

    bool Created() const { return created_; }
    const std::wstring& Path() const { return path_; }

    bool CopyIn(const std::wstring& source) {
        const std::wstring target = path_ + L"\\" + FileNameOf(source);
        if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) return false;
        files_.push_back(target);
        return true;
    }

private:
    std::wstring path_;
    bool created_ = false;
    std::vector<std::wstring> files_;
};

// Loads the module in a child process with its folder first on the search
// path; the child's exit code is 0 or the load's error code.
DWORD LoadInChildProcess(const std::wstring& module, const std::wstring& folder) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --load \"" + module + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process))
        return 0xFFFFFFFFu;
    const UniqueKernelHandle processHandle(process.hProcess);
    const UniqueKernelHandle threadHandle(process.hThread);
    WaitForSingleObject(processHandle.get(), INFINITE);
    DWORD exitCode = 0xFFFFFFFFu;
    GetExitCodeProcess(processHandle.get(), &exitCode);
    return exitCode;
}

const char* const kPluginFiles[] = {"VelmoraNormal.dll", "VelmoraIronport.dll", "VelmoraZQ.dll",
                                    "VelmoraCellopoint.dll", "VelmoraKarvWS.dll", "VelmoraFocusSendWS.dll"};

struct LoadCase {
    const char* name;
    const char* missing;  // a plug-in left out, or null
    bool zqWithoutEntry;  // VelmoraZQ.dll is the one lacking SPZQ
    DWORD expected;
};

class PluginLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PluginLoad, LoadsOnlyWithAllSixEntries) {
    const LoadCase& c = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(folder.Created());
    const std::wstring module = Widen(VELMORA_LOAD_MODULE_FILE);
    ASSERT_TRUE(folder.CopyIn(module));
    for (const char* plugin : kPluginFiles) {
        const std::string name(plugin);
        if (c.missing && name == c.missing) continue;
        const char* from = c.zqWithoutEntry && name == "VelmoraZQ.dll" ? VELMORA_BROKEN_PLUGIN_DIR
                                                                       : VELMORA_TEST_PLUGIN_DIR;
        ASSERT_TRUE(folder.CopyIn(Widen(std::string(from) + "/" + name))) << name;
    }
    EXPECT_EQ(LoadInChildProcess(folder.Path() + L"\\" + FileNameOf(module), folder.Path()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginLoad,
    ::testing::Values(LoadCase{"AllSix", nullptr, false, 0},
                      LoadCase{"NormalMissing", "VelmoraNormal.dll", false, ERROR_MOD_NOT_FOUND},
                      LoadCase{"IronportMissing", "VelmoraIronport.dll", false, ERROR_MOD_NOT_FOUND},
                      LoadCase{"ZQMissing", "VelmoraZQ.dll", false, ERROR_MOD_NOT_FOUND},
                      LoadCase{"CellopointMissing", "VelmoraCellopoint.dll", false, ERROR_MOD_NOT_FOUND},
                      LoadCase{"KarvWSMissing", "VelmoraKarvWS.dll", false, ERROR_MOD_NOT_FOUND},
                      LoadCase{"FocusSendWSMissing", "VelmoraFocusSendWS.dll", false, ERROR_MOD_NOT_FOUND},
                      LoadCase{"ZQWithoutItsEntry", nullptr, true, ERROR_PROC_NOT_FOUND}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

bool IsPluginLibrary(const char* name) { return _strnicmp(name, "Velmora", 7) == 0; }

// Whether every entry the module imports from a plug-in is bound to that
// plug-in's own export. Windows refuses to load a module whose import is
// missing; Wine loads it and binds the import to a stub of its own, so the
// child checks the bindings itself and reports such a load as the error
// Windows gives.
bool PluginImportsBound(HMODULE module) {
    const auto base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return true;
    for (auto* descriptor = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        const char* library = reinterpret_cast<const char*>(base + descriptor->Name);
        if (!IsPluginLibrary(library)) continue;
        HMODULE plugin = GetModuleHandleA(library);
        if (!plugin) return false;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + descriptor->OriginalFirstThunk);
        const auto* bound = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++bound) {
            if (names->u1.Ordinal & IMAGE_ORDINAL_FLAG32) return false;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            const FARPROC exported = GetProcAddress(plugin, reinterpret_cast<const char*>(byName->Name));
            if (!exported || reinterpret_cast<ULONG_PTR>(exported) != bound->u1.Function) {
                std::fprintf(stderr, "%s!%s is bound to %08lX, not to an export of the library\n", library,
                             reinterpret_cast<const char*>(byName->Name),
                             static_cast<unsigned long>(bound->u1.Function));
                return false;
            }
        }
    }
    return true;
}

// The child: "--load <module>". Exit code 0 if the module loaded with all
// its plug-in imports bound, else the error code of the load.
int LoadModule(const wchar_t* module) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const UniqueModule loaded(LoadLibraryExW(module, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!loaded) return static_cast<int>(GetLastError());
    return PluginImportsBound(loaded.get()) ? 0 : ERROR_PROC_NOT_FOUND;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 0;
    if (wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count == 3 && std::wstring(arguments[1]) == L"--load") {
            const int result = LoadModule(arguments[2]);
            LocalFree(arguments);
            return result;
        }
        LocalFree(arguments);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
