#pragma once
// CUGButtonType: a push button cell. It reports the press (2), the release (3) and a completed
// click (1: released on the cell it was pressed on, or Enter on the current cell).
#include "platform/matrixui/UGCellType.h"

class CUGButtonType : public CUGCellType {
public:
    enum : long { kClicked = 1, kPressed = 2, kReleased = 3 };
    // Extended style bit: no focus rectangle on the current button.
    enum : long { kNoFocusRect = 16 };

    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnDClicked(int col, long row, RECT* rect, POINT* point) override;
    BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
    BOOL OnMouseMove(int col, long row, POINT* point, UINT flags) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void OnKillFocus(int col, long row, CUGCell* cell) override;

    bool IsPressed() const { return m_pressed != 0; }

private:
    int m_pressed = 0;
    int m_pressCol = -1;
    long m_pressRow = -1;
    int m_keyCode = -1;
    RECT m_pressRect{};
    // The pointer is over the pressed cell (the button shows pushed).
    bool m_inside = false;
};
