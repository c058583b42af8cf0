#pragma once
// The cells of the grid control: the abstract base, the ordinary cell and the default cell
// whose values fill in what ordinary cells leave unset.
#include <windows.h>

#include <memory>
#include <string>

class CGridCtrl;
class CInPlaceEdit;
class CGridDefaultCell;

// Cell state bits.
enum : DWORD {
    GVIS_FOCUSED = 0x01,
    GVIS_SELECTED = 0x02,
    GVIS_DROPHILITED = 0x04,
    GVIS_READONLY = 0x08,
    GVIS_FIXED = 0x10,
    GVIS_FIXEDROW = 0x20,
    GVIS_FIXEDCOL = 0x40,
    GVIS_MODIFIED = 0x80,
};

constexpr COLORREF kUnsetColour = 0xFF000000;
constexpr UINT kDefaultCellFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_LEFT; // 0x8824

class CGridCellBase {
public:
    CGridCellBase() = default;
    virtual ~CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;
    CGridCellBase& operator=(const CGridCellBase&) = delete;

    virtual void SetTipText(const std::wstring& text) = 0;
    virtual void SetText(const std::wstring& text) = 0;
    virtual void SetImage(int image) = 0;
    virtual void SetData(LPARAM data) = 0;
    virtual void SetState(DWORD state) { m_nState = state; }
    virtual void SetFormat(DWORD format) = 0;
    virtual void SetTextColour(COLORREF colour) = 0;
    virtual void SetBackColour(COLORREF colour) = 0;
    virtual void SetFont(const LOGFONTW* font) = 0;
    virtual void SetMargin(int margin) = 0;
    virtual void SetGrid(CGridCtrl* grid) = 0;
    virtual void SetCoords(int row, int col) = 0;
    virtual void SetTipEnabled(BOOL enabled) { m_bTipEnabled = enabled; }

    virtual const std::wstring& GetTipText() const = 0;
    virtual const std::wstring& GetText() const = 0;
    virtual std::wstring GetTitleTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual LPARAM GetData() const = 0;
    virtual DWORD GetState() const { return m_nState; }
    virtual DWORD GetFormat() const = 0;
    virtual COLORREF GetTextColour() const = 0;
    virtual COLORREF GetBackColour() const = 0;
    virtual const LOGFONTW* GetFont() const = 0;
    virtual HFONT GetFontObject() const = 0;
    virtual CGridCtrl* GetGrid() const = 0;
    virtual HWND GetEditor() const = 0;
    virtual int GetMargin() const = 0;
    virtual CGridDefaultCell* GetDefaultCell() const;
    virtual BOOL IsDefaultFont() const = 0;
    virtual BOOL IsEditing() const = 0;
    BOOL IsFocused() const { return (GetState() & GVIS_FOCUSED) != 0; }
    BOOL IsFixed() const { return (GetState() & GVIS_FIXED) != 0; }
    BOOL IsFixedCol() const { return (GetState() & GVIS_FIXEDCOL) != 0; }
    BOOL IsFixedRow() const { return (GetState() & GVIS_FIXEDROW) != 0; }
    BOOL IsSelected() const { return (GetState() & GVIS_SELECTED) != 0; }
    BOOL IsReadOnly() const { return (GetState() & GVIS_READONLY) != 0; }
    BOOL IsModified() const { return (GetState() & GVIS_MODIFIED) != 0; }
    BOOL IsDropHighlighted() const { return (GetState() & GVIS_DROPHILITED) != 0; }
    BOOL IsTipEnabled() const { return m_bTipEnabled; }

    virtual void CopyFrom(const CGridCellBase& other);
    virtual void Reset();

    virtual BOOL Draw(HDC dc, int row, int col, RECT rect, BOOL eraseBkgnd = TRUE);
    virtual BOOL GetTextRect(RECT& rect);
    virtual BOOL GetTipTextRect(RECT& rect) { return GetTextRect(rect); }
    virtual SIZE GetTextExtent(const std::wstring& text, HDC dc = nullptr);
    virtual SIZE GetCellExtent(HDC dc);

    virtual BOOL Edit(int row, int col, RECT rect, POINT point, UINT id, UINT ch);
    virtual BOOL ValidateEdit(const std::wstring& text);
    virtual void EndEdit() {}
    virtual BOOL PrintCell(HDC dc, int row, int col, RECT rect);
    virtual void OnEndEdit() {}

    // Pointer and click notifications: nothing here; cells that want reactions override them.
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseLeave() {}
    virtual void OnClick(POINT) {}
    virtual void OnClickDown(POINT) {}
    virtual void OnRClick(POINT) {}
    virtual void OnDblClick(POINT) {}
    virtual BOOL OnSetCursor();

protected:
    DWORD m_nState = 0;
    BOOL m_bTipEnabled = FALSE;
};

class CGridCell : public CGridCellBase {
public:
    CGridCell();
    ~CGridCell() override;

    void SetTipText(const std::wstring& text) override { m_strTipText = text; }
    void SetText(const std::wstring& text) override { m_strText = text; }
    void SetImage(int image) override { m_nImage = image; }
    void SetData(LPARAM data) override { m_lParam = data; }
    void SetFormat(DWORD format) override { m_nFormat = format; }
    void SetTextColour(COLORREF colour) override { m_crFgClr = colour; }
    void SetBackColour(COLORREF colour) override { m_crBkClr = colour; }
    void SetFont(const LOGFONTW* font) override;
    void SetMargin(int margin) override { m_nMargin = margin; }
    void SetGrid(CGridCtrl* grid) override { m_pGrid = grid; }
    void SetCoords(int, int) override {}

    const std::wstring& GetTipText() const override { return m_strTipText; }
    const std::wstring& GetText() const override { return m_strText; }
    int GetImage() const override { return m_nImage; }
    LPARAM GetData() const override { return m_lParam; }
    DWORD GetFormat() const override;
    COLORREF GetTextColour() const override { return m_crFgClr; }
    COLORREF GetBackColour() const override { return m_crBkClr; }
    const LOGFONTW* GetFont() const override;
    HFONT GetFontObject() const override;
    CGridCtrl* GetGrid() const override { return m_pGrid; }
    HWND GetEditor() const override { return m_hEditWnd; }
    int GetMargin() const override;
    BOOL IsDefaultFont() const override { return m_plfFont == nullptr; }
    BOOL IsEditing() const override { return m_bEditing; }

    void Reset() override;
    BOOL Edit(int row, int col, RECT rect, POINT point, UINT id, UINT ch) override;
    void EndEdit() override;
    void OnEndEdit() override;

    // The auxiliary text of a cell (a second string and whether it is present).
    void SetAuxText(const std::wstring& text)
    {
        m_strAuxText = text;
        m_bHasAuxText = !text.empty();
    }
    const std::wstring& GetAuxText() const { return m_strAuxText; }
    BOOL HasAuxText() const { return m_bHasAuxText; }

protected:
    std::wstring m_strTipText;
    std::wstring m_strText;
    LPARAM m_lParam = 0;
    int m_nImage = -1;
    DWORD m_nFormat = static_cast<DWORD>(-1);
    COLORREF m_crFgClr = kUnsetColour;
    COLORREF m_crBkClr = kUnsetColour;
    std::unique_ptr<LOGFONTW> m_plfFont;
    int m_nMargin = -1;
    BOOL m_bEditing = FALSE;
    CGridCtrl* m_pGrid = nullptr;
    HWND m_hEditWnd = nullptr;
    std::wstring m_strAuxText;
    BOOL m_bHasAuxText = FALSE;
};

class CGridDefaultCell : public CGridCell {
public:
    CGridDefaultCell();
    ~CGridDefaultCell() override;

    void SetData(LPARAM) override {}
    void SetState(DWORD) override {}
    DWORD GetState() const override { return CGridCell::GetState() | GVIS_READONLY; }
    void SetFont(const LOGFONTW* font) override;
    const LOGFONTW* GetFont() const override { return m_plfFont.get(); }
    HFONT GetFontObject() const override { return m_hFont; }
    DWORD GetFormat() const override { return m_nFormat; }
    int GetMargin() const override { return m_nMargin; }
    CGridDefaultCell* GetDefaultCell() const override { return const_cast<CGridDefaultCell*>(this); }

    virtual DWORD GetStyle() const { return m_dwStyle; }
    virtual void SetStyle(DWORD style) { m_dwStyle = style; }
    virtual int GetWidth() const { return m_Size.cx; }
    virtual int GetHeight() const { return m_Size.cy; }
    virtual void SetWidth(int w) { m_Size.cx = w; }
    virtual void SetHeight(int h) { m_Size.cy = h; }

protected:
    SIZE m_Size{30, 10};
    HFONT m_hFont = nullptr;
    DWORD m_dwStyle = 0;
};

// Sets the default height of the four default cells of a grid (plain, fixed row, fixed column,
// fixed row and column); new rows take it.
void ApplyToDefaultCells(CGridCtrl* grid, int height);
