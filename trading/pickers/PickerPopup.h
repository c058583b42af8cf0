#pragma once
// What the three picker popups share: each is a member of its owner, created once with no
// parent and afterwards only moved, shown and hidden. A close request (Alt+F4, the system
// menu) hides the popup and tells the owner, so the owner's shown flag stays true to the
// screen and the member object is never deleted by its own window.
#include "controls/grid/GridCtrl.h"
#include "platform/framework/Framework.h"

#include <functional>

namespace pickers {

// The owner's notice that its popup was hidden by a close request.
using HiddenNotice = std::function<void()>;

// Hides the popup and runs the notice (when set).
void HideOnClose(CWnd& popup, const HiddenNotice& notice);

// The key-down filter of the pickers: true when the key is one the popup swallows.
bool SwallowsKey(const MSG* msg, std::initializer_list<UINT> keys);

// Moves the popup to (x, y), keeping its size, and repaints it.
void MoveKeepingSize(CWnd& popup, int x, int y);

// Fills the client area with the dc's current pen and brush (the popups' background).
BOOL PaintPlainBackground(CWnd& popup, CDC* dc);

// The common set-up of a picker's grid: attached to the dialog's control, reporting to
// `owner`, with its id, selection off, read-only, no column sizing, double-buffered, the size
// given and no fixed rows or columns; fixed default cells on `fixedBack`, the plain default
// cell in `font` (the grid's list font when null), grid lines in `lines`.
void SetUpPickerGrid(CGridCtrl& grid, HWND dialog, UINT control, HWND owner, int id, int rows, int cols,
                     COLORREF fixedBack, COLORREF lines, HFONT font = nullptr);

// The LOGFONT of a font handle (a zeroed one for none).
LOGFONTW FontRecord(HFONT font);

} // namespace pickers
