// The skin engine of a form: takes the host's skin list and an index, and
// applies its own copy of the selected skin to the controls bound to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "vcl/Component.h"

namespace skin {

// The engine's own copy of one skin: names and colours, independent of the
// host's list once made.
struct AppliedSkin {
    std::string name;
    std::vector<std::string> objectNames;
    std::vector<TSeSkinObject> objects;  // Name points into objectNames

    const TSeSkinObject* Find(const std::string& objectName) const;
};

class SkinClient {
public:
    virtual ~SkinClient() = default;
    virtual void SkinChanged() = 0;
    // The engine is being destroyed: forget it.
    virtual void EngineGone() = 0;
};

class TSeSkinEngine : public vcl::TComponent {
public:
    ~TSeSkinEngine() override;

    // Stores the reference; a null list also sets the index to -1.
    void SetSkinList(const TSeSkinList* list);
    const TSeSkinList* SkinList() const { return list_; }

    // Stores the index and applies the skin it selects: an index beyond the
    // last selects the last; a null or empty list, a negative index or a skin
    // without objects applies nothing.
    void SetSkinIndex(int index);
    int SkinIndex() const { return index_; }

    int DeltaHue = 0;

    // The applied copy; null while no skin has been applied.
    const AppliedSkin* Current() const { return current_.get(); }

    void AddClient(SkinClient* client);
    void RemoveClient(SkinClient* client);

    void SetProperty(const std::string& property, const vcl::LayoutValue& value) override;

private:
    const TSeSkinList* list_ = nullptr;
    int index_ = -1;
    std::unique_ptr<AppliedSkin> current_;
    std::vector<SkinClient*> clients_;
};

}  // namespace skin
