// The built Velmora.dll as the system loader sees it: one export, SPSet, by
// name at ordinal 1, and the six plug-in entries in its import table.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "plugins/tests/PeImportReader.h"

namespace {

// The empty wide literal joins the narrow path literal from the build, and the pair becomes one
// wide string.
const std::wstring kLibrary = L"" VELMORA_DLL_FILE;

// functionCount covers the slots of the address table, names only the exports that have a name, so
// an export by ordinal alone shows up as a difference between the two.
struct ExportTable {
    std::string dllName;
    DWORD ordinalBase = 0;
    DWORD functionCount = 0;
    std::vector<std::pair<std::string, DWORD>> names;  // name, ordinal
};

// Reads the export directory straight from the file.
ExportTable ReadExports(const std::wstring& path) {
    // Binary mode matters: newline translation would shift the bytes, and the offsets below would
    // miss their targets.
    std::ifstream in(path.c_str(), std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof(IMAGE_DOS_HEADER)) throw std::runtime_error("not a PE file");
    // The returned pointer leads into the file buffer, so the headers and tables read through it
    // last only as long as that vector.
    auto at = [&](size_t offset, size_t size) {
        if (offset + size > file.size()) throw std::runtime_error("truncated PE file");
        return file.data() + offset;
    };
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0, sizeof(IMAGE_DOS_HEADER)));
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(at(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS32)));
    if (nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) throw std::runtime_error("not PE32");
    // The section table starts where the optional header ends, and that header's length is taken
    // from the file header instead of assumed from the struct.
    auto sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        at(dos->e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader,
           sizeof(IMAGE_SECTION_HEADER) * nt->FileHeader.NumberOfSections));
    // Turns an address in the loaded image into a position in the file. With a section at
    // VirtualAddress 0x3000 and PointerToRawData 0x1800, RVA 0x3010 gives 0x1810. The larger of
    // the two sizes bounds the section, since file alignment can make the raw size exceed the
    // virtual one.
    auto fileOffset = [&](DWORD rva) -> size_t {
        for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
            const auto& s = sections[i];
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        throw std::runtime_error("RVA outside the sections");
    };
    auto text = [&](DWORD rva) { return std::string(reinterpret_cast<const char*>(at(fileOffset(rva), 1))); };
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (dir.VirtualAddress == 0) throw std::runtime_error("no export directory");
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(
        at(fileOffset(dir.VirtualAddress), sizeof(IMAGE_EXPORT_DIRECTORY)));
    ExportTable table;
    table.dllName = text(exports->Name);
    table.ordinalBase = exports->Base;
    table.functionCount = exports->NumberOfFunctions;
    auto names = reinterpret_cast<const DWORD*>(at(fileOffset(exports->AddressOfNames), 4 * exports->NumberOfNames));
    auto ordinals =
        reinterpret_cast<const WORD*>(at(fileOffset(exports->AddressOfNameOrdinals), 2 * exports->NumberOfNames));
    // The two arrays run in parallel. The ordinal array holds indexes into the address table
    // counted from zero, so the base is added: base 1 and index 0 give ordinal 1.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        table.names.emplace_back(text(names[i]), exports->Base + ordinals[i]);
    return table;
}

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST(VelmoraModule, ExportsSPSetAloneAtOrdinalOne) {
    ExportTable exports = ReadExports(kLibrary);
    EXPECT_EQ(exports.dllName, "Velmora.dll");
    EXPECT_EQ(exports.ordinalBase, 1u);
    EXPECT_EQ(exports.functionCount, 1u);
    // Stops the test here on a mismatch, because the next lines read names[0].
    ASSERT_EQ(exports.names.size(), 1u);
    EXPECT_EQ(exports.names[0].first, "SPSet");
    EXPECT_EQ(exports.names[0].second, 1u);
}

TEST(VelmoraModule, ImportsTheSixEntriesByNameAndSystemLibrariesOnly) {
    const std::vector<std::pair<std::string, std::string>> plugins = {
        {"VelmoraNormal.dll", "SPNormal"},         {"VelmoraIronport.dll", "SPIronport"},
        {"VelmoraZQ.dll", "SPZQ"},                 {"VelmoraCellopoint.dll", "SPCellopoint"},
        {"VelmoraKarvWS.dll", "SPKarvWS"},         {"VelmoraFocusSendWS.dll", "SPFocusSendWS"}};
    const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "odbc32.dll",
                                          "advapi32.dll", "ntdll.dll"};
    std::vector<velmora_test::ImportedLibrary> imports = velmora_test::ReadImportTable(kLibrary);
    std::set<std::string> seenPlugins;
    for (const auto& library : imports) {
        // The match is case-sensitive: a plug-in spelled in another case falls to the system list
        // and fails there.
        auto plugin = std::find_if(plugins.begin(), plugins.end(),
                                   [&](const auto& p) { return p.first == library.library; });
        if (plugin != plugins.end()) {
            // Comparing whole vectors also rejects a second name imported from the same plug-in.
            EXPECT_EQ(library.names, std::vector<std::string>{plugin->second}) << library.library;
            EXPECT_TRUE(library.ordinals.empty()) << library.library;
            seenPlugins.insert(library.library);
        } else {
            EXPECT_TRUE(system.count(Lower(library.library))) << "unexpected import of " << library.library;
        }
    }
    // The loop judges only the imports it meets; a plug-in missing from the table is noticed here.
    EXPECT_EQ(seenPlugins.size(), 6u);
}

}  // namespace
