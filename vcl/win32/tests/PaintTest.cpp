// What the form looks like on the screen: the shape's frame line, the
// button in its built-in and skinned looks, the list's rows.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "vcl/win32/Win32Api.h"
#include "vcl/win32/tests/ModalFixture.h"

namespace backendtest {
namespace {

// Shows the form on the real screen, copies its client area after chosen actions and compares
// pixels with the colours expected there. ShowAndCapture weaves the actions and the capturing
// steps into one script, runs it to the end and returns one picture per action, in order. Checks
// then run on these copies after the form has closed. Single pixels test lines and surfaces, while
// counts over an area test text and focus marks, whose exact pixels depend on the font and the
// drawing.
class PaintFixture : public ModalFixture {
protected:
    // Steps that bring the form up to date on the screen and copy its client area.
    std::vector<StepScript::Step> Capture(ScreenCapture& into) {
        // UpdateWindow paints only the form's own window at once. The empty step lets the loop run
        // for another tick, so that the child controls' paints are done before the screen is
        // copied. The target is held by reference and must outlive the steps.
        return {[this] { UpdateWindow(FormWindow()); }, [] {}, [this, &into] {
                    into = ScreenCapture::OfClientArea(FormWindow());
                }};
    }
    // Runs the steps, each followed by a capture, then closes the form.
    std::vector<ScreenCapture> ShowAndCapture(std::vector<StepScript::Step> actions) {
        // Sized in full before the loop, because the steps keep references to the elements;
        // growing the vector later would leave them dangling.
        std::vector<ScreenCapture> captures(actions.size());
        std::vector<StepScript::Step> steps;
        for (size_t i = 0; i < actions.size(); ++i) {
            // An action takes four ticks with its capture, so two actions make 2 * 4 + 1 = 9 steps
            // including the close.
            steps.push_back(std::move(actions[i]));
            for (StepScript::Step& step : Capture(captures[i])) steps.push_back(std::move(step));
        }
        steps.push_back([this] { RequestClose(); });
        // Returns only when the loop has ended, so the local captures are still alive while the
        // steps write to them.
        ShowWith(std::move(steps));
        return captures;
    }
    // A control's bounds in the form's client area.
    static RECT Bounds(const vcl::TControl& control) {
        // Right and bottom are exclusive: Left 10 and Width 80 give right 90, and the last pixel
        // column is 89.
        return RECT{control.Left, control.Top, control.Left + control.Width, control.Top + control.Height};
    }
};

// --- the shape ---

struct FrameCase {
    const char* name;
    LayoutName layout;
    // Chooses the colour expected just inside the line: the list's window colour where the list
    // lies over the shape, otherwise the shape's brush.
    bool listCoversTheInside;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class Win32BackendPaintFrame : public PaintFixture, public testing::TestWithParam<FrameCase> {};

TEST_P(Win32BackendPaintFrame, ShapeLeavesAOnePixelPenLineAroundItsInside) {
    MakeForm(GetParam().layout);
    // One action that does nothing: the form is captured as it first appears.
    const std::vector<ScreenCapture> captures = ShowAndCapture({[] {}});
    ASSERT_FALSE(loopOutlivedScript);
    const ScreenCapture& screen = captures[0];
    ASSERT_FALSE(screen.Empty());

    const vcl::TShape& shape = *form->Frame;
    const COLORREF pen = shape.PenColor, face = GetSysColor(COLOR_BTNFACE);
    const COLORREF inside = GetParam().listCoversTheInside ? GetSysColor(COLOR_WINDOW) : shape.BrushColor;
    const int left = shape.Left, top = shape.Top;
    // The last pixels that still belong to the shape, hence the - 1: Left 10 and Width 100 put the
    // right line at 109.
    const int right = shape.Left + shape.Width - 1, bottom = shape.Top + shape.Height - 1;
    const int midX = left + shape.Width / 2, midY = top + shape.Height / 2;
    struct Probe {
        const char* where;
        int x, y;
        COLORREF expected;
    };
    // The sides are probed on the line and one pixel further out, so a line that is shifted or
    // grows outwards fails. The probe one pixel in from the left does the same for a line that is
    // too thick.
    const Probe probes[] = {
        {"left line", left, midY, pen},          {"right line", right, midY, pen},
        {"top line", midX, top, pen},            {"bottom line", midX, bottom, pen},
        {"top-left corner", left, top, pen},     {"bottom-right corner", right, bottom, pen},
        {"left of the line", left - 1, midY, face}, {"right of the line", right + 1, midY, face},
        {"above the line", midX, top - 1, face}, {"below the line", midX, bottom + 1, face},
        {"inside the line", left + 1, midY + 40, inside},
        {"form surface", 1, 1, face},
    };
    // Uses EXPECT, so one run reports all the wrong places together with their coordinates.
    for (const Probe& probe : probes)
        EXPECT_EQ(HexColor(screen.At(probe.x, probe.y)), HexColor(probe.expected))
            << probe.where << " at (" << probe.x << ", " << probe.y << ")";
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendPaintFrame,
                         testing::Values(FrameCase{"MainLayout", kMainLayout, true},
                                         FrameCase{"OtherLayout", kOtherLayout, false}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

class Win32BackendPaint : public PaintFixture, public testing::Test {};

TEST_F(Win32BackendPaint, InvalidateRedrawsTheShapeInItsNewColour) {
    MakeForm();
    // The first action is empty to get a picture before the change; the second sets the colour and
    // then asks for the repaint.
    const std::vector<ScreenCapture> captures = ShowAndCapture({[] {},
                                                                [this] {
                                                                    form->Frame->PenColor = RGB(255, 0, 0);
                                                                    form->Frame->Invalidate();
                                                                }});
    ASSERT_FALSE(loopOutlivedScript);
    const vcl::TShape& shape = *form->Frame;
    // A point on the left line, where the pen shows and not the brush.
    const int x = shape.Left, y = shape.Top + shape.Height / 2;
    // The pen colour the shape has from the layout, before the step changes it.
    EXPECT_EQ(HexColor(captures[0].At(x, y)), HexColor(12164478));
    EXPECT_EQ(HexColor(captures[1].At(x, y)), HexColor(RGB(255, 0, 0)));
}

// --- the skinned button ---

// Every colour differs from every other, so that a pixel tells the state.
const vcl::TButtonLook kLook{{0xC08040, 0x40C080, 0x8040C0, 0xC0C040, 0x808080},
                             {0x201008, 0x082010, 0x100820, 0x202008, 0x303030},
                             {0xFFFFF0, 0xF0FFFF, 0xFFF0FF, 0xF0F0FF, 0xE0E0E0}};
// Shares no colour with kLook, so a pixel in one of these colours cannot be left over from the
// earlier painting.
const vcl::TButtonLook kOtherLook{{0x1020A0, 0x1020A1, 0x1020A2, 0x1020A3, 0x1020A4},
                                  {0x000001, 0x000002, 0x000003, 0x000004, 0x000005},
                                  {0xFEFEFE, 0xFEFEFD, 0xFEFEFC, 0xFEFEFB, 0xFEFEFA}};

struct LookCase {
    const char* name;
    // Brings the button into the state; it runs as a step, while the form is shown.
    void (*act)(HWND button, HWND list);
    // Also the index into the look's border, face and text colours.
    vcl::TButtonState state;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

// In screen coordinates, as SetCursorPos wants them: edges at 100 and 180 give 140.
POINT CentreOnScreen(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The button starts with the focus, so the cases for the normal and the hot state first move it to
// the list. The presses are left without a release, because the button has to be still down when
// the picture is taken.
const LookCase kLookCases[] = {
    {"Normal", [](HWND, HWND list) { SetFocus(list); }, vcl::kButtonNormal},
    {"Focused", [](HWND button, HWND) { SetFocus(button); }, vcl::kButtonFocused},
    {"PressedBySpace",
     [](HWND button, HWND) {
         SetFocus(button);
         PostKey(button, VK_SPACE);
     },
     vcl::kButtonPressed},
    {"PressedByMouse", [](HWND button, HWND) { PostMouse(button, WM_LBUTTONDOWN, 3, 3); }, vcl::kButtonPressed},
    {"MouseOver",
     [](HWND button, HWND list) {
         SetFocus(list);
         const POINT centre = CentreOnScreen(button);
         // The real cursor goes there too: Windows judges whether the mouse is over a window by
         // the cursor's position, not by a posted message, and could otherwise report that it has
         // left.
         SetCursorPos(centre.x, centre.y);
         PostMouse(button, WM_MOUSEMOVE, 5, 5);
     },
     vcl::kButtonHot},
    {"Disabled", [](HWND button, HWND) { EnableWindow(button, FALSE); }, vcl::kButtonDisabled},
};

class Win32BackendPaintSkinned : public PaintFixture, public testing::TestWithParam<LookCase> {};

TEST_P(Win32BackendPaintSkinned, ButtonIsDrawnInTheColoursOfItsState) {
    const vcl::TButtonState state = GetParam().state;
    MakeForm();
    // The button keeps only a pointer, so the look must outlive the form; this one is a constant
    // of the file.
    form->Button->look = &kLook;
    const std::vector<ScreenCapture> captures =
        ShowAndCapture({[this] { GetParam().act(ButtonWindow(), ListWindow()); }});
    ASSERT_FALSE(loopOutlivedScript);
    ASSERT_FALSE(captures[0].Empty());
    const ScreenCapture& screen = captures[0];
    const RECT button = Bounds(*form->Button);
    EXPECT_EQ(HexColor(screen.At(button.left, button.top)), HexColor(kLook.Border[state])) << "border";
    // The opposite corner, one pixel back from the exclusive bounds. Both corners carry the border
    // colour, so the skinned button has square corners.
    EXPECT_EQ(HexColor(screen.At(button.right - 1, button.bottom - 1)), HexColor(kLook.Border[state])) << "border";
    // Two pixels in is past the one-pixel border and still clear of the caption.
    EXPECT_EQ(HexColor(screen.At(button.left + 2, button.top + 2)), HexColor(kLook.Face[state])) << "face";
    const RECT inside{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
    // Smoothed text blends into the face; the strokes' cores are the text colour.
    EXPECT_GT(screen.CountOther(inside, kLook.Face[state]), 20) << "no caption";
    EXPECT_GT(screen.CountInk(inside, kLook.Text[state], kLook.Face[state]), 5) << "caption in another colour";
    // Holding the button down and then closing the form must not count as a click.
    EXPECT_EQ(form->clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(, Win32BackendPaintSkinned, testing::ValuesIn(kLookCases),
                         [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST_F(Win32BackendPaint, InvalidateRedrawsTheButtonInItsNewLook) {
    MakeForm();
    form->Button->look = &kLook;
    // The focus goes to the list first, so the button stays in its normal state and the three
    // pictures differ by the look alone.
    const std::vector<ScreenCapture> captures = ShowAndCapture({[this] { SetFocus(ListWindow()); },
                                                                [this] {
                                                                    form->Button->look = &kOtherLook;
                                                                    form->Button->Invalidate();
                                                                },
                                                                [this] {
                                                                    // Without a look the button falls back to the
                                                                    // built-in drawing.
                                                                    form->Button->look = nullptr;
                                                                    form->Button->Invalidate();
                                                                }});
    ASSERT_FALSE(loopOutlivedScript);
    const RECT button = Bounds(*form->Button);
    const int x = button.left + 2, y = button.top + 2;
    EXPECT_EQ(HexColor(captures[0].At(x, y)), HexColor(kLook.Face[vcl::kButtonNormal]));
    EXPECT_EQ(HexColor(captures[1].At(x, y)), HexColor(kOtherLook.Face[vcl::kButtonNormal]));
    // Probed at four pixels in instead of two, since the built-in edge is thicker than the skinned
    // border.
    EXPECT_EQ(HexColor(captures[2].At(x + 2, y + 2)), HexColor(GetSysColor(COLOR_BTNFACE))) << "built-in look";
}

// --- the built-in look ---

TEST_F(Win32BackendPaint, BuiltInLookShowsFocusAndPressedStatesAndTheCaption) {
    MakeForm();
    const std::vector<ScreenCapture> captures =
        ShowAndCapture({[this] { SetFocus(ListWindow()); },
                        [this] { SetFocus(ButtonWindow()); },
                        [this] { PostKey(ButtonWindow(), VK_SPACE); },
                        // Leaving takes the pressed look away again without a click.
                        [this] { SetFocus(ListWindow()); }});
    ASSERT_FALSE(loopOutlivedScript);
    const ScreenCapture &normal = captures[0], &focused = captures[1], &pressed = captures[2], &left = captures[3];
    const RECT button = Bounds(*form->Button);
    // Counts the pixels of an area that differ between two pictures; right and bottom are
    // exclusive, as in Bounds.
    auto differing = [&](const ScreenCapture& a, const ScreenCapture& b, const RECT& area) {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        return count;
    };

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Lies in the column where the focus rectangle will run, so it has to be plain face while the
    // list has the focus.
    EXPECT_EQ(HexColor(normal.At(button.left + 3, button.bottom - 4)), HexColor(face));
    // Leaves out four pixels on each side, so that neither the edge nor the focus rectangle is
    // counted as caption.
    const RECT caption{button.left + 4, button.top + 4, button.right - 4, button.bottom - 4};
    EXPECT_GT(normal.CountOther(caption, face), 20) << "no caption";
    EXPECT_GT(normal.CountInk(caption, GetSysColor(COLOR_BTNTEXT), face), 5) << "caption in another colour";
    // The focus rectangle runs along the left edge, clear of the caption.
    const RECT focusColumn{button.left + 3, button.top + 3, button.left + 4, button.bottom - 3};
    // A single column of pixels. Asking for only a few changes lets a dotted rectangle pass.
    EXPECT_GT(differing(normal, focused, focusColumn), 3) << "no focus rectangle";
    // Pressed: the edge turns from raised to sunken.
    const RECT edge{button.left, button.top, button.right, button.top + 1};
    // Nearly the whole row has to change; four pixels may stay alike, as at the corners. A button
    // 80 wide needs more than 76.
    EXPECT_GT(differing(focused, pressed, edge), button.right - button.left - 4) << "no pressed look";
    // Not one pixel may differ, which proves that both the focus rectangle and the pressed edge
    // are gone.
    EXPECT_EQ(differing(normal, left, button), 0) << "back to normal once the focus left";
    EXPECT_EQ(form->clicks, 0);
}

// --- the list ---

TEST_F(Win32BackendPaint, ListShowsItsRowsOnTheWindowColour) {
    MakeForm();
    for (const char* row : {"first row", "second row"}) form->List->AddObject(row, nullptr);
    const std::vector<ScreenCapture> captures = ShowAndCapture({[] {}});
    ASSERT_FALSE(loopOutlivedScript);
    const RECT list = Bounds(*form->List);
    const int itemHeight = form->List->ItemHeight;
    const RECT firstRow{list.left + 1, list.top + 1, list.left + 100, list.top + itemHeight - 1};
    const RECT secondRow{list.left + 1, list.top + itemHeight + 1, list.left + 100, list.top + 2 * itemHeight - 1};
    // Starts one full row below the last one: with two rows of 16 they end at 32 and this area
    // begins at 48.
    const RECT belowRows{list.left, list.top + 3 * itemHeight, list.right, list.bottom};
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_GT(captures[0].CountOther(firstRow, window), 10);
    EXPECT_GT(captures[0].CountOther(secondRow, window), 10);
    // Reaches to the list's left, right and bottom edges, so a border or scroll bar drawn there
    // would fail it.
    EXPECT_EQ(captures[0].CountOther(belowRows, window), 0);
}

}  // namespace
}  // namespace backendtest
