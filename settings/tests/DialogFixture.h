// A host for the dialog in native tests: the in-memory window system, a
// real SQLite database behind the host's connection, and the host's records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "hostkit/ChannelRows.h"
#include "hostkit/HostDatabase.h"
#include "settings/tests/FakePlugins.h"
#include "settings/untSPSet.h"
#include "tests/fixtures/text/Gbk.h"
#include "vcl/headless/HeadlessPlatform.h"

// The dialog's layout as the library carries it.
std::string EmbeddedLayout();

// The host window the tests pass: any distinct non-null value.
inline void* HostWindow(int n) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000 * n)); }

// The host context a call passes.
enum class ContextKind { Host, Null, WithoutDataModule };

class DialogTest : public ::testing::Test {
public:
    DialogTest();
    ~DialogTest() override;

    // Creates TVELMORA_INTERFACE with these rows.
    void CreateChannels(const std::vector<hostdb::ChannelRow>& rows);
    void Execute(const std::string& utf8Statement);
    // Rewrites the database file in place, so that a connection the host
    // holds open keeps reading the same file.
    void OverwriteDatabaseFile(const std::vector<unsigned char>& bytes);

    // Runs SPSet; `whileShown` acts on the open dialog.
    bool Call(void* hostWindow, const std::function<void(TFrmSPSet&)>& whileShown = nullptr);
    bool CallWith(void* hostWindow, HostContext* context, const std::function<void(TFrmSPSet&)>& whileShown = nullptr);

    std::vector<std::string> Rows(const TFrmSPSet& dialog) const;
    HostContext* ContextFor(ContextKind kind);

    vcl::HeadlessPlatform platform;
    hostdb::TempFolder folder;
    std::string databasePath;
    std::unique_ptr<hostdb::HostConnection> connection;
    TDMMail dataModule{};
    HostContext context{};
    HostContext contextWithoutDataModule{};
};
