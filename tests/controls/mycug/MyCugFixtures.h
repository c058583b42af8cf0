#pragma once
// Test stand-ins for the owners of the program grid: the screens that open the postal-code
// lookup (1101, 1106), the product and lots change screen (1502), the chart's indicator page,
// and grid services holding a small open-screen registry.
#include "controls/mycug/MyCug.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mycugtest {

// A MyCug that records its cell-type notifications and can answer them with 0.
class RecordingCug : public MyCug {
public:
    struct Note {
        long id;
        int col;
        long row;
        long code;
        LONG_PTR param;
    };
    std::vector<Note> notes;
    int answer = 1;
    UINT menuAnswer = 0;
    int OnCellTypeNotify(long id, int col, long row, long msg, LONG_PTR param) override
    {
        notes.push_back({id, col, row, msg, param});
        MyCug::OnCellTypeNotify(id, col, row, msg, param);
        return answer;
    }
    UINT TrackPopup(HMENU, POINT) override { return menuAnswer; }
};

// A top-level window with placeholder statics, recording the private messages it receives.
class TestWindow : public CWnd {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    TestWindow(int width = 600, int height = 400);
    ~TestWindow() override;
    // A placeholder static for a grid.
    void AddPlace(UINT id, RECT rect);
    std::vector<Received> received;
    int Count(UINT message) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The installed grid services with an open-screen registry of requester keys.
class TestServices : public IGridServices {
public:
    struct Entry {
        HWND wnd;
        IGridOwner* owner;
    };
    std::map<int, Entry> screens;
    std::vector<std::wstring> opened;
    TestServices() { SetGridServices(this); }
    ~TestServices() override { SetGridServices(nullptr); }
    HWND FindScreenWindow(int key) override
    {
        auto it = screens.find(key);
        return it == screens.end() ? nullptr : it->second.wnd;
    }
    IGridOwner* FindScreenOwner(int key) override
    {
        auto it = screens.find(key);
        return it == screens.end() ? nullptr : it->second.owner;
    }
    bool OpenDocument(const std::wstring& path) override
    {
        opened.push_back(path);
        return true;
    }
};

// Stands in for screens 1101 and 1106: it holds a postal-code dialog with grid 1002.
class PostalScreen : public IGridOwner {
public:
    PostalScreen(TestServices& services, int key, int screen);
    ~PostalScreen() override;
    bool lookupFlag = true;
    std::vector<int> returned; // rows handed to the dialog's ReturnSelection
    TestWindow dialog;
    RecordingCug grid;
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;
    // Fills the results as the dialog does: number, address, and a heading row.
    void Fill(const std::vector<std::pair<std::wstring, std::wstring>>& rows);

private:
    TestServices& m_services;
    int m_key;
};

// Stands in for screen 1502: grids 2022 (current state) and 2020 (change).
class LotsScreen : public IGridOwner {
public:
    LotsScreen();
    TestWindow window;
    RecordingCug current;                 // 2022
    RecordingCug change;                  // 2020
    std::vector<std::wstring> lotUpdates; // kind texts seen by UpdateLotChoices
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;
};

// Stands in for the chart's indicator page with grid 2023.
class IndicatorPage : public IGridOwner {
public:
    IndicatorPage(TestServices& services, int key);
    ~IndicatorPage() override;
    int blockWord = 0;
    TestWindow window;
    RecordingCug grid;
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

private:
    TestServices& m_services;
    int m_key;
};

LPARAM At(POINT p);
POINT Centre(CUGCtrl& grid, int col, long row);
void Click(CUGCtrl& grid, int col, long row);
void DoubleClick(CUGCtrl& grid, int col, long row);
void Key(CUGCtrl& grid, UINT vk);
COLORREF BackOf(CUGCtrl& grid, int col, long row);
// A grid of every cell type, as the demo window shows it.
void FillEveryType(MyCug& grid);

} // namespace mycugtest
