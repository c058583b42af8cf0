#include "controls/mycug/UGMultiFontType.h"

#include "platform/matrixui/UGCtrl.h"

#include <cwctype>

namespace {
const UGID kMultiFontId = {0x45858888, 0xD9EB, 0x11D5, {0x9B, 0x37, 0x00, 0x50, 0xBA, 0xD4, 0x4B, 0xCD}};
constexpr int kMaxFields = 30; // at most 29 commas

int FieldNumber(const std::vector<std::wstring>& tag, std::size_t at, int fallback)
{
    if (at >= tag.size() || tag[at].empty())
        return fallback;
    return _wtoi(tag[at].c_str());
}
} // namespace

CUGMultiFontType::~CUGMultiFontType()
{
    if (m_tagFont)
        ::DeleteObject(m_tagFont);
}

const UGID* CUGMultiFontType::GetUGID()
{
    return &kMultiFontId;
}

std::vector<CUGMultiFontType::Piece> CUGMultiFontType::Split(LPCWSTR text)
{
    std::vector<Piece> out;
    for (const wchar_t* p = text; p && *p; ++p) {
        if (p[0] == L'<' && p[1] == L':') {
            const wchar_t* end = p + 2;
            while (*end && *end != L'>')
                ++end;
            if (*end == L'>') {
                Piece piece;
                piece.tag.emplace_back();
                for (const wchar_t* q = p + 2; q < end; ++q) {
                    if (*q == L',' && piece.tag.size() < kMaxFields)
                        piece.tag.emplace_back();
                    else
                        piece.tag.back() += static_cast<wchar_t>(std::towupper(*q));
                }
                out.push_back(std::move(piece));
                p = end;
                continue;
            }
        }
        Piece piece;
        piece.ch = *p;
        out.push_back(std::move(piece));
    }
    return out;
}

void CUGMultiFontType::ReleaseTagFont(HDC dc)
{
    if (!m_tagFont)
        return;
    ::SelectObject(dc, m_replacedFont);
    ::DeleteObject(m_tagFont);
    m_tagFont = nullptr;
    m_replacedFont = nullptr;
}

void CUGMultiFontType::ApplyTag(HDC dc, const std::vector<std::wstring>& tag)
{
    if (tag.empty() || tag[0].empty())
        return;
    if (tag[0][0] == L'F') {
        const std::wstring face = tag.size() > 1 ? tag[1] : std::wstring();
        const int height = static_cast<int>(static_cast<float>(FieldNumber(tag, 2, 12)) * m_scaleY);
        const int weight = FieldNumber(tag, 3, 400);
        HFONT font = ::CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
        if (!font)
            return;
        HGDIOBJ previous = ::SelectObject(dc, font);
        if (m_tagFont)
            ::DeleteObject(m_tagFont);
        else
            m_replacedFont = previous;
        m_tagFont = font;
    } else if (tag[0][0] == L'C') {
        ::SetTextColor(dc, RGB(FieldNumber(tag, 1, 255), FieldNumber(tag, 2, 255), FieldNumber(tag, 3, 255)));
    }
}

int CUGMultiFontType::Walk(HDC dc, LPCWSTR text, int x, int y, const RECT* clip)
{
    int width = 0;
    for (const Piece& piece : Split(text)) {
        if (!piece.tag.empty()) {
            ApplyTag(dc, piece.tag);
            continue;
        }
        SIZE s{0, 0};
        ::GetTextExtentPoint32W(dc, &piece.ch, 1, &s);
        if (clip)
            ::ExtTextOutW(dc, x + width, y, ETO_CLIPPED, clip, &piece.ch, 1, nullptr);
        width += s.cx;
    }
    ReleaseTagFont(dc);
    return width;
}

void CUGMultiFontType::OnDraw(CDC* dc, RECT* rect, int, long row, CUGCell* cell, int selected, int current)
{
    HDC hdc = dc->GetSafeHdc();
    DrawBackground(dc, rect, BackColourOf(cell, row, selected, current));
    RECT inner;
    DrawBorder(dc, rect, &inner, cell);
    int left = inner.left;
    if (HBITMAP bitmap = (cell->GetPropertyFlags() & UGCELL_BITMAP_SET) ? cell->GetBitmap() : nullptr) {
        BITMAP info{};
        ::GetObjectW(bitmap, sizeof(info), &info);
        CMemoryDC mem(hdc, bitmap);
        ::BitBlt(hdc, left, inner.top + ((inner.bottom - inner.top) - info.bmHeight) / 2, info.bmWidth, info.bmHeight,
                 mem.GetSafeHdc(), 0, 0, SRCCOPY);
        left += info.bmWidth;
    }
    LPCWSTR text = cell->GetText();
    if (!text || !*text)
        return;
    CSize best;
    GetBestSize(dc, &best, cell);
    HGDIOBJ oldFont = ::SelectObject(hdc, FontOf(cell));
    SIZE whole{0, 0};
    ::GetTextExtentPoint32W(hdc, text, lstrlenW(text), &whole);
    const short align = (cell->GetPropertyFlags() & UGCELL_ALIGNMENT_SET) ? cell->GetAlignment() : 0;
    int x = left + 3;
    if (align & UG_ALIGNCENTER)
        x = left + ((inner.right - left) - best.cx) / 2;
    else if (align & UG_ALIGNRIGHT)
        x = inner.right - best.cx - 3;
    int y = inner.top + 1;
    UINT textAlign = TA_LEFT | TA_TOP;
    if (align & UG_ALIGNVCENTER) {
        y = inner.top + ((inner.bottom - inner.top) - whole.cy) / 2;
    } else if (align & UG_ALIGNBOTTOM) {
        y = inner.bottom - 6;
        textAlign = TA_LEFT | TA_BASELINE;
    }
    const UINT oldAlign = ::SetTextAlign(hdc, textAlign);
    const COLORREF oldColour = ::SetTextColor(hdc, TextColourOf(cell, selected, current));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    Walk(hdc, text, x, y, &inner);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldColour);
    ::SetTextAlign(hdc, oldAlign);
    ::SelectObject(hdc, oldFont);
}

void CUGMultiFontType::GetBestSize(CDC* dc, CSize* size, CUGCell* cell)
{
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ oldFont = ::SelectObject(hdc, FontOf(cell));
    const COLORREF oldColour = ::GetTextColor(hdc);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    size->cx = Walk(hdc, cell->GetText(), 0, 0, nullptr);
    size->cy = tm.tmHeight;
    ::SetTextColor(hdc, oldColour);
    ::SelectObject(hdc, oldFont);
}
