// The show step: the optional icon beside the host executable, then the
// host's skin. No guard of its own: the form's show event reports failures.
#include "base/FilePath.h"
#include "settings/untSPSet.h"
#include "vcl/Application.h"

void TFrmSPSet::FormShow(vcl::TObject*) {
    const std::string iconPath = vcl::ExtractFilePath(vcl::Application().ExeName()) + "qzico.ico";
    if (vcl::CurrentPlatform().FileExists(iconPath)) Icon.LoadFromFile(iconPath);
    // The list goes first, so that the index finds it in place; both are
    // read through the context at this moment.
    SkinEngine->SetSkinList(FHostContext->DataModule->SkinList);
    SkinEngine->SetSkinIndex(FHostContext->DataModule->CurSkinIndex);
}
