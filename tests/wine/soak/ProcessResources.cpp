/*
 * Reads how many USER and GDI objects and private bytes the current process holds, from the
 * system's own counters or from substitutes. The constructor tries the counters once and keeps the
 * outcome in two flags; the readings and Sources() follow those flags, so figures taken from one
 * instance stay comparable. The substitute counts walk the process's windows and scan its GDI
 * handle table, found through the PEB. SelfCheck() goes through Count() as well and thus tests
 * whichever source was chosen.
 */
#include "tests/wine/soak/ProcessResources.h"

#include <psapi.h>
#include <winternl.h>

#include <cstring>

#include "base/win32/Win32Handles.h"

namespace soak {
namespace {

static_assert(sizeof(void*) == 4, "the PEB offset below is the 32-bit one");
constexpr std::size_t kPebGdiHandleTable = 0x94;
constexpr std::size_t kGdiEntrySize = 24;
// At 24 bytes each, one count scans 1.5 MiB of table.
constexpr std::size_t kGdiEntries = 0x10000;
constexpr std::size_t kGdiEntryFlagsByte = 12;  // bit 7: stock object
constexpr std::size_t kGdiEntryTypeByte = 14;   // 0: a free entry
constexpr unsigned char kStockFlag = 0x80;

// The counters start at zero, so a field the system leaves alone reads as 0, which the constructor
// looks for. The size passed tells the system that this is the longer EX structure, whose first
// fields match the plain one.
PROCESS_MEMORY_COUNTERS_EX MemoryCounters() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
}

// The LPARAM carries the address of the caller's long; returning TRUE keeps the enumeration going.
BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<long*>(count);  // EnumChildWindows visits all descendants
    return TRUE;
}

// Starts at 1 for the window itself: one with a button and a list gives 3.
long WithDescendants(HWND window) {
    long count = 1;
    EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&count));
    return count;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // EnumWindows reports the windows of every process on the desktop, so those of others are
    // passed over, still returning TRUE to reach the rest.
    if (process == GetCurrentProcessId()) *reinterpret_cast<long*>(count) += WithDescendants(window);
    return TRUE;
}

long WindowsOfThisProcess() {
    long count = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&count));
    // EnumWindows leaves out message-only windows, so they are walked as children of HWND_MESSAGE.
    // Each search continues after the window found last, and the same callback filters by process
    // and adds the descendants.
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
        CountTopLevel(window, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

// The PEB through ntdll (reading fs:[0x30] directly trips GCC's bounds checks).
const unsigned char* ProcessEnvironmentBlock() {
    using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    // The function is looked up at run time and may be missing; a status other than 0 is not a
    // plain success. Either way the caller gets null.
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return nullptr;
    return reinterpret_cast<const unsigned char*>(basic.PebBaseAddress);
}

// Null if the PEB cannot be had or its field is still empty; callers have to test for it.
const unsigned char* GdiHandleTable() {
    const unsigned char* peb = ProcessEnvironmentBlock();
    if (!peb) return nullptr;
    const unsigned char* table = nullptr;
    std::memcpy(&table, peb + kPebGdiHandleTable, sizeof table);
    return table;
}

long LiveGdiEntries() {
    const unsigned char* table = GdiHandleTable();
    // Without a table each count is 0, so SelfCheck() sees no rise for its brush and reports the
    // source as unusable.
    if (!table) return 0;
    long count = 0;
    for (std::size_t i = 0; i < kGdiEntries; ++i) {
        // A free entry's first bytes link the free list: only the type tells.
        const unsigned char* entry = table + i * kGdiEntrySize;
        // A type byte of 0 means free, and a flags byte with the top bit set, such as 0x81, means
        // stock; neither is counted.
        if (entry[kGdiEntryTypeByte] != 0 && !(entry[kGdiEntryFlagsByte] & kStockFlag)) ++count;
    }
    return count;
}

LRESULT CALLBACK ProbeProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

// Both GUI counters must answer, or both figures come from the substitutes; the two sources are
// never mixed within one GuiObjects.
ProcessResources::ProcessResources() {
    // This process has a window and GDI objects by now (the host window), so
    // a working GetGuiResources reports more than zero.
    systemGuiCounts_ = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS) > 0 &&
                       GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) > 0;
    systemPrivateUsage_ = MemoryCounters().PrivateUsage > 0;
}

GuiObjects ProcessResources::Count() const {
    GuiObjects objects;
    if (systemGuiCounts_) {
        objects.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
        objects.gdi = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    } else {
        objects.user = WindowsOfThisProcess();
        objects.gdi = LiveGdiEntries();
    }
    return objects;
}

std::uint64_t ProcessResources::PrivateBytes() const {
    const PROCESS_MEMORY_COUNTERS_EX counters = MemoryCounters();
    return systemPrivateUsage_ ? counters.PrivateUsage : counters.PagefileUsage;
}

// Takes a reading before, during and after the life of a brush, then of a window. A failed
// creation is reported too, since unchanged counts would then prove nothing.
std::string ProcessResources::SelfCheck() const {
    std::string problems;
    const GuiObjects start = Count();
    vcl::win32::UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
    const bool madeBrush = static_cast<bool>(brush);
    const GuiObjects withBrush = Count();
    brush.reset();
    const GuiObjects brushGone = Count();
    // The brush must add exactly one: 40, 41, 40 passes, while 40, 40, 40 is reported with its
    // three figures.
    if (!madeBrush || withBrush.gdi != start.gdi + 1 || brushGone.gdi != start.gdi)
        problems += "the GDI count does not follow a brush (" + std::to_string(start.gdi) + ", " +
                    std::to_string(withBrush.gdi) + ", " + std::to_string(brushGone.gdi) + "); ";

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProbeProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VelmoraSoakProbe";
    RegisterClassExW(&wc);
    // A fresh start reading after the class is registered, so that anything the registration
    // brings is not put down to the window.
    const GuiObjects before = Count();
    // Created without WS_VISIBLE, so nothing appears on the screen.
    vcl::win32::UniqueWindow window(CreateWindowExW(0, wc.lpszClassName, L"probe", WS_POPUP, 0, 0, 10, 10, nullptr,
                                                    nullptr, wc.hInstance, nullptr));
    const bool madeWindow = static_cast<bool>(window);
    const GuiObjects withWindow = Count();
    window.reset();
    const GuiObjects windowGone = Count();
    // A window may bring more than one USER object (on Windows its class
    // menu, say), but it brings at least one and takes all of them along.
    if (!madeWindow || withWindow.user <= before.user || windowGone.user != before.user)
        problems += "the USER count does not follow a window; ";
    return problems;
}

std::string ProcessResources::Sources() const {
    std::string sources = systemGuiCounts_ ? "GetGuiResources" : "windows of the process + GDI handle table";
    sources += systemPrivateUsage_ ? ", PrivateUsage" : ", PagefileUsage (PrivateUsage reads 0)";
    return sources;
}

}  // namespace soak
