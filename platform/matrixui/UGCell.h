#pragma once
// CUGCell: the properties of one grid cell. A property counts only once it is set, so drawing
// can tell "no font" (use the grid's default) from a font.
#include "platform/framework/Framework.h"

#include <cstddef>
#include <vector>

// Property flags of GetPropertyFlags.
enum : unsigned long {
    UGCELL_TEXT_SET = 0x0001,
    UGCELL_LABEL_SET = 0x0002,
    UGCELL_NUMBER_SET = 0x0004,
    UGCELL_TEXTCOLOR_SET = 0x0008,
    UGCELL_BACKCOLOR_SET = 0x0010,
    UGCELL_HTEXTCOLOR_SET = 0x0020,
    UGCELL_HBACKCOLOR_SET = 0x0040,
    UGCELL_BORDER_SET = 0x0080,
    UGCELL_BORDERCOLOR_SET = 0x0100,
    UGCELL_READONLY_SET = 0x0200,
    UGCELL_FONT_SET = 0x2000,
    UGCELL_BITMAP_SET = 0x4000,
    UGCELL_ALIGNMENT_SET = 0x8000,
};

// Alignment bits.
enum : short {
    UG_ALIGNLEFT = 1,
    UG_ALIGNRIGHT = 2,
    UG_ALIGNCENTER = 4,
    UG_ALIGNTOP = 8,
    UG_ALIGNBOTTOM = 16,
    UG_ALIGNVCENTER = 32
};

// Border bits: thin lines on single sides, or a 3-D edge.
enum : short {
    UG_BDR_LEFT = 1,
    UG_BDR_TOP = 2,
    UG_BDR_RIGHT = 4,
    UG_BDR_BOTTOM = 8,
    UG_BDR_SUNKEN = 0x1000,
    UG_BDR_RAISED = 0x2000,
};

// Data types: 1 text; 2, 3 and 5 compare as numbers.
enum : int {
    UGCELLDATA_STRING = 1,
    UGCELLDATA_NUMBER = 2,
    UGCELLDATA_CURRENCY = 3,
    UGCELLDATA_BOOL = 4,
    UGCELLDATA_TIME = 5
};

class CUGCell {
public:
    CUGCell() = default;
    void ClearAll() { *this = CUGCell(); }
    unsigned long GetPropertyFlags() const { return m_flags; }

    // Text: null while no text is set (an empty text is a set text).
    void SetText(LPCWSTR text);
    void ClearText();
    LPCWSTR GetText() const { return (m_flags & UGCELL_TEXT_SET) ? m_text.GetString() : nullptr; }
    int GetTextLength() const { return (m_flags & UGCELL_TEXT_SET) ? m_text.GetLength() : 0; }
    void SetLabelText(LPCWSTR text);
    LPCWSTR GetLabelText() const { return (m_flags & UGCELL_LABEL_SET) ? m_label.GetString() : nullptr; }
    void SetNumber(double number);
    double GetNumber() const { return m_number; }
    void SetDataType(int type) { m_dataType = type; }
    int GetDataType() const { return m_dataType; }

    void SetFont(HFONT font)
    {
        m_font = font;
        Mark(UGCELL_FONT_SET, font != nullptr);
    }
    HFONT GetFont() const { return m_font; }
    void SetAlignment(short alignment)
    {
        m_alignment = alignment;
        m_flags |= UGCELL_ALIGNMENT_SET;
    }
    short GetAlignment() const { return m_alignment; }
    void SetBitmap(HBITMAP bitmap)
    {
        m_bitmap = bitmap;
        Mark(UGCELL_BITMAP_SET, bitmap != nullptr);
    }
    HBITMAP GetBitmap() const { return m_bitmap; }

    void SetTextColor(COLORREF c)
    {
        m_textColor = c;
        m_flags |= UGCELL_TEXTCOLOR_SET;
    }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetBackColor(COLORREF c)
    {
        m_backColor = c;
        m_flags |= UGCELL_BACKCOLOR_SET;
    }
    COLORREF GetBackColor() const { return m_backColor; }
    void SetHTextColor(COLORREF c)
    {
        m_hTextColor = c;
        m_flags |= UGCELL_HTEXTCOLOR_SET;
    }
    COLORREF GetHTextColor() const { return m_hTextColor; }
    void SetHBackColor(COLORREF c)
    {
        m_hBackColor = c;
        m_flags |= UGCELL_HBACKCOLOR_SET;
    }
    COLORREF GetHBackColor() const { return m_hBackColor; }

    void SetReadOnly(BOOL readOnly)
    {
        m_readOnly = readOnly != FALSE;
        m_flags |= UGCELL_READONLY_SET;
    }
    BOOL GetReadOnly() const { return m_readOnly; }
    void SetBorder(short style)
    {
        m_border = style;
        Mark(UGCELL_BORDER_SET, style != 0);
    }
    short GetBorder() const { return m_border; }
    // The pen of the thin border lines; the grid does not own it.
    void SetBorderColor(HPEN pen)
    {
        m_borderPen = pen;
        Mark(UGCELL_BORDERCOLOR_SET, pen != nullptr);
    }
    HPEN GetBorderColor() const { return m_borderPen; }

    void SetCellType(int type) { m_cellType = type; }
    int GetCellType() const { return m_cellType; }
    // The extended cell-type word: style bits of the cell type.
    void SetCellTypeEx(long style) { m_cellTypeEx = style; }
    long GetCellTypeEx() const { return m_cellTypeEx; }

    // Per-cell memory of a cell type, zero-filled; kept (and copied) with the cell.
    void* AllocExtraMem(std::size_t size);
    void* GetExtraMemPtr() { return m_extra.empty() ? nullptr : m_extra.data(); }
    std::size_t GetExtraMemSize() const { return m_extra.size(); }

private:
    void Mark(unsigned long flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    unsigned long m_flags = 0;
    CString m_text;
    CString m_label;
    double m_number = 0;
    int m_dataType = UGCELLDATA_STRING;
    HFONT m_font = nullptr;
    short m_alignment = 0;
    HBITMAP m_bitmap = nullptr;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = RGB(255, 255, 255);
    COLORREF m_hTextColor = RGB(255, 255, 255);
    COLORREF m_hBackColor = RGB(0, 0, 128);
    bool m_readOnly = false;
    short m_border = 0;
    HPEN m_borderPen = nullptr;
    int m_cellType = 0;
    long m_cellTypeEx = 0;
    std::vector<unsigned char> m_extra;
};
