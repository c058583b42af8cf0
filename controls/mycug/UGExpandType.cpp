#include "controls/mycug/UGExpandType.h"

#include "controls/mycug/MyCug.h"
#include "platform/matrixui/UGCtrl.h"
#include "platform/matrixui/UGXPThemes.h"

#include <cstring>

namespace {
const UGID kExpandId = {0x03ED578E, 0xBE0C, 0x11DA, {0xB0, 0x12, 0xB6, 0x22, 0xA1, 0xEF, 0x54, 0x92}};
constexpr int kToggleAsk = 16;
constexpr int kRightClick = 0;
} // namespace

void LabelBestSize(CDC* dc, CSize* size, CUGCell* cell, HFONT font)
{
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ old = ::SelectObject(hdc, font);
    SIZE x{0, 0};
    ::GetTextExtentPoint32W(hdc, L"X", 1, &x);
    SIZE label{0, 0};
    if (LPCWSTR text = cell->GetLabelText())
        ::GetTextExtentPoint32W(hdc, text, lstrlenW(text), &label);
    ::SelectObject(hdc, old);
    size->cx = x.cx + label.cx + 8;
    size->cy = x.cy > label.cy ? x.cy : label.cy;
}

CUGExpandType::CUGExpandType()
{
    m_typeOption = 1;
    SetTextEditMode(0);
    m_font.CreateFont(13, 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
}

CUGExpandType::~CUGExpandType()
{
    if (m_boxBitmap)
        ::DeleteObject(m_boxBitmap);
}

const UGID* CUGExpandType::GetUGID()
{
    return &kExpandId;
}

RECT CUGExpandType::BoxRect(const RECT& cell) const
{
    SIZE box{11, 11};
    SIZE themed;
    if (UGXPThemes::GetPartSize(nullptr, nullptr, L"TREEVIEW", 2, 1, &themed))
        box = themed;
    const int offset = ((cell.bottom - cell.top) - box.cy) / 2;
    RECT r{cell.left + offset, cell.top + offset, 0, 0};
    r.right = r.left + box.cx;
    r.bottom = r.top + box.cy;
    return r;
}

CUGExpandType::Record CUGExpandType::ReadRecord(int col, long row)
{
    CUGCell cell;
    Record record{0, 1, 0, 0, 0};
    if (!m_ctrl || !m_ctrl->GetCell(col, row, &cell))
        return record;
    if (cell.GetExtraMemSize() >= sizeof(Record)) {
        std::memcpy(&record, cell.GetExtraMemPtr(), sizeof(Record));
        return record;
    }
    std::memcpy(cell.AllocExtraMem(sizeof(Record)), &record, sizeof(Record));
    m_ctrl->SetCell(col, row, &cell);
    return record;
}

void CUGExpandType::WriteRecord(int col, long row, const Record& record)
{
    CUGCell cell;
    if (!m_ctrl || !m_ctrl->GetCell(col, row, &cell))
        return;
    void* mem = cell.GetExtraMemSize() >= sizeof(Record) ? cell.GetExtraMemPtr() : cell.AllocExtraMem(sizeof(Record));
    std::memcpy(mem, &record, sizeof(Record));
    m_ctrl->SetCell(col, row, &cell);
}

BOOL CUGExpandType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (!updn)
        return TRUE;
    if (rect && point) {
        const RECT box = BoxRect(*rect);
        if (::PtInRect(&box, *point)) {
            Record record = ReadRecord(col, row);
            record.boxHit = 1;
            record.wasCurrent = 1;
            WriteRecord(col, row, record);
        }
    }
    Toggle(col, row);
    return TRUE;
}

BOOL CUGExpandType::OnRClicked(int col, long row, int updn, RECT*, POINT* point)
{
    if (!updn)
        return FALSE;
    const LONG_PTR packed = point ? MAKELPARAM(point->x, point->y) : 0;
    OnCellTypeNotify(col, row, kRightClick, packed);
    return TRUE;
}

BOOL CUGExpandType::OnKeyDown(int col, long row, UINT* vcKey)
{
    if (*vcKey != VK_SPACE)
        return FALSE;
    Toggle(col, row);
    return TRUE;
}

void CUGExpandType::Toggle(int col, long row)
{
    Record record = ReadRecord(col, row);
    if (!OnCellTypeNotify(col, row, kToggleAsk, record.expanded))
        return;
    const bool expand = record.expanded == 0;
    if (!record.boxHit) {
        m_ctrl->RedrawAll();
        return;
    }
    record.expanded = expand ? 1 : 0;
    WriteRecord(col, row, record);
    CUGCell self;
    m_ctrl->GetCell(col, row, &self);
    int walked = 0;
    for (long r = row + 1; r < m_ctrl->GetNumberRows(); ++r) {
        if (record.childRows > 0 && walked >= record.childRows)
            break;
        CUGCell below;
        m_ctrl->GetCell(col, r, &below);
        if (record.childRows <= 0 && below.GetCellType() == self.GetCellType())
            break;
        ++walked;
        if (expand) {
            auto saved = m_savedHeights.find(r);
            if (saved != m_savedHeights.end())
                m_ctrl->SetRowHeight(r, saved->second);
        } else {
            const int height = m_ctrl->GetRowHeight(r);
            if (height >= 0)
                m_savedHeights[r] = height;
            m_ctrl->SetRowHeight(r, 0);
        }
        m_ctrl->Invalidate(FALSE);
    }
}

void CUGExpandType::Colours(bool lit, COLORREF* text, COLORREF* back)
{
    *text = lit ? 0xFFFFFF : 0xB96837;
    *back = lit ? 0xC56A31 : 0xFFFFFF;
}

HBITMAP CUGExpandType::BoxBitmap(HDC dc, int width, int height)
{
    if (m_boxBitmap && m_boxBitmapSize.cx == width && m_boxBitmapSize.cy == height)
        return m_boxBitmap;
    if (m_boxBitmap)
        ::DeleteObject(m_boxBitmap);
    m_boxBitmap = ::CreateCompatibleBitmap(dc, width, height);
    m_boxBitmapSize = SIZE{width, height};
    CMemoryDC scratch(dc, m_boxBitmap);
    HDC mem = scratch.GetSafeHdc();
    // Diagonals from white at the top left towards light blue at the bottom right.
    const int d = width + height - 2 > 0 ? width + height - 2 : 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int t = x + y;
            ::SetPixelV(mem, x, y, RGB(255 - 79 * t / d, 255 - 55 * t / d, 255 - 15 * t / d));
        }
    for (int x = 0; x < width; ++x)
        ::SetPixelV(mem, x, 0, RGB(255, 255, 255));
    // Top and left edges in three parts from the corner outwards; right and bottom darker.
    const COLORREF parts[3] = {0xC0B0A0, 0xC0A8A0, 0xC0A090};
    for (int x = 0; x < width; ++x)
        ::SetPixelV(mem, x, 0, parts[x * 3 / width]);
    for (int y = 0; y < height; ++y)
        ::SetPixelV(mem, 0, y, parts[y * 3 / height]);
    for (int y = 0; y < height; ++y)
        ::SetPixelV(mem, width - 1, y, 0x604830);
    for (int x = 0; x < width; ++x)
        ::SetPixelV(mem, x, height - 1, 0x604830);
    ::SetPixelV(mem, 0, 0, 0xEFEBE7);
    ::SetPixelV(mem, width - 1, 0, 0xD7D1CB);
    ::SetPixelV(mem, 0, height - 1, 0xD7D1CB);
    ::SetPixelV(mem, width - 1, height - 1, 0xD7D1CB);
    return m_boxBitmap;
}

void CUGExpandType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    Record record = ReadRecord(col, row);
    record.boxHit = (record.wasCurrent && current) ? 1 : 0;
    record.wasCurrent = current ? 1 : 0;
    WriteRecord(col, row, record);

    const auto* grid = dynamic_cast<const MyCug*>(m_ctrl);
    const bool lit = selected || current || (grid && grid->gridId == 2023);
    COLORREF text, back;
    Colours(lit, &text, &back);
    HDC hdc = dc->GetSafeHdc();
    const RECT box = BoxRect(*rect);
    DrawBackground(dc, rect, back);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    if (w > 0 && h > 0) {
        HBITMAP bitmap = BoxBitmap(hdc, w, h);
        CMemoryDC mem(hdc, bitmap);
        ::BitBlt(hdc, box.left, box.top, w, h, mem.GetSafeHdc(), 0, 0, SRCCOPY);
        // The sign: a minus in the box's blue, with the black upright of a plus while collapsed.
        const int cy = box.top + h / 2;
        HPEN minus = ::CreatePen(PS_SOLID, 2, 0xE0A37B);
        HGDIOBJ oldPen = ::SelectObject(hdc, minus);
        ::MoveToEx(hdc, box.left + 3, cy, nullptr);
        ::LineTo(hdc, box.right - 3, cy);
        ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
        if (!record.expanded) {
            const int cx = box.left + w / 2;
            ::MoveToEx(hdc, cx, box.top + 3, nullptr);
            ::LineTo(hdc, cx, box.bottom - 3);
        }
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(minus);
    }
    LPCWSTR label = cell->GetLabelText() ? cell->GetLabelText() : cell->GetText();
    if (label && *label) {
        RECT r = *rect;
        r.left = box.right + 4;
        HGDIOBJ oldFont = ::SelectObject(hdc, m_font.GetSafeHandle());
        const COLORREF oldText = ::SetTextColor(hdc, text);
        const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
        ::DrawTextW(hdc, label, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        ::SetBkMode(hdc, oldMode);
        ::SetTextColor(hdc, oldText);
        ::SelectObject(hdc, oldFont);
    }
}

void CUGExpandType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    LabelBestSize(dc, size, cell, FontOf(cell));
}
