// A form: a top-level window built from a layout resource, shown modally.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Control.h"
#include "vcl/Icon.h"
#include "vcl/Platform.h"

namespace vcl {

struct LayoutNode;

constexpr std::uint32_t kClBtnFace = 0xFF000000u | 15;  // a system colour
constexpr int kMrCancel = 2;

// What a form class makes known to its layout: the component classes it
// uses, its fields and its handlers, each by name.
struct PublishedTable {
    std::map<std::string, std::function<std::unique_ptr<TComponent>()>> classes;
    std::map<std::string, std::function<bool(TComponent*)>> fields;
    std::map<std::string, TNotifyEvent> methods;

    template <class T>
    void Class(const std::string& name) {
        classes[name] = [] { return std::unique_ptr<TComponent>(new T()); };
    }
    // Binds a field; the binding fails when the component is of another class.
    template <class T>
    void Field(const std::string& name, T*& field) {
        fields[name] = [&field](TComponent* c) { return (field = dynamic_cast<T*>(c)) != nullptr; };
    }
};

struct TFont {
    std::string Name;      // 8-bit, system code page
    int Height = -11;
    int Charset = 1;       // DEFAULT_CHARSET until the layout says otherwise
    std::uint32_t Color = 0xFF000000u | 8;
};

class TForm : public TComponent {
public:
    TForm() = default;
    ~TForm() override;

    std::string Caption;   // 8-bit, system code page
    int ClientWidth = 0, ClientHeight = 0;
    std::uint32_t Color = kClBtnFace;
    TFont Font;
    int PixelsPerInch = 96;
    TNotifyEvent OnShow;
    TIcon Icon;

    // Shows the form until a close request ends it; returns kMrCancel.
    int ShowModal();
    // Destroys the window (if any) ahead of the form itself; may fail.
    void DestroyWindow();

    // The class named by the layout; the window system names its window class so.
    const std::string& ClassName() const { return className_; }
    const std::vector<TControl*>& Controls() const { return controls_; }
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    FormPeer* Peer() const { return peer_.get(); }

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void SetEvent(const std::string& event, TNotifyEvent handler) override;

protected:
    // Builds the form from the data resource `resourceName`, whose top object
    // must be of class `className`. The components created so far stay owned
    // by the form, so a failure part way leaves nothing behind.
    void InitInheritedComponent(const std::string& resourceName, const std::string& className,
                                const PublishedTable& published);

private:
    void ApplyProperties(TComponent& target, const LayoutNode& node, const PublishedTable& published);
    void ScaleBy(int numerator, int denominator);

    std::string className_;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::vector<TControl*> controls_;
    std::unique_ptr<FormPeer> peer_;
};

}  // namespace vcl
