/*
 * Plays a window system for tests by keeping plain data instead of windows: calls from the form
 * layer leave their trace in the platform's public fields, or throw where the test has set a
 * failure message. CreateFormPeer builds a form peer that hooks a small peer onto each control,
 * and BeginModal gives a scope that logs its start and its end. The form peer and the scope hold a
 * reference to the platform and write to it from their destructors, so the platform must outlive
 * both.
 */
#include "vcl/headless/HeadlessPlatform.h"

#include "base/Exception.h"
#include "base/IconFile.h"
#include "vcl/Form.h"
#include "vcl/ListBox.h"

namespace vcl {
namespace {

class HeadlessControlPeer : public ControlPeer {
public:
    void Invalidate() override { ++invalidations; }
    int invalidations = 0;
};

class HeadlessListPeer : public ListBoxPeer {
public:
    void Invalidate() override {}
    void AddRow(const std::string& text) override { rows.push_back(text); }
    int SelectedIndex() const override { return selected; }
    void SetSelectedIndex(int index) override { selected = index; }
    std::vector<std::string> rows;
    int selected = -1;
};

class HeadlessFormPeer : public FormPeer {
public:
    // The controls get bare pointers while peers_ keeps the ownership. List boxes are picked out
    // because they take their peer through AttachListPeer, with the row and selection calls.
    HeadlessFormPeer(HeadlessPlatform& platform, TForm& form) : platform_(platform), form_(form) {
        ++platform_.liveForms;
        for (TControl* control : form.Controls()) {
            if (auto* list = dynamic_cast<TListBox*>(control)) {
                auto peer = std::make_unique<HeadlessListPeer>();
                list->AttachListPeer(peer.get());
                peers_.push_back(std::move(peer));
            } else {
                auto peer = std::make_unique<HeadlessControlPeer>();
                control->AttachPeer(peer.get());
                peers_.push_back(std::move(peer));
            }
        }
    }
    // Clears the controls' pointers while the peers still exist; peers_ is freed only after this
    // body. The form must still be alive here, since its control list is walked again.
    ~HeadlessFormPeer() override {
        for (TControl* control : form_.Controls()) {
            if (auto* list = dynamic_cast<TListBox*>(control)) list->AttachListPeer(nullptr);
            else control->AttachPeer(nullptr);
        }
        --platform_.liveForms;
        platform_.events.push_back("destroy");
    }
    WindowHandle Handle() const override { return const_cast<HeadlessFormPeer*>(this); }
    void ApplyIcon(const NativeIcon*) override { platform_.events.push_back("icon"); }
    void CenterOnScreen() override { platform_.events.push_back("center"); }
    void ShowAndActivate() override { platform_.events.push_back("show"); }
    void RunModalLoop() override {
        // Runs the test's code on the spot; if that throws, "close" is not recorded.
        if (platform_.whileShown) platform_.whileShown(form_);
        platform_.events.push_back("close");
    }
    void Hide() override { platform_.events.push_back("hide"); }
    void Destroy() override {
        // Success changes nothing here: the "destroy" event and the lower count come from the
        // destructor.
        if (platform_.failDestroyWindow) throw Exception(*platform_.failDestroyWindow);
    }

private:
    HeadlessPlatform& platform_;
    TForm& form_;
    std::vector<std::unique_ptr<ControlPeer>> peers_;
};

class HeadlessModalScope : public ModalScope {
public:
    explicit HeadlessModalScope(HeadlessPlatform& platform) : platform_(platform) {
        platform_.events.push_back("disable");
    }
    ~HeadlessModalScope() override { platform_.events.push_back("enable"); }

private:
    HeadlessPlatform& platform_;
};

}  // namespace

void HeadlessPlatform::AdoptApplicationWindow(WindowHandle window) {
    if (failAdopt) throw Exception(*failAdopt);
    adopted.push_back(window);
}

int HeadlessPlatform::ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                 unsigned flags) {
    MessageBoxRecord record{owner, text, caption, flags};
    // The callback runs first, so it can still set the failure count for this very box. With a
    // count of 2 the next two boxes throw and are not recorded, and the third is.
    if (onMessageBox) onMessageBox(record);
    if (failMessageBoxCount > 0) {
        --failMessageBoxCount;
        throw Exception(failMessageBox);
    }
    messageBoxes.push_back(record);
    return 1;
}

bool HeadlessPlatform::FileExists(const std::string& path) { return files.count(path) || unreadable.count(path); }

bool HeadlessPlatform::ReadWholeFile(const std::string& path, std::string& bytes) {
    auto file = files.find(path);
    // An unreadable path fails even if it also has an entry in files; on failure the caller's
    // bytes stay untouched.
    if (unreadable.count(path) || file == files.end()) return false;
    bytes = file->second;
    return true;
}

bool HeadlessPlatform::FindDataResource(const std::string& name, std::string& bytes) {
    auto resource = resources.find(name);
    if (resource == resources.end()) return false;
    bytes = resource->second;
    return true;
}

std::unique_ptr<NativeIcon> HeadlessPlatform::DecodeIcon(const std::string&, const IconFileInfo& info) {
    const IconEntry& best = info.entries.at(BestEntryFor(32, info));
    return std::make_unique<HeadlessIcon>(best.width);
}

std::unique_ptr<FormPeer> HeadlessPlatform::CreateFormPeer(TForm& form, WindowHandle owner) {
    if (failCreateWindow) throw Exception(*failCreateWindow);
    events.push_back("create");
    lastFormOwner = owner;
    return std::make_unique<HeadlessFormPeer>(*this, form);
}

std::unique_ptr<ModalScope> HeadlessPlatform::BeginModal(FormPeer&) {
    return std::make_unique<HeadlessModalScope>(*this);
}

}  // namespace vcl
