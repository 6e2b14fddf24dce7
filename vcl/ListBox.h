// A single-selection list box whose rows each carry one object.
#pragma once

#include <string>
#include <vector>

#include "vcl/Control.h"

namespace vcl {

class TListBox : public TControl {
public:
    TListBox() { TabStop = true; }

    int ItemHeight = 16;
    TNotifyEvent OnDblClick;

    // Adds a row at the end; returns its index.
    int AddObject(const std::string& text, TObject* object);
    int Count() const { return static_cast<int>(rows_.size()); }
    const std::string& Text(int index) const { return rows_.at(static_cast<size_t>(index)).text; }
    TObject* Object(int index) const { return rows_.at(static_cast<size_t>(index)).object; }

    // The selected row, -1 when none; read from the native list while it exists.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // Raised by the window system on a double-click.
    void DblClick();

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void SetEvent(const std::string& event, TNotifyEvent handler) override;
    void ScaleBy(int numerator, int denominator) override;

    // The native list takes all rows added so far at once.
    void AttachListPeer(ListBoxPeer* peer);

private:
    struct Row {
        std::string text;
        TObject* object;
    };
    std::vector<Row> rows_;
    int itemIndex_ = -1;
    ListBoxPeer* list_ = nullptr;
};

}  // namespace vcl
