// The modules that call the settings entries bind exactly the six entries,
// each by its plain name from its own library, through the import libraries.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "plugins/tests/PeImportReader.h"

namespace {

using velmora_test::ImportedLibrary;
using velmora_test::ReadImportTable;

// Each byte becomes one wide character with no code page conversion, so this fits ASCII paths
// only.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring OwnProgramPath() {
    wchar_t path[MAX_PATH];
    // A null module means the running program. The length leaves out the terminator and is 0 on
    // failure, which gives an empty path.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

bool IsPluginLibrary(const std::string& name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is not defined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("velmora", 0) == 0;
}

struct ImportingModule {
    const char* what;
    std::wstring path;
};

TEST(PluginImportTable, CallersImportExactlyTheSixEntriesByPlainName) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"VelmoraNormal.dll", {"SPNormal"}},         {"VelmoraIronport.dll", {"SPIronport"}},
        {"VelmoraZQ.dll", {"SPZQ"}},                 {"VelmoraCellopoint.dll", {"SPCellopoint"}},
        {"VelmoraKarvWS.dll", {"SPKarvWS"}},         {"VelmoraFocusSendWS.dll", {"SPFocusSendWS"}},
    };
    const std::vector<ImportingModule> modules = {
        {"the test program", OwnProgramPath()},
        {"the consumer library", Widen(VELMORA_PLUGIN_CONSUMER_FILE)},
    };
    for (const auto& module : modules) {
        SCOPED_TRACE(module.what);
        std::vector<ImportedLibrary> imports;
        ASSERT_NO_THROW(imports = ReadImportTable(module.path));
        std::map<std::string, std::vector<std::string>> found;
        for (const auto& library : imports) {
            // The filter ignores case but found keeps the name as written, so a library imported
            // as velmorazq.dll passes here and then fails the comparison with expected. A seventh
            // Velmora library or a decorated name such as _SPZQ fails it too.
            if (!IsPluginLibrary(library.library)) continue;
            EXPECT_TRUE(library.ordinals.empty()) << library.library << " is imported by ordinal";
            // emplace refuses a name that is already there, so a second descriptor for a library
            // is reported instead of replacing the first.
            EXPECT_TRUE(found.emplace(library.library, library.names).second)
                << library.library << " has two import descriptors";
        }
        EXPECT_EQ(found, expected);
    }
}

// The reader itself sees a module's other imports, so that an empty result
// above could not come from a reader that finds nothing.
TEST(PluginImportTable, ReaderFindsTheProgramsSystemImports) {
    const auto imports = ReadImportTable(OwnProgramPath());
    const auto kernel = std::find_if(imports.begin(), imports.end(), [](const ImportedLibrary& library) {
        std::string lower(library.library);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return lower == "kernel32.dll";
    });
    // This is an ASSERT because the next check dereferences kernel.
    ASSERT_NE(kernel, imports.end());
    // OwnProgramPath calls this function, so the program is sure to import it.
    EXPECT_NE(std::find(kernel->names.begin(), kernel->names.end(), "GetModuleFileNameW"), kernel->names.end());
}

}  // namespace
