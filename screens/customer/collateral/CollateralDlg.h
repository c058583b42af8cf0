#pragma once
// Screens 1204 and 2104: one account's collateral, margins, profit and loss by product group,
// fees, money movements and open positions, domestic and overseas. One body for both; the
// overseas twin differs in its record, its four product groups and its grid ids.
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"

#include "core/net/MyIOCPC.h"
#include "core/net/PacketTypes.h"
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

// Both screens' body; V names the base, the account variant, the request and the reply.
template <class V> class CCollateralScreen : public CCustomerScreen<typename V::Base> {
public:
    CCollateralScreen();
    CCollateralView m_View;

protected:
    void InitControls() override { this->InitFrame(); }
    void OnScreenClose() override { this->CloseScreen(); }
    void InitGrid() override { m_View.Init(*this, *this); }
    void OnAccountChanged() override { this->ChangeAccount(); }
    void OnSearchRequest() override { this->SearchWithPasswordCheck(); }
    void OnNextRequest() override { this->NextPageOrNothing(); }
    void ClearScreenValues() override { m_View.ClearValues(); }
    void SendScreenQuery() override;
    void OnCollateralReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};

struct DomesticCollateral {
    using Base = CUser1204;
    static constexpr AccountVariant kVariant = AccountVariant::Domestic;
    static constexpr bool kOverseas = false;
    using Request = collateral_query_req;
    static constexpr UINT kReply = UM_COLLATERAL_QUERY_REPLY;
};
struct OverseasCollateral {
    using Base = CUser2104;
    static constexpr AccountVariant kVariant = AccountVariant::Overseas;
    static constexpr bool kOverseas = true;
    using Request = collateral_query_os_req;
    static constexpr UINT kReply = UM_COLLATERAL_QUERY_OS_REPLY;
};
extern template class CCollateralScreen<DomesticCollateral>;
extern template class CCollateralScreen<OverseasCollateral>;
using CUser1204Dlg = CCollateralScreen<DomesticCollateral>;
using CUser2104Dlg = CCollateralScreen<OverseasCollateral>;
