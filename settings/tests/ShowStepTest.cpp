// The show step: the icon beside the host executable, then the host's skin.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/tests/DialogFixture.h"
#include "settings/tests/IconBytes.h"
#include "settings/tests/SkinObjects.h"

namespace {

class ShowStepTest : public DialogTest {
protected:
    ShowStepTest() {
        CreateChannels({{"1", "'a'"}});
        objects[0] = SolidSkinObject("Button", 0x0000FF);
        objects[1] = SolidSkinObject("Button", 0x00FF00);
        objects[2] = SolidSkinObject("Button", 0xFF0000);
        objects[3] = SolidSkinObject("Form", 0x123456);
        skins[0] = {"Red", 1, &objects[0]};
        skins[1] = {"Green", 1, &objects[1]};
        skins[2] = {"Blue", 1, &objects[2]};
        skins[3] = {"FormOnly", 1, &objects[3]};
        skins[4] = {"Empty", 0, nullptr};
    }

    struct Seen {
        bool shown = false;
        bool iconSet = false;
        std::int64_t face = -1;  // the button's face colour, -1: built-in look
        int skinIndex = -99;
    };
    Seen Show() {
        Seen seen;
        Call(HostWindow(1), [&](TFrmSPSet& d) {
            seen.shown = true;
            seen.iconSet = !d.Icon.Empty();
            seen.face = d.BtnSPSet->Look() ? static_cast<std::int64_t>(d.BtnSPSet->Look()->Face[kSkinStateNormal]) : -1;
            seen.skinIndex = d.SkinEngine->SkinIndex();
        });
        return seen;
    }

    TSeSkinObject objects[4];
    TSeSkin skins[5];
};

struct IconCase {
    const char* name;
    std::string exePath;
    std::function<void(vcl::HeadlessPlatform&)> arrange;
    bool iconSet;
    std::string failure;  // the default failure display's text, empty: none
};

TEST_F(ShowStepTest, IconTable) {
    const std::string folder = "C:\\Host\\";
    const std::string icon = folder + "qzico.ico";
    const std::string jo = "\x81\x5C";  // a GBK character whose second byte is '\'
    const std::vector<IconCase> cases = {
        {"no file", "C:\\Host\\MailHost.exe", nullptr, false, ""},
        {"a folder of that name", "C:\\Host\\MailHost.exe", [&](auto& p) { p.folders.insert(icon); }, false, ""},
        {"valid icon", "C:\\Host\\MailHost.exe", [&](auto& p) { p.files[icon] = IconFileBytes(); }, true, ""},
        {"empty file", "C:\\Host\\MailHost.exe", [&](auto& p) { p.files[icon] = ""; }, false, "Stream read error."},
        {"three bytes", "C:\\Host\\MailHost.exe", [&](auto& p) { p.files[icon] = "abc"; }, false,
         "Stream read error."},
        {"cursor file", "C:\\Host\\MailHost.exe", [&](auto& p) { p.files[icon] = IconFileBytes(2); }, false,
         "Icon image is not valid."},
        {"cannot be opened", "C:\\Host\\MailHost.exe", [&](auto& p) { p.unreadable.insert(icon); }, false,
         "Cannot open file C:\\Host\\qzico.ico."},
        {"drive root", "C:\\MailHost.exe", [](auto& p) { p.files["C:\\qzico.ico"] = IconFileBytes(); }, true, ""},
        {"double-byte file name", "C:\\Host\\" + jo + ".exe",
         [&](auto& p) { p.files[icon] = IconFileBytes(); }, true, ""},
        {"double-byte folder name", "C:\\" + jo + "\\MailHost.exe",
         [&](auto& p) { p.files["C:\\" + jo + "\\qzico.ico"] = IconFileBytes(); }, true, ""},
    };
    TSeSkinList list{3, skins};
    dataModule.SkinList = &list;
    dataModule.CurSkinIndex = 2;
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform.files.clear();
        platform.folders.clear();
        platform.unreadable.clear();
        platform.messageBoxes.clear();
        platform.executablePath = c.exePath;
        if (c.arrange) c.arrange(platform);
        Seen seen = Show();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.iconSet, c.iconSet);
        if (c.failure.empty()) {
            EXPECT_TRUE(platform.messageBoxes.empty());
            EXPECT_EQ(seen.face, 0xFF0000);  // the skin came after the icon
        } else {
            ASSERT_EQ(platform.messageBoxes.size(), 1u);
            EXPECT_EQ(platform.messageBoxes[0].text, c.failure);
            EXPECT_EQ(platform.messageBoxes[0].flags, 0x10u);
            EXPECT_EQ(platform.messageBoxes[0].owner, HostWindow(1));
            EXPECT_EQ(seen.face, -1);  // a bad icon costs the skin
        }
    }
}

TEST_F(ShowStepTest, TitleOfTheFailureDisplayIsTheExecutableName) {
    platform.executablePath = "D:\\Apps\\Mail Sender.v2.exe";
    platform.files["D:\\Apps\\qzico.ico"] = "";
    Show();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].caption, "Mail Sender.v2");
}

struct SkinCase {
    const char* name;
    int count;          // skins in the host's list; -1: null list
    int index;
    std::int64_t face;  // -1: built-in look
    int engineIndex;
};

TEST_F(ShowStepTest, SkinTable) {
    const std::vector<SkinCase> cases = {
        {"null list", -1, 0, -1, 0},
        {"empty list", 0, 0, -1, 0},
        {"negative index", 3, -1, -1, -1},
        {"first", 3, 0, 0x0000FF, 0},
        {"third", 3, 2, 0xFF0000, 2},
        {"beyond the last", 3, 7, 0xFF0000, 7},
        {"skin without a Button object", 4, 3, -1, 3},
        {"skin without objects", 5, 4, -1, 4},
    };
    TSeSkinList list{};
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.name);
        list = {std::max(c.count, 0), skins};
        dataModule.SkinList = c.count < 0 ? nullptr : &list;
        dataModule.CurSkinIndex = c.index;
        platform.messageBoxes.clear();
        Seen seen = Show();
        EXPECT_EQ(seen.face, c.face);
        EXPECT_EQ(seen.skinIndex, c.engineIndex);
        EXPECT_TRUE(platform.messageBoxes.empty());
    }
    dataModule.SkinList = nullptr;
}

TEST_F(ShowStepTest, IndexIsReadAtEachShowingAndTheHostListIsUntouched) {
    TSeSkinList list{3, skins};
    dataModule.SkinList = &list;
    const TSeSkin before[3] = {skins[0], skins[1], skins[2]};
    dataModule.CurSkinIndex = 0;
    EXPECT_EQ(Show().face, 0x0000FF);
    dataModule.CurSkinIndex = 1;
    EXPECT_EQ(Show().face, 0x00FF00);
    EXPECT_EQ(Show().face, 0x00FF00);
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(list.Skins, skins);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(skins[i].Objects, before[i].Objects);
        EXPECT_EQ(skins[i].Name, before[i].Name);
    }
    dataModule.SkinList = nullptr;
}

}  // namespace
