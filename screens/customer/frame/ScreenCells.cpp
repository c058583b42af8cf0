#include "screens/customer/frame/ScreenCells.h"

namespace customer {

void BindScreenGrid(CGridCtrl& grid, CWnd& dialog, CScreenMixin& screen, int control, int gridId)
{
    grid.SubclassDlgItem(static_cast<UINT>(control), dialog.GetSafeHwnd());
    grid.SetOwner(dialog.GetSafeHwnd());
    grid.SetOwnerScreen(&screen);
    grid.SetRequesterKey(static_cast<int>(screen.RequesterKey()));
    grid.SetGridId(gridId);
    grid.EnableExcelMenu();
    DisableGridSelection(grid);
    grid.SetEditable(FALSE);
    grid.SetColumnResize(FALSE);
}

void SetHeadingRow(CGridCtrl& grid, std::span<const ListColumn> columns, int height)
{
    grid.SetColumnCount(static_cast<int>(columns.size()));
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    grid.SetRowHeight(0, height);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        grid.SetColumnWidth(col, columns[c].width);
        grid.SetCellText(0, col, columns[c].heading);
        grid.SetCellFormat(0, col, kCentreCell);
        if (columns[c].sortKind)
            grid.SetSortKind(col, columns[c].sortKind);
    }
}

void FormatRow(CGridCtrl& grid, int row, std::span<const ListColumn> columns)
{
    for (std::size_t c = 0; c < columns.size(); ++c)
        grid.SetCellFormat(row, static_cast<int>(c), columns[c].format);
}

std::int64_t PickerTime(CDateTimeCtrl& picker)
{
    CTime time;
    if (!picker.GetSafeHwnd() || picker.GetTime(time) != GDT_VALID)
        return CTime::GetCurrentTime().GetTime();
    return time.GetTime();
}

CReadyStatusLine::~CReadyStatusLine()
{
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}

void CReadyStatusLine::SetReady(bool ready, CWnd* line)
{
    m_bReady = ready;
    if (line && line->GetSafeHwnd())
        line->Invalidate();
}

HBRUSH CReadyStatusLine::Brush(CDC* dc, CWnd* wnd, CWnd* line)
{
    if (m_bReady || !line || !wnd || wnd->GetSafeHwnd() != line->GetSafeHwnd())
        return nullptr;
    constexpr COLORREF kRedLine = RGB(255, 50, 50);
    if (!m_hBrush)
        m_hBrush = ::CreateSolidBrush(kRedLine);
    dc->SetTextColor(RGB(255, 255, 255));
    dc->SetBkColor(kRedLine);
    return m_hBrush;
}

} // namespace customer
