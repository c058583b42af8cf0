#pragma once
// Screens 1402 and 1404: the deposit requests and the withdrawals of one account over a period,
// twenty a page. One body for both; they differ in their rows and columns, their sort and their
// grid. No account password is asked and no broadcast is taken.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/PacketTypes.h"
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

// Both screens' body; V names the base, the request, the caption, the reply and its reader.
template <class V>
class CMoneyHistoryScreen : public CRangeListScreen<typename V::Base, CMoneyHistoryView, typename V::Request> {
public:
    CMoneyHistoryScreen();

protected:
    void InitControls() override {}
    void InitAccountCombo() override { this->InitFrame(); }
    void InitGrid() override { this->m_View.Init(*this, *this); }
    void OnAccountChanged() override { this->ChangeAccount(); }
    void OnPasswordVerified() override {}
    void OnHistoryReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};

struct DepositHistory {
    using Base = CUser1402;
    using Request = deposit_history_req;
    static constexpr const wchar_t* kCaption = L"입금내역조회";
    static constexpr bool kWithdrawals = false;
    static constexpr UINT kReply = UM_DEPOSIT_HISTORY_REPLY;
    static constexpr auto Read = &ReadDepositHistoryReply;
};
struct WithdrawHistory {
    using Base = CUser1404;
    using Request = withdraw_history_req;
    static constexpr const wchar_t* kCaption = L"출금내역조회";
    static constexpr bool kWithdrawals = true;
    static constexpr UINT kReply = UM_WITHDRAW_HISTORY_REPLY;
    static constexpr auto Read = &ReadWithdrawHistoryReply;
};
extern template class CMoneyHistoryScreen<DepositHistory>;
extern template class CMoneyHistoryScreen<WithdrawHistory>;
using CUser1402Dlg = CMoneyHistoryScreen<DepositHistory>;
using CUser1404Dlg = CMoneyHistoryScreen<WithdrawHistory>;
