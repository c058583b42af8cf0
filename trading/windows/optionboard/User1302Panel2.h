#pragma once
// The simultaneous order panel of the option board (shown in view mode 1): the account, its
// password, a five-level ladder and a title grid for each leg, and the button that sends a call
// order and a put order at once.
#include "controls/grid/GridCtrl.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/custpane/UserScreens.h"
#include "trading/windows/optionboard/BoardIntake.h"
#include "trading/windows/optionboard/BoardModel.h"
#include "trading/windows/optionboard/User1302Dlg.h"

#include <string>

class CUser1302Panel2 : public CUser1302_2 {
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
    // The leg windows.
    void SelectLegTab(BoardLeg leg, int tab);
    void SetLegCode(BoardLeg leg, const std::string& code);
    void HidePickers();
    void RestoreQuantities(const std::int32_t (&call)[6], const std::int32_t (&put)[6]);
    void ForwardMiniQueryReply(const std::uint8_t* bytes, std::uint32_t length);
    void ForwardLegQuoteReply(const std::uint8_t* bytes, std::uint32_t length);
    void ForwardLadderCodeReply(const std::uint8_t* bytes, std::uint32_t length);
    void OnPasswordReply(const std::uint8_t* bytes, std::uint32_t length);
    void SaveLayoutValues(screen_layout_data& row) const;
    void OnScreenUpdate(int kind);

    CBoardGrid& Ladder(BoardLeg leg) { return m_gridLadder[leg]; }
    CBoardGrid& Header(BoardLeg leg) { return m_gridHeader[leg]; }
    int MarkedRow(BoardLeg leg) const { return m_nMarkedRow[leg]; }

protected:
    BOOL OnInitDialog() override;
    void OnAccountChanged() override {}
    void OnButtonAuth() override {}
    void OnButtonOrder() override {}
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrids();
    void ClearLadder(BoardLeg leg);
    int FindPriceRow(BoardLeg leg, double price);
    void MarkPriceRow(BoardLeg leg, int row, bool redraw);
    void LadderClick(BoardLeg leg, int row, int col);
    void ShowTime();

    CUser1302Dlg* m_pHost;
    CBoardGrid m_gridLadder[2]; // 60034 call (grid 2506), 60035 put (grid 2507)
    CBoardGrid m_gridHeader[2]; // 60036 call, 60037 put
    int m_nMarkedRow[2] = {-1, -1};
};
