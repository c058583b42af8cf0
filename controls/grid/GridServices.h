#pragma once
// What the grid needs of the screens and services above it. The grid reaches screens only
// through these: an owner window (messages), an owner object (direct screen operations) and a
// process-wide service table installed by the program (the screen registry and requests).
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/framework/MessageBox.h"

// Operations of the screen that owns a grid, called by the grid's click and key forwarding.
// Every operation does nothing unless the screen overrides it.
class IGridOwner {
public:
    virtual ~IGridOwner() = default;

    // Ladder pages: lay the ladder grid out again.
    virtual void LayoutLadder() {}
    // Fills and balances pages: a position row was clicked.
    virtual void OnPositionRowClicked(int /*row*/) {}
    // Administrator screens.
    virtual void ShowSelectedNotice(int /*row*/) {}
    virtual void ShowCustomerDetail(int /*row*/) {}
    virtual void ShowSelectedAdmin(int /*row*/) {}
    virtual void ShowSelectedMasterAccount(int /*row*/) {}
    virtual void RequestRowHoldings(int /*row*/) {}
    // Deposit requests screen.
    virtual void OnDepositRowChecked(int /*row*/) {}
    virtual bool HasDuplicateSelectableDeposit(int /*row*/) { return false; }
    virtual bool HasDuplicateCheckedDeposit(int /*row*/) { return false; }
    // Stop-order book of a ladder page.
    virtual bool CheckStopPrice(int /*targetRow*/) { return false; }
    virtual void MoveStops(int /*fromRow*/, int /*fromCol*/, int /*toRow*/, int /*toCol*/, double /*price*/) {}
    virtual void CancelStopsAt(int /*col*/, int /*row*/) {}
};

// Program-wide services of the grid, installed once by the program (none in a bare test).
class IGridServices {
public:
    virtual ~IGridServices() = default;
    // The window of the open screen registered under a requester key, or null.
    virtual HWND FindScreenWindow(int /*requesterKey*/) { return nullptr; }
    virtual void SendNoticeDetailRequest(int /*requesterKey*/, int /*noticeNo*/) {}
    virtual void SendLosscutList2Request(int /*requesterKey*/, const std::string& /*text*/) {}
    virtual void SendAdminAccountQueryRequest(int /*requesterKey*/, const std::string& /*text*/) {}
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
    // Opens an exported spreadsheet file with the program the user has for it.
    virtual void OpenDocument(const std::wstring& path)
    {
        ::ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    // Message box of the grid's start-up failures.
    virtual void ShowMessage(const std::wstring& text) { AfxShowMessageBox(nullptr, text.c_str(), L"Tavrin", MB_OK); }
};

// The installed services; never null (a default table that does nothing beyond the defaults).
IGridServices& GetGridServices();
void SetGridServices(IGridServices* services);
