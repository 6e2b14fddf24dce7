/*
 * Keeps rows and selection whether or not a native list exists. While one is attached, new rows
 * and selections are passed on to it, and ItemIndex asks it. AttachListPeer saves the old list's
 * selection, then fills the new list.
 */
#include "vcl/ListBox.h"

#include "base/Exception.h"
#include "vcl/MulDiv.h"

namespace vcl {

int TListBox::AddObject(const std::string& text, TObject* object) {
    // The object is held as a plain pointer and not deleted here, so its owner must keep it alive
    // while the row is used.
    rows_.push_back(Row{text, object});
    if (list_) list_->AddRow(text);
    return Count() - 1;
}

int TListBox::ItemIndex() const { return list_ ? list_->SelectedIndex() : itemIndex_; }

void TListBox::SetItemIndex(int index) {
    // An index outside the rows clears the selection instead of failing: with 3 rows, 3 becomes
    // -1.
    if (index < -1 || index >= Count()) index = -1;
    itemIndex_ = index;
    if (list_) list_->SetSelectedIndex(index);
}

void TListBox::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TListBox::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "ItemHeight") ItemHeight = value.AsInt32(property);
    else if (property == "BorderStyle" || property == "BevelInner" || property == "BevelOuter" ||
             property == "ImeName") {
        // Always drawn without border or bevels; no input method is demanded.
    } else TControl::SetProperty(property, value);
}

void TListBox::SetEvent(const std::string& event, TNotifyEvent handler) {
    if (event == "OnDblClick") OnDblClick = std::move(handler);
    else TControl::SetEvent(event, std::move(handler));
}

void TListBox::ScaleBy(int numerator, int denominator) {
    TControl::ScaleBy(numerator, denominator);
    ItemHeight = MulDiv(ItemHeight, numerator, denominator);
}

void TListBox::AttachListPeer(ListBoxPeer* peer) {
    // The operator's selection outlives the native list.
    if (list_) itemIndex_ = list_->SelectedIndex();
    AttachPeer(peer);
    list_ = peer;
    // Null detaches; rows_ and itemIndex_ stay for the next list.
    if (!peer) return;
    for (const Row& row : rows_) peer->AddRow(row.text);
    peer->SetSelectedIndex(itemIndex_);
}

}  // namespace vcl
