#pragma once
// Screens 1204 and 2104: one account's collateral, margins, profit and loss by product group,
// fees, money movements and open positions, domestic and overseas. One body for both; the
// overseas twin differs in its record, its four product groups and its grid ids.
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"

#include "core/net/ReplyRecords.h"

// The three grids of the collateral screens and how a reply fills them.
class CCollateralView {
public:
    explicit CCollateralView(bool overseas) : m_bOverseas(overseas) {}
    void Init(CWnd& dialog, CScreenMixin& screen);
    // The value cells of the account and balance grids emptied (the positions stay).
    void ClearValues();
    void Fill(const collateral_figures& f);
    // Before a query: no highlighted row, sorted by code.
    void ResetPositions();

    CGridCtrl m_gridAccount, m_gridBalance, m_gridPosition;

private:
    void SetAmount(CGridCtrl& grid, int row, int col, std::int64_t value, bool profit);
    bool m_bOverseas;
};

#define COLLATERAL_SCREEN(Class, Base)                                                                                 \
    class Class : public CCustomerScreen<Base> {                                                                       \
    public:                                                                                                            \
        Class();                                                                                                       \
        CCollateralView m_View;                                                                                        \
                                                                                                                       \
    protected:                                                                                                         \
        void InitControls() override { InitFrame(); }                                                                  \
        void OnScreenClose() override { CloseScreen(); }                                                               \
        void InitGrid() override { m_View.Init(*this, *this); }                                                        \
        void OnAccountChanged() override { ChangeAccount(); }                                                          \
        void OnSearchRequest() override { SearchWithPasswordCheck(); }                                                 \
        void OnNextRequest() override { NextPageOrNothing(); }                                                         \
        void ClearScreenValues() override { m_View.ClearValues(); }                                                    \
        void SendScreenQuery() override;                                                                               \
        void OnCollateralReply(const ReceivedPacket& reply);                                                           \
        DECLARE_MESSAGE_MAP()                                                                                          \
    };

COLLATERAL_SCREEN(CUser1204Dlg, CUser1204)
COLLATERAL_SCREEN(CUser2104Dlg, CUser2104)

#undef COLLATERAL_SCREEN
