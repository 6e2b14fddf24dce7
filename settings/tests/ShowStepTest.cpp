// The show step: the icon beside the host executable, then the host's skin.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/tests/DialogFixture.h"
#include "tests/fixtures/icons/IconFileBytes.h"
#include "settings/tests/SkinObjects.h"
#include "vcl/Application.h"

namespace {

// The fixture offers one channel and five skins, and its show helper runs the dialog once and
// copies out the icon state, button colour and skin index. One table varies the icon file, another
// the skin list and index; the remaining tests cover the title of the failure box and repeated
// showings. The icon is handled before the skin, so an icon failure leaves the button with its
// built-in look. Tests point the data module at a skin list on their own stack and clear that
// pointer before the list goes away.
class ShowStepTest : public DialogTest {
protected:
    ShowStepTest() {
        CreateChannels({{"1", "'a'"}});
        objects[0] = SolidSkinObject("Button", 0x0000FF);
        objects[1] = SolidSkinObject("Button", 0x00FF00);
        objects[2] = SolidSkinObject("Button", 0xFF0000);
        objects[3] = SolidSkinObject("Form", 0x123456);
        // The skins point into the objects array, so both are fixture members and live equally
        // long. A list's count decides how many of the five it exposes: 3 stops at Blue, 4 adds
        // FormOnly and 5 adds Empty.
        skins[0] = {"Red", 1, &objects[0]};
        skins[1] = {"Green", 1, &objects[1]};
        skins[2] = {"Blue", 1, &objects[2]};
        skins[3] = {"FormOnly", 1, &objects[3]};
        skins[4] = {"Empty", 0, nullptr};
    }

    struct Seen {
        bool shown = false;
        bool iconSet = false;
        // Wider than a 32-bit colour, so -1 cannot equal one. It is also the value left when the
        // dialog never showed, so the parameterised tests assert shown before they look at it.
        std::int64_t face = -1;  // the button's face colour, -1: built-in look
        int skinIndex = -99;
    };
    // Everything is copied inside the callback, because the dialog no longer exists once the call
    // returns.
    Seen Show() {
        Seen seen;
        Call(HostWindow(1), [&](TFrmSPSet& d) {
            seen.shown = true;
            seen.iconSet = !d.Icon.Empty();
            // The cast makes the whole conditional signed 64-bit; with an unsigned 32-bit colour
            // the -1 would otherwise become 4294967295.
            seen.face = d.BtnSPSet->Look() ? static_cast<std::int64_t>(d.BtnSPSet->Look()->Face[kSkinStateNormal]) : -1;
            seen.skinIndex = d.SkinEngine->SkinIndex();
        });
        return seen;
    }

    TSeSkinObject objects[4];
    TSeSkin skins[5];
};

// One row per state of the icon file beside the host executable. The failure
// display's caption is the executable's name, "MailHost" here.
struct IconCase {
    const char* name;
    std::string exePath;
    std::function<void(vcl::HeadlessPlatform&)> arrange;
    bool iconSet;
    std::string failure;  // the default failure display's text, empty: none
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

const std::string kIcon = "C:\\Host\\qzico.ico";
const std::string kJo = "\x81\x5C";  // a GBK character whose second byte is '\'

// A missing file, or a folder of that name, counts as having no icon and shows nothing; a file
// that exists but cannot be opened or read as an icon is reported. Three bytes are too few even
// for the 6-byte icon header, hence the read error.
const IconCase kIconCases[] = {
    {"NoFile", "C:\\Host\\MailHost.exe", nullptr, false, ""},
    {"AFolderOfThatName", "C:\\Host\\MailHost.exe", [](auto& p) { p.folders.insert(kIcon); }, false, ""},
    {"ValidIcon", "C:\\Host\\MailHost.exe", [](auto& p) { p.files[kIcon] = testicons::SmallIconFile(); }, true, ""},
    {"EmptyFile", "C:\\Host\\MailHost.exe", [](auto& p) { p.files[kIcon] = ""; }, false, "Stream read error."},
    {"ThreeBytes", "C:\\Host\\MailHost.exe", [](auto& p) { p.files[kIcon] = "abc"; }, false,
     "Stream read error."},
    {"CursorFile", "C:\\Host\\MailHost.exe", [](auto& p) { p.files[kIcon] = testicons::SmallIconFile(2); }, false,
     "Icon image is not valid."},
    {"CannotBeOpened", "C:\\Host\\MailHost.exe", [](auto& p) { p.unreadable.insert(kIcon); }, false,
     "Cannot open file C:\\Host\\qzico.ico."},
    {"DriveRoot", "C:\\MailHost.exe", [](auto& p) { p.files["C:\\qzico.ico"] = testicons::SmallIconFile(); }, true, ""},
    {"DoubleByteFileName", "C:\\Host\\" + kJo + ".exe", [](auto& p) { p.files[kIcon] = testicons::SmallIconFile(); }, true,
     ""},
    {"DoubleByteFolderName", "C:\\" + kJo + "\\MailHost.exe",
     [](auto& p) { p.files["C:\\" + kJo + "\\qzico.ico"] = testicons::SmallIconFile(); }, true, ""},
};

class ShowStepIcon : public ShowStepTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ShowStepIcon, IconIsSetOrTheFailureShownAndTheDialogStaysOpen) {
    const IconCase& c = GetParam();
    // Index 2 picks Blue, so the button's colour tells whether the skin step was reached after the
    // icon.
    TSeSkinList list{3, skins};
    dataModule.SkinList = &list;
    dataModule.CurSkinIndex = 2;
    platform.executablePath = c.exePath;
    if (c.arrange) c.arrange(platform);
    Seen seen = Show();
    // The list is local while the data module belongs to the fixture. The pointer is cleared
    // before the first ASSERT, which would leave the function early and skip it.
    dataModule.SkinList = nullptr;
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.iconSet, c.iconSet);
    if (c.failure.empty()) {
        EXPECT_TRUE(platform.messageBoxes.empty());
        EXPECT_EQ(seen.face, 0xFF0000);  // the skin came after the icon
    } else {
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        EXPECT_EQ(platform.messageBoxes[0].text, c.failure);
        EXPECT_EQ(platform.messageBoxes[0].caption, "MailHost");
        EXPECT_EQ(platform.messageBoxes[0].flags, vcl::kMbOk | vcl::kMbIconStop);
        EXPECT_EQ(platform.messageBoxes[0].owner, HostWindow(1));
        EXPECT_EQ(seen.face, -1);  // a bad icon costs the skin
    }
}

INSTANTIATE_TEST_SUITE_P(, ShowStepIcon, ::testing::ValuesIn(kIconCases),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return info.param.name; });

TEST_F(ShowStepTest, TitleOfTheFailureDisplayIsTheExecutableName) {
    platform.executablePath = "D:\\Apps\\Mail Sender.v2.exe";
    // An empty icon file is the simplest way to force the failure box whose title is checked. Just
    // the last extension is dropped from that title, so the space and the inner .v2 stay.
    platform.files["D:\\Apps\\qzico.ico"] = "";
    Show();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].caption, "Mail Sender.v2");
}

// One row per skin list and index the host can hold.
struct SkinCase {
    const char* name;
    int count;          // skins in the host's list; -1: null list
    int index;
    std::int64_t face;  // -1: built-in look
    // The index the dialog's engine reports, which is the host's value unchanged in every row,
    // even when it is out of range.
    int engineIndex;
};

void PrintTo(const SkinCase& c, std::ostream* out) { *out << c.name; }

// An index past the end falls back to the last skin: with 3 skins, index 7 gives Blue's 0xFF0000
// while the engine still reports 7. A negative index is not clamped to the first skin but leaves
// the built-in look.
const SkinCase kSkinCases[] = {
    {"NullList", -1, 0, -1, 0},
    {"EmptyList", 0, 0, -1, 0},
    {"NegativeIndex", 3, -1, -1, -1},
    {"First", 3, 0, 0x0000FF, 0},
    {"Third", 3, 2, 0xFF0000, 2},
    {"BeyondTheLast", 3, 7, 0xFF0000, 7},
    {"SkinWithoutAButtonObject", 4, 3, -1, 3},
    {"SkinWithoutObjects", 5, 4, -1, 4},
};

class ShowStepSkin : public ShowStepTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(ShowStepSkin, ButtonWearsTheChosenSkinOrItsBuiltInLook) {
    const SkinCase& c = GetParam();
    // A count of -1 only marks the null list, so it is raised to 0 here. Counts above 5 would
    // reach past the skins array.
    TSeSkinList list{std::max(c.count, 0), skins};
    dataModule.SkinList = c.count < 0 ? nullptr : &list;
    dataModule.CurSkinIndex = c.index;
    Seen seen = Show();
    dataModule.SkinList = nullptr;
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.face, c.face);
    EXPECT_EQ(seen.skinIndex, c.engineIndex);
    // A missing list, an odd index or a skin without a button object is no error to the operator.
    EXPECT_TRUE(platform.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(, ShowStepSkin, ::testing::ValuesIn(kSkinCases),
                         [](const ::testing::TestParamInfo<SkinCase>& info) { return info.param.name; });

TEST_F(ShowStepTest, IndexIsReadAtEachShowingAndTheHostListIsUntouched) {
    TSeSkinList list{3, skins};
    dataModule.SkinList = &list;
    // Copies of the entries to compare with afterwards; Objects is compared by address, so an
    // entry pointed at other objects would be noticed.
    const TSeSkin before[3] = {skins[0], skins[1], skins[2]};
    dataModule.CurSkinIndex = 0;
    EXPECT_EQ(Show().face, 0x0000FF);
    dataModule.CurSkinIndex = 1;
    EXPECT_EQ(Show().face, 0x00FF00);
    // The same index a second time must give the same colour, so one showing does not use up or
    // shift the choice.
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
