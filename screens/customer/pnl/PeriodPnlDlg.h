#pragma once
// Screens 1206 and 2106: one account's realised profit or loss by product group, commission, net
// result and money movements per date over a range, twenty dates a page, with a totals row over
// every row received since the query. One body for both; the overseas twin has four product
// groups. A query needs the account password.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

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

#define PERIOD_PNL_SCREEN(Class, Base, Send)                                                                           \
    class Class : public CRangeListScreen<Base, CPeriodPnlView, &MyIOCPC::Send> {                                      \
    public:                                                                                                            \
        Class();                                                                                                       \
                                                                                                                       \
    protected:                                                                                                         \
        void InitControls() override                                                                                   \
        {                                                                                                              \
            InitFrame();                                                                                               \
            ShowQueryDone();                                                                                           \
        }                                                                                                              \
        void InitGrid() override { m_View.Init(*this, *this); }                                                        \
        void OnAccountChanged() override { ChangeAccount(); }                                                          \
        void OnSearchRequest() override { SearchWithPasswordCheck(); }                                                 \
        void SendScreenQuery() override { QueryPickedRange(); }                                                        \
        void OnPnlReply(const ReceivedPacket& reply);                                                                  \
        DECLARE_MESSAGE_MAP()                                                                                          \
    };

PERIOD_PNL_SCREEN(CUser1206Dlg, CUser1206, SendPeriodPnlRequest)
PERIOD_PNL_SCREEN(CUser2106Dlg, CUser2106, SendPeriodPnlOverseasRequest)

#undef PERIOD_PNL_SCREEN
