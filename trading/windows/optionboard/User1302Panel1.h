#pragma once
// The board panel of the option board: a narrow strike grid between the call grid (left) and the
// put grid (right), showing a window of consecutive strikes of the selected month, highest
// first. The host draws the side grids from its board maps; the panel keeps the strike window.
#include "screenbase/custpane/UserScreens.h"
#include "trading/windows/optionboard/User1302Dlg.h"

#include <vector>

class CUser1302Panel1 : public CUser1302_1 {
public:
    static constexpr int kFirstDataRow = 2;

    explicit CUser1302Panel1(CUser1302Dlg* host) : m_pHost(host) {}

    void LoadStrikes(int monthIndex);
    void ApplyViewMode(int mode);
    void CenterOnPrice();
    void FillStrikeColumn();
    void RefreshStrikeWindow();
    void Recenter();
    int FindNearestStrikeRow(double price);
    void HighlightStrikeRow(int row);
    void ShowLegMarkers();
    void PickLeg(int col, int row, bool keepTab = false);
    void ScrollStrikes(int col);

    int VisibleRows() const { return m_nVisibleRows; }
    int TopIndex() const { return m_nTopIndex; }
    const std::vector<double>& Strikes() const { return m_Strikes; }
    int HighlightedRow() const { return m_nHighlightRow; }

    CBoardGrid m_gridCall;   // 60034, grid 2504
    CBoardGrid m_gridStrike; // 1037, grid 2503
    CBoardGrid m_gridPut;    // 60035, grid 2505

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void InitGrids();
    void SetWidths(int mode);
    void ResetSide(CGridCtrl& grid);
    void HighlightNearest();

    CUser1302Dlg* m_pHost;
    int m_nVisibleRows = 11;
    std::vector<double> m_Strikes; // highest first
    int m_nTopIndex = 0;
    int m_nHighlightRow = -1;
    int m_nPrevHighlightRow = -1;
    bool m_bGridsReady = false;
};
