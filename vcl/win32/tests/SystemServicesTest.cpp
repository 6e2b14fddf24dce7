// The platform's services that are no windows: the executable's path, files,
// the module's resources, message boxes, icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/IconFile.h"
#include "vcl/Application.h"
#include "vcl/Platform.h"
#include "vcl/win32/Win32Api.h"
#include "vcl/win32/Win32Icon.h"
#include "vcl/win32/Win32Platform.h"
#include "vcl/win32/tests/StepScript.h"
#include "vcl/win32/tests/TestForm.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

using vcl::win32::UniqueBitmap;
using vcl::win32::UniqueFile;
using vcl::win32::UniqueMemoryDc;
using vcl::win32::WindowDc;

vcl::Platform& Platform() { return vcl::CurrentPlatform(); }

// The length test comes first, since the subtraction would wrap for a text shorter than the
// ending. Case is ignored, as Windows does for file names.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && _stricmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder() {
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(sizeof temp, temp);
        // GetTempPathA ends its result with a backslash, so none is added here. The process id
        // keeps two runs of the test program at the same time out of each other's folder.
        path_ = std::string(temp) + "win32_backend_test_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        // RemoveDirectoryA takes only an empty folder, so the files go first. Handles a test opens
        // on them must be closed by then; declaring them after the ScratchFolder ensures that, as
        // they are destroyed before it.
        for (const std::string& file : files_) DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string file = path_ + "\\" + name;
        UniqueFile handle = vcl::win32::OpenedFile(
            CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (handle) WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        // The path is recorded even if the file could not be created; deleting a missing file
        // merely fails. The handle, opened without sharing, closes on return, so the test can open
        // the file itself.
        files_.push_back(file);
        return file;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

// --- executable and files ---

TEST(Win32BackendFiles, ExecutablePathIsThisProgramsFile) {
    const std::string path = Platform().ExecutablePath();
    EXPECT_TRUE(EndsWith(path, "\\win32_backend_test.exe")) << path;
    // A path cut from a fixed buffer with the wrong length would carry zero bytes along.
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
    ScratchFolder scratch;
    // 307207 bytes: the odd seven at the end show whether a reader that works in blocks keeps the
    // last, partial one.
    std::string big(300 * 1024 + 7, '\0');
    // The product stays below 2^32, so the pattern is the same with a 32-bit size_t. Byte 0 is 0
    // and byte 1 is 7919 >> 3 = 989, cut to 0xDD; a reader that stops at a zero byte fails at
    // once.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
    const std::string bigFile = scratch.Write("big.bin", big);
    const std::string emptyFile = scratch.Write("empty.bin", "");
    const std::string lockedFile = scratch.Write("locked.bin", "locked");
    const std::string sharedFile = scratch.Write("shared.bin", "shared");
    // Held open without sharing: nobody else can open it.
    UniqueFile lock = vcl::win32::OpenedFile(
        CreateFileA(lockedFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    // Held open for reading by someone who lets others read.
    UniqueFile reader = vcl::win32::OpenedFile(CreateFileA(sharedFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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
        // The filler shows that a successful read replaces the string, even with nothing for the
        // empty file. After a failed read its content is left unchecked.
        std::string bytes = "unchanged";
        EXPECT_EQ(Platform().ReadWholeFile(c.path, bytes), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(bytes.size(), c.bytes.size()) << c.what;
            // Compared inside EXPECT_TRUE, so a mismatch does not print 300 KB of binary data.
            EXPECT_TRUE(bytes == c.bytes) << c.what;
        }
    }
}

// --- resources ---

TEST(Win32BackendResources, FindResourceReadsTheModulesRcdataByName) {
    struct Case {
        const char* name;
        bool found;
    };
    // The lower-case spelling must be found too, because resource names are matched without regard
    // to case.
    const Case cases[] = {{"BACKENDTEST", true}, {"backendtest", true}, {"BACKENDOTHER", true}, {"NOSUCHLAYOUT", false}};
    for (const Case& c : cases) {
        // The filler does not begin with "object ", so a lookup that reports success without
        // filling the string fails below.
        std::string bytes = "unchanged";
        EXPECT_EQ(Platform().FindDataResource(c.name, bytes), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(bytes.compare(0, 7, "object "), 0) << c.name;
        }
    }
    std::string main, other;
    ASSERT_TRUE(Platform().FindDataResource("BACKENDTEST", main));
    ASSERT_TRUE(Platform().FindDataResource("BACKENDOTHER", other));
    // Guards against a lookup that returns the same resource whatever name it is given.
    EXPECT_NE(main, other);
    EXPECT_NE(main.find("TFrmBackendTest"), std::string::npos);
}

// Restores the window system on the program's own module after a test that
// set it up on another one.
class Win32BackendOtherModule : public testing::Test {
protected:
    // Being in the destructor, this also runs when an ASSERT leaves the test early; later tests
    // need the platform back on the executable.
    ~Win32BackendOtherModule() override { InitWin32Platform(GetModuleHandleA(nullptr)); }
};

TEST_F(Win32BackendOtherModule, ResourcesComeFromTheModuleGivenAtStart) {
    // kernel32 is loaded in every Windows process and has no resource named BACKENDTEST.
    // GetModuleHandleA adds no reference, so there is nothing to release.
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
    // The platform is gone from here on, so nothing else may use it until the fixture's destructor
    // sets it up again.
    EXPECT_THROW(vcl::CurrentPlatform(), vcl::Exception);
}

// --- message boxes ---

TEST(Win32BackendMessageBox, ShowsTheBytesOwnedByTheGivenWindowAndReturnsTheButton) {
    UniqueWindow owner = MakeTopLevelWindow("owner", true, true);
    struct Seen {
        HWND owner = nullptr;
        std::string caption, text;
    } seen;
    int result = 0;
    {
        // ShowMessageBox blocks until the box closes, so the script must be ticking before the
        // call. Its step runs inside the box's own message loop and returns false, to be tried
        // again, until the box is visible.
        StepScript script({[&] {
            HWND box = FindMessageBox();
            if (!box) return false;
            seen.owner = GetWindow(box, GW_OWNER);
            seen.caption = WindowText(box);
            char text[256] = {};
            // 0xFFFF is the control id under which the box holds its message text.
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            seen.text = text;
            // Posted rather than sent, so the step returns to the timer before the box handles the
            // button and closes.
            PostMessageA(box, WM_COMMAND, IDNO, 0);
            return true;
        }});
        result = Platform().ShowMessageBox(owner.get(), "\xD6\xD0\xCE\xC4 text", "SP\xBD\xD3\xBF\xDA\xC9\xE8\xD6\xC3",
                                       MB_YESNO | MB_ICONSTOP);
        // Asked while the script still exists. Had the script ended the loop with WM_QUIT, the
        // result below would not come from the posted button.
        EXPECT_FALSE(script.LoopOutlivedScript());
    }
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(seen.owner, owner.get());
    EXPECT_EQ(seen.caption, "SP\xBD\xD3\xBF\xDA\xC9\xE8\xD6\xC3");
    EXPECT_EQ(seen.text, "\xD6\xD0\xCE\xC4 text");
}

// --- icons ---

struct IconImage {
    int size;
    COLORREF color;
    // The three damaged kinds affect only the image bytes. The directory entry still gives their
    // true length, so ParseIconFile has to accept the file and the failure has to come from
    // DecodeIcon.
    enum Kind { Good, BadCompression, CutShort, BrokenPng } kind = Good;
};

// Low byte first, as icon files store numbers: 0x1234 becomes 34 12. Both bytes must already exist
// in the string, since nothing here extends it.
void PutU16(std::string& out, size_t at, std::uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}
void PutU32(std::string& out, size_t at, std::uint32_t value) {
    PutU16(out, at, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// One image: a 32-bit DIB of one opaque colour and an empty mask.
std::string ImageBytes(const IconImage& image) {
    if (image.kind == IconImage::BrokenPng) {
        // The explicit lengths are needed because the literals contain zero bytes, at which a
        // plain conversion to std::string would stop.
        std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
        png += std::string("\0\0\0\x20\0\0\0\x20\x08\x06\0\0\0", 13);
        png += std::string(40, '\x09');  // neither a checksum nor image data
        return png;
    }
    const int s = image.size;
    // Mask rows hold one bit per pixel and are padded to four bytes. A size of 32 gives 4096 bytes
    // of pixels and 4 * 32 = 128 of mask; a size of 48 needs 8 bytes per mask row, 384 in all.
    const size_t pixels = static_cast<size_t>(s) * s * 4, mask = static_cast<size_t>((s + 31) / 32 * 4) * s;
    std::string dib(40 + pixels + mask, '\0');
    PutU32(dib, 0, 40);
    PutU32(dib, 4, static_cast<std::uint32_t>(s));
    // An icon's DIB states twice its height, since the colour rows and the mask rows count
    // together: 64 for a size of 32.
    PutU32(dib, 8, static_cast<std::uint32_t>(2 * s));
    PutU16(dib, 12, 1);
    PutU16(dib, 14, 32);
    PutU32(dib, 16, image.kind == IconImage::BadCompression ? 9 : 0);
    for (size_t i = 0; i < static_cast<size_t>(s) * s; ++i) {
        // Pixels are stored blue, green, red, alpha, the reverse of a COLORREF's byte order. With
        // a single colour, the rows' bottom-up order makes no difference.
        dib[40 + 4 * i] = static_cast<char>(GetBValue(image.color));
        dib[40 + 4 * i + 1] = static_cast<char>(GetGValue(image.color));
        dib[40 + 4 * i + 2] = static_cast<char>(GetRValue(image.color));
        dib[40 + 4 * i + 3] = static_cast<char>(0xFF);
    }
    // Leaves the 40-byte header and five pixels, while the header still promises the whole image.
    if (image.kind == IconImage::CutShort) dib.resize(60);
    return dib;
}

std::string IconFileBytes(const std::vector<IconImage>& images) {
    // A 6-byte header and 16 bytes per directory entry, with the images appended behind. For three
    // images the first one starts at 6 + 48 = 54.
    std::string file(6 + 16 * images.size(), '\0');
    PutU16(file, 2, 1);
    PutU16(file, 4, static_cast<std::uint16_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string image = ImageBytes(images[i]);
        const size_t entry = 6 + 16 * i;
        file[entry] = static_cast<char>(images[i].size);
        file[entry + 1] = static_cast<char>(images[i].size);
        PutU16(file, entry + 4, 1);
        PutU16(file, entry + 6, 32);
        PutU32(file, entry + 8, static_cast<std::uint32_t>(image.size()));
        // The offset is the file's length so far, so it must be taken before the image is
        // appended.
        PutU32(file, entry + 12, static_cast<std::uint32_t>(file.size()));
        file += image;
    }
    return file;
}

struct DecodedIcon {
    // These defaults are what a failed GetIconInfo leaves, and they match no expected image.
    int width = 0;
    COLORREF centre = CLR_INVALID;
};

// The icon's size and the colour it draws with in its middle.
DecodedIcon Inspect(HICON icon) {
    DecodedIcon decoded;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return decoded;
    // GetIconInfo makes new bitmaps that the caller has to delete.
    UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap{};
    // A black-and-white icon has no colour bitmap. Its mask is twice as high, but only the width
    // is read.
    GetObjectA(color ? color.get() : mask.get(), sizeof bitmap, &bitmap);
    decoded.width = bitmap.bmWidth;

    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    // Made from the screen DC, because a new memory DC holds a one-pixel monochrome bitmap and
    // would yield a canvas without colours.
    UniqueBitmap canvas(CreateCompatibleBitmap(screen.get(), decoded.width, decoded.width));
    vcl::win32::SelectedObject selected(memory.get(), canvas.get());
    // Width and height 0 without DI_DEFAULTSIZE draw the icon at its own size, so the middle pixel
    // is not a scaled one.
    DrawIconEx(memory.get(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    decoded.centre = GetPixel(memory.get(), decoded.width / 2, decoded.width / 2);
    return decoded;
}

// Casting to a reference throws std::bad_cast if the icon is of another class, which fails the
// test instead of passing on a null pointer.
HICON HandleOf(const vcl::NativeIcon& icon) { return dynamic_cast<const vcl::win32::Win32Icon&>(icon).Handle(); }

// Image sizes relative to the system's icon size (32 at 96 DPI), so that the
// cases hold at any screen density.
struct IconImageAt {
    int sizeFromSystem;
    COLORREF color;
    IconImage::Kind kind = IconImage::Good;
};

struct IconCase {
    const char* name;
    std::vector<IconImageAt> images;
    int expected;  // index of the image decoded; -1: decoding fails
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

// With a system size of 32, the first three cases offer 16, 32, 48 (32 is taken), 48, 24, 16 (24
// is taken) and 64, 48 (48 is taken). The fourth also holds a good 16 image, yet must fail: there
// is no falling back to another image.
const IconCase kIconCases[] = {
    {"SystemSizeAmongOthers", {{-16, RGB(255, 0, 0)}, {0, RGB(0, 128, 0)}, {16, RGB(0, 0, 255)}}, 1},
    {"LargestThatFits", {{16, RGB(0, 0, 255)}, {-8, RGB(200, 100, 0)}, {-16, RGB(255, 0, 0)}}, 1},
    {"SmallestWhenNoneFits", {{32, RGB(10, 20, 30)}, {16, RGB(40, 50, 60)}}, 1},
    {"ChosenImageIsNotADib", {{-16, RGB(255, 0, 0)}, {0, 0, IconImage::BadCompression}}, -1},
    {"ChosenImageIsCutShort", {{0, 0, IconImage::CutShort}}, -1},
    {"ChosenImageIsABrokenPng", {{0, 0, IconImage::BrokenPng}}, -1},
};

class Win32BackendIcon : public testing::TestWithParam<IconCase> {};

TEST_P(Win32BackendIcon, DecodesTheImageThatSuitsTheSystemIconSize) {
    const IconCase& c = GetParam();
    const int systemSize = GetSystemMetrics(SM_CXICON);
    std::vector<IconImage> images;
    for (const IconImageAt& image : c.images)
        images.push_back(IconImage{systemSize + image.sizeFromSystem, image.color, image.kind});
    const std::string bytes = IconFileBytes(images);
    const vcl::IconFileInfo info = vcl::ParseIconFile(bytes);
    if (c.expected < 0) {
        // A try block rather than EXPECT_THROW, so the message can be checked too. An exception of
        // another type escapes and googletest reports it.
        try {
            Platform().DecodeIcon(bytes, info);
            ADD_FAILURE() << "decoded an image the system cannot make an icon of";
        } catch (const vcl::EInvalidGraphic& failure) {
            EXPECT_EQ(failure.Message(), "Icon image is not valid");
        }
        return;
    }
    std::unique_ptr<vcl::NativeIcon> icon = Platform().DecodeIcon(bytes, info);
    ASSERT_NE(icon, nullptr);
    const DecodedIcon decoded = Inspect(HandleOf(*icon));
    const IconImage& expected = images[static_cast<size_t>(c.expected)];
    EXPECT_EQ(decoded.width, expected.size);
    // Each image in a case that decodes has its own colour, so this tells which one was used, even
    // if another had been scaled to the right width.
    EXPECT_EQ(HexColor(decoded.centre), HexColor(expected.color));
}

// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, Win32BackendIcon, testing::ValuesIn(kIconCases),
                         [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST(Win32BackendIconOnForm, ApplyIconSetsBothIconsAndNullTakesThemAway) {
    const std::string bytes = IconFileBytes({{GetSystemMetrics(SM_CXICON), RGB(0, 128, 0)}});
    std::unique_ptr<vcl::NativeIcon> icon = Platform().DecodeIcon(bytes, vcl::ParseIconFile(bytes));
    TTestForm form;
    // Declared after the icon and the form, so the peer is destroyed before both.
    std::unique_ptr<vcl::FormPeer> peer = Platform().CreateFormPeer(form, nullptr);
    HWND window = static_cast<HWND>(peer->Handle());
    peer->ApplyIcon(icon.get());
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0)), HandleOf(*icon));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0)), HandleOf(*icon));
    peer->ApplyIcon(nullptr);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_GETICON, ICON_SMALL, 0), 0);
}

}  // namespace
}  // namespace backendtest
