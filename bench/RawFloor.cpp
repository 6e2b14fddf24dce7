/*
 * Performs the dialog's basic work with plain ODBC and Win32 calls to give a baseline for the
 * library. FetchRows runs the select and hands each row to an optional sink, and both RawFloor
 * methods time it: one together with creating and showing a bare window, the other while filling a
 * list box. The RawFloor constructor registers the window class that both methods need.
 */
#include "bench/RawFloor.h"

#include <stdexcept>
#include <string>

#include "ado/OdbcHandle.h"
#include "bench/ChannelTable.h"
#include "bench/OwnedWindow.h"

namespace bench {
namespace {

constexpr wchar_t kBareClass[] = L"VelmoraBenchBare";
// The dialog's outer size at 96 pixels per inch, near enough.
constexpr int kWidth = 337, kHeight = 430;

void Check(SQLRETURN rc, const char* what) {
    if (!ado::Succeeded(rc)) throw std::runtime_error(std::string("raw fetch: ") + what + " failed");
}

LRESULT CALLBACK BareProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

void RegisterBareClass() {
    // Runs once per process and keeps the outcome, so a failed registration makes later calls
    // throw too, without another try.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = BareProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // A system colour passed as a class brush needs the added 1, so that colour index 0 is not
        // read as "no brush".
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kBareClass;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) throw std::runtime_error("cannot register the bare window class");
}

}  // namespace

int FetchRows(SQLHDBC connection, const RowSink& sink) {
    ado::StatementHandle statement;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, statement.put()), "SQLAllocHandle");
    std::u16string text = kChannelSelect;
    Check(SQLExecDirectW(statement.get(), ado::AsSqlText(&text[0]), static_cast<SQLINTEGER>(text.size())),
          "SQLExecDirectW");
    // Room for 63 and 255 code units plus the terminator, reused for each row. A sink gets
    // pointers into these buffers and must copy whatever it wants to keep beyond its call.
    SQLWCHAR kind[64], name[256];
    int rows = 0;
    for (;;) {
        SQLRETURN rc = SQLFetch(statement.get());
        if (rc == SQL_NO_DATA) break;
        Check(rc, "SQLFetch");
        SQLLEN kindLength = 0, nameLength = 0;
        Check(SQLGetData(statement.get(), 1, SQL_C_WCHAR, kind, sizeof kind, &kindLength), "SQLGetData");
        Check(SQLGetData(statement.get(), 2, SQL_C_WCHAR, name, sizeof name, &nameLength), "SQLGetData");
        // For a NULL the driver reports a length code instead of text; without this the sink could
        // see the previous row's value.
        if (kindLength == SQL_NULL_DATA) kind[0] = 0;
        if (nameLength == SQL_NULL_DATA) name[0] = 0;
        // Without a sink both columns have still been read, so the fetch costs the same and only
        // the hand-over is left out.
        if (sink) sink(kind, name);
        ++rows;
    }
    return rows;
}

RawFloor::RawFloor(HWND owner) : owner_(owner) { RegisterBareClass(); }

Ticks RawFloor::FetchAndShowWindow(SQLHDBC connection, VisibleWindowWatcher& watcher) {
    watcher.Arm("VelmoraBenchBare");
    const Ticks start = Now();
    FetchRows(connection, nullptr);
    OwnedWindow window(CreateWindowExW(WS_EX_DLGMODALFRAME, kBareClass, L"bare", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       0, 0, kWidth, kHeight, owner_, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!window) throw std::runtime_error("cannot create the bare window");
    ShowWindow(window.get(), SW_SHOW);
    // The watcher's WM_CLOSE destroys it (DefWindowProc).
    MSG message;
    // IsWindow is tested before each GetMessageW because nothing here posts WM_QUIT: once the
    // window is destroyed, another GetMessageW could block for good.
    while (IsWindow(window.get()) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    const VisibleWindowWatcher::Sighting seen = watcher.Wait();
    if (!seen.visibleAt) throw std::runtime_error(seen.failure);
    return *seen.visibleAt - start;
}

Ticks RawFloor::FetchIntoListBox(SQLHDBC connection) {
    OwnedWindow parent(CreateWindowExW(0, kBareClass, L"list", WS_POPUP | WS_CAPTION, 0, 0, kWidth, kHeight, owner_,
                                       nullptr, GetModuleHandleW(nullptr), nullptr));
    // The parent is never shown, so the list stays off the screen despite its WS_VISIBLE style,
    // and the timing covers no painting of it.
    HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY |
                                LBS_NOINTEGRALHEIGHT, 9, 16, 309, 338, parent.get(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    // Also catches a parent that could not be created, since a WS_CHILD window cannot be made
    // without one.
    if (!list) throw std::runtime_error("cannot create the plain list box");
    const Ticks start = Now();
    FetchRows(connection, [list](const SQLWCHAR*, const SQLWCHAR* name) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    });
    const Ticks taken = Now() - start;
    // A count of 0 or the LB_ERR value of -1 both end here, so a table without rows is an error
    // and not a very fast run.
    if (SendMessageW(list, LB_GETCOUNT, 0, 0) <= 0) throw std::runtime_error("the plain list box stayed empty");
    return taken;
}

}  // namespace bench
