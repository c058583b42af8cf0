#pragma once
// Screen 1601, the loss-cut monitor: the accounts of one risk class as the server classifies them
// (seven filters, each a button and an item of the range combo), and for the account selected in
// the list its balance strip, its attributes, its open positions and today's loss-cut fills.
//
// Replies only change cells and invalidate: the grids paint in WM_PAINT, so a burst of replies
// costs one paint per grid. The receive code leaves replies 48 and 50 in the screen's reply queue
// and wakes the window once for all that came since it last looked; the window applies them in one
// pass. The list-query flag is the screen's own, and closing never waits for it: a reply for a
// closed screen's key is dropped by the network layer.
#include "controls/buttons/MyWBButton.h"
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyQueue.h"
#include "core/net/ReplyRecords.h"
#include "core/screens/ScreenHost.h"
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>
#include <cstdint>
#include <string>

namespace admin {

// A grid that counts its paints (the monitor's figures are checked against them).
class CCountedGrid : public CGridCtrl {
public:
    std::uint32_t m_nPaints = 0;
    bool m_bLayoutDue = false; // rows or widths changed since the scroll bars were laid out
    // What the scroll bars depend on.
    struct Extent {
        int rows, cols;
        long height, width;
        bool operator==(const Extent&) const = default;
    };
    Extent GetExtent() const { return {GetRowCount(), GetColumnCount(), GetVirtualHeight(), GetVirtualWidth()}; }
    void PaintAll(HDC dc) override
    {
        ++m_nPaints;
        CGridCtrl::PaintAll(dc);
    }
};

// The seven classes: the code request 47 carries, the button and the range combo's item.
struct LosscutFilter {
    std::int32_t code;
    int buttonId;
    const wchar_t* comboText;
};
inline constexpr LosscutFilter kLosscutFilters[] = {
    {'M', IDC_LOSSCUT_TOTAL_ACCOUNTS, L"총계좌조회"},   {'N', IDC_LOSSCUT_ALL, L"전체보기"},
    {'Q', IDC_LOSSCUT_SCHEDULED, L"반대매매 예정계좌"}, {'R', IDC_LOSSCUT_EXECUTED, L"반대매매 실행계좌"},
    {'T', IDC_LOSSCUT_PRINCIPAL, L"원금손실 발생계좌"}, {'P', IDC_LOSSCUT_NORMAL, L"정상계좌"},
    {'O', IDC_LOSSCUT_TODAY, L"금일로스컷계좌"},
};
inline constexpr std::uint32_t kLosscutPageSize = 2000;
// The screen's own message: lay out the scroll bars of the grids the replies changed.
inline constexpr UINT UM_LOSSCUT_LAYOUT = WM_APP + 0x716;
// The reply queue's wake-up: replies wait in it.
inline constexpr UINT UM_LOSSCUT_REPLIES = WM_APP + 0x717;
inline constexpr const wchar_t* kAccountInfoApplied = L"계좌정보적용 처리되었습니다.";

} // namespace admin

class CAdmin1601Dlg : public CAdmin1601, public CScreenMixin, public IScreenUpdate {
public:
    CAdmin1601Dlg() = default;

    // Kind 4 (the program's account list was replaced after "계좌정보적용"): the message line.
    void OnScreenUpdate(int kind) override;

    admin::CAdminFrame m_Frame;
    admin::CCountedGrid m_gridAccounts;  // 3000
    admin::CCountedGrid m_gridBalance;   // 1000
    admin::CCountedGrid m_gridSummary;   // 1000
    admin::CCountedGrid m_gridPositions; // 3001
    admin::CCountedGrid m_gridFills;     // 3002
    std::array<MyWBButton, 7> m_btnFilters;

    std::int32_t m_nFilter = 'N';
    int m_nActiveFilter = 1;
    admin::AdminPaging m_Paging;
    std::string m_strAdmin;     // the administrator of the last "조회", 8-bit; empty: every one
    std::wstring m_strSelected; // the selected account
    int m_nSelectedRow = 0;     // 0: none
    bool m_bSelectedSeen = false;
    bool m_bListPending = false; // request 47 sent, no list or detail reply since

    // A reply posted to the window as a copy (the window messages 0x7fc and 0x7fd): applied after
    // what waits in the queue.
    void OnListReply(const ReceivedPacket& reply);
    void OnDetailReply(const ReceivedPacket& reply);
    // The replies that wait in the queue, applied in one pass: a run of list replies of the first
    // page shows what applying each in turn would.
    void DrainReplies();
    const CReplyQueue& Replies() const { return m_Replies; }
    // The filter of index 0-6 (the buttons and the range combo).
    void ChooseFilter(int index);

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnButtonTotalAccount() override;
    void OnButtonAll() override { ChooseFilter(1); }
    void OnButtonSchedule() override { ChooseFilter(2); }
    void OnButtonExecute() override { ChooseFilter(3); }
    void OnButtonNotExecute() override {}
    void OnButtonPrincipal() override { ChooseFilter(4); }
    void OnButtonNormal() override { ChooseFilter(5); }
    void OnButtonLosscut() override { ChooseFilter(6); }
    void OnButtonOvernight() override {}
    void OnApplyAccountInfo() override;
    void OnComboRangeChanged() override;
    void OnAdminChanged() override { OnSearchRequest(); }

    IScreenIntake* Intake() override { return &m_Replies; }
    void FreeScreen() override
    {
        m_Replies.Close();
        m_Frame.Release();
    }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    // Each list reply the screen takes, posted or queued (an observer's seam).
    virtual void ListReplyTaken(const std::uint8_t* /*bytes*/, std::uint32_t /*length*/) {}

    DECLARE_MESSAGE_MAP()

private:
    // The grids the replies of one pass change: no per-cell invalidation or layout while it runs;
    // at its end each is invalidated whole and its scroll-bar layout is left to one posted message.
    class ReplyBatch {
    public:
        explicit ReplyBatch(CAdmin1601Dlg& screen) : m_Screen(screen) {}
        ~ReplyBatch();
        ReplyBatch(const ReplyBatch&) = delete;
        ReplyBatch& operator=(const ReplyBatch&) = delete;
        // A grid the pass is about to change; a second call for it does nothing.
        void Add(std::initializer_list<admin::CCountedGrid*> grids);

    private:
        CAdmin1601Dlg& m_Screen;
        std::vector<std::pair<admin::CCountedGrid*, admin::CCountedGrid::Extent>> m_Grids;
    };
    LRESULT OnLayout(WPARAM, LPARAM);
    LRESULT OnRepliesQueued(WPARAM, LPARAM);
    bool m_bLayoutPosted = false;
    std::uint32_t m_nLastCount = 0; // rows of the last list reply written
    CReplyQueue m_Replies{{UM_LOSSCUT_LIST1_REPLY, UM_LOSSCUT_LIST2_REPLY}, admin::UM_LOSSCUT_REPLIES};
    std::vector<AdminListReply<LosscutAccountRow>> m_Lists; // the run of list replies being applied

    void ApplyReplies(const CReplyQueue::Reply* replies, std::size_t count);
    // A run of list replies: of the first page, only the newest is written to the grid, and the
    // ones before it only move the chosen account as they would.
    void ApplyLists(ReplyBatch& batch, const CReplyQueue::Reply* replies, std::size_t count);
    void ApplyDetail(ReplyBatch& batch, const std::uint8_t* bytes, std::uint32_t length);
    // The account a list reply's first row shows once the grid has it.
    std::wstring FirstShownAccount(const ReplyRows<LosscutAccountRow>& rows);
    std::vector<std::wstring> m_Names; // a reply's names, converted once
    CGridCtrl m_gridNames;             // no window: sorts names that tie as the account grid would
    void WriteList(const AdminListReply<LosscutAccountRow>& list);
    // The steps every reply ends with, once for the replies taken together; `asked` when one
    // before the last asked for the detail.
    void FinishList(bool asked);

    void SendList();
    void EmptyDetail();
    void SendDetail();
    // The first row (from 1) whose account is the selected one highlighted; 0 when none.
    void HighlightSelected();
    void PaintFilterButtons();
};
