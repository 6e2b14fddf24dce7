// The floor: what showing the channel dialog costs at the least, done
// directly with ODBC and Win32: the rows fetched, then a window of the
// dialog's frame, size and place with a list box filled the fast way and one
// button, shown modal-style over the host window.
#pragma once

#include <windows.h>

#include "ado/OdbcApi.h"

namespace bench {

class DialogFloor {
public:
    // The top-level window's class, for the watch.
    static constexpr const char* kClassName = "VelmoraBenchFloor";

    // Registers the window class; throws std::runtime_error when it cannot.
    explicit DialogFloor(HWND owner);

    // One run, as the dialog does it: FetchChannels on `connection`; the
    // layout's font at the screen's density; the dialog-framed window of the
    // dialog's outer size made at its centred place, owned by the host
    // window; the list box (font, item height, drawing off, LB_INITSTORAGE,
    // one LB_ADDSTRINGA per row, drawing on); the button; the owner
    // disabled; shown and activated. Then, untimed by the watch, all of it
    // is taken down again and the owner enabled.
    void Run(SQLHDBC connection);

private:
    HWND owner_;
};

}  // namespace bench
