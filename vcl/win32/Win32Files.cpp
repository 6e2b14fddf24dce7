#include "vcl/win32/Win32Files.h"

#include <vector>

#include "base/win32/Win32Handles.h"

namespace vcl::win32 {
namespace {

// Long paths ("\\?\") are at most this long.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::string ModuleFileName(HMODULE module) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(module, buffer.data(), size);
        if (length == 0) return {};
        // A full buffer means the name was cut short.
        if (length < size) return std::string(buffer.data(), length);
        if (size > kLongestPath) return {};
        buffer.resize(static_cast<size_t>(size) * 2);
    }
}

bool IsExistingFile(const std::string& path) noexcept {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    UniqueFile file = OpenedFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::string content;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) < content.max_size())
        content.reserve(static_cast<size_t>(size.QuadPart));
    // Read to the end rather than to the size: the file may still be growing.
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr)) return false;
        if (read == 0) break;
        content.append(chunk.data(), read);
    }
    bytes = std::move(content);
    return true;
}

bool ReadModuleResource(HMODULE module, const std::string& name, std::string& bytes) {
    HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!resource) return false;
    // Resources live as long as the module; nothing to free.
    HGLOBAL loaded = LoadResource(module, resource);
    const DWORD size = SizeofResource(module, resource);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (size == 0) {
        bytes.clear();
        return true;
    }
    if (!data) return false;
    bytes.assign(static_cast<const char*>(data), size);
    return true;
}

}  // namespace vcl::win32
