// The channel settings dialog and the entry call that shows it.
#pragma once

#include <memory>
#include <vector>

#include "ado/AdoQuery.h"
#include "host/HostTypes.h"
#include "settings/SPInterface.h"
#include "skin/SkinButton.h"
#include "skin/SkinEngine.h"
#include "vcl/Form.h"
#include "vcl/ListBox.h"
#include "vcl/Shape.h"

class TFrmSPSet : public vcl::TForm {
public:
    // Owned by no other component. Built from the layout resource TFRMSPSET, bound to the host's
    // connection and with its list filled; hidden. On failure nothing of the
    // dialog remains.
    explicit TFrmSPSet(HostContext* context);
    ~TFrmSPSet() override;

    // Components, created and named by the layout.
    skin::TSeSkinButton* BtnSPSet = nullptr;
    ado::TADOQuery* FQuerySP = nullptr;
    skin::TSeSkinEngine* SkinEngine = nullptr;
    vcl::TShape* Shape2 = nullptr;
    vcl::TListBox* chkListSP = nullptr;

    // Handlers, bound by name from the layout.
    void BtnSPSetClick(vcl::TObject* sender);
    void FormShow(vcl::TObject* sender);
    void chkListSPDblClick(vcl::TObject* sender);

private:
    vcl::PublishedTable Published();
    void LoadInterfaces();

    HostContext* FHostContext = nullptr;
    std::vector<std::unique_ptr<TSPInterface>> items_;  // one per list row
};

// The dialog of the running call, null outside a call.
extern TFrmSPSet* FrmSPSet;

// The body of the exported SPSet: always returns true, never throws.
bool RunSPSet(void* hostWindow, HostContext* context) noexcept;
