/*
 * Lists what a PE32 file imports by reading its bytes, without loading the module or running its
 * code. The file is read whole into an Image, whose constructor checks the headers and keeps the
 * section table. ReadImportTable then follows relative virtual addresses, which Image turns into
 * file offsets through that table. Reads are checked against the size of the file, and a failed
 * check ends in std::runtime_error.
 */
#include "plugins/tests/PeImportReader.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "base/win32/Win32Handles.h"

namespace velmora_test {
namespace {

std::vector<unsigned char> ReadWholeFile(const std::wstring& path) {
    const vcl::win32::UniqueFile file = vcl::win32::OpenedFile(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) throw std::runtime_error("cannot open the file");
    LARGE_INTEGER size;
    // The limit is 256 MiB, so the casts of the size below lose nothing.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (1 << 28)) throw std::runtime_error("cannot size the file");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file skips the read and fails later, when Image looks for its first header. A short
    // read counts as a failure.
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        throw std::runtime_error("cannot read the file");
    return bytes;
}

// Bounds-checked views of the file's bytes.
class Image {
public:
    explicit Image(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
        const auto dos = Read<IMAGE_DOS_HEADER>(0);
        if (dos.e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("no MZ header");
        // A negative e_lfanew becomes a huge offset, which Read refuses.
        const auto nt = Read<IMAGE_NT_HEADERS32>(dos.e_lfanew);
        if (nt.Signature != IMAGE_NT_SIGNATURE || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
            throw std::runtime_error("not a PE32 image");
        // The import entry exists only if the header counts more directories than its index.
        // Otherwise imports_ stays zero, which means no imports.
        if (nt.OptionalHeader.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_IMPORT)
            imports_ = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // The section table follows the optional header, whose size is taken from the file header
        // because it can vary.
        const std::size_t sectionsAt = static_cast<std::size_t>(dos.e_lfanew) + sizeof(DWORD) +
                                       sizeof(IMAGE_FILE_HEADER) + nt.FileHeader.SizeOfOptionalHeader;
        for (WORD index = 0; index < nt.FileHeader.NumberOfSections; ++index)
            sections_.push_back(Read<IMAGE_SECTION_HEADER>(sectionsAt + index * sizeof(IMAGE_SECTION_HEADER)));
    }

    const IMAGE_DATA_DIRECTORY& Imports() const { return imports_; }

    template <typename T>
    T Read(std::size_t offset) const {
        // Subtracting after the first comparison cannot wrap, whereas offset + sizeof(T) could.
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) throw std::runtime_error("truncated image");
        T value;
        // Copied, because an offset in the file need not be aligned for T.
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }

    template <typename T>
    T ReadAt(DWORD rva) const { return Read<T>(OffsetOf(rva)); }

    std::string StringAt(DWORD rva) const {
        std::size_t at = OffsetOf(rva);
        std::string text;
        while (true) {
            if (at >= bytes_.size()) throw std::runtime_error("unterminated name");
            const char c = static_cast<char>(bytes_[at++]);
            if (c == '\0') return text;
            text += c;
        }
    }

private:
    std::size_t OffsetOf(DWORD rva) const {
        for (const auto& section : sections_) {
            // Either size can be the larger one: raw data is padded to the file alignment, while
            // memory may extend past it. For a section at 0x2000 with raw data at 0x600, address
            // 0x2010 gives offset 0x610.
            const DWORD extent = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
            if (rva >= section.VirtualAddress && rva - section.VirtualAddress < extent)
                return section.PointerToRawData + (rva - section.VirtualAddress);
        }
        throw std::runtime_error("address outside every section");
    }

    std::vector<unsigned char> bytes_;
    std::vector<IMAGE_SECTION_HEADER> sections_;
    IMAGE_DATA_DIRECTORY imports_ = {};
};

}  // namespace

std::vector<ImportedLibrary> ReadImportTable(const std::wstring& path) {
    const Image image(ReadWholeFile(path));
    std::vector<ImportedLibrary> libraries;
    if (image.Imports().VirtualAddress == 0) return libraries;
    for (DWORD at = image.Imports().VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto descriptor = image.ReadAt<IMAGE_IMPORT_DESCRIPTOR>(at);
        // An empty descriptor ends the table; without one, the loop runs until a read throws.
        if (descriptor.Name == 0 && descriptor.FirstThunk == 0) break;
        ImportedLibrary library;
        library.library = image.StringAt(descriptor.Name);
        // The lookup table is preferred, since in a bound file the address table holds addresses
        // instead of names. Files without a lookup table have only FirstThunk.
        DWORD thunk = descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
        for (;; thunk += sizeof(IMAGE_THUNK_DATA32)) {
            const auto entry = image.ReadAt<IMAGE_THUNK_DATA32>(thunk);
            if (entry.u1.AddressOfData == 0) break;
            // With the top bit set, the low 16 bits are the ordinal: 0x80000011 is ordinal 17.
            if (entry.u1.Ordinal & IMAGE_ORDINAL_FLAG32)
                library.ordinals.push_back(entry.u1.Ordinal & 0xFFFF);
            else
                library.names.push_back(image.StringAt(entry.u1.AddressOfData + sizeof(WORD)));  // after the hint
        }
        libraries.push_back(std::move(library));
    }
    return libraries;
}

}  // namespace velmora_test
