// The entry call and the dialog's construction.
#include "settings/untSPSet.h"

#include <exception>

#include "base/Exception.h"
#include "base/Format.h"
#include "settings/Messages.h"
#include "vcl/Application.h"

TFrmSPSet* FrmSPSet = nullptr;

vcl::PublishedTable TFrmSPSet::Published() {
    vcl::PublishedTable table;
    table.Class<vcl::TShape>("TShape");
    table.Class<skin::TSeSkinButton>("TSeSkinButton");
    table.Class<vcl::TListBox>("TListBox");
    table.Class<ado::TADOQuery>("TADOQuery");
    table.Class<skin::TSeSkinEngine>("TSeSkinEngine");
    table.Field("BtnSPSet", BtnSPSet);
    table.Field("FQuerySP", FQuerySP);
    table.Field("SkinEngine", SkinEngine);
    table.Field("Shape2", Shape2);
    table.Field("chkListSP", chkListSP);
    table.methods["BtnSPSetClick"] = [this](vcl::TObject* sender) { BtnSPSetClick(sender); };
    table.methods["FormShow"] = [this](vcl::TObject* sender) { FormShow(sender); };
    table.methods["chkListSPDblClick"] = [this](vcl::TObject* sender) { chkListSPDblClick(sender); };
    return table;
}

// If any step throws, the base form releases every component made so far
// before the failure leaves the constructor.
TFrmSPSet::TFrmSPSet(HostContext* context) {
    InitInheritedComponent("TFRMSPSET", "TFrmSPSet", Published());
    FHostContext = context;
    if (!context) throw vcl::Exception("No host context was given");
    if (!context->DataModule) throw vcl::Exception("The host context names no data module");
    // A data module without a connection leaves the query unbound; the fill
    // then reports it.
    FQuerySP->SetConnection(context->DataModule->DBConn);
    LoadInterfaces();
}

TFrmSPSet::~TFrmSPSet() = default;

namespace {

// Shows one dialog and releases it on every way out. FrmSPSet names the
// dialog of the innermost running call: a call made while another call's
// dialog is shown (from a host message the modal loop dispatches) keeps its
// own dialog apart and gives the reference back to the outer call when it
// ends, so each call destroys exactly the dialog it made.
void ShowDialog(HostContext* context) {
    TFrmSPSet* outer = FrmSPSet;
    std::unique_ptr<TFrmSPSet> dialog;
    std::exception_ptr failure;
    try {
        dialog = std::make_unique<TFrmSPSet>(context);
        FrmSPSet = dialog.get();
        dialog->ShowModal();
    } catch (...) {
        failure = std::current_exception();
    }
    // The reference is cleared before the destruction begins.
    FrmSPSet = outer;
    if (dialog) {
        try {
            dialog->DestroyWindow();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        dialog.reset();
    }
    if (failure) std::rethrow_exception(failure);
}

void ShowPlainBox(const char* format, const std::string& message) {
    vcl::Application().ShowMessageBox(vcl::FormatMessage(format, {message}), messages::kCaption, messages::kPlainBox);
}

}  // namespace

bool RunSPSet(void* hostWindow, HostContext* context) noexcept {
    try {
        try {
            vcl::Application().SetHandle(hostWindow);
            try {
                ShowDialog(context);
            } catch (const vcl::Exception& failure) {
                // The dialog is gone by now: the box stands over the host window.
                ShowPlainBox(messages::kDialogFailed, failure.Message());
            }
        } catch (const vcl::Exception& failure) {
            ShowPlainBox(messages::kAdoptFailed, failure.Message());
        }
    } catch (...) {
        // Failures of other kinds, and a failure of the last box itself, stop
        // here: the host is never told.
        vcl::Application().HandleException();
    }
    return true;
}
