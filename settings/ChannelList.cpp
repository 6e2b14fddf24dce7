// Filling the channel list from the host's channel table.
#include "base/Exception.h"
#include "base/Format.h"
#include "settings/Messages.h"
#include "settings/untSPSet.h"
#include "vcl/Application.h"

namespace {
constexpr const char kChannelSelect[] = "select *from TVELMORA_INTERFACE order by l_interface";
}

void TFrmSPSet::LoadInterfaces() {
    try {
        if (FQuerySP->Active()) FQuerySP->Close();
        FQuerySP->ClearSQL();
        FQuerySP->AddSQL(kChannelSelect);
        FQuerySP->Open();
        while (!FQuerySP->Eof()) {
            auto item = std::make_unique<TSPInterface>();
            // Looked up by name on every row: a result without rows never
            // needs the columns.
            item->InterfaceKind = FQuerySP->FieldAsInteger("l_interface");
            item->InterfaceName = FQuerySP->FieldAsString("c_interfacename");
            // Room for the item first, so that a row never names an item the
            // dialog does not hold; grown by doubling, not one by one.
            if (items_.size() == items_.capacity()) items_.reserve(items_.empty() ? 16 : items_.size() * 2);
            chkListSP->AddObject(item->InterfaceName, item.get());
            items_.push_back(std::move(item));
            FQuerySP->Next();
        }
    } catch (const vcl::Exception& failure) {
        // The rows so far stay; an item made for the failing row dies with
        // its unique_ptr. Construction goes on.
        vcl::Application().ShowMessageBox(vcl::FormatMessage(messages::kChannelsFailed, {failure.Message()}),
                                      messages::kCaption, messages::kPlainBox);
    }
}
