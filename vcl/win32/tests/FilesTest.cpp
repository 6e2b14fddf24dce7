// The executable's path and the files the platform reads, through the
// window system's 8-bit file calls.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/win32/Win32Handles.h"
#include "vcl/Application.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

using vcl::win32::UniqueFile;

// Compares the tail without regard to case. The size check comes first, as a longer `end` would
// put the pointer before the start of the text; for "ab" and "b" the comparison starts at index 1.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder() {
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(sizeof temp, temp);
        // GetTempPathA ends its result with a backslash, so the name follows directly. The process
        // id keeps parallel runs apart, but two of these objects alive in one process would share
        // the folder.
        path_ = std::string(temp) + "win32_backend_test_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        // Files first: RemoveDirectoryA only removes an empty folder.
        for (const std::string& file : files_) DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    // The handle is closed on return, so the share mode of 0 does not hinder a later open. The
    // path is recorded for removal whether or not the file could be created.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string file = path_ + "\\" + name;
        UniqueFile handle = vcl::win32::OpenedFile(
            CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (handle) WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        files_.push_back(file);
        return file;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

TEST(Win32BackendFiles, ExecutablePathIsThisProgramsFile) {
    const std::string path = Platform().ExecutablePath();
    EXPECT_TRUE(EndsWith(path, "\\win32_backend_test.exe")) << path;
    // A zero inside the string would mean that unused buffer space was returned along with the
    // path.
    EXPECT_EQ(path.find('\0'), std::string::npos);
    EXPECT_TRUE(Platform().FileExists(path));
    EXPECT_EQ(vcl::Application().Title(), "win32_backend_test");
}

TEST(Win32BackendFiles, FileExistsOnlyForFiles) {
    ScratchFolder scratch;
    const std::string file = scratch.Write("present.txt", "x");
    struct Case {
        const char* what;
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {"a file", file, true},
        {"a folder", scratch.Path(), false},
        {"a missing file", scratch.Path() + "\\missing.txt", false},
        {"a file in a missing folder", scratch.Path() + "\\none\\present.txt", false},
        {"an empty path", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform().FileExists(c.path), c.exists) << c.what << ": " << c.path;
}

TEST(Win32BackendFiles, ReadWholeFileReadsEveryByteOrFailsWhenItCannotOpen) {
    // Declared before the handles below and so destroyed after them: the files cannot be deleted
    // while those are open without delete sharing.
    ScratchFolder scratch;
    std::string big(300 * 1024 + 7, '\0');
    // Byte i is the low byte of i * 7919 / 8: 0, 221, 187 and so on. The largest product, about
    // 2.43 billion, still fits a 32-bit size_t.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
    const std::string bigFile = scratch.Write("big.bin", big);
    const std::string emptyFile = scratch.Write("empty.bin", "");
    const std::string lockedFile = scratch.Write("locked.bin", "locked");
    const std::string sharedFile = scratch.Write("shared.bin", "shared");
    // Held open without sharing: nobody else can open it.
    UniqueFile lock = vcl::win32::OpenedFile(
        CreateFileA(lockedFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Without this handle the locked case would open normally and prove nothing, so the test stops
    // here.
    ASSERT_TRUE(lock);
    // Held open for reading by someone who lets others read.
    UniqueFile reader = vcl::win32::OpenedFile(CreateFileA(sharedFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // As this handle has read access, the tested open succeeds only if it allows read sharing
    // itself.
    ASSERT_TRUE(reader);

    struct Case {
        const char* what;
        std::string path;
        bool read;
        std::string bytes;
    };
    const Case cases[] = {
        {"a large file with zero bytes in it", bigFile, true, big},
        {"an empty file", emptyFile, true, ""},
        {"a file that another reader shares", sharedFile, true, "shared"},
        {"a file locked by another handle", lockedFile, false, ""},
        {"a missing file", scratch.Path() + "\\gone.bin", false, ""},
        {"a folder", scratch.Path(), false, ""},
    };
    for (const Case& c : cases) {
        // Old content that must be replaced: for the empty file, anything left of it fails the
        // size check. After a failed read the string is not examined.
        std::string bytes = "unchanged";
        EXPECT_EQ(Platform().ReadWholeFile(c.path, bytes), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(bytes.size(), c.bytes.size()) << c.what;
            // Comparing inside EXPECT_TRUE keeps 300 KB of binary data out of the failure message.
            EXPECT_TRUE(bytes == c.bytes) << c.what;
        }
    }
}

}  // namespace
}  // namespace backendtest
