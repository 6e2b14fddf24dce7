// Handing the selected channel to its plug-in's settings entry.
#include "base/Exception.h"
#include "base/Format.h"
#include "host/PluginEntries.h"
#include "plugins/guard/ForeignCall.h"
#include "settings/Messages.h"
#include "settings/untSPSet.h"
#include "vcl/Application.h"

namespace {

// Kind N selects entry N-1. Bound by the system loader when the library loads.
const SPSettingsEntry kSettingsEntries[] = {SPNormal, SPIronport, SPZQ, SPCellopoint, SPKarvWS, SPFocusSendWS};
constexpr int kKindCount = 6;

}  // namespace

void TFrmSPSet::BtnSPSetClick(vcl::TObject*) {
    int index = chkListSP->ItemIndex();
    if (index < 0) return;
    // Taken before the guard: a row without its item is a fault of the
    // dialog, not of the plug-in, and goes to the default failure display.
    auto* item = dynamic_cast<TSPInterface*>(chkListSP->Object(index));
    if (!item) throw vcl::Exception("Invalid class typecast");
    try {
        // Six separate tests, each reading the kind anew.
        for (int kind = 1; kind <= kKindCount; ++kind) {
            if (item->InterfaceKind == kind)
                velmora::CallForeignEntry(kSettingsEntries[kind - 1], vcl::Application().Handle(), FHostContext);
        }
    } catch (const vcl::Exception& failure) {
        vcl::Application().ShowMessageBox(
            vcl::FormatMessage(messages::kChannelSetFailed, {item->InterfaceName, failure.Message()}),
            messages::kCaption, messages::kPlainBox);
    }
}

void TFrmSPSet::chkListSPDblClick(vcl::TObject*) { BtnSPSetClick(nullptr); }
