// A push button that draws itself from its skin engine's "Button" object, or
// in its built-in look while the engine has no skin with such an object.
#pragma once

#include <string>

#include "host/HostTypes.h"
#include "skin/SkinEngine.h"
#include "vcl/Button.h"

namespace skin {

class TSeSkinButton : public vcl::TButtonControl, public SkinClient {
public:
    ~TSeSkinButton() override;

    std::string SkinObject = "Button";

    // The skin object the button draws with, null for the built-in look.
    const TSeSkinObject* Look() const override { return look_; }
    TSeSkinEngine* Engine() const { return engine_; }

    void SkinChanged() override;
    void EngineGone() override;

    void SetProperty(const std::string& property, const vcl::LayoutValue& value) override;
    void Loaded(const ComponentLookup& find) override;

private:
    std::string engineName_;
    TSeSkinEngine* engine_ = nullptr;
    const TSeSkinObject* look_ = nullptr;
};

}  // namespace skin
