// The channel list read back from the real list box, and the fill's box.
#include "tests/wine/e2e/HostFixture.h"
#include "tests/wine/harness/WineHarness.h"

using namespace wineharness;

namespace {

using ChannelListE2eTest = HostFixture;

TEST_F(ChannelListE2eTest, RowsInKindOrderAsGbkText) {
    // Kinds go in as 3, 1, 2, 7 and must come out as 1, 2, 3, 7. The %s has to survive as plain
    // text, and a NULL name still gets a row, shown empty.
    CreateChannels({{"3", "'中桥通道'"}, {"1", "'普通通道'"}, {"2", "'%s 网关'"}, {"7", "NULL"}});
    std::vector<std::string> rows;
    int selection = 0;
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.list, nullptr);
        rows = ListBoxRowsA(shown.list);
        selection = ListBoxSelection(shown.list);
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rows, (std::vector<std::string>{Gbk("普通通道"), Gbk("%s 网关"), Gbk("中桥通道"), ""}));
    EXPECT_EQ(selection, -1);
}

TEST_F(ChannelListE2eTest, MissingTableShowsTheDatabaseMessageThenAnEmptyList) {
    MessageBoxContent box;
    // Starts non-empty, so the final check passes only if the list was really read.
    std::vector<std::string> rows = {"not read"};
    unsigned char result = CallSPSet([&] {
        // The box precedes the dialog because the list is filled in the dialog's constructor,
        // before ShowModal. That is also why the host window owns it.
        HWND window = WaitForMessageBox(GetCurrentProcessId(), 20000);
        ASSERT_NE(window, nullptr);
        box = ReadMessageBox(window);
        FocusForInput(window);
        EXPECT_TRUE(PressKeys("Return").ok());
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.list, nullptr);
        rows = ListBoxRowsA(shown.list);
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(box.caption, Gbk("系统提示"));
    EXPECT_EQ(box.text, Gbk("初始化通道失败:") + "[SQLite]no such table: TVELMORA_INTERFACE (1)");
    EXPECT_EQ(box.owner, hostWindow);
    EXPECT_FALSE(box.hasIcon);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ChannelListE2eTest, ManyRowsScrollInsideTheFrame) {
    std::string values;
    Execute("create table TVELMORA_INTERFACE (l_interface integer, c_interfacename varchar(50))");
    // The kinds cycle through 0 to 8: i = 9 gives kind 0 again. All 200 rows must be listed,
    // whatever their kind.
    for (int i = 0; i < 200; ++i)
        Execute("insert into TVELMORA_INTERFACE values (" + std::to_string(i % 9) + ", '通道 " + std::to_string(i) + "')");
    int count = 0;
    RECT listRect{};
    LONG style = 0;
    unsigned char result = CallSPSet([&] {
        ShownDialog shown = WaitForDialog();
        ASSERT_NE(shown.list, nullptr);
        count = static_cast<int>(ListBoxRowsA(shown.list).size());
        GetClientRect(shown.list, &listRect);
        style = GetWindowLongA(shown.list, GWL_STYLE);
        CloseWithAltF4(shown);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(count, 200);
    EXPECT_NE(style & WS_VSCROLL, 0);
    // Without LBS_SORT the box keeps the order in which the rows were added, which the order by
    // kind relies on.
    EXPECT_EQ(style & (WS_HSCROLL | WS_BORDER | LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0);
    // Keeps the box at the height it was given; otherwise Windows would shrink it to a whole
    // number of rows.
    EXPECT_NE(style & LBS_NOINTEGRALHEIGHT, 0);
}

}  // namespace
