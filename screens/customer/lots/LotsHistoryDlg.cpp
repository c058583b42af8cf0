#include "screens/customer/lots/LotsHistoryDlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/common/PickerDates.h"
#include "screenbase/frames/ScreenControls.h"
#include "screens/customer/lots/ProductKinds.h"

#include <tuple>

namespace {

using namespace customer;
using namespace cellkit;

constexpr const wchar_t* kCaption = L"상품 및 구좌수 변경현황";
const Column kHistory[7] = {
    {L"계좌번호", 108, kCentre}, {L"신청일자", 108, kCentre},   {L"기존 상품구분", 108, kCentre},
    {L"변경상품", 108, kCentre}, {L"기존 구좌수", 108, kRight}, {L"변경 구좌수", 108, kRight},
    {L"처리구분", 110, kCentre},
};

CustomerFrameSpec HistorySpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    s.updates = 0;
    s.keys = kEscapeSpace | kEnterRules;
    s.queryButton = IDC_SEARCH;
    s.nextButton = kNextButton;
    s.needsAccount = false; // the server answers for the logged-in user
    return s;
}

bool DayAfter(std::int64_t a, std::int64_t b)
{
    const screenbase::LocalDay x = screenbase::ToLocalDay(a), y = screenbase::ToLocalDay(b);
    return std::tie(x.year, x.month, x.day) > std::tie(y.year, y.month, y.day);
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1503Dlg, CListScreen<CUser1503>)
    ON_QUERY_REPLY(UM_PRODUCT_LOTS_HISTORY_REPLY, &CUser1503Dlg::OnHistoryReply)
END_MESSAGE_MAP()

CUser1503Dlg::CUser1503Dlg() : CListScreen(HistorySpec()) {}

void CUser1503Dlg::InitControls()
{
    InitFrame();
    ShowQueryDone();
}

void CUser1503Dlg::InitGrid()
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, GetSafeHwnd(), IDC_LOTS_HISTORY_GRID, {GetSafeHwnd(), this, RequesterKey(), 2021}, kCustomerList);
    SetHeadingRow(g, kHistory);
    m_List.ResetOnRequest(g);
}

bool CUser1503Dlg::SendListPage(std::int64_t from, std::int64_t to, std::uint32_t page)
{
    // The account field goes empty: the server answers for the login's own.
    const auto rows = static_cast<std::uint32_t>(m_List.PageRows());
    return Services().Client().Send(
        DatedListRequest<product_lots_history_req>(RequesterKey(), std::string_view(), from, to, page, rows));
}

void CUser1503Dlg::OnSearchRequest()
{
    const std::int64_t from = PickerTime(m_dtpStart), to = PickerTime(m_dtpEnd);
    if (DayAfter(from, to)) {
        ShowScreenBox(L"종료일이 시작일보다 빠릅니다.");
        return;
    }
    QueryFirstPage(m_List, from, to);
}

void CUser1503Dlg::OnHistoryReply(const ReceivedPacket& reply)
{
    const auto list = ReadProductLotsHistoryReply(reply.data(), reply.size());
    if (RefuseReply(list, reply, L"product and lots history"))
        return;
    CGridCtrl& g = m_Grid;
    m_List.AddRows(g, list->rows, kHistory, [&](int r, const product_lots_history_row& h) {
        g.SetCellText(r, 0, TextOf(h.account));
        g.SetCellText(r, 1, TextOf(h.requested));
        g.SetCellText(r, 2, ProductKindName(h.old_kind));
        g.SetCellText(r, 3, ProductKindName(h.new_kind));
        g.SetCellText(r, 4, FormatIntWithCommas(h.old_lots));
        g.SetCellText(r, 5, FormatIntWithCommas(h.new_lots));
        g.SetCellText(r, 6, TextOf(h.state));
    });
    // Two columns give way to the vertical scroll bar once the rows overflow the grid.
    m_List.FitColumn(g, 4, 108, 99, 18);
    m_List.FitColumn(g, 5, 108, 99, 18);
    m_List.EndPage(g, ::GetDlgItem(m_hWnd, kNextButton));
    g.SetFocus();
    ShowQueryDone();
}
