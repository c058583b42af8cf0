#pragma once
// CUGCellType: how cells of one kind draw themselves and react to the mouse and keys. The grid
// registers each type under an id (AddCellType) and hands the type every event of its cells;
// a type reports back to the grid through OnCellTypeNotify.
#include "platform/framework/Framework.h"
#include "platform/matrixui/UGCell.h"

class CUGCtrl;

using UGID = GUID;

class CUGCellType {
public:
    CUGCellType() = default;
    virtual ~CUGCellType() = default;
    CUGCellType(const CUGCellType&) = delete;
    CUGCellType& operator=(const CUGCellType&) = delete;

    virtual LPCWSTR GetName();
    virtual const UGID* GetUGID();
    // updn: nonzero for button down. A nonzero answer means the type handled the event.
    virtual BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point);
    virtual BOOL OnRClicked(int col, long row, int updn, RECT* rect, POINT* point);
    virtual BOOL OnDClicked(int col, long row, RECT* rect, POINT* point);
    virtual BOOL OnKeyDown(int col, long row, UINT* vcKey);
    virtual BOOL OnMouseMove(int col, long row, POINT* point, UINT flags);
    virtual void OnKillFocus(int col, long row, CUGCell* cell);
    // selected / current: the cell's state for this paint.
    virtual void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current);
    virtual void GetBestSize(CDC* dc, CSize* size, CUGCell* cell);

    int GetID() const { return m_ID; }
    CUGCtrl* GetGrid() const { return m_ctrl; }
    BOOL CanTextEdit() const { return m_canTextEdit; }
    // Called by AddCellType.
    void Register(CUGCtrl* ctrl, int id)
    {
        m_ctrl = ctrl;
        m_ID = id;
    }

protected:
    // Reaches the grid's cell-type notification with this type's id.
    BOOL OnCellTypeNotify(int col, long row, long msg, LONG_PTR param);
    void SetTextEditMode(int mode) { m_canTextEdit = mode != 0; }

    // The pieces of the standard drawing, for types that draw part of a cell themselves.
    void DrawBackground(CDC* dc, const RECT* rect, COLORREF colour);
    // Draws the cell's border style and returns the rectangle inside it.
    void DrawBorder(CDC* dc, RECT* rect, RECT* inner, CUGCell* cell);
    void DrawText(CDC* dc, RECT* rect, int offset, int col, long row, CUGCell* cell, int selected, int current);
    // The colours the standard drawing uses for the cell in this state.
    COLORREF TextColourOf(CUGCell* cell, int selected, int current) const;
    COLORREF BackColourOf(CUGCell* cell, long row, int selected, int current) const;
    HFONT FontOf(CUGCell* cell) const;

    CUGCtrl* m_ctrl = nullptr;
    int m_ID = -1;
    BOOL m_canTextEdit = TRUE;
    // A per-type option word the grid itself never reads; types set it for their own drawing.
    int m_typeOption = 0;
};
