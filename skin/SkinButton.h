// A push button that draws itself from its skin engine's "Button" object, or
// in its built-in look while the engine has no skin with such an object.
#pragma once

#include <optional>
#include <string>

#include "skin/SkinEngine.h"
#include "vcl/Button.h"
#include "vcl/ButtonLook.h"

namespace skin {

class TSeSkinButton : public vcl::TButtonControl, public SkinClient {
public:
    ~TSeSkinButton() override;

    std::string SkinObject = "Button";

    // The colours of its skin object, null for the built-in look.
    const vcl::TButtonLook* Look() const override { return look_ ? &*look_ : nullptr; }
    TSeSkinEngine* Engine() const { return engine_; }

    void SkinChanged() override;
    void EngineGone() override;

    void SetProperty(const std::string& property, const vcl::LayoutValue& value) override;
    void Loaded(const ComponentLookup& find) override;

private:
    std::string engineName_;
    TSeSkinEngine* engine_ = nullptr;
    std::optional<vcl::TButtonLook> look_;
};

}  // namespace skin
