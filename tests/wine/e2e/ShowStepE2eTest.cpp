// The icon beside the host executable and the host's skin, as they show.
#include <fstream>

#include "base/win32/Win32Handles.h"
#include "hostkit/SkinFile.h"
#include "tests/fixtures/icons/IconFileBytes.h"
#include "tests/wine/e2e/HostFixture.h"
#include "tests/wine/harness/WineHarness.h"

using namespace wineharness;

namespace {

// The icon file beside this executable for the length of one test.
class IconFileBesideHost {
public:
    explicit IconFileBesideHost(const std::string& bytes) : path_(ExeFolder() + "qzico.ico") {
        // The temporary stream closes at the end of this statement, so the file is complete and
        // unlocked before the library looks for it. Binary mode keeps line-feed bytes from being
        // expanded.
        std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~IconFileBesideHost() { DeleteFileA(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The base constructor has already made the database when this one adds a channel, and both run
// anew for each test.
class ShowStepE2eTest : public HostFixture {
protected:
    ShowStepE2eTest() {
        CreateChannels({{"1", "'普通通道'"}});
        const std::string samples = VELMORA_SAMPLE_SKINS_DIR;
        // The order matters because tests select skins by position: ocean is 0, ember 1, moss 2
        // and bare 3.
        skins = skin::SkinLibrary::LoadFiles(
            {samples + "\\ocean.skin", samples + "\\ember.skin", samples + "\\moss.skin", samples + "\\bare.skin"});
    }

    struct Seen {
        HICON icon = nullptr;
        // Stays CLR_INVALID when no dialog was reached, so a comparison with an expected colour
        // fails instead of matching by chance.
        COLORREF face = CLR_INVALID;  // inside the button, away from its caption
        MessageBoxContent box;
    };

    // Opens the dialog and reads what it shows; a failure box is read and
    // answered first, if one comes.
    Seen Show(bool expectBox = false) {
        Seen seen;
        // The lambda fills seen on the operator thread. CallSPSet joins that thread before
        // returning, so reading seen afterwards needs no lock.
        unsigned char result = CallSPSet([&] {
            if (expectBox) {
                HWND box = WaitForMessageBox(GetCurrentProcessId(), 20000);
                if (!box) {
                    ADD_FAILURE() << "no failure box";
                    return;
                }
                seen.box = ReadMessageBox(box);
                FocusForInput(box);
                EXPECT_TRUE(PressKeys("Return").ok());
                // The dialog is looked for only once the box has gone, so the key and focus steps
                // for the two windows do not overlap.
                EXPECT_TRUE(WaitForWindowGone(box, 5000));
            }
            ShownDialog shown = WaitForDialog();
            if (!shown.window) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            seen.icon = reinterpret_cast<HICON>(SendMessageA(shown.window, WM_GETICON, ICON_BIG, 0));
            RECT button = WindowRectOnScreen(shown.button);
            // A point in screen coordinates, 4 pixels in from the left edge at half height: a
            // button from x 100 and y 200 to 224 is probed at (104, 212).
            POINT probe = {button.left + 4, (button.top + button.bottom) / 2};
            // Gives the dialog time to finish painting before the screenshot.
            PumpFor(300);
            seen.face = Screenshot::OfWindow(shown.button).PixelAt(probe);
            CloseWithAltF4(shown);
        });
        // The result must be 1 even when a failure box came first: a bad icon does not make the
        // call fail.
        EXPECT_EQ(result, 1);
        return seen;
    }

    // Owns the skins that dataModule.SkinList points to, so it has to live through each call.
    skin::SkinLibrary skins;
};

// COLORREF keeps red in the lowest byte, so 0x1E5AC8 becomes 0xC85A1E.
COLORREF Hex(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Each case runs with skin 0 selected, which makes the button's colour show how far the library
// got. A good icon is followed by the skin's colour, while a failed one leaves the built-in face
// because the skin step was not reached.
TEST_F(ShowStepE2eTest, IconTable) {
    struct Case {
        const char* name;
        std::string bytes;
        bool lock;
        std::string failure;  // the default failure display's text, empty: none
    };
    const std::string iconPath = ExeFolder() + "qzico.ico";
    const std::vector<Case> cases = {
        {"valid icon", testicons::SmallIconFile(), false, ""},
        {"empty file", "", false, "Stream read error."},
        {"three bytes", "abc", false, "Stream read error."},
        {"cursor file", testicons::SmallIconFile(2), false, "Icon image is not valid."},
        {"locked file", testicons::SmallIconFile(), true, "Cannot open file " + iconPath + "."},
    };
    // The cast is needed because List() gives a const pointer and the host record's field is not
    // const.
    dataModule.SkinList = const_cast<TSeSkinList*>(skins.List());
    dataModule.CurSkinIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconFileBesideHost file(c.bytes);
        vcl::win32::UniqueFile lock;
        if (c.lock)
            lock = vcl::win32::OpenedFile(
                CreateFileA(file.Path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        Seen seen = Show(!c.failure.empty());
        // The handle was opened with no sharing, so it must be closed before the destructor of
        // file can delete the icon.
        lock.reset();
        if (c.failure.empty()) {
            EXPECT_NE(seen.icon, nullptr);
            EXPECT_EQ(seen.face, Hex(0x1E5AC8)) << ColourName(seen.face);  // the skin came after the icon
        } else {
            EXPECT_EQ(seen.icon, nullptr);
            EXPECT_EQ(seen.box.text, c.failure);
            EXPECT_EQ(seen.box.caption, "velmora_e2e_tests");
            EXPECT_TRUE(seen.box.hasIcon);
            EXPECT_EQ(seen.box.ButtonTexts(), std::vector<std::string>{Gbk("确定")});
            EXPECT_EQ(seen.box.owner, hostWindow);
            EXPECT_EQ(seen.face, GetSysColor(COLOR_BTNFACE)) << ColourName(seen.face);  // built-in look
        }
    }
}

// Show is called without expecting a box, so one that appeared would go unanswered, and the
// missing dialog and the sweep would both report it.
TEST_F(ShowStepE2eTest, NoIconFileAndAFolderOfThatNameShowNothing) {
    Seen none = Show();
    EXPECT_EQ(none.icon, nullptr);
    CreateDirectoryA((ExeFolder() + "qzico.ico").c_str(), nullptr);
    Seen folder = Show();
    // Removed before the check so that a failure cannot leave the folder behind, where it would
    // block later tests from writing an icon file of that name.
    RemoveDirectoryA((ExeFolder() + "qzico.ico").c_str());
    EXPECT_EQ(folder.icon, nullptr);
}

// An index past the end must still select a skin. For index 7 of 3 the expected colour is
// 0x28A032, not the second skin's 0xE6461E that wrapping round (7 mod 3 = 1) would give. The last
// case raises the count to 4 to bring bare.skin within reach.
TEST_F(ShowStepE2eTest, SkinTable) {
    struct Case {
        const char* name;
        bool nullList;
        int count;
        int index;
        COLORREF face;
    };
    const COLORREF builtIn = GetSysColor(COLOR_BTNFACE);
    const std::vector<Case> cases = {
        {"null list", true, 0, 0, builtIn},
        {"empty list", false, 0, 0, builtIn},
        {"index -1", false, 3, -1, builtIn},
        {"first", false, 3, 0, Hex(0x1E5AC8)},
        {"second", false, 3, 1, Hex(0xE6461E)},
        {"three skins, index 7", false, 3, 7, Hex(0x28A032)},
        {"no Button object", false, 4, 3, builtIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so that setting Count does not alter the loaded library. It lives until the end
        // of the iteration, longer than the call that reads it.
        TSeSkinList list = *skins.List();
        list.Count = c.count;
        dataModule.SkinList = c.nullList ? nullptr : &list;
        dataModule.CurSkinIndex = c.index;
        Seen seen = Show();
        EXPECT_EQ(seen.face, c.face) << ColourName(seen.face);
    }
}

}  // namespace
