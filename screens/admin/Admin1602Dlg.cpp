#include "screens/admin/Admin1602Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketTypes.h"
#include "screenbase/frames/RequestLists.h"
#include "screens/admin/Holdings.h"

using namespace admin;
using namespace cellkit;

namespace {

constexpr DWORD kTwoLines = DT_CENTER | DT_VCENTER | DT_WORDBREAK;

constexpr Column kColumns[] = {
    {L"ID", 80, kCentre, 1},
    {L"이름", 80, kCentre, 1},
    {L"계좌번호", 120, kCentre, 1},
    {L"전일\n평가예탁총액", 100, kTwoLines, 2},
    {L"당일누적\n수수료", 100, kTwoLines, 2},
    {L"당일누적\n실현손익", 100, kTwoLines, 2},
    {L"당일\n평가손익", 100, kTwoLines, 2},
    {L"당일평가\n예탁총액", 100, kTwoLines, 2},
    {L"청산시\n예상수수료", 100, kTwoLines, 2},
    {L"청산후\n예상예탁총액", 120, kTwoLines, 2},
    {L"관리자ID", 102, kCentre, 1},
};

constexpr int kHoldingsWidths[7] = {180, 160, 140, 152, 150, 180, 140};

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1602Dlg, CAdmin1602)
    ON_QUERY_REPLY(UM_DEPOSIT_VALUATION_REPLY, &CAdmin1602Dlg::OnValuationReply)
    ON_PACKET(UM_ADMIN_ACCOUNT_QUERY_REPLY, &CAdmin1602Dlg::OnHoldingsReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

std::wstring CAdmin1602Dlg::ShortName(const std::wstring& name)
{
    return name.size() > 3 ? name.substr(0, 3) + L"..." : name;
}

void CAdmin1602Dlg::InitGrid()
{
    CGridCtrl& v = m_gridValuation;
    BindGrid(v, GetSafeHwnd(), IDC_DEPOSIT_CHANGES, {GetSafeHwnd(), this, RequesterKey(), 3003}, kAdminList);
    // The grid writes "조회중 입니다..." on its owner window when a row asks for its holdings: the
    // status line, not the caption.
    v.SetOwner(m_staticLog.GetSafeHwnd());
    SetUpGrid(v, 3003, kColumns);
    v.SetRowHeight(0, 34);
    for (int c = 3; c <= 9; ++c) {
        v.SetCellFormat(0, c, kTwoLines);
        v.SetCellValuePair(0, c, 0, 4);
    }
    if (v.GetColumnCount() - v.GetFixedColumnCount() >= 3)
        v.SetFrozenColumnCount(3);

    CGridCtrl& h = m_gridHoldings;
    BindGrid(h, GetSafeHwnd(), IDC_DEPOSIT_HOLDINGS, {GetSafeHwnd(), this, RequesterKey(), 1000}, kAdminList);
    h.SetColumnCount(7);
    h.SetRowCount(2);
    h.SetFixedRowCount(0);
    h.SetRowHeight(0, 22);
    h.SetRowHeight(1, 22);
    h.MergeCells(CCellRange(0, 0, 0, 6));
    h.SetCellText(0, 0, L"현 보유잔고 평가내역");
    for (int c = 0; c < 7; ++c) {
        h.SetColumnWidth(c, kHoldingsWidths[c]);
        h.SetCellText(1, c, kHoldingsHeadings[c]);
        h.SetCellFormat(0, c, kCentre);
        h.SetCellFormat(1, c, kCentre);
    }
    h.SetFixedRowsBackColour(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            h.SetCellBackColour(r, c, kHeadingColour);
    h.ResetScrollBars();
}

void CAdmin1602Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, L"평가예탁금 변동현황");
    SetStatusLine(&m_staticLog);
    m_Paging = {};
    m_Frame.InitAdminCombo(m_comboAdmin);
    m_Frame.SetStatus(kQueryDone);
    OnSearchRequest();
}

void CAdmin1602Dlg::SendList()
{
    QuerySent(Services().Client().Send(
        AdminPageRequest<deposit_valuation_req>(RequesterKey(), m_strAdmin, m_Paging.page, kPageSize)));
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1602Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    BeginQuery();
    m_Paging.Restart();
    m_gridValuation.SortByColumn(1, TRUE);
    m_gridValuation.HighlightRow(-1, kRowHighlight);
    m_strAdmin = m_Frame.SelectedAdmin();
    SendList();
}

void CAdmin1602Dlg::OnNextRequest()
{
    // The administrator of the last query: the combo is not read again.
    m_Paging.Next();
    m_gridValuation.HighlightRow(-1, kRowHighlight);
    SendList();
}

int CAdmin1602Dlg::RowOfAccount(const std::wstring& account)
{
    for (int r = 1; r < m_gridValuation.GetRowCount(); ++r)
        if (m_gridValuation.GetCellText(r, 2) == account)
            return r;
    return -1;
}

void CAdmin1602Dlg::OnValuationReply(const ReceivedPacket& reply)
{
    auto list = m_Frame.ListRows<deposit_valuation_row>(reply, false);
    if (!list)
        return;
    m_nLastWord = list->result;
    CGridCtrl& v = m_gridValuation;
    const auto count = static_cast<std::uint32_t>(list->rows.size());
    if (CWnd* next = GetDlgItem(IDC_NEXT))
        next->EnableWindow(count >= kPageSize);
    if (m_Paging.page == 1) {
        v.HighlightRow(-1, kRowHighlight);
        BlankRows(v, 1);
        m_Paging.shown = 0;
    }
    const int first = static_cast<int>(m_Paging.shown) + 1;
    m_Paging.Replied(count, kPageSize);
    v.SetRowCount(static_cast<int>(m_Paging.shown) + 1);
    std::wstring firstAccount;
    for (std::uint32_t i = 0; i < count; ++i) {
        const deposit_valuation_row d = list->rows[i];
        const int row = first + static_cast<int>(i);
        v.SetRowHeight(row, 20);
        const std::wstring account = Wide(d.account);
        if (i == 0)
            firstAccount = account;
        const std::wstring texts[3] = {Wide(d.user_id), ShortName(Wide(d.name)), account};
        for (int c = 0; c < 3; ++c) {
            v.SetCellText(row, c, texts[c]);
            v.SetCellFormat(row, c, kCentre);
        }
        const std::int64_t amounts[7] = {
            d.previous_total, d.fees, d.realised, d.valuation, d.total, d.liquidation_fees, d.after_liquidation};
        for (int c = 3; c <= 9; ++c) {
            v.SetCellText(row, c, FormatInt64WithCommas(amounts[c - 3]));
            v.SetCellFormat(row, c, kRight);
            v.SetCellTextColour(row, c, c == 5 || c == 6 ? SignColour(amounts[c - 3]) : kBlack);
        }
        v.SetCellText(row, 10, Wide(d.admin_id));
        v.SetCellFormat(row, 10, kCentre);
    }
    v.SortByColumn(1, TRUE);
    v.SetFocus();
    m_Frame.SetStatus(kQueryDone);
    v.SetColumnWidth(10, m_Paging.shown > 20 ? 84 : 102);
    v.ResetScrollBars();
    // Page 1 shows the alphabetically first account; a later page its own first record, found
    // again by account number after the sort. The highlighted row is the one asked for.
    int target = -1;
    if (m_Paging.page == 1)
        target = m_Paging.shown > 0 ? 1 : -1;
    else if (count > 0)
        target = RowOfAccount(firstAccount);
    if (target > 0) {
        Services().Client().Send(
            AccountRequest<admin_account_query_req>(RequesterKey(), Narrow(v.GetCellText(target, 2))));
        m_Frame.SetStatus(kQuerying);
        v.HighlightRow(target, kRowHighlight);
        if (m_Paging.page > 1) {
            v.ScrollToRow(target);
            v.SetFocusCell(target, 0);
        }
    }
    v.Refresh();
}

void CAdmin1602Dlg::OnHoldingsReply(const ReceivedPacket& reply)
{
    // Under its title row; the side coloured; the name column narrows past ten rows.
    if (ShowHoldings(m_gridHoldings, reply, {2, true, 0, 10, 162, 180}))
        m_Frame.SetStatus(kQueryDone);
}

BOOL CAdmin1602Dlg::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_SEARCH, IDC_NEXT}, true))
        return TRUE;
    return CAdmin1602::PreTranslateMessage(msg);
}
