#pragma once
// CUGSortArrowType: a heading cell with a sort mark at its right: bit 16 of the extended style
// an arrow up, bit 32 an arrow down, neither a small diamond.
#include "platform/matrixui/UGCellType.h"

class CUGSortArrowType : public CUGCellType {
public:
    enum : long { kUp = 16, kDown = 32, kMarked = 2 };

    LPCWSTR GetName() override { return L"Sort Arrow"; }
    const UGID* GetUGID() override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;

    int m_arrowWidth = 16;
};
