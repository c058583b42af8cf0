#pragma once
// CUGRadioType: one radio button per line of the cell's label; the chosen line is the cell's
// number. A choice by mouse or Space is reported with code 100 and the new index.
#include "platform/matrixui/UGCellType.h"

class CUGRadioType : public CUGCellType {
public:
    enum : long { kChosen = 100 };

    CUGRadioType();
    LPCWSTR GetName() override { return L"Radio Button"; }
    const UGID* GetUGID() override;
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;

    // The number of options: lines ended by a line feed (a last line without one is shown only).
    static int OptionCount(LPCWSTR label);
    int LineHeight(CUGCell* cell) const;

private:
    void Choose(int col, long row, int index);

    CUGCell m_cell;
    CPen m_framePen;
    CPen m_dotPen;
};
