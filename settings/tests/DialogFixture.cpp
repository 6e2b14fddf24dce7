/*
 * Sets up a host around the dialog for each test: a headless platform, a SQLite file in a
 * temporary folder and a context whose data module points at the connection. A test fills the
 * table, then Call installs its callback and runs RunSPSet, so the callback acts while the dialog
 * is open. Execute and CreateChannels work on the same file through a database object of their
 * own.
 */
#include "settings/tests/DialogFixture.h"

#include <fstream>

#include "base/Text.h"
#include "vcl/Application.h"

extern const char kEmbeddedLayout[];
extern const std::size_t kEmbeddedLayoutSize;

// The size is passed so that a zero byte inside the layout does not end the string early.
std::string EmbeddedLayout() { return std::string(kEmbeddedLayout, kEmbeddedLayoutSize); }

DialogTest::DialogTest() {
    vcl::SetCurrentPlatform(&platform);
    platform.resources["TFRMSPSET"] = EmbeddedLayout();
    // Each test starts from a library that was just loaded.
    vcl::Application().SetHandle(nullptr);
    platform.adopted.clear();
    fakeplugins::Reset();
    databasePath = folder.DriverPath("host.db");
    connection = std::make_unique<hostdb::HostConnection>(hostdb::SqliteConnectionString(databasePath));
    dataModule.DBConn = &connection->Record();
    dataModule.CurSkinIndex = -1;
    context.DataModule = &dataModule;
}

DialogTest::~DialogTest() {
    // Released while the platform is still installed; the members, platform among them, are
    // destroyed only after this body.
    connection.reset();
    vcl::SetCurrentPlatform(nullptr);
}

void DialogTest::Execute(const std::string& utf8Statement) {
    hostdb::TestDatabase db(hostdb::SqliteConnectionString(databasePath));
    std::u16string wide = vcl::Utf8ToWide(utf8Statement);
    db.Execute(wide);
}

void DialogTest::OverwriteDatabaseFile(const std::vector<unsigned char>& bytes) {
    std::ofstream file(folder.HostPath("host.db"), std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void DialogTest::CreateChannels(const std::vector<hostdb::ChannelRow>& rows) {
    hostdb::TestDatabase db(hostdb::SqliteConnectionString(databasePath));
    hostdb::CreateChannels(db, rows);
}

bool DialogTest::Call(void* hostWindow, const std::function<void(TFrmSPSet&)>& whileShown) {
    return CallWith(hostWindow, &context, whileShown);
}

bool DialogTest::CallWith(void* hostWindow, HostContext* ctx, const std::function<void(TFrmSPSet&)>& whileShown) {
    // The callback is captured by value because this function is stored in the platform, beyond
    // the parameter's own life.
    platform.whileShown = [whileShown](vcl::TForm& form) {
        if (whileShown) whileShown(dynamic_cast<TFrmSPSet&>(form));
    };
    return RunSPSet(hostWindow, ctx);
}

std::vector<std::string> DialogTest::Rows(const TFrmSPSet& dialog) const {
    std::vector<std::string> rows;
    for (int i = 0; i < dialog.chkListSP->Count(); ++i) rows.push_back(dialog.chkListSP->Text(i));
    return rows;
}

HostContext* DialogTest::ContextFor(ContextKind kind) {
    switch (kind) {
        case ContextKind::Null: return nullptr;
        case ContextKind::WithoutDataModule: return &contextWithoutDataModule;
        case ContextKind::Host: break;
    }
    return &context;
}
