#pragma once
// Screens 1104 and 2108: how one account's points were accumulated and exchanged over a period,
// a hundred entries a page, with the account's point balance above the list. One body for both;
// the overseas twin has four product groups and offers overseas accounts only. No account
// password is asked and no broadcast is taken.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/ReplyRecords.h"

class CPointHistoryView {
public:
    explicit CPointHistoryView(bool overseas) : m_List(100), m_bOverseas(overseas) {}
    ~CPointHistoryView();
    void Init(CWnd& dialog, CScreenMixin& screen);
    void ShowPage(const std::vector<point_history_entry>& rows, HWND next);
    // The balance box on white.
    HBRUSH BalanceBrush(CDC* dc, CWnd* wnd, HWND balance);

    CGridCtrl m_Grid;
    CPagedList m_List;

private:
    int Groups() const { return m_bOverseas ? 4 : 5; }
    bool m_bOverseas;
    HBRUSH m_hWhite = nullptr;
};

#define POINT_HISTORY_SCREEN(Class, Base, Send)                                                                        \
    class Class : public CRangeListScreen<Base, CPointHistoryView, &MyIOCPC::Send> {                                   \
    public:                                                                                                            \
        Class();                                                                                                       \
                                                                                                                       \
    protected:                                                                                                         \
        void InitControls() override;                                                                                  \
        void InitGrid() override { m_View.Init(*this, *this); }                                                        \
        void OnAccountChanged() override                                                                               \
        {                                                                                                              \
            ChangeAccount();                                                                                           \
            OnSearchRequest();                                                                                         \
        }                                                                                                              \
        void OnPasswordVerified() override {}                                                                          \
        void OnSearchRequest() override;                                                                               \
        void OnHistoryReply(const ReceivedPacket& reply);                                                              \
        HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd) override;                                                           \
        DECLARE_MESSAGE_MAP()                                                                                          \
    };

POINT_HISTORY_SCREEN(CUser1104Dlg, CUser1104, SendPointHistoryRequest)
POINT_HISTORY_SCREEN(CUser2108Dlg, CUser2108, SendPointHistory2OverseasRequest)

#undef POINT_HISTORY_SCREEN
