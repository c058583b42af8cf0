#pragma once
// A top-level test window that owns grids and records what they tell it.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/grid/GridCtrl.h"

struct HostMessage {
    UINT msg = 0;
    WPARAM wp = 0;
    LPARAM lp = 0;
    int code = 0; // WM_NOTIFY code
    int row = -1;
    int col = -1;
    std::wstring text; // end-of-edit text
};

class GridTestHost {
public:
    GridTestHost();
    ~GridTestHost();
    HWND hwnd() const { return m_hWnd; }
    std::vector<HostMessage> messages;
    // Answer returned to a WM_NOTIFY of the given code (0 by default).
    std::function<LRESULT(int code, int row, int col)> notifyAnswer;
    void Clear() { messages.clear(); }
    int Count(UINT msg, int code = 0) const;
    const HostMessage* Last(UINT msg, int code = 0) const;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hWnd = nullptr;
};

// Dispatches every queued message of the thread.
void PumpMessages();

// A grid created in the host with the given id, size and client rectangle.
void MakeGrid(CGridCtrl& grid, GridTestHost& host, int id, int rows, int cols, int fixedRows, int fixedCols,
              RECT rect = RECT{0, 0, 400, 300});

// Sends the mouse messages of a left click at a client point of a window.
void ClickAt(HWND wnd, int x, int y, UINT keys = 0);
// Presses a key with optional Ctrl / Shift held, as WM_KEYDOWN (and WM_CHAR when given).
void PressKey(HWND wnd, UINT vk, bool ctrl = false, bool shift = false);
// The centre of a cell in client coordinates.
POINT CellCentre(CGridCtrl& grid, int row, int col);
