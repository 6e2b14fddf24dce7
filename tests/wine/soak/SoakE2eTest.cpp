// A thousand SPSet calls in one host process, with the icon beside the host
// and a skin applied on every call, a plug-in reached every tenth call and
// failing every fiftieth (thrown failures and access violations), and real
// Alt+F4 every hundredth: what the process holds after the last call must be
// what it held after the first.
//
// Tolerances, from what one call makes and frees:
//   USER and GDI objects: at most 2 apart. One call makes a form and its
//     child windows, an icon, a font, brushes and pens; leaking any one of
//     them on every call (or on every tenth) is off by far more. The slack
//     is for objects the system makes once, on its own schedule (a cached
//     message-box icon).
//   Private bytes: at most 2 MiB more, about 2 KiB per call over 999 calls.
//     One dialog's own memory (form, components, layout values, rows and
//     their items) is about 25 KiB here, so leaking a dialog on every call
//     fails by far, and so does leaking anything of 2 KiB or more on every
//     call; the heaps' own growth over a long run stays well below it (about
//     60 KiB in 1,000 calls under Wine 8). Smaller leaks are the native
//     soak's business (settings/tests/SoakTest.cpp under LSan).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostkit/SkinFile.h"
#include "tests/fixtures/icons/IconFileBytes.h"
#include "tests/fixtures/plugins/TestPluginClient.h"
#include "tests/wine/e2e/HostFixture.h"
#include "tests/wine/harness/WineHarness.h"
#include "tests/wine/soak/ProcessResources.h"

using namespace wineharness;

namespace {

constexpr int kCalls = 1000;
constexpr long kObjectSlack = 2;
constexpr std::uint64_t kPrivateGrowth = 2u << 20;
constexpr int kRows = 10;
constexpr int kFirstNormalRow = 2;  // rows sorted by kind: -1, 0, then the two kind-1 rows

// What one call does besides opening and closing the dialog: how the
// plug-in behind the first kind-1 row behaves at each double-click on it,
// and whether real keys close the dialog instead of a posted WM_CLOSE.
struct CallKind {
    std::vector<test_plugin::Behaviour> activations;
    bool altF4;
};

// Every tenth call reaches the plug-in, every fiftieth makes it fail (by
// the failure type, or at odd multiples of 50 by writing to address 0),
// every hundredth closes with Alt+F4. The first and the last call do all
// of it, so both measurements follow a call of the same kind and the
// system's one-time set-ups are all behind the first.
CallKind KindOf(int call) {
    using namespace test_plugin;
    if (call == 1 || call == kCalls) return CallKind{{kReturn, kThrowFailure, kWriteNull}, true};
    CallKind kind{{}, call % 100 == 0};
    if (call % 50 == 0) kind.activations.push_back(call % 100 == 0 ? kThrowFailure : kWriteNull);
    else if (call % 10 == 0) kind.activations.push_back(kReturn);
    return kind;
}

// The start of the box a failing plug-in brings, "" for none.
std::string BoxStart(test_plugin::Behaviour behaviour, const std::string& rowName) {
    if (behaviour == test_plugin::kThrowFailure) return Gbk("设置通道 " + rowName + " 失败:soak");
    if (behaviour == test_plugin::kWriteNull) return Gbk("设置通道 " + rowName + " 失败:Access violation at address ");
    return {};
}

struct Sample {
    int call;
    soak::GuiObjects objects;
    std::uint64_t privateBytes;
};

class SoakE2eTest : public HostFixture {
protected:
    SoakE2eTest() : iconPath(ExeFolder() + "qzico.ico") {
        CreateChannels({{"1", "'普通通道'"}, {"2", "'Ironport'"}, {"3", "'ZQ'"}, {"4", "'Cellopoint'"},
                        {"5", "'KarvWS'"}, {"6", "'FocusSendWS'"}, {"0", "'zero'"}, {"7", "'seven'"},
                        {"-1", "'minus'"}, {"1", "'second normal'"}});
        const std::string icon = testicons::SmallIconFile();
        std::ofstream(iconPath, std::ios::binary).write(icon.data(), static_cast<std::streamsize>(icon.size()));
        const std::string samples = VELMORA_SAMPLE_SKINS_DIR;
        skins = skin::SkinLibrary::LoadFiles({samples + "\\ocean.skin", samples + "\\ember.skin"});
        dataModule.SkinList = const_cast<TSeSkinList*>(skins.List());
        dataModule.CurSkinIndex = 0;
        ResetTestPlugins();
    }
    ~SoakE2eTest() override {
        ResetTestPlugins();
        DeleteFileA(iconPath.c_str());
    }

    // The dialog without the focus dance (no xdotool): for calls closed by
    // a posted WM_CLOSE.
    static ShownDialog FindDialog() {
        ShownDialog shown;
        shown.window = WaitForWindow("TFrmSPSet", Gbk("SP接口设置"), GetCurrentProcessId(), 20000);
        if (!shown.window) return shown;
        auto lists = ChildWindows(shown.window, "ListBox");
        if (!lists.empty()) shown.list = lists[0];
        return shown;
    }

    // Selects the row and double-clicks it as the list reports it; a failure
    // box, if one is expected, is read and answered. Returns what went wrong.
    std::string Activate(const ShownDialog& shown, test_plugin::Behaviour behaviour) {
        TestPlugin normal(1);
        normal.Behave(behaviour, "soak");
        const int callsBefore = normal.Calls().count;
        SendMessageA(shown.list, LB_SETCURSEL, kFirstNormalRow, 0);
        PostMessageA(shown.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(shown.list), LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(shown.list));
        if (!PumpUntil([&] { return normal.Calls().count > callsBefore; }, 10000)) return "the plug-in was not called";
        if (BoxStart(behaviour, "").empty()) return {};
        HWND box = WaitForMessageBox(GetCurrentProcessId(), 10000);
        if (!box) return "no failure box";
        const std::string text = ReadMessageBox(box).text;
        DismissMessageBox(box);
        if (!WaitForWindowGone(box, 5000)) return "the failure box stayed";
        // Which of the two kind-1 rows sorts first is the database's choice.
        for (const char* name : {"普通通道", "second normal"}) {
            const std::string start = BoxStart(behaviour, name);
            if (text.compare(0, start.size(), start) == 0) return {};
        }
        return "unexpected box text: " + text;
    }

    // One SPSet call as the operator sees it; returns what went wrong.
    std::string OneCall(int call) {
        const CallKind kind = KindOf(call);
        std::string problem;
        int rows = -1;
        HICON icon = nullptr;
        const unsigned char result = CallSPSet([&] {
            ShownDialog shown = kind.altF4 ? WaitForDialog() : FindDialog();
            if (!shown.window || !shown.list) {
                problem = "no dialog";
                return;
            }
            rows = static_cast<int>(SendMessageA(shown.list, LB_GETCOUNT, 0, 0));
            icon = reinterpret_cast<HICON>(SendMessageA(shown.window, WM_GETICON, ICON_BIG, 0));
            for (test_plugin::Behaviour behaviour : kind.activations) {
                if (problem.empty()) problem = Activate(shown, behaviour);
            }
            if (kind.altF4) {
                CloseWithAltF4(shown);
            } else {
                PostMessageA(shown.window, WM_CLOSE, 0, 0);
                if (!WaitForWindowGone(shown.window, 5000)) problem += " the dialog did not close";
            }
        });
        if (!problem.empty()) return problem;
        if (result != 1) return "SPSet returned " + std::to_string(result);
        if (rows != kRows) return "the list showed " + std::to_string(rows) + " rows";
        if (!icon) return "the icon was not loaded";
        return {};
    }

    std::string iconPath;
    skin::SkinLibrary skins;
};

TEST_F(SoakE2eTest, AThousandCallsLeaveNothingBehind) {
    soak::ProcessResources resources;
    const std::string unreliable = resources.SelfCheck();
    std::printf("[soak] counting with %s%s%s\n", resources.Sources().c_str(), unreliable.empty() ? "" : "; ",
                unreliable.c_str());
    RecordProperty("sources", resources.Sources());

    std::vector<Sample> samples;
    int activations = 0;
    for (int call = 1; call <= kCalls; ++call) {
        const std::string problem = OneCall(call);
        ASSERT_TRUE(problem.empty()) << "call " << call << ": " << problem;
        ASSERT_FALSE(HasFailure()) << "call " << call;
        activations += static_cast<int>(KindOf(call).activations.size());
        if (call == 1 || call % 100 == 0) {
            PumpFor(100);
            samples.push_back({call, resources.Count(), resources.PrivateBytes()});
        }
    }
    EXPECT_EQ(TestPlugin(1).Calls().count, activations);

    std::ostringstream trend;
    for (const Sample& s : samples) {
        trend << "[soak] after call " << s.call << ": USER " << s.objects.user << ", GDI " << s.objects.gdi
              << ", private " << s.privateBytes / 1024 << " KiB\n";
    }
    std::printf("%s", trend.str().c_str());
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    RecordProperty("user_first", static_cast<int>(first.objects.user));
    RecordProperty("user_last", static_cast<int>(last.objects.user));
    RecordProperty("gdi_first", static_cast<int>(first.objects.gdi));
    RecordProperty("gdi_last", static_cast<int>(last.objects.gdi));
    RecordProperty("private_kib_first", static_cast<int>(first.privateBytes / 1024));
    RecordProperty("private_kib_last", static_cast<int>(last.privateBytes / 1024));

    EXPECT_LE(last.privateBytes, first.privateBytes + kPrivateGrowth) << trend.str();
    if (!unreliable.empty()) {
        // Counts that do not follow a probe object prove nothing either way.
        RecordProperty("objects_not_compared", unreliable);
        GTEST_SKIP() << "USER and GDI objects not compared: " << unreliable;
    }
    EXPECT_LE(std::labs(last.objects.user - first.objects.user), kObjectSlack) << trend.str();
    EXPECT_LE(std::labs(last.objects.gdi - first.objects.gdi), kObjectSlack) << trend.str();
}

}  // namespace
