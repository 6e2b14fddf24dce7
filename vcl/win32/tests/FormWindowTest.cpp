// The windows a form is made of, right after the window system built them:
// frame, class, title, size, owner, and the list box and button inside.
#include <gtest/gtest.h>
#include "vcl/win32/Win32Api.h"

#include <memory>
#include <string>

#include "base/Text.h"
#include "vcl/Application.h"
#include "vcl/MulDiv.h"
#include "vcl/Platform.h"
#include "vcl/win32/tests/TestForm.h"
#include "vcl/win32/tests/Win32TestSupport.h"

namespace backendtest {
namespace {

int ScreenDpi() { return vcl::CurrentPlatform().ScreenPixelsPerInch(); }
// Multiplies by the screen's density before dividing by 96, so a design size and a negative font
// height scale alike: at 144 DPI, 240 becomes 360 and -14 becomes -21. At 96 DPI the value is
// unchanged.
int Scaled(int designPixels) { return vcl::MulDiv(designPixels, ScreenDpi(), 96); }

struct FormWindowCase {
    // Becomes the suffix of the test's name through the generator at INSTANTIATE_TEST_SUITE_P, so
    // each row needs a different name made of letters and digits.
    const char* name;
    LayoutName layout;
    const char* classBytes;
    const char* captionBytes;  // code page 936
    // The client area at 96 DPI, without caption and frame; the test scales it before comparing it
    // with GetClientRect.
    int designWidth, designHeight;
    // Negative as in LOGFONT, where a negative height means the character height and a positive
    // one the cell height. At 96 DPI, -12 is a 9 point font (12 * 72 / 96).
    int fontHeight;            // at 96 DPI
    int charset;
};

// googletest finds this by argument type and prints the case's name in messages; without it a
// failure would show the struct as raw bytes.
void PrintTo(const FormWindowCase& c, std::ostream* out) { *out << c.name; }

const FormWindowCase kFormWindowCases[] = {
    {"MainLayout", kMainLayout, "TFrmBackendTest", "SP\xBD\xD3\xBF\xDA\xC9\xE8\xD6\xC3", 331, 401, -12, ANSI_CHARSET},
    {"OtherLayout", kOtherLayout, "TFrmBackendOther", "Other \xC9\xE8\xD6\xC3", 240, 180, -14, GB2312_CHARSET},
};

class Win32BackendFormWindow : public testing::TestWithParam<FormWindowCase> {
protected:
    // The form has to exist first because the peer is created from a reference to it. The fatal
    // assertion keeps a test body from running against a window that was not made; TearDown still
    // runs after it.
    void SetUp() override {
        form = std::make_unique<TTestForm>(GetParam().layout);
        peer = vcl::CurrentPlatform().CreateFormPeer(*form, nullptr);
        window = static_cast<HWND>(peer->Handle());
        ASSERT_TRUE(IsWindow(window));
    }
    // Reverse of SetUp: the peer goes while the form it was created from still exists. It also
    // runs after the test that has already called Destroy on the peer.
    void TearDown() override {
        peer.reset();
        form.reset();
    }
    // Looks at direct children only and returns the first of that class, or null if there is none,
    // which is why the tests assert on the result before using it.
    HWND ListWindow() const { return FindWindowExA(window, nullptr, "ListBox", nullptr); }
    HWND ButtonWindow() const { return FindWindowExA(window, nullptr, "TSeSkinButton", nullptr); }

    std::unique_ptr<TTestForm> form;
    std::unique_ptr<vcl::FormPeer> peer;
    // Kept as a plain handle value, so a test can still ask IsWindow about it after the window is
    // destroyed.
    HWND window = nullptr;
};

TEST_P(Win32BackendFormWindow, IsAHiddenDialogFrameOfTheFormsClassTitleAndClientSize) {
    const FormWindowCase& c = GetParam();
    EXPECT_EQ(ClassNameOf(window), c.classBytes);
    EXPECT_EQ(WindowText(window), c.captionBytes);
    EXPECT_FALSE(IsWindowVisible(window)) << "created hidden";

    // A client rectangle starts at 0, 0, so right and bottom are the width and height themselves.
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Scaled(c.designWidth));
    EXPECT_EQ(client.bottom, Scaled(c.designHeight));

    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    // WS_CAPTION consists of two bits, one of which is WS_BORDER. Comparing the masked value with
    // the whole set proves that both are there, where a test for non-zero would accept a part.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // The bits of the minimize and maximize boxes are the same as WS_GROUP and WS_TABSTOP. On this
    // top-level window they mean the boxes; on the child controls below the same bit is the tab
    // stop.
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CHILD), 0) << std::hex << style;
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0) << std::hex << exStyle;
    EXPECT_EQ(exStyle & WS_EX_CONTEXTHELP, 0) << std::hex << exStyle;
}

TEST_P(Win32BackendFormWindow, ListBoxIsABorderlessSingleSelectionListInTheDialogFont) {
    const FormWindowCase& c = GetParam();
    HWND list = ListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetParent(list), window);

    const LONG style = GetWindowLongA(list, GWL_STYLE);
    // WS_VSCROLL shows only once the rows overflow (see below).
    const LONG wanted = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    const LONG unwanted = WS_BORDER | WS_HSCROLL | LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL |
                          LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_MULTICOLUMN;
    EXPECT_EQ(style & wanted, wanted) << std::hex << style;
    EXPECT_EQ(style & unwanted, 0) << std::hex << style;
    EXPECT_EQ(GetWindowLongA(list, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0);

    // The control's properties are compared without Scaled: they are expected to hold window
    // pixels at the current density already, unlike the design sizes in the case table.
    const RECT rect = RectInParent(list);
    EXPECT_EQ(rect.left, form->List->Left);
    EXPECT_EQ(rect.top, form->List->Top);
    EXPECT_EQ(rect.right - rect.left, form->List->Width);
    // Depends on LBS_NOINTEGRALHEIGHT, checked above: without that style a list box cuts its
    // height down to a whole number of rows, and the window would end up lower than the control.
    EXPECT_EQ(rect.bottom - rect.top, form->List->Height);
    EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), form->List->ItemHeight);

    // WM_GETFONT answers null when a control uses the system font, so the assertion also shows
    // that a font was set. The handle is only borrowed here and must not be deleted.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA logFont{};
    ASSERT_NE(GetObjectA(font, sizeof logFont, &logFont), 0);
    EXPECT_STREQ(logFont.lfFaceName, "\xCB\xCE\xCC\xE5");  // 宋体
    EXPECT_EQ(logFont.lfHeight, Scaled(c.fontHeight));
    EXPECT_EQ(logFont.lfCharSet, c.charset);
}

TEST_P(Win32BackendFormWindow, ButtonIsATabStopChildWindowAtTheControlsBounds) {
    HWND button = ButtonWindow();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(GetParent(button), window);
    const LONG style = GetWindowLongA(button, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    const RECT rect = RectInParent(button);
    EXPECT_EQ(rect.left, form->Button->Left);
    EXPECT_EQ(rect.top, form->Button->Top);
    EXPECT_EQ(rect.right - rect.left, form->Button->Width);
    EXPECT_EQ(rect.bottom - rect.top, form->Button->Height);
    // The control keeps its caption as wide text while the window is read as bytes, so the caption
    // is converted before the two are compared.
    EXPECT_EQ(WindowText(button), vcl::WideToAnsi(form->Button->Caption));
}

TEST_P(Win32BackendFormWindow, TheShapeIsNoWindowButEveryControlHasItsPeer) {
    int children = 0;
    // GW_CHILD gives the topmost direct child and GW_HWNDNEXT the next sibling in z-order, until
    // null. The form window itself is not counted, so a third window, such as one for the frame,
    // would make the count 3.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, 2) << "the list box and the button";
    // The frame has a peer like the other two controls, although the count above leaves no window
    // for it. Code that goes from a peer to a window can't assume that there is one.
    EXPECT_NE(form->Frame->Peer(), nullptr);
    EXPECT_NE(form->List->Peer(), nullptr);
    EXPECT_NE(form->Button->Peer(), nullptr);
}

TEST_P(Win32BackendFormWindow, DestroyTakesTheWindowsAndDetachesThePeers) {
    // Both handles are fetched before Destroy, because afterwards there is no parent left to
    // search; a null handle would pass the IsWindow checks without proving anything.
    HWND list = ListWindow();
    HWND button = ButtonWindow();
    peer->Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(form->Frame->Peer(), nullptr);
    EXPECT_EQ(form->List->Peer(), nullptr);
    EXPECT_EQ(form->Button->Peer(), nullptr);
}

// With the empty prefix the tests are named like Win32BackendFormWindow.<test>/MainLayout, which
// is the form a filter has to match.
INSTANTIATE_TEST_SUITE_P(, Win32BackendFormWindow, testing::ValuesIn(kFormWindowCases),
                         [](const testing::TestParamInfo<FormWindowCase>& info) { return info.param.name; });

// Owned by the given window, or on the taskbar of its own without one.
struct OwnerCase {
    const char* name;
    bool withOwner;
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendFormOwner : public testing::TestWithParam<OwnerCase> {};

TEST_P(Win32BackendFormOwner, OwnerDecidesBetweenOwnedAndAppWindow) {
    // Declared before the form and the peer, so it is destroyed after them. Destroying an owner
    // also destroys the windows it owns, which would take the form's window away under its peer.
    UniqueWindow host = MakeTopLevelWindow("host", true, true);
    TTestForm form;
    HWND owner = GetParam().withOwner ? host.get() : nullptr;
    std::unique_ptr<vcl::FormPeer> peer = vcl::CurrentPlatform().CreateFormPeer(form, owner);
    HWND window = static_cast<HWND>(peer->Handle());
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
    // For a popup window GetParent returns the owner, not a parent, so it must agree with
    // GW_OWNER, null included.
    EXPECT_EQ(GetParent(window), owner);
    const bool appWindow = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    // WS_EX_APPWINDOW forces a window onto the taskbar. It is expected exactly when there is no
    // owner: an owned form is reached through its owner.
    EXPECT_EQ(appWindow, !GetParam().withOwner);
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendFormOwner,
                         testing::Values(OwnerCase{"HostWindow", true}, OwnerCase{"None", false}),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return info.param.name; });

// --- position ---

// Counts the WM_WINDOWPOSCHANGING messages a window gets while it lives: each
// SetWindowPos sends one, also when nothing changes.
class PositionRequests {
public:
    // The property is set before the procedure is replaced, because Procedure reads the counter's
    // address from it on each message and would find null in the other order.
    explicit PositionRequests(HWND window) : window_(window) {
        SetPropA(window_, kProperty, this);
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    // Undoes the constructor in reverse: the old procedure is back before the property goes, so no
    // message reaches Procedure without its counter.
    ~PositionRequests() {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropA(window_, kProperty);
    }
    // The window's property holds this object's address and the destructor restores the procedure,
    // so a copy would undo the hook a second time and leave its own count at a standstill.
    PositionRequests(const PositionRequests&) = delete;
    PositionRequests& operator=(const PositionRequests&) = delete;

    int Count() const { return count_; }

private:
    static constexpr const char* kProperty = "VelmoraTestPositionRequests";
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // A window procedure is a plain function without an object, so the counter belonging to
        // this window is looked up through the property.
        auto* self = static_cast<PositionRequests*>(GetPropA(window, kProperty));
        if (message == WM_WINDOWPOSCHANGING) ++self->count_;
        // Every message is passed on, counted or not, so the form's window behaves as usual.
        // CallWindowProcA is needed because the value SetWindowLongPtrA returned may be a special
        // handle and not a callable address.
        return CallWindowProcA(self->previous_, window, message, wParam, lParam);
    }

    HWND window_;
    WNDPROC previous_ = nullptr;
    int count_ = 0;
};

// Uses the whole primary screen, taskbar included, and the window's outer size. On a 1920 x 1080
// screen a 400 x 300 window goes to (760, 390).
POINT CentredOrigin(const RECT& outer) {
    return {(GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2};
}

struct CentringCase {
    const char* name;
    bool movedAway;     // moved off the centre before centring, as a show handler might
    bool expectRequest; // whether centring has to ask for a new position
};

void PrintTo(const CentringCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendFormCentring : public testing::TestWithParam<CentringCase> {};

TEST_P(Win32BackendFormCentring, WindowIsMadeCentredAndMovedOnlyWhenItIsNotThere) {
    const CentringCase& c = GetParam();
    TTestForm form;
    std::unique_ptr<vcl::FormPeer> peer = vcl::CurrentPlatform().CreateFormPeer(form, nullptr);
    HWND window = static_cast<HWND>(peer->Handle());
    RECT made{};
    ASSERT_TRUE(GetWindowRect(window, &made));
    // Taken from the window's size as made. It stays the right target for the rest of the test
    // because the move below uses SWP_NOSIZE.
    const POINT centre = CentredOrigin(made);
    EXPECT_EQ(made.left, centre.x) << "made where centring puts it";
    EXPECT_EQ(made.top, centre.y);
    // Done before the counter is attached, so this move is not among the requests counted.
    if (c.movedAway) SetWindowPos(window, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Declared outside the block so that the count outlives the counter, whose destructor must
    // unhook the window while it still exists.
    int requests = 0;
    {
        PositionRequests counter(window);
        peer->CenterOnScreen();
        requests = counter.Count();
    }
    RECT centred{};
    ASSERT_TRUE(GetWindowRect(window, &centred));
    EXPECT_EQ(centred.left, centre.x);
    EXPECT_EQ(centred.top, centre.y);
    EXPECT_EQ(centred.right - centred.left, made.right - made.left) << "centring keeps the size";
    if (c.expectRequest) {
        // Only a lower bound: how many requests the move takes is left open, while the centred
        // case below allows none at all.
        EXPECT_GE(requests, 1);
    } else {
        EXPECT_EQ(requests, 0) << "a window already centred is not repositioned";
    }
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendFormCentring,
                         testing::Values(CentringCase{"AlreadyCentred", false, false},
                                         CentringCase{"MovedAway", true, true}),
                         [](const testing::TestParamInfo<CentringCase>& info) { return info.param.name; });

// --- rows and selection ---

class Win32BackendListRows : public testing::Test {
protected:
    // Creates the form's window on demand, so a test can add rows before the call, after it, or
    // both. Returns null if the form has no list box window.
    HWND CreateList() {
        peer = vcl::CurrentPlatform().CreateFormPeer(form, nullptr);
        return FindWindowExA(static_cast<HWND>(peer->Handle()), nullptr, "ListBox", nullptr);
    }
    // Declared before the peer, so the peer is destroyed first. Rows can be added to its list
    // before CreateList, while no window exists.
    TTestForm form;
    std::unique_ptr<vcl::FormPeer> peer;
};

TEST_F(Win32BackendListRows, RowsAddedBeforeTheWindowArriveInOrderAsTheirBytes) {
    // "b" stands before "a" to expose a sorted list, and the empty last row must count as a row
    // and not be dropped.
    const std::string rows[] = {"\xD6\xD0\xCE\xC4 channel", "b", "a", ""};
    for (const std::string& row : rows) form.List->AddObject(row, nullptr);
    HWND list = CreateList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ListRow(list, i), rows[i]) << "row " << i;
}

TEST_F(Win32BackendListRows, RowsAddedWhileTheWindowExistsGoStraightIn) {
    form.List->AddObject("first", nullptr);
    HWND list = CreateList();
    form.List->AddObject("second", nullptr);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(ListRow(list, 1), "second");
}

TEST_F(Win32BackendListRows, TenThousandRowsAllArriveAndTheListDrawsAgainAfter) {
    for (int i = 0; i < 10000; ++i) form.List->AddObject("row " + std::to_string(i), nullptr);
    HWND list = CreateList();
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 10000);
    EXPECT_EQ(ListRow(list, 0), "row 0");
    EXPECT_EQ(ListRow(list, 9999), "row 9999");
    // Drawing was switched off for the bulk add; the window must still be visible afterwards.
    EXPECT_NE(GetWindowLongA(list, GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(Win32BackendListRows, VerticalScrollBarComesWithMoreRowsThanTheListShows) {
    HWND list = CreateList();
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << "nothing to scroll yet";
    // The division gives the whole rows that fit, and the loop's <= adds one more. With a height
    // of 100 and rows of 12, 8 fit and 9 are added.
    const int rowsShown = form.List->Height / form.List->ItemHeight;
    for (int i = 0; i <= rowsShown; ++i) form.List->AddObject("row", nullptr);
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL);
}

// The steps run in the order of the fields. -2 stands for a step left out because -1 is itself a
// valid ItemIndex, meaning no selection.
struct SelectionCase {
    const char* name;
    int beforeWindow;   // ItemIndex set before the window exists (-2: not set)
    int afterWindow;    // ItemIndex set through the form layer (-2: not set)
    int byUser;         // LB_SETCURSEL sent to the window (-2: not sent)
    int expected;       // LB_GETCURSEL, and what ItemIndex reads
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter from WithParamInterface because the row fixture already derives from
// testing::Test; TestWithParam would bring in a second one.
class Win32BackendListSelection : public Win32BackendListRows,
                                  public testing::WithParamInterface<SelectionCase> {};

TEST_P(Win32BackendListSelection, ItemIndexAndTheWindowsSelectionAgree) {
    const SelectionCase& c = GetParam();
    for (const char* row : {"a", "b", "c", "d"}) form.List->AddObject(row, nullptr);
    if (c.beforeWindow != -2) form.List->SetItemIndex(c.beforeWindow);
    HWND list = CreateList();
    if (c.afterWindow != -2) form.List->SetItemIndex(c.afterWindow);
    // LB_SETCURSEL does not send the parent LBN_SELCHANGE, so ItemIndex can't rely on that
    // notification to agree with the window below.
    if (c.byUser != -2) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(c.byUser), 0);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // LB_ERR means that no row is selected and is mapped to the form layer's -1. In
    // ClearedThroughTheForm, 2 is set before the window and -1 after it, so both sides must end at
    // -1.
    EXPECT_EQ(selected == LB_ERR ? -1 : static_cast<int>(selected), c.expected);
    EXPECT_EQ(form.List->ItemIndex(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    , Win32BackendListSelection,
    testing::Values(SelectionCase{"NoneAtFirst", -2, -2, -2, -1},
                    SelectionCase{"SetBeforeTheWindow", 2, -2, -2, 2},
                    SelectionCase{"SetThroughTheForm", -2, 1, -2, 1},
                    SelectionCase{"ClearedThroughTheForm", 2, -1, -2, -1},
                    SelectionCase{"ChosenInTheWindow", -2, -2, 3, 3},
                    SelectionCase{"FirstRowChosenInTheWindow", -2, -2, 0, 0}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace backendtest
