#pragma once
// The grid's built-in cell types: 0 normal, 1 drop list, 2 check box.
#include "platform/matrixui/UGCellType.h"

#include <memory>

// Notification codes of the built-in types.
enum : long { UGCT_DROPLISTSTART = 100, UGCT_DROPLISTSELECT = 103, UGCT_CHECKBOXSET = 50 };

class CUGNormalType : public CUGCellType {};

class CUGDropListWnd;

// A drop list: its choices are the lines of the cell's label. A click on the cell's button (or
// Enter / F4 / Alt+Down on the current cell) opens the list; a choice becomes the cell's text and
// is reported with UGCT_DROPLISTSELECT (the parameter is the choice's index).
class CUGDropListType : public CUGCellType {
public:
    CUGDropListType();
    ~CUGDropListType() override;
    LPCWSTR GetName() override { return L"Drop List"; }
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    // Opens the list under the cell; false when the cell is read-only or has no choices.
    bool OpenList(int col, long row);
    // Takes choice `index` for the cell (as a click on that line does) and closes the list.
    bool Choose(int col, long row, int index);
    bool IsListOpen() const;
    HWND GetListWindow() const;
    void CloseList();

private:
    std::unique_ptr<CUGDropListWnd> m_list;
};

// A check box: the cell's number is 0 or 1; a click on the box or Space toggles it and reports
// UGCT_CHECKBOXSET with the new state.
class CUGCheckBoxType : public CUGCellType {
public:
    CUGCheckBoxType() { SetTextEditMode(0); }
    LPCWSTR GetName() override { return L"Check Box"; }
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;

private:
    void Toggle(int col, long row);
};
