#include "screens/admin/Admin1407Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketTypes.h"
#include "screenbase/frames/AdminFrame.h"
#include "screenbase/frames/ScreenControls.h"

using namespace customer;
using namespace cellkit;

namespace {

constexpr Column kColumns[11] = {
    {L"", 0, kCentre},           {L"일자", 100, kCentre, 1},
    {L"입출구분", 80, kCentre},  {L"적요", 100, kCentre},
    {L"거래금액", 100, kRight},  {L"은행", 100, kCentre},
    {L"은행계좌", 120, kCentre}, {L"입금자/예금주", 120, kCentre},
    {L"이체상태", 100, kCentre}, {L"이체일시", 140, kCentre},
    {L"공백", 0, kCentre},
};

CustomerFrameSpec CashListSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = L"입금내역조회";
    s.updates = kTakeVerified | kTakeAccountList;
    s.nextButton = kNextButton;
    s.pageRows = CAdmin1407Dlg::kPageRows;
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1407Dlg, CCustomerScreen<CAdmin1407>)
    ON_QUERY_REPLY(UM_ADMIN_CASH_LIST_REPLY, &CAdmin1407Dlg::OnCashListReply)
END_MESSAGE_MAP()

CAdmin1407Dlg::CAdmin1407Dlg() : CCustomerScreen(CashListSpec()) {}

void CAdmin1407Dlg::InitGrid()
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, GetSafeHwnd(), IDC_REQUEST_GRID, {GetSafeHwnd(), this, RequesterKey(), 3015}, kCustomerList);
    SetHeadingRow(g, kColumns);
}

void CAdmin1407Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    if (Account().empty()) {
        ShowStatus(kNoAccount);
        return;
    }
    m_List.Start(PickerTime(m_dtpStart), PickerTime(m_dtpEnd));
    BeginQuery();
    SendPage();
}

void CAdmin1407Dlg::OnNextRequest()
{
    UpdateData(TRUE);
    if (Account().empty()) {
        ShowStatus(kNoAccount);
        return;
    }
    m_List.Next();
    SendPage();
}

void CAdmin1407Dlg::SendPage()
{
    QuerySent(Services().Client().Send(DatedListRequest<admin_cash_list_req>(
        RequesterKey(), AccountBytes(), m_List.From(), m_List.To(), m_List.Page(), kPageRows)));
    ShowStatus(kQuerying);
}

int CAdmin1407Dlg::RowOfNumber(int number)
{
    const std::wstring key = std::to_wstring(number);
    for (int r = m_Grid.GetFixedRowCount(); r < m_Grid.GetRowCount(); ++r)
        if (m_Grid.GetCellText(r, 0) == key)
            return r;
    return -1;
}

void CAdmin1407Dlg::OnCashListReply(const ReceivedPacket& reply)
{
    const auto list = ReadAdminList<tag_pk_admin_cash_list_row>(reply.data(), reply.size());
    if (!list) {
        RefuseFailedReply(kResultFailed);
        return;
    }
    if (RefuseFailedReply(static_cast<std::int32_t>(list->result)))
        return;
    CGridCtrl& g = m_Grid;
    const int before = m_List.Page() > 1 ? m_List.RowsShown() : 0;
    const int first = m_List.BeginPage(g, static_cast<int>(list->rows.size()));
    for (std::size_t i = 0; i < list->rows.size(); ++i) {
        const tag_pk_admin_cash_list_row row = list->rows[i];
        const int r = first + static_cast<int>(i);
        g.SetRowHeight(r, 20);
        g.SetCellText(r, 0, std::to_wstring(before + static_cast<int>(i)));
        g.SetCellText(r, 1, admin::Wide(row.date));
        g.SetCellText(r, 2, admin::Wide(row.kind));
        g.SetCellText(r, 3, admin::Wide(row.remarks));
        g.SetCellText(r, 4, FormatInt64WithCommas(row.amount));
        g.SetCellText(r, 5, admin::Wide(row.bank));
        g.SetCellText(r, 6, admin::Wide(row.bank_account));
        g.SetCellText(r, 7, admin::Wide(row.holder));
        g.SetCellText(r, 8, admin::Wide(row.state));
        g.SetCellText(r, 9, admin::Wide(row.transferred));
        for (int c = 0; c < 11; ++c)
            g.SetCellFormat(r, c, kColumns[c].format);
    }
    // Newest first over every page shown.
    g.SortByColumn(1, FALSE);
    g.SetFocus();
    ShowQueryDone();
    if (HWND next = ::GetDlgItem(m_hWnd, kNextButton))
        ::EnableWindow(next, CListPager::HasMore(list->rows.size(), kPageRows) ? TRUE : FALSE);
    // After the sort the first record of the new page is found by its running number, not by
    // the row it was written to.
    int mark = -1;
    if (m_List.Page() <= 1)
        mark = g.GetRowCount() >= 2 ? 1 : -1;
    else if (!list->rows.empty())
        mark = RowOfNumber(before);
    g.HighlightRow(mark, kNewPageRow);
    if (mark >= 0 && m_List.Page() > 1) {
        g.ScrollToRow(mark);
        g.SetFocusCell(mark, 0);
    }
    g.ResetScrollBars();
    g.Refresh();
}
