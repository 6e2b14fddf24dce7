// The look a skinned button hands to the window system: the colours of its
// skin object, state by state, and none once the object or the engine is gone.
#include "skin/SkinButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/HostTypes.h"
#include "skin/SkinEngine.h"
#include "vcl/ButtonLook.h"
#include "vcl/LayoutValue.h"

namespace {

// A colour that says which kind and which skin state it belongs to.
constexpr std::uint32_t Colour(int kind, int state) { return 0x100000u * (kind + 1) + 0x10u * (state + 1); }

TSeSkinObject NumberedObject(const char* name) {
    TSeSkinObject object{};
    object.Name = name;
    for (int s = 0; s < kSkinStateCount; ++s) {
        object.Face[s] = Colour(0, s);
        object.Border[s] = Colour(1, s);
        object.Text[s] = Colour(2, s);
    }
    return object;
}

// An engine with one skin holding `objects`, and a button bound to it the way
// a layout binds them.
struct SkinnedButton {
    TSeSkinObject objects[2] = {NumberedObject("Form"), NumberedObject("Button")};
    TSeSkin skin{"Numbered", 2, objects};
    TSeSkinList list{1, &skin};
    std::unique_ptr<skin::TSeSkinEngine> engine = std::make_unique<skin::TSeSkinEngine>();
    skin::TSeSkinButton button;

    explicit SkinnedButton(const std::string& skinObject) {
        button.SkinObject = skinObject;
        vcl::LayoutValue engineName;
        engineName.kind = vcl::LayoutValue::Kind::Identifier;
        engineName.identifier = "SkinEngine1";
        button.SetProperty("SkinEngine", engineName);
        button.Loaded([this](const std::string& name) -> vcl::TComponent* {
            return name == "SkinEngine1" ? engine.get() : nullptr;
        });
        engine->SetSkinList(&list);
        engine->SetSkinIndex(0);
    }
};

TEST(SkinButtonLook, EachStateTakesTheColoursOfTheSameStateOfTheSkinObject) {
    SkinnedButton d("Button");
    const vcl::TButtonLook* look = d.button.Look();
    ASSERT_NE(look, nullptr);
    struct Row {
        const char* name;
        vcl::TButtonState button;
        TSeSkinState skin;
    };
    const Row rows[] = {{"normal", vcl::kButtonNormal, kSkinStateNormal},
                        {"hot", vcl::kButtonHot, kSkinStateHot},
                        {"pressed", vcl::kButtonPressed, kSkinStatePressed},
                        {"focused", vcl::kButtonFocused, kSkinStateFocused},
                        {"disabled", vcl::kButtonDisabled, kSkinStateDisabled}};
    for (const Row& row : rows) {
        EXPECT_EQ(look->Face[row.button], Colour(0, row.skin)) << row.name << " face";
        EXPECT_EQ(look->Border[row.button], Colour(1, row.skin)) << row.name << " border";
        EXPECT_EQ(look->Text[row.button], Colour(2, row.skin)) << row.name << " text";
    }
}

TEST(SkinButtonLook, NoLookWithoutItsSkinObjectOrItsEngine) {
    SkinnedButton missing("Other");
    EXPECT_EQ(missing.button.Look(), nullptr) << "the skin has no object of that name";

    SkinnedButton gone("Button");
    ASSERT_NE(gone.button.Look(), nullptr);
    gone.engine.reset();
    EXPECT_EQ(gone.button.Look(), nullptr) << "the engine was destroyed";
}

}  // namespace
