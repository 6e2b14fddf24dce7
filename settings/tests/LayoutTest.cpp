// The dialog as its layout builds it, at the design density and scaled.
#include <gtest/gtest.h>

#include "settings/tests/DialogFixture.h"

namespace {

// Each test runs the dialog through the fixture's call, with a callback that inspects the form
// while it is up. The first two tests read what the layout built: sizes at three densities, then
// texts, colours, handler bindings and component order. The last one feeds damaged copies of the
// layout through the same call and expects one message box and no form or bound query afterwards.
// Settings on the platform object, such as density or layout text, have to be in place before the
// call, because the form is built inside it.
struct Rect {
    int left, top, width, height;
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};
Rect Bounds(const vcl::TControl& c) { return {c.Left, c.Top, c.Width, c.Height}; }

struct DensityCase {
    int pixelsPerInch;
    int clientWidth, clientHeight, fontHeight, itemHeight;
    Rect shape, list, button;
};

class LayoutTest : public DialogTest {
protected:
    // The table exists but holds no channels, so what these tests see comes from the layout and
    // not from rows.
    LayoutTest() { CreateChannels({}); }
};

TEST_F(LayoutTest, ValuesAtEachDensity) {
    // The scaled numbers follow from scaling the edges, not the sizes, with halves rounded up. For
    // the list at 144, left 9 * 1.5 = 13.5 gives 14 and the right edge (9 + 309) * 1.5 = 477, so
    // the width is 477 - 14 = 463; scaling the width alone would give 463.5, so 464.
    const std::vector<DensityCase> cases = {
        {96, 331, 401, -12, 12, {8, 15, 311, 340}, {9, 16, 309, 338}, {245, 366, 75, 25}},
        {120, 414, 501, -15, 15, {10, 19, 389, 425}, {11, 20, 387, 423}, {306, 458, 94, 31}},
        {144, 497, 602, -18, 18, {12, 23, 467, 510}, {14, 24, 463, 507}, {368, 549, 112, 38}},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.pixelsPerInch);
        platform.pixelsPerInch = c.pixelsPerInch;
        // The expectations below sit in the callback and would be skipped silently if the dialog
        // never showed; this flag turns that into a failure.
        bool seen = false;
        Call(HostWindow(1), [&](TFrmSPSet& d) {
            seen = true;
            EXPECT_EQ(d.ClientWidth, c.clientWidth);
            EXPECT_EQ(d.ClientHeight, c.clientHeight);
            EXPECT_EQ(d.Font.Height, c.fontHeight);
            EXPECT_EQ(d.chkListSP->ItemHeight, c.itemHeight);
            EXPECT_TRUE(Bounds(*d.Shape2) == c.shape);
            EXPECT_TRUE(Bounds(*d.chkListSP) == c.list);
            EXPECT_TRUE(Bounds(*d.BtnSPSet) == c.button);
        });
        EXPECT_TRUE(seen);
        EXPECT_TRUE(platform.messageBoxes.empty());
    }
}

TEST_F(LayoutTest, TextsColoursAndBindings) {
    Call(HostWindow(1), [&](TFrmSPSet& d) {
        EXPECT_EQ(d.Name(), "FrmSPSet");
        EXPECT_EQ(d.Caption, Gbk("SP接口设置"));       // 8-bit, code page 936
        EXPECT_EQ(d.Font.Name, Gbk("宋体"));
        EXPECT_EQ(d.Font.Charset, 0);                    // ANSI_CHARSET
        EXPECT_EQ(d.BtnSPSet->Caption, u"SP接口设置");   // stays 16-bit
        EXPECT_EQ(d.BtnSPSet->SkinObject, "Button");
        EXPECT_EQ(d.BtnSPSet->Engine(), d.SkinEngine);
        EXPECT_EQ(d.BtnSPSet->Look(), nullptr);          // built-in look until shown with a skin
        EXPECT_EQ(d.Shape2->PenColor, 12164478u);
        EXPECT_EQ(d.Shape2->BrushColor, 0xFFFFFFu);
        EXPECT_EQ(d.SkinEngine->SkinIndex(), -1);
        EXPECT_EQ(d.SkinEngine->SkinList(), nullptr);
        EXPECT_EQ(d.SkinEngine->DeltaHue, 0);
        // The layout names its handlers as text, as in OnShow = FormShow. These checks prove that
        // each name was bound to something callable, not which method it is.
        EXPECT_TRUE(static_cast<bool>(d.OnShow));
        EXPECT_TRUE(static_cast<bool>(d.BtnSPSet->OnClick));
        EXPECT_TRUE(static_cast<bool>(d.chkListSP->OnDblClick));
        // Tab order: the button first, then the list.
        EXPECT_EQ(d.BtnSPSet->TabOrder, 0);
        EXPECT_EQ(d.chkListSP->TabOrder, 1);
        // Creation order of the components.
        std::vector<std::string> names;
        for (const auto& c : d.Components()) names.push_back(c->Name());
        EXPECT_EQ(names, (std::vector<std::string>{"Shape2", "BtnSPSet", "chkListSP", "FQuerySP", "SkinEngine"}));
    });
}

// Layouts that must not build a dialog, each with the failure it reports.
TEST_F(LayoutTest, BrokenLayoutsFailConstruction) {
    const std::string layout = EmbeddedLayout();
    // Works on a fresh copy each time, so every case has just one fault, and changes the first
    // match only. If the text is no longer in the layout, find gives npos and replace throws, so
    // the test fails instead of running an undamaged layout.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = layout;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* name;
        std::string text;
        // Empty means that only the common prefix is checked, as for the truncated layout, whose
        // error depends on where the cut falls.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown handler", replaced("OnShow = FormShow", "OnShow = FormShown"),
         "Error reading FrmSPSet.OnShow: Method FormShown not found"},
        {"unknown class", replaced("TShape", "TCircle"), "Class TCircle not found"},
        {"unknown property", replaced("Pen.Color", "Pen.Colour"),
         "Error reading Shape2.Pen.Colour: Property Pen.Colour does not exist"},
        {"field of another class", replaced("object chkListSP: TListBox", "object chkListSP: TShape"),
         "Field chkListSP is not a TShape"},
        {"not this form", replaced("FrmSPSet: TFrmSPSet", "FrmSPSet: TFrmOther"),
         "Layout is for TFrmOther, not TFrmSPSet"},
        {"truncated", layout.substr(0, layout.size() / 2), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of the previous case must go, or the count of exactly one below would be wrong
        // from the second case on.
        platform.messageBoxes.clear();
        platform.resources["TFRMSPSET"] = c.text;
        bool shown = false;
        Call(HostWindow(1), [&](TFrmSPSet&) { shown = true; });
        EXPECT_FALSE(shown);
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        const std::string prefix = Gbk("SP接口设置失败:");
        EXPECT_EQ(platform.messageBoxes[0].text.substr(0, prefix.size()), prefix);
        if (!c.message.empty()) EXPECT_EQ(platform.messageBoxes[0].text, prefix + c.message);
        // Reading can fail after some components were already made, so the half-built form and its
        // query must be gone too.
        EXPECT_EQ(platform.liveForms, 0);
        EXPECT_EQ(connection->Record().DataSetCount, 0);
    }
}

}  // namespace
