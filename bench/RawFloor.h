// What the dialog's work costs at the least: the rows fetched straight
// through ODBC, one bare top-level window shown, and the rows added one by
// one to a plain list box.
#pragma once

#include <windows.h>

#include <functional>

#include "ado/OdbcApi.h"
#include "bench/Clock.h"
#include "bench/VisibleWindowWatcher.h"

namespace bench {

// One row as the fetch hands it on: both columns as UTF-16 text.
using RowSink = std::function<void(const SQLWCHAR* kind, const SQLWCHAR* name)>;

// Runs the dialog's statement on `connection` and reads both columns of
// every row with SQLGetData; returns the number of rows. Throws
// std::runtime_error on a driver failure.
int FetchRows(SQLHDBC connection, const RowSink& sink);

class RawFloor {
public:
    explicit RawFloor(HWND owner);

    // The fetch, then a bare top-level window the size of the dialog made
    // and shown, until `watcher` sees it visible: ticks from the start.
    Ticks FetchAndShowWindow(SQLHDBC connection, VisibleWindowWatcher& watcher);
    // The fetch with one LB_ADDSTRING per row into a plain list box made
    // beforehand (hidden, as the dialog's is while it fills): ticks taken.
    Ticks FetchIntoListBox(SQLHDBC connection);

private:
    HWND owner_;
};

}  // namespace bench
