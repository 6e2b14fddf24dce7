// A thousand SPSet calls in one process over the in-memory window system
// and a real SQLite database, with the icon and a skin on every call, a
// plug-in reached every tenth call and failing every fiftieth. Built with
// LeakSanitizer (the native preset), anything a call leaves unreachable
// makes the test program fail at exit. What stays reachable is checked
// here: the heap may not grow from the first call to the last.
#include <gtest/gtest.h>

#include <cstdint>

#include "settings/tests/DialogFixture.h"
#include "settings/tests/SkinObjects.h"
#include "tests/fixtures/icons/IconFileBytes.h"
#include "vcl/Application.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_SOAK_ASAN 1
#endif

#ifdef VELMORA_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {

constexpr int kCalls = 1000;
// Reachable heap growth allowed from call 1 to call 1000: 64 bytes a call.
// One list row (its text and its item) takes more than that, so keeping
// anything of a dialog in a growing store fails; the SQLite page cache and
// the driver's buffers reach their size on the first call.
constexpr std::size_t kHeapGrowth = 64 * 1024;
constexpr int kActivatedRow = 2;  // the first kind-1 row, in kind order

std::size_t HeapInUse() {
#ifdef VELMORA_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct CallKind {
    bool activate;  // double-click the first kind-1 row
    bool fail;      // ... and the plug-in throws the failure type
};

// The first and the last call do everything, so both heap readings follow
// a call of the same kind.
CallKind KindOf(int call) {
    const bool full = call == 1 || call == kCalls;
    return CallKind{full || call % 10 == 0, full || call % 50 == 0};
}

class SoakTest : public DialogTest {
protected:
    SoakTest() {
        CreateChannels({{"1", "'普通通道'"}, {"2", "'Ironport'"}, {"3", "'ZQ'"}, {"4", "'Cellopoint'"},
                        {"5", "'KarvWS'"}, {"6", "'FocusSendWS'"}, {"0", "'zero'"}, {"7", "'seven'"},
                        {"-1", "'minus'"}, {"1", "'普通通道'"}});
        platform.files["C:\\Host\\qzico.ico"] = testicons::SmallIconFile();
        button = SolidSkinObject("Button", 0x0000FF);
        skin = {"Red", 1, &button};
        skinList = {1, &skin};
        dataModule.SkinList = &skinList;
        dataModule.CurSkinIndex = 0;
    }

    // One call; returns what went wrong, empty when nothing did.
    std::string OneCall(int call) {
        const CallKind kind = KindOf(call);
        platform.messageBoxes.clear();
        platform.events.clear();
        fakeplugins::calls.clear();
        fakeplugins::behaviour = kind.fail ? fakeplugins::Behaviour::ThrowFailure : fakeplugins::Behaviour::Return;
        fakeplugins::failureMessage = "soak";
        std::vector<std::string> rows;
        bool iconSet = false, skinned = false;
        const bool result = Call(HostWindow(1), [&](TFrmSPSet& d) {
            rows = Rows(d);
            iconSet = !d.Icon.Empty();
            skinned = d.BtnSPSet->Look() != nullptr;
            if (kind.activate) {
                d.chkListSP->SetItemIndex(kActivatedRow);
                vcl::RunHandler([&] { d.chkListSP->DblClick(); });
            }
        });
        if (!result) return "SPSet returned false";
        if (rows != expectedRows) return "the list showed " + std::to_string(rows.size()) + " other rows";
        if (!iconSet) return "no icon";
        if (!skinned) return "no skin";
        if (fakeplugins::calls.size() != (kind.activate ? 1u : 0u)) return "the plug-in was called wrongly";
        if (platform.messageBoxes.size() != (kind.fail ? 1u : 0u)) return "unexpected message boxes";
        if (kind.fail && platform.messageBoxes[0].text != Gbk("设置通道 普通通道 失败:soak")) return "wrong box text";
        if (platform.liveForms != 0 || FrmSPSet != nullptr) return "a dialog outlived its call";
        if (connection->Record().DataSetCount != 0) return "a query stayed bound to the connection";
        return {};
    }

    TSeSkinObject button{};
    TSeSkin skin{};
    TSeSkinList skinList{};
    const std::vector<std::string> expectedRows = {
        "minus", "zero", Gbk("普通通道"), Gbk("普通通道"), "Ironport", "ZQ", "Cellopoint", "KarvWS", "FocusSendWS",
        "seven"};
};

TEST_F(SoakTest, AThousandCallsLeaveNothingBehind) {
    std::size_t heapAfterFirst = 0;
    for (int call = 1; call <= kCalls; ++call) {
        const std::string problem = OneCall(call);
        ASSERT_TRUE(problem.empty()) << "call " << call << ": " << problem;
        if (call == 1) heapAfterFirst = HeapInUse();
    }
    // The records of the last call go first: they belong to the test.
    platform.messageBoxes.clear();
    platform.events.clear();
    fakeplugins::calls.clear();
    const std::size_t heapAfterLast = HeapInUse();
    RecordProperty("heap_after_first", static_cast<int>(heapAfterFirst));
    RecordProperty("heap_after_last", static_cast<int>(heapAfterLast));
    EXPECT_LE(heapAfterLast, heapAfterFirst + kHeapGrowth)
        << "heap in use after call 1: " << heapAfterFirst << " bytes, after call " << kCalls << ": " << heapAfterLast;
}

}  // namespace
