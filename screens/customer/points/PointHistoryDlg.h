#pragma once
// Screens 1104 and 2108: how one account's points were accumulated and exchanged over a period,
// a hundred entries a page, with the account's point balance above the list. One body for both;
// the overseas twin has four product groups and offers overseas accounts only. No account
// password is asked and no broadcast is taken.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/PacketTypes.h"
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

// Both screens' body; V names the base, the request, the account variant and the reply.
template <class V>
class CPointHistoryScreen : public CRangeListScreen<typename V::Base, CPointHistoryView, typename V::Request> {
public:
    CPointHistoryScreen();

protected:
    void InitControls() override;
    void InitGrid() override { this->m_View.Init(*this, *this); }
    void OnAccountChanged() override
    {
        this->ChangeAccount();
        OnSearchRequest();
    }
    void OnPasswordVerified() override {}
    void OnSearchRequest() override;
    void OnHistoryReply(const ReceivedPacket& reply);
    HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd) override;
    DECLARE_MESSAGE_MAP()
};

struct DomesticPointHistory {
    using Base = CUser1104;
    using Request = point_history_req;
    static constexpr AccountVariant kVariant = AccountVariant::Domestic;
    static constexpr bool kOverseas = false;
    static constexpr UINT kReply = UM_POINT_HISTORY_REPLY;
};
struct OverseasPointHistory {
    using Base = CUser2108;
    using Request = point_history2_os_req;
    static constexpr AccountVariant kVariant = AccountVariant::Overseas;
    static constexpr bool kOverseas = true;
    static constexpr UINT kReply = UM_POINT_HISTORY2_OS_REPLY;
};
extern template class CPointHistoryScreen<DomesticPointHistory>;
extern template class CPointHistoryScreen<OverseasPointHistory>;
using CUser1104Dlg = CPointHistoryScreen<DomesticPointHistory>;
using CUser2108Dlg = CPointHistoryScreen<OverseasPointHistory>;
