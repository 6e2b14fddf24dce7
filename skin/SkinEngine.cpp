#include "skin/SkinEngine.h"

#include <algorithm>

#include "base/Exception.h"

namespace skin {

const TSeSkinObject* AppliedSkin::Find(const std::string& objectName) const {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objectNames[i] == objectName) return &objects[i];
    return nullptr;
}

TSeSkinEngine::~TSeSkinEngine() {
    // Clients outliving the engine must not call back into it.
    for (SkinClient* client : clients_) client->EngineGone();
}

void TSeSkinEngine::SetSkinList(const TSeSkinList* list) {
    list_ = list;
    if (!list) index_ = -1;
}

namespace {

std::unique_ptr<AppliedSkin> CopySkin(const TSeSkin& source) {
    auto copy = std::make_unique<AppliedSkin>();
    copy->name = source.Name ? source.Name : "";
    copy->objectNames.reserve(static_cast<size_t>(source.ObjectCount));
    copy->objects.reserve(static_cast<size_t>(source.ObjectCount));
    for (int i = 0; i < source.ObjectCount; ++i) {
        copy->objectNames.emplace_back(source.Objects[i].Name ? source.Objects[i].Name : "");
        copy->objects.push_back(source.Objects[i]);
    }
    // Point the names at our own strings only once the vector stops moving.
    for (size_t i = 0; i < copy->objects.size(); ++i) copy->objects[i].Name = copy->objectNames[i].c_str();
    return copy;
}

}  // namespace

void TSeSkinEngine::SetSkinIndex(int index) {
    index_ = index;
    if (!list_ || list_->Count <= 0 || !list_->Skins || index < 0) return;
    const TSeSkin& skin = list_->Skins[std::min(index, list_->Count - 1)];
    if (skin.ObjectCount <= 0 || !skin.Objects) return;
    // Applied anew on every assignment, even of the same index. The copy is
    // complete before it replaces the old one, so a failure leaves the
    // controls as they were.
    current_ = CopySkin(skin);
    for (SkinClient* client : clients_) client->SkinChanged();
}

void TSeSkinEngine::AddClient(SkinClient* client) {
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void TSeSkinEngine::RemoveClient(SkinClient* client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

void TSeSkinEngine::SetProperty(const std::string& property, const vcl::LayoutValue& value) {
    if (property == "DeltaHue") DeltaHue = value.AsInt32(property);
    else if (property == "SkinStore" || property == "Version" || property == "SkinStream" ||
             property == "Left" || property == "Top") {
        // The layout stores no skin: the engine starts without one.
    } else TComponent::SetProperty(property, value);
}

}  // namespace skin
