/*
 * Links a button to the skin engine its layout names and keeps the button's own copy of the
 * colours it draws with. SetProperty stores just the engine's name; Loaded must run afterwards to
 * resolve it and register the button as a client. From then on each skin the engine applies
 * reaches SkinChanged, which looks up the skin object and converts it. EngineGone and the
 * destructor cut the link from whichever side goes first.
 */
#include "skin/SkinButton.h"

#include "base/Exception.h"
#include "base/Text.h"
#include "host/HostTypes.h"

namespace skin {
namespace {

// A skin object's colours, state by state, as the form layer draws them.
vcl::TButtonLook LookOf(const TSeSkinObject& object) {
    struct StatePair {
        vcl::TButtonState button;
        TSeSkinState skin;
    };
    constexpr StatePair kStates[] = {{vcl::kButtonNormal, kSkinStateNormal},
                                     {vcl::kButtonHot, kSkinStateHot},
                                     {vcl::kButtonPressed, kSkinStatePressed},
                                     {vcl::kButtonFocused, kSkinStateFocused},
                                     {vcl::kButtonDisabled, kSkinStateDisabled}};
    // A button state without a row above would keep the zeroes that look starts with.
    static_assert(sizeof kStates / sizeof kStates[0] == vcl::kButtonStateCount, "a colour for every state");
    vcl::TButtonLook look{};
    for (const StatePair& state : kStates) {
        look.Face[state.button] = object.Face[state.skin];
        look.Border[state.button] = object.Border[state.skin];
        look.Text[state.button] = object.Text[state.skin];
    }
    return look;
}

}  // namespace

TSeSkinButton::~TSeSkinButton() {
    if (engine_) engine_->RemoveClient(this);
}

void TSeSkinButton::SkinChanged() {
    const AppliedSkin* skin = engine_ ? engine_->Current() : nullptr;
    const TSeSkinObject* object = skin ? skin->Find(SkinObject) : nullptr;
    if (object) look_ = LookOf(*object);
    else look_.reset();
    Invalidate();
}

// Runs while the engine's destructor walks its client list, so it must not call RemoveClient; the
// null pointer also keeps the button's own destructor from doing so later.
void TSeSkinButton::EngineGone() {
    engine_ = nullptr;
    look_.reset();
}

void TSeSkinButton::SetProperty(const std::string& property, const vcl::LayoutValue& value) {
    if (property == "Caption") Caption = value.AsString(property);
    else if (property == "SkinObject") SkinObject = vcl::WideToAnsi(value.AsString(property));
    else if (property == "SkinEngine") engineName_ = value.AsIdentifier(property);
    else if (property == "Performance" || property == "Transparent" || property == "WordWrap" ||
             property == "ShowCaption" || property == "ShowGlyph" || property == "State" ||
             property == "BlackAndWhiteGlyph") {
        // Always double-buffered, opaque until skinned, one line, caption shown, no glyph.
    } else TButtonControl::SetProperty(property, value);
}

// Binding brings no colours by itself: they arrive with the next skin the engine applies. An
// unknown name and a component of another type fail alike.
void TSeSkinButton::Loaded(const ComponentLookup& find) {
    if (engineName_.empty()) return;
    engine_ = dynamic_cast<TSeSkinEngine*>(find(engineName_));
    if (!engine_) throw vcl::EReadError("Invalid property value for " + Name() + ".SkinEngine");
    engine_->AddClient(this);
}

}  // namespace skin
