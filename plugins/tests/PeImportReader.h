// Reads the import directory of a 32-bit PE file on disk: which libraries
// the module needs and what it takes from each, by name or by ordinal.
#pragma once

#include <string>
#include <vector>

namespace velmora_test {

struct ImportedLibrary {
    std::string library;              // as written in the file, e.g. "VelmoraNormal.dll"
    std::vector<std::string> names;   // imports by name, in table order
    std::vector<unsigned> ordinals;   // imports by ordinal
};

// Throws std::runtime_error if the file cannot be read or is not a PE32 image.
std::vector<ImportedLibrary> ReadImportTable(const std::wstring& path);

}  // namespace velmora_test
