#include "screens/customer/rates/ExchangeRateDlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/ScreenControls.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace customer;
using namespace cellkit;

constexpr int kCurrencyColumn = 1;

const Column kColumns[4] = {{L"영업시작일", 104, kCentre},
                            {L"통화명", 104, kCentre, 1},
                            {L"당사적용환율", 104, kCentre},
                            {L"시장환율", 105, kCentre}};

CustomerFrameSpec RateSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = L"환율정보";
    s.updates = 0;
    s.keys = kEscapeSpace | kEnterRules;
    s.queryButton = IDC_QUERY;
    s.needsAccount = false;
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser2107Dlg, CListScreen<CUser2107>)
    ON_QUERY_REPLY(UM_EXCHANGE_RATE_REPLY, &CUser2107Dlg::OnRateReply)
END_MESSAGE_MAP()

CUser2107Dlg::CUser2107Dlg() : CListScreen(RateSpec()) {}

void CUser2107Dlg::InitControls()
{
    InitFrame();
}

void CUser2107Dlg::InitGrid()
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, GetSafeHwnd(), IDC_RATE_GRID, {GetSafeHwnd(), this, RequesterKey(), 2060}, kCustomerList);
    g.SetFixedColumnCount(0);
    SetHeadingRow(g, kColumns);
}

bool CUser2107Dlg::SendListPage(std::int64_t from, std::int64_t to, std::uint32_t page)
{
    auto r = KeyedRequest<exchange_rate_req>(RequesterKey());
    PutDay(r.first_day, from);
    PutDay(r.last_day, to);
    r.start = page;
    r.rows = 20;
    return Services().Client().SendReported(r);
}

void CUser2107Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    QueryFirstPage(m_List, PickerTime(m_dtpStart), PickerTime(m_dtpEnd));
}

void CUser2107Dlg::OnRateReply(const ReceivedPacket& reply)
{
    const auto list = ReadExchangeRateReply(reply.data(), reply.size());
    if (RefuseReply(list, reply, L"exchange rate"))
        return;
    if (m_List.Page() <= 1)
        m_Rates.clear();
    m_Rates.insert(m_Rates.end(), list->rows.begin(), list->rows.end());
    // By currency, each currency's days in the order the server sent them.
    std::stable_sort(m_Rates.begin(), m_Rates.end(), [](const exchange_rate_row& a, const exchange_rate_row& b) {
        return std::strncmp(a.currency, b.currency, sizeof a.currency) < 0;
    });
    CGridCtrl& g = m_Grid;
    m_List.BeginPage(g, static_cast<int>(list->rows.size()));
    const int first = g.GetFixedRowCount();
    for (std::size_t i = 0; i < m_Rates.size() && first + static_cast<int>(i) < g.GetRowCount(); ++i) {
        const exchange_rate_row& rate = m_Rates[i];
        const int r = first + static_cast<int>(i);
        g.SetRowHeight(r, 20);
        g.SetCellText(r, 0, TextOf(rate.day));
        g.SetCellText(r, 1, TextOf(rate.currency));
        g.SetCellText(r, 2, FormatIntWithCommas(rate.applied));
        g.SetCellText(r, 3, FormatIntWithCommas(rate.market));
        FormatRow(g, r, kColumns);
    }
    // The heading's mark; the rows are in order already and stay as they are.
    g.SortByColumn(kCurrencyColumn, TRUE);
    g.SetFocus();
    ShowQueryDone();
    m_List.FitColumn(g, kCurrencyColumn, 104, 86, 18);
    m_List.EndPage(g, nullptr);
}
