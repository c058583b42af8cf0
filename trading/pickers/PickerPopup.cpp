#include "trading/pickers/PickerPopup.h"

#include <utility>

namespace pickers {

void HideOnClose(CWnd& popup, const HiddenNotice& notice)
{
    popup.ShowWindow(SW_HIDE);
    if (notice)
        notice();
}

bool SwallowsKey(const MSG* msg, std::initializer_list<UINT> keys)
{
    if (!msg || msg->message != WM_KEYDOWN)
        return false;
    for (UINT key : keys)
        if (msg->wParam == key)
            return true;
    return false;
}

void MoveKeepingSize(CWnd& popup, int x, int y)
{
    if (!popup.GetSafeHwnd())
        return;
    RECT rect{};
    ::GetWindowRect(popup.m_hWnd, &rect);
    ::MoveWindow(popup.m_hWnd, x, y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

BOOL PaintPlainBackground(CWnd& popup, CDC* dc)
{
    RECT rect{};
    ::GetClientRect(popup.m_hWnd, &rect);
    if (dc)
        ::Rectangle(dc->GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
    return TRUE;
}

LOGFONTW FontRecord(HFONT font)
{
    LOGFONTW lf{};
    if (font)
        ::GetObjectW(font, sizeof lf, &lf);
    return lf;
}

void SetUpPickerGrid(CGridCtrl& grid, HWND dialog, UINT control, HWND owner, int id, int rows, int cols,
                     COLORREF fixedBack, COLORREF lines, HFONT font)
{
    grid.SubclassDlgItem(control, dialog);
    const LOGFONTW lf = FontRecord(font ? font : grid.GetListFont());
    grid.SetOwner(owner);
    grid.SetGridId(id);
    grid.EnableExcelMenu();
    DisableGridSelection(grid);
    grid.SetEditable(FALSE);
    grid.SetColumnResize(FALSE);
    grid.SetDoubleBuffering(TRUE);
    grid.SetRowCount(rows);
    grid.SetColumnCount(cols);
    grid.SetFixedRowCount(0);
    grid.SetFixedColumnCount(0);
    for (auto [r, c] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridDefaultCell* cell = grid.GetDefaultCell(r, c))
            cell->SetBackColour(fixedBack);
    if (CGridDefaultCell* cell = grid.GetDefaultCell(FALSE, FALSE))
        cell->SetFont(&lf);
    grid.SetGridLineColor(lines);
}

} // namespace pickers
