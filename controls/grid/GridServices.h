#pragma once
// What the grid needs of the screens and services above it. The grid reaches screens only
// through these: an owner window (messages), an owner object (the screen's grid actions) and a
// process-wide service table installed by the program (the screen registry and requests).
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/framework/MessageBox.h"

// What a grid asks of the screen that owns it. Which grids ask what is in the click and check
// tables (controls/grid/GridRules.cpp); the grid id tells the screen which of its grids asks.
enum class GridAction : int {
    RowChosen,                // a data row was clicked, or reached by an arrow key where the grid allows
    HeadingClicked,           // the ladder's price heading: lay the ladder out again
    RowChecked,               // the row's check box changed
    DuplicateBeforeSelectAll, // question of the select-all box: would checking this row repeat a deposit?
    DuplicateOnCheck,         // question: does the row just checked repeat a checked deposit?
    CheckStopPrice,           // question: may the stops move to the target row's price?
    MoveStops,                // the stops of the press cell move to the target cell, at the price
    CancelStops,              // the stops at the press cell are cancelled
    // Program grid (controls/mycug):
    PostalLookupActive, // question to the screen that opened the postal-code lookup: does it wait for a row?
    PostalRowChosen,    // the row goes to that screen's postal-code dialog
    ClicksBlocked,      // question of the indicator grid before a click: are clicks blocked?
    ProductKindChosen,  // the product kind drop list chose: the lots choices follow
    LabelEdited,        // an edited name, in `text`
};

// The cell an action is about. The ladder drags also carry the press cell and the target price.
struct GridActionCell {
    int row = -1;
    int col = -1;
    int fromRow = -1;
    int fromCol = -1;
    double price = 0;
    const wchar_t* text = nullptr; // LabelEdited: the edited text, valid during the call
};

// The screen that owns a grid: one entry for every grid action instead of one method per screen
// operation, so a new grid adds one `case` to its screen and nothing here.
class IGridOwner {
public:
    virtual ~IGridOwner() = default;
    // The answer to a question (true: yes); for the other actions, whether the screen took it.
    virtual bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) = 0;
};

// Program-wide services of the grid, installed once by the program (none in a bare test).
class IGridServices {
public:
    virtual ~IGridServices() = default;
    // The window of the open screen registered under a requester key, or null.
    virtual HWND FindScreenWindow(int /*requesterKey*/) { return nullptr; }
    // The grid owner of that screen, for grids that were given none of their own.
    virtual IGridOwner* FindScreenOwner(int /*requesterKey*/) { return nullptr; }
    // A clicked row asks the server for its detail, which goes to the screen of the key: a
    // notice's text (17), an account's loss-cut positions (49), an account's record (53). The
    // account is 8-bit text.
    virtual void AskNoticeDetail(int /*requesterKey*/, int /*noticeNo*/) {}
    virtual void AskLosscutDetail(int /*requesterKey*/, const std::string& /*account*/) {}
    virtual void AskAccountDetail(int /*requesterKey*/, const std::string& /*account*/) {}
    // A screen's status line ("조회중 입니다..."); by default the window text with one blank before.
    virtual void SetWindowTitle(HWND wnd, const std::wstring& text)
    {
        if (wnd)
            ::SetWindowTextW(wnd, (L" " + text).c_str());
    }
    // Yes/No question of the grid's check-box handling; IDYES or IDNO.
    virtual int AskYesNo(HWND owner, const std::wstring& text, const std::wstring& caption)
    {
        return AfxShowMessageBox(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION);
    }
    // Opens an exported spreadsheet file with the program the user has for it; false when no
    // program took it.
    virtual bool OpenDocument(const std::wstring& path)
    {
        return reinterpret_cast<INT_PTR>(
                   ::ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
    }
    // Message box of the grid's start-up failures.
    virtual void ShowMessage(const std::wstring& text) { AfxShowMessageBox(nullptr, text.c_str(), L"Tavrin", MB_OK); }
};

// The installed services; never null (a default table that does nothing beyond the defaults).
IGridServices& GetGridServices();
void SetGridServices(IGridServices* services);
