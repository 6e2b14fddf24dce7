#pragma once
// Reading a list box's rows back as ANSI bytes, one string per row.
#include <windows.h>

#include <string>
#include <vector>

namespace wineharness {

// Rows of a list box (its own or another thread's), in display order. Rows
// of an owner-drawn list box without LBS_HASSTRINGS have no text: empty.
std::vector<std::string> ListBoxRowsA(HWND listBox);

// Index of the selected row of a single-selection list box, -1 for none.
int ListBoxSelection(HWND listBox);

// The row's rectangle in screen coordinates (LB_GETITEMRECT), empty when
// the row does not exist.
RECT ListBoxRowRectOnScreen(HWND listBox, int row);

}  // namespace wineharness
