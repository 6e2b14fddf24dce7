// Base classes of the form layer: objects, named components that a layout
// can create and configure by property name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/LayoutValue.h"

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Sets one property read from a layout; throws EReadError for a property
    // the component does not have.
    virtual void SetProperty(const std::string& property, const LayoutValue& value);
    // Binds an event ("OnClick", ...) to a handler found by name in a layout.
    virtual void SetEvent(const std::string& event, TNotifyEvent handler);

    // Runs once the whole layout has been read; `find` resolves a reference
    // to another component of the same form by name (null when absent).
    using ComponentLookup = std::function<TComponent*(const std::string&)>;
    virtual void Loaded(const ComponentLookup& find) { (void)find; }

private:
    std::string name_;
};

// Rejects a property by name: the one failure every SetProperty ends in.
[[noreturn]] void ThrowUnknownProperty(const TComponent& component, const std::string& property);

}  // namespace vcl
