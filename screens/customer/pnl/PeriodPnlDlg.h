#pragma once
// Screens 1206 and 2106: one account's realised profit or loss by product group, commission, net
// result and money movements per date over a range, twenty dates a page, with a totals row over
// every row received since the query. One body for both; the overseas twin has four product
// groups. A query needs the account password.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"

#include <vector>

class CPeriodPnlView {
public:
    explicit CPeriodPnlView(bool overseas) : m_bOverseas(overseas) {}
    void Init(CWnd& dialog, CScreenMixin& screen);
    // A new query: the totals start from zero.
    void ResetTotals();
    void ShowPage(const std::vector<period_pnl_entry>& rows, HWND next);
    // The running total of list column `col` (0 for a column without one).
    std::int64_t Total(int col) const;

    CGridCtrl m_Grid, m_Totals;
    CPagedList m_List;

private:
    int Groups() const { return m_bOverseas ? 4 : 5; }
    int Columns() const { return Groups() + 7; }
    void ShowTotals();

    bool m_bOverseas;
    std::vector<std::int64_t> m_Sum; // by list column
};

// Both screens' body; V names the base, the request, the reply and whether it is the overseas twin.
template <class V>
class CPeriodPnlScreen : public CRangeListScreen<typename V::Base, CPeriodPnlView, typename V::Request> {
public:
    CPeriodPnlScreen();

protected:
    void InitControls() override
    {
        this->InitFrame();
        this->ShowQueryDone();
    }
    void InitGrid() override { this->m_View.Init(*this, *this); }
    void OnAccountChanged() override { this->ChangeAccount(); }
    void OnSearchRequest() override { this->SearchWithPasswordCheck(); }
    void SendScreenQuery() override { this->QueryPickedRange(); }
    void OnPnlReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};

struct DomesticPeriodPnl {
    using Base = CUser1206;
    using Request = period_pnl_req;
    static constexpr UINT kReply = UM_PERIOD_PNL_REPLY;
    static constexpr bool kOverseas = false;
};
struct OverseasPeriodPnl {
    using Base = CUser2106;
    using Request = period_pnl_os_req;
    static constexpr UINT kReply = UM_PERIOD_PNL_OS_REPLY;
    static constexpr bool kOverseas = true;
};
extern template class CPeriodPnlScreen<DomesticPeriodPnl>;
extern template class CPeriodPnlScreen<OverseasPeriodPnl>;
using CUser1206Dlg = CPeriodPnlScreen<DomesticPeriodPnl>;
using CUser2106Dlg = CPeriodPnlScreen<OverseasPeriodPnl>;
