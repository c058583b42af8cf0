#pragma once
// Screens 1402 and 1404: the deposit requests and the withdrawals of one account over a period,
// twenty a page. One body for both; they differ in their rows and columns, their sort and their
// grid. No account password is asked and no broadcast is taken.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/ReplyRecords.h"

class CMoneyHistoryView {
public:
    explicit CMoneyHistoryView(bool withdrawals) : m_bWithdrawals(withdrawals) {}
    void Init(CWnd& dialog, CScreenMixin& screen);
    // A page of rows: deposits on 1402, withdrawals on 1404.
    void ShowPage(const std::vector<deposit_history_row>& rows, HWND next);
    void ShowPage(const std::vector<withdraw_history_row>& rows, HWND next);

    CGridCtrl m_Grid;
    CPagedList m_List;

private:
    bool m_bWithdrawals;
};

#define MONEY_HISTORY_SCREEN(Class, Base, Send)                                                                        \
    class Class : public CRangeListScreen<Base, CMoneyHistoryView, &MyIOCPC::Send> {                                   \
    public:                                                                                                            \
        Class();                                                                                                       \
                                                                                                                       \
    protected:                                                                                                         \
        void InitControls() override {}                                                                                \
        void InitAccountCombo() override { InitFrame(); }                                                              \
        void InitGrid() override { m_View.Init(*this, *this); }                                                        \
        void OnAccountChanged() override { ChangeAccount(); }                                                          \
        void OnPasswordVerified() override {}                                                                          \
        void OnHistoryReply(const ReceivedPacket& reply);                                                              \
        DECLARE_MESSAGE_MAP()                                                                                          \
    };

MONEY_HISTORY_SCREEN(CUser1402Dlg, CUser1402, SendDepositHistoryRequest)
MONEY_HISTORY_SCREEN(CUser1404Dlg, CUser1404, SendWithdrawHistoryRequest)

#undef MONEY_HISTORY_SCREEN
