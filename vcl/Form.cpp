/*
 * Turns a layout resource into a live form and runs it modally. InitInheritedComponent parses the
 * resource, creates each child through the published factories, binds it to its field and applies
 * its properties, then lets components resolve references and scales the result to the screen.
 * ShowModal creates the window when there is none and only hides it afterwards, so the same window
 * serves the next call. components_ owns the children, while controls_ holds plain pointers into
 * it for scaling.
 */
#include "vcl/Form.h"

#include "base/Exception.h"
#include "base/Text.h"
#include "vcl/Application.h"
#include "vcl/LayoutReader.h"
#include "vcl/MulDiv.h"

namespace vcl {

TForm::~TForm() {
    // The window goes first: its controls refer to the components.
    peer_.reset();
    while (!components_.empty()) components_.pop_back();  // reverse creation order
}

void TForm::DestroyWindow() {
    if (!peer_) return;
    // peer_ is emptied before Destroy runs, so if Destroy throws, the form no longer counts as
    // having a window and a second call does nothing.
    std::unique_ptr<FormPeer> peer = std::move(peer_);
    peer->Destroy();
}

void TForm::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Caption") Caption = WideToAnsi(value.AsString(property));
    else if (property == "ClientWidth") ClientWidth = value.AsInt32(property);
    else if (property == "ClientHeight") ClientHeight = value.AsInt32(property);
    else if (property == "Color") {
        const std::string& name = value.AsIdentifier(property);
        if (name != "clBtnFace") throw EReadError("Invalid property value for Color");
        Color = kClBtnFace;
    } else if (property == "Font.Name") Font.Name = WideToAnsi(value.AsString(property));
    else if (property == "Font.Height") Font.Height = value.AsInt32(property);
    else if (property == "Font.Charset") {
        const std::string& name = value.AsIdentifier(property);
        if (name == "ANSI_CHARSET") Font.Charset = 0;
        else if (name == "DEFAULT_CHARSET") Font.Charset = 1;
        else if (name == "GB2312_CHARSET") Font.Charset = 134;
        else throw EReadError("Invalid property value for Font.Charset");
    } else if (property == "PixelsPerInch") PixelsPerInch = value.AsInt32(property);
    else if (property == "Font.Color" || property == "Font.Style" || property == "BorderStyle" ||
             property == "Position" || property == "TextHeight" || property == "Left" || property == "Top" ||
             property == "DesignSize" || property == "OldCreateOrder") {
        // Fixed by the form's frame and centring, or no difference to the user.
    } else TComponent::SetProperty(property, value);
}

void TForm::SetEvent(const std::string& event, TNotifyEvent handler) {
    if (event == "OnShow") OnShow = std::move(handler);
    else TComponent::SetEvent(event, std::move(handler));
}

void TForm::ApplyProperties(TComponent& target, const LayoutNode& node, const PublishedTable& published) {
    for (const auto& [property, value] : node.properties) {
        // An identifier under a name that starts with "On" and goes on after it is taken as a
        // handler: OnShow = FormShow looks up FormShow in methods. A string or number under such a
        // name goes to SetProperty instead.
        if (property.size() > 2 && property.compare(0, 2, "On") == 0 &&
            value.kind == LayoutValue::Kind::Identifier) {
            auto method = published.methods.find(value.identifier);
            if (method == published.methods.end())
                throw EReadError("Error reading " + node.name + "." + property + ": Method " + value.identifier +
                                 " not found");
            target.SetEvent(property, method->second);
        } else {
            target.SetProperty(property, value);
        }
    }
}

void TForm::InitInheritedComponent(const std::string& resourceName, const std::string& className,
                                   const PublishedTable& published) {
    Platform& platform = CurrentPlatform();
    std::string bytes;
    if (!platform.FindDataResource(resourceName, bytes)) throw EResNotFound("Resource " + resourceName + " not found");
    LayoutNode root = ReadLayout(bytes);
    if (root.className != className)
        throw EReadError("Layout is for " + root.className + ", not " + className);

    className_ = className;
    SetName(root.name);
    ApplyProperties(*this, root, published);
    for (const LayoutNode& child : root.children) {
        auto factory = published.classes.find(child.className);
        if (factory == published.classes.end()) throw EReadError("Class " + child.className + " not found");
        // The reader accepts deeper nesting, but a form takes one level of children only.
        if (!child.children.empty()) throw EReadError("Component " + child.name + " cannot hold components");
        components_.push_back(factory->second());
        TComponent& component = *components_.back();
        component.SetName(child.name);
        // Components that are not controls stay out of controls_, so scaling passes them by.
        if (auto* control = dynamic_cast<TControl*>(&component)) controls_.push_back(control);
        auto field = published.fields.find(child.name);
        // A component without a published field is accepted. When the class does not match, the
        // binder leaves the field null and returns false.
        if (field != published.fields.end() && !field->second(&component))
            throw EReadError("Field " + child.name + " is not a " + child.className);
        ApplyProperties(component, child, published);
    }
    // The check the other way round: after this loop each published field has a component of its
    // name in the layout, so none is left unbound.
    for (const auto& entry : published.fields) {
        bool found = false;
        for (const auto& component : components_) found = found || component->Name() == entry.first;
        if (!found) throw EReadError("Component " + entry.first + " is missing from the layout");
    }
    auto find = [this](const std::string& name) -> TComponent* {
        for (const auto& component : components_)
            if (component->Name() == name) return component.get();
        return nullptr;
    };
    // References are resolved only after the last component exists, since one may name another
    // that comes later in the layout.
    for (const auto& component : components_) component->Loaded(find);

    int screen = platform.ScreenPixelsPerInch();
    // Scaling waits until all positions and the layout's own PixelsPerInch are read. A ClientWidth
    // of 331 designed at 96 becomes 414 on a screen of 120.
    if (PixelsPerInch > 0 && screen > 0 && screen != PixelsPerInch) ScaleBy(screen, PixelsPerInch);
}

void TForm::ScaleBy(int numerator, int denominator) {
    ClientWidth = MulDiv(ClientWidth, numerator, denominator);
    ClientHeight = MulDiv(ClientHeight, numerator, denominator);
    Font.Height = MulDiv(Font.Height, numerator, denominator);
    for (TControl* control : controls_) control->ScaleBy(numerator, denominator);
    // Holds because the caller passes the screen density as numerator; a reduced fraction such as
    // 5/4 would record a wrong density here.
    PixelsPerInch = numerator;
}

int TForm::ShowModal() {
    Platform& platform = CurrentPlatform();
    if (!peer_) peer_ = platform.CreateFormPeer(*this, Application().Handle());
    // An icon loaded while the form is open reaches the window at once. The test inside covers a
    // load after DestroyWindow, when the callback is still set.
    Icon.OnChange = [this] {
        if (peer_) peer_->ApplyIcon(Icon.Native());
    };
    {
        // The inner block bounds the modal state: it ends after Hide, or when a call in between
        // throws.
        std::unique_ptr<ModalScope> modal = platform.BeginModal(*peer_);
        // The show event has a guard of its own: a failure in it is shown and
        // the form opens all the same.
        RunHandler([this] {
            if (OnShow) OnShow(this);
        });
        // Centring and showing come after OnShow, so a handler does its work before the form is
        // put on screen.
        peer_->CenterOnScreen();
        peer_->ShowAndActivate();
        peer_->RunModalLoop();
        peer_->Hide();
    }
    return kMrCancel;
}

}  // namespace vcl
