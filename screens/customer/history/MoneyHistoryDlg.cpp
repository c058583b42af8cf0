#include "screens/customer/history/MoneyHistoryDlg.h"

#include "controls/grid/CellKit.h"
#include "core/market/PriceHelpers.h"
#include "core/net/RecordTexts.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using namespace customer;
using namespace cellkit;

const Column kDeposits[10] = {
    {L"번호", 0, kCentre, 0},           {L"신청일자", 80, kCentre, 1},
    {L"입금신청구분", 100, kCentre, 1}, {L"입금계좌번호", 120, kCentre, 1},
    {L"입금자명", 79, kCentre, 1},      {L"입금신청액", 80, kRight, 2},
    {L"실 입금액", 80, kRight, 2},      {L"처리상태", 80, kCentre, 1},
    {L"처리일시", 140, kCentre, 1},     {L"", 0, kCentre, 0},
};
const Column kWithdrawals[11] = {
    {L"번호", 0, kCentre, 0},
    {L"신청일자", 80, kCentre, 1},
    {L"적요", 70, kCentre, 1},
    {L"출금액", 78, kRight, 2},
    {L"이체수수료", 85, kRight, 2},
    {L"은행명", 100, kCentre, 1},
    {L"고객지정은행계좌", 120, kCentre, 1},
    {L"예금주명", 90, kCentre, 1},
    {L"처리상태", 90, kCentre, 1},
    {L"이체일시", 120, kCentre, 1},
    {L"", 0, kCentre, 0},
};

const wchar_t* StateName(std::int32_t state)
{
    return state == 1 ? L"처리완료" : state == 2 ? L"신청취소" : state == 3 ? L"처리중" : L"";
}

CustomerFrameSpec HistorySpec(const wchar_t* caption, bool withdrawals)
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = caption;
    s.updates = 0;
    s.keys = withdrawals ? kDefaultKeys : (kEscapeSpace | kEnterRules);
    // Enter presses "다음" only; on "조회" it is swallowed too.
    s.queryButton = kNextButton;
    return s;
}

} // namespace

void CMoneyHistoryView::Init(CWnd& dialog, CScreenMixin& screen)
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, dialog.GetSafeHwnd(), m_bWithdrawals ? IDC_WITHDRAWAL_GRID : IDC_DEPOSIT_GRID,
             {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), m_bWithdrawals ? 2018 : 2017}, kCustomerList);
    g.SetHeaderSort(TRUE);
    if (m_bWithdrawals)
        SetHeadingRow(g, kWithdrawals);
    else
        SetHeadingRow(g, kDeposits);
}

void CMoneyHistoryView::ShowPage(const std::vector<deposit_history_row>& rows, HWND next)
{
    CGridCtrl& g = m_Grid;
    m_List.AddRows(g, rows, kDeposits, [&](int r, const deposit_history_row& d) {
        g.SetCellText(r, 0, std::to_wstring(r - 1));
        g.SetCellText(r, 1, TextOf(d.applied));
        g.SetCellText(r, 2, DepositKindText(d.kind));
        g.SetCellText(r, 3, TextOf(d.to_account));
        g.SetCellText(r, 4, TextOf(d.depositor));
        g.SetCellText(r, 5, FormatInt64WithCommas(d.requested));
        // Nothing is deposited while the request is in progress, whatever the row says.
        g.SetCellText(r, 6, FormatInt64WithCommas(d.state == 3 ? 0 : d.deposited));
        g.SetCellText(r, 7, StateName(d.state));
        g.SetCellText(r, 8, TextOf(d.processed));
    });
    g.SortByColumn(1, TRUE);
    m_List.FitColumn(g, 8, 140, 122, 18);
    m_List.EndPage(g, next);
}

void CMoneyHistoryView::ShowPage(const std::vector<withdraw_history_row>& rows, HWND next)
{
    CGridCtrl& g = m_Grid;
    m_List.AddRows(g, rows, kWithdrawals, [&](int r, const withdraw_history_row& w) {
        g.SetCellText(r, 0, std::to_wstring(r - 1));
        g.SetCellText(r, 1, TextOf(w.applied));
        g.SetCellText(r, 2, TextOf(w.description));
        g.SetCellText(r, 3, FormatInt64WithCommas(w.amount));
        g.SetCellText(r, 4, FormatIntWithCommas(w.fee));
        g.SetCellText(r, 5, TextOf(w.bank));
        g.SetCellText(r, 6, TextOf(w.bank_account));
        g.SetCellText(r, 7, TextOf(w.holder));
        g.SetCellText(r, 8, StateName(w.state));
        g.SetCellText(r, 9, TextOf(w.transferred));
    });
    g.SortByColumn(1, FALSE);
    m_List.EndPage(g, next);
}

BEGIN_TEMPLATE_MESSAGE_MAP(CMoneyHistoryScreen, V, typename CMoneyHistoryScreen<V>::ListBase)
ON_QUERY_REPLY(V::kReply, &ThisClass::OnHistoryReply)
END_MESSAGE_MAP
()

    template <class V>
    CMoneyHistoryScreen<V>::CMoneyHistoryScreen()
    : CMoneyHistoryScreen::ListBase(HistorySpec(V::kCaption, V::kWithdrawals), V::kWithdrawals)
{
}

template <class V> void CMoneyHistoryScreen<V>::OnHistoryReply(const ReceivedPacket& reply)
{
    this->ShowListReply(V::Read(reply.data(), reply.size()), reply, L"history");
}

template class CMoneyHistoryScreen<DepositHistory>;
template class CMoneyHistoryScreen<WithdrawHistory>;
