#pragma once
// The simultaneous order panel of the option board (shown in view mode 1): the account, its
// password and holder, a call and a put mini order window, a five-level ladder and a title grid
// for each leg, and the button that sends a call order and a put order at once.
#include "controls/buttons/MyWBButton.h"
#include "controls/grid/GridCtrl.h"
#include "core/market/OrderData.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/custpane/UserScreens.h"
#include "trading/windows/mini/OrderMiniDlg.h"
#include "trading/windows/mini/OrderMiniHost.h"
#include "trading/windows/optionboard/BoardIntake.h"
#include "trading/windows/optionboard/BoardModel.h"
#include "trading/windows/optionboard/User1302Dlg.h"

#include <string>

class CUser1302Panel2 : public CUser1302_2, public IOrderMiniHost {
public:
    explicit CUser1302Panel2(CUser1302Dlg* host);
    ~CUser1302Panel2() override;

    // ---- the board's calls ----
    void ClearCallLadder() { ClearLadder(kCallLeg); }
    void ClearPutLadder() { ClearLadder(kPutLeg); }
    void ShowSeriesTitle(const std::string& code);
    void DrawLadder(BoardLeg leg, const board::LegLadder& ladder);
    void DrawLastPrice(BoardLeg leg, double price, double change);
    int FindCallPriceRow(double price) { return FindPriceRow(kCallLeg, price); }
    int FindPutPriceRow(double price) { return FindPriceRow(kPutLeg, price); }
    void MarkCallPriceRow(int row, bool redraw) { MarkPriceRow(kCallLeg, row, redraw); }
    void MarkPutPriceRow(int row, bool redraw) { MarkPriceRow(kPutLeg, row, redraw); }
    void OnCallLadderClick(int row, int col) { LadderClick(kCallLeg, row, col); }
    void OnPutLadderClick(int row, int col) { LadderClick(kPutLeg, row, col); }

    // ---- the leg windows ----
    std::string LegCode(BoardLeg leg) const { return m_wndOrder[leg].m_strCode; }
    int LegTab(BoardLeg leg) const { return m_wndOrder[leg].m_nMode; }
    COrderMiniDlg& OrderWindow(BoardLeg leg) { return m_wndOrder[leg]; }
    // A tab (1 to 4; 0 keeps the window's) and a code for a leg window.
    void TakeLeg(BoardLeg leg, int tab, const std::string& code);
    void HidePickers();
    void RestoreQuantities(const std::int32_t (&call)[6], const std::int32_t (&put)[6]);
    void ForwardMiniQueryReply(const std::uint8_t* bytes, std::uint32_t length);
    void ForwardLegQuoteReply(const std::uint8_t* bytes, std::uint32_t length);
    void ForwardLadderCodeReply(const std::uint8_t* bytes, std::uint32_t length);
    void OnPasswordReply(const std::uint8_t* bytes, std::uint32_t length);
    void SaveLayoutValues(screen_layout_data& row) const;
    void OnScreenUpdate(int kind);
    // The width the panel needs for its two legs side by side.
    int NeededWidth() const { return m_nNeededWidth; }
    int NeededHeight() const { return m_nNeededHeight; }

    // ---- account and password ----
    void FillAccountCombo();
    void TakeSelectedAccount();
    void ShowAccountName();
    void RequestIfAuthorized();
    void SendPasswordCheck();
    bool CheckPasswordKnown();
    const std::wstring& Account() const { return m_strAccount; }

    // IOrderMiniHost
    IScreenServices& ScreenServices() override { return m_pHost->Services(); }
    bool CheckBeforeOrder(COrderMiniDlg&) override { return CheckPasswordKnown(); }
    void SetStatusText(const CString& text) override;
    void ReleaseLeg(COrderMiniDlg& window, const std::string& previousCode) override;
    void OnCodeSet(COrderMiniDlg& window, const std::string& code) override;

    CBoardGrid& Ladder(BoardLeg leg) { return m_gridLadder[leg]; }
    CBoardGrid& Header(BoardLeg leg) { return m_gridHeader[leg]; }
    int MarkedRow(BoardLeg leg) const { return m_nMarkedRow[leg]; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnAccountChanged() override;
    void OnButtonAuth() override { SendPasswordCheck(); }
    void OnButtonOrder() override;
    void OnTimer(UINT_PTR id);
    LRESULT OnMouseActivateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrids();
    void LayOut();
    void CreateOrderWindows();
    void ClearLadder(BoardLeg leg);
    int FindPriceRow(BoardLeg leg, double price);
    void MarkPriceRow(BoardLeg leg, int row, bool redraw);
    void LadderClick(BoardLeg leg, int row, int col);
    void ShowTime();
    void Refuse(const wchar_t* text);
    BoardLeg LegOf(const COrderMiniDlg& window) const { return &window == &m_wndOrder[kCallLeg] ? kCallLeg : kPutLeg; }
    bool IsAdministrator() const;

    CUser1302Dlg* m_pHost;
    CBoardGrid m_gridLadder[2]; // 60034 call (grid 2506), 60035 put (grid 2507)
    CBoardGrid m_gridHeader[2]; // 60036 call, 60037 put
    COrderMiniDlg m_wndOrder[2];
    int m_nMarkedRow[2] = {-1, -1};
    char m_szAccount[14] = {};
    std::wstring m_strAccount;
    CComboBox m_comboAccount; // 60750
    CStatic m_staticId;       // 60720, made here: the template has no id box
    CStatic m_placeholder[2]; // -5453 and 60084, where the two windows stand
    MyWBButton m_btnAuth;     // 1084 "설정"
    MyWBButton m_btnOrder;    // 60240 "동　시　주　문"
    int m_nNeededWidth = 0;
    int m_nNeededHeight = 0;
};
