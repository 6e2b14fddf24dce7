/*
 * Ends the chain of setters: a property or event that a component's overrides pass down arrives
 * here and fails with EReadError naming component and property.
 */
#include "vcl/Component.h"

#include "base/Exception.h"

namespace vcl {

void TComponent::SetProperty(const std::string& property, const LayoutValue&) {
    ThrowUnknownProperty(*this, property);
}

void TComponent::SetEvent(const std::string& event, TNotifyEvent) { ThrowUnknownProperty(*this, event); }

void ThrowUnknownProperty(const TComponent& component, const std::string& property) {
    throw EReadError("Error reading " + component.Name() + "." + property + ": Property " + property +
                     " does not exist");
}

}  // namespace vcl
