#pragma once
// CUGMultiFontType: text with inline tags. "<:F,face,height,weight>" switches the font and
// "<:C,red,green,blue>" the text colour from that point on; other tags are skipped. Tags are
// never drawn.
#include "platform/matrixui/UGCellType.h"

#include <string>
#include <vector>

class CUGMultiFontType : public CUGCellType {
public:
    CUGMultiFontType() = default;
    ~CUGMultiFontType() override;
    LPCWSTR GetName() override { return L"Multi-Font"; }
    const UGID* GetUGID() override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;

    // One piece of the text: a drawn character, or a tag's upper-cased fields.
    struct Piece {
        wchar_t ch = 0;
        std::vector<std::wstring> tag; // empty for a character
    };
    static std::vector<Piece> Split(LPCWSTR text);

private:
    // Applies a tag to the DC: a new font (the last tag's font is released) or a text colour.
    void ApplyTag(HDC dc, const std::vector<std::wstring>& tag);
    // Walks the text, drawing when rect is given, and returns the width drawn.
    int Walk(HDC dc, LPCWSTR text, int x, int y, const RECT* clip);
    void ReleaseTagFont(HDC dc);

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    HFONT m_tagFont = nullptr;
    HGDIOBJ m_replacedFont = nullptr;
};
