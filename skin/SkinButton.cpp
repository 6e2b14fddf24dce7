#include "skin/SkinButton.h"

#include "vcl/Exception.h"
#include "vcl/Text.h"

namespace skin {

TSeSkinButton::~TSeSkinButton() {
    if (engine_) engine_->RemoveClient(this);
}

void TSeSkinButton::SkinChanged() {
    const AppliedSkin* skin = engine_ ? engine_->Current() : nullptr;
    look_ = skin ? skin->Find(SkinObject) : nullptr;
    Invalidate();
}

void TSeSkinButton::EngineGone() {
    engine_ = nullptr;
    look_ = nullptr;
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

void TSeSkinButton::Loaded(const ComponentLookup& find) {
    if (engineName_.empty()) return;
    engine_ = dynamic_cast<TSeSkinEngine*>(find(engineName_));
    if (!engine_) throw vcl::EReadError("Invalid property value for " + Name() + ".SkinEngine");
    engine_->AddClient(this);
}

}  // namespace skin
