#pragma once
// The board's cell writes and the paints they ask for. Inside a batch (the 50 ms drain) a changed
// cell only marks its row; the batch's end invalidates the changed rows of each grid with one
// request, so a drain of many pushes costs each grid one paint, of the rows that changed. Outside
// a batch a changed cell is redrawn at once. A write that leaves a cell as it was asks for no
// paint at all.
#include "controls/grid/GridCtrl.h"

#include <cstdint>
#include <string>
#include <vector>

class CBoardPaint {
public:
    // Batches nest: the outermost end invalidates.
    void Begin() { ++m_nDepth; }
    void End();
    bool InBatch() const { return m_nDepth > 0; }

    // The cell's text, text colour and format.
    void SetCell(CGridCtrl& grid, int row, int col, const std::wstring& text, COLORREF colour, DWORD format);
    void SetText(CGridCtrl& grid, int row, int col, const std::wstring& text);
    void SetTextAndColour(CGridCtrl& grid, int row, int col, const std::wstring& text, COLORREF colour);
    void SetBackColour(CGridCtrl& grid, int row, int col, COLORREF colour);
    // A cell, or the whole grid, changed by other means.
    void CellChanged(CGridCtrl& grid, int row, int col);
    void GridChanged(CGridCtrl& grid);

    // A batch for the length of a scope.
    class Scope {
    public:
        explicit Scope(CBoardPaint& paint) : m_Paint(paint) { m_Paint.Begin(); }
        ~Scope() { m_Paint.End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CBoardPaint& m_Paint;
    };

private:
    struct Dirty {
        CGridCtrl* grid = nullptr;
        bool whole = false;
        bool any = false;
        std::vector<std::uint8_t> rows; // by row
    };
    static CGridCellBase* CellOf(CGridCtrl& grid, int row, int col);
    Dirty& DirtyOf(CGridCtrl& grid);
    void RowsChanged(CGridCtrl& grid, int first, int last);

    int m_nDepth = 0;
    std::vector<Dirty> m_Dirty; // the few grids of the board, by first change
};
