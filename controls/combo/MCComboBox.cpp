#include "controls/combo/MCComboBox.h"

#include <algorithm>

CMCComboBox::CMCComboBox() = default;

CMCComboBox::~CMCComboBox() = default;

CMCColumn* CMCComboBox::AddColumn()
{
    auto column = std::make_unique<CMCColumn>();
    column->m_index = static_cast<int>(m_columns.size());
    if (m_columns.empty())
        m_mainColumn = column->m_index;
    m_columns.push_back(std::move(column));
    return m_columns.back().get();
}

CMCColumn* CMCComboBox::GetColumn(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return nullptr;
    return m_columns[static_cast<size_t>(index)].get();
}

ComboStyleRule* CMCComboBox::AddStyleRule()
{
    m_rules.push_back(std::make_unique<ComboStyleRule>());
    return m_rules.back().get();
}

BOOL CMCComboBox::AddRow(CMCRow* row)
{
    if (!row || !m_hWnd)
        return FALSE;
    // Measuring (and comparing, when sorted) happens inside CB_ADDSTRING, before the item has
    // its data: GetRow answers with this row meanwhile.
    m_rowBeingAdded = row;
    const int item = AddString(kPlaceholder);
    const bool added = item != CB_ERR && item != CB_ERRSPACE;
    if (added) {
        m_rows.emplace_back(row);
        m_rowSet.insert(row);
        SetItemData(item, reinterpret_cast<DWORD_PTR>(row));
    }
    m_rowBeingAdded = nullptr;
    return added;
}

CMCRow* CMCComboBox::GetRow(int item) const
{
    if (m_rowBeingAdded)
        return m_rowBeingAdded;
    if (item < 0 || item >= GetCount())
        return nullptr;
    const DWORD_PTR data = GetItemData(item);
    if (!data || data == static_cast<DWORD_PTR>(CB_ERR))
        return nullptr;
    // Only rows this combo owns are trusted; foreign item data is no row.
    auto* row = reinterpret_cast<CMCRow*>(data);
    return m_rowSet.count(row) ? row : nullptr;
}

void CMCComboBox::FreeRow(const CMCRow* row)
{
    if (!m_rowSet.erase(row))
        return;
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& owned) { return owned.get() == row; }));
}

LRESULT CMCComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Removing items removes their rows; whoever sent the message, the list never keeps a row
    // that no item shows.
    if (message == CB_RESETCONTENT) {
        const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
        m_rows.clear();
        m_rowSet.clear();
        return result;
    }
    if (message == CB_DELETESTRING) {
        const int item = static_cast<int>(wParam);
        const CMCRow* row = item >= 0 && item < GetCount() ? GetRow(item) : nullptr;
        const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
        if (result != CB_ERR && row)
            FreeRow(row);
        return result;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

HFONT CMCComboBox::GetComboFont() const
{
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HGDIOBJ CMCComboBox::SelectRowFont(HDC dc, CMCRow& row)
{
    if (m_rules.empty())
        return nullptr;
    ComboStyleRule* rule = ChooseRowRule(m_rules, row);
    if (!rule)
        return nullptr;
    if (rule->fontChanged || !rule->font)
        BuildRuleFont(*rule);
    if (!rule->font || !rule->font->GetSafeHandle())
        return nullptr;
    return ::SelectObject(dc, rule->font->GetSafeHandle());
}

void CMCComboBox::FitColumnWidths()
{
    for (auto& column : m_columns)
        column->m_measuredWidth = 0;
    int widest = -1;
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
        HGDIOBJ oldFont = ::SelectObject(dc, GetComboFont());
        const int count = GetCount();
        for (int item = 0; item < count; ++item) {
            CMCRow* row = GetRow(item);
            if (!row)
                continue;
            HGDIOBJ ruleOld = SelectRowFont(dc, *row);
            TEXTMETRICW tm{};
            ::GetTextMetricsW(dc, &tm);
            int rowWidth = -1;
            for (auto& column : m_columns) {
                if (!column->m_autoFit) {
                    rowWidth += column->m_width;
                    continue;
                }
                const CString text = row->GetCellText(column->m_index);
                SIZE extent{};
                ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &extent);
                const int width = extent.cx + tm.tmAveCharWidth;
                column->m_measuredWidth = std::max(column->m_measuredWidth, width);
                rowWidth += width;
            }
            widest = std::max(widest, rowWidth);
            if (ruleOld)
                ::SelectObject(dc, ruleOld);
        }
        ::SelectObject(dc, oldFont);
        ::ReleaseDC(m_hWnd, dc);
    }
    SetDroppedWidth(
        static_cast<UINT>(std::max(0, widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL))));
}

void CMCComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    SetItemHeight(-1, 15);
}

BOOL CMCComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMPAREITEM) {
        const int order = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        if (result)
            *result = order;
        return TRUE;
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

void CMCComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    HGDIOBJ old = ::SelectObject(dc, GetComboFont());
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, kPlaceholder, lstrlenW(kPlaceholder), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    mis->itemHeight = static_cast<UINT>(extent.cy);
}

int CMCComboBox::CompareItem(LPCOMPAREITEMSTRUCT cis)
{
    // While an item is inserted both sides resolve to the row being added, so sorted combos
    // keep the order of adding.
    CMCRow* first = GetRow(static_cast<int>(cis->itemID1));
    CMCRow* second = GetRow(static_cast<int>(cis->itemID2));
    if (!first || !second || m_mainColumn < 0)
        return 0;
    const CMCCell* a = first->GetCell(m_mainColumn);
    const CMCCell* b = second->GetCell(m_mainColumn);
    const CString keyA = a ? a->GetSortKey() : CString();
    const CString keyB = b ? b->GetSortKey() : CString();
    return keyB.Compare(keyA.GetString());
}

void CMCComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    const int item = static_cast<int>(dis->itemID);
    if (!m_rowBeingAdded && (item < 0 || item >= GetCount() || !GetItemData(item)))
        return;
    HDC dc = dis->hDC;
    const int saved = ::SaveDC(dc);

    COLORREF text = ::GetTextColor(dc);
    COLORREF back = ::GetBkColor(dc);
    if (dis->itemState & ODS_SELECTED) {
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    RECT rect = dis->rcItem;
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
    if (dis->itemState & ODS_FOCUS) {
        ::DrawFocusRect(dc, &rect);
        ::InflateRect(&rect, -1, -1);
    }

    CMCRow* row = GetRow(item);
    if (row) {
        ::SetTextColor(dc, text);
        ::SetBkMode(dc, TRANSPARENT);
        SelectRowFont(dc, *row);
        if (dis->itemState & ODS_COMBOBOXEDIT) {
            if (m_mainColumn >= 0) {
                const CString main = row->GetCellText(m_mainColumn);
                RECT field = rect;
                field.left += 2;
                field.right -= 2;
                ::DrawTextW(dc, main.GetString(), main.GetLength(), &field, DT_VCENTER | DT_SINGLELINE);
            }
        } else {
            HPEN pen = ::CreatePen(PS_SOLID, 1, text);
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            int left = rect.left;
            for (const auto& column : m_columns) {
                RECT cell{left, rect.top, left + column->GetDrawWidth(), rect.bottom};
                const int columnRight = cell.right;
                cell.left = std::max(cell.left, rect.left);
                cell.right = std::min(cell.right, rect.right);
                if (cell.left < cell.right) {
                    const CString value = row->GetCellText(column->m_index);
                    RECT textRect = cell;
                    textRect.left += 2;
                    textRect.right -= 2;
                    UINT align = DT_LEFT;
                    if (column->m_alignment == CMCColumn::AlignCentre)
                        align = DT_CENTER;
                    else if (column->m_alignment == CMCColumn::AlignRight)
                        align = DT_RIGHT;
                    ::DrawTextW(dc, value.GetString(), value.GetLength(), &textRect, align);
                }
                if (column->m_separator) {
                    if (columnRight >= rect.left && columnRight < rect.right) {
                        ::MoveToEx(dc, columnRight, rect.top, nullptr);
                        ::LineTo(dc, columnRight, rect.bottom);
                    }
                    left = columnRight + 1;
                } else {
                    left = columnRight;
                }
            }
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
        }
    }
    ::RestoreDC(dc, saved);
}
