/*
 * Reads rows, selection and row positions of a list box purely through window messages. Failures
 * come back as empty or -1 results, not as exceptions.
 */
#include "tests/wine/harness/ListBoxRows.h"

namespace wineharness {

std::vector<std::string> ListBoxRowsA(HWND listBox) {
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(listBox, LB_GETCOUNT, 0, 0);
    if (count == LB_ERR || count <= 0) return rows;
    rows.reserve(static_cast<size_t>(count));
    for (LRESULT row = 0; row < count; ++row) {
        const LRESULT length = SendMessageA(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        if (length == LB_ERR || length <= 0) {
            // A row without text still gets an entry, so an index in the vector equals the row
            // index in the list box.
            rows.emplace_back();
            continue;
        }
        // LB_GETTEXTLEN counts bytes of the ANSI text and may overestimate;
        // LB_GETTEXT writes the terminator after what it returns.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        const LRESULT copied = SendMessageA(listBox, LB_GETTEXT, static_cast<WPARAM>(row),
                                            reinterpret_cast<LPARAM>(&text[0]));
        // Drops the terminator and any overestimated tail. LB_ERR is negative and leaves the row
        // empty.
        text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
        rows.push_back(std::move(text));
    }
    return rows;
}

int ListBoxSelection(HWND listBox) {
    const LRESULT selected = SendMessageA(listBox, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

RECT ListBoxRowRectOnScreen(HWND listBox, int row) {
    RECT rect{};
    if (SendMessageA(listBox, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) ==
        LB_ERR)
        return RECT{};
    // LB_GETITEMRECT answers in client coordinates, so both corners are converted to screen
    // coordinates, the form mouse input needs.
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ClientToScreen(listBox, &topLeft);
    ClientToScreen(listBox, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace wineharness
