#include "screens/customer/pnl/PeriodPnlDlg.h"

#include "controls/grid/CellKit.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using namespace customer;
using namespace cellkit;

const Column kDomestic[12] = {
    {L"조회일자", 100, kCentre, 1},
    {L"선물실현손익", 100, kRight, 2},
    {L"옵션실현손익", 100, kRight, 2},
    {L"주식선물실현손익", 120, kRight, 2},
    {L"미니선물실현손익", 120, kRight, 2},
    {L"미니옵션실현손익", 120, kRight, 2},
    {L"수수료누계", 90, kRight, 2},
    {L"순손익합계", 100, kRight, 2},
    {L"입금액", 90, kRight, 2},
    {L"출금액", 90, kRight, 2},
    {L"환전포인트", 100, kRight, 0},
    {L"담보금", 86, kRight, 0},
};
const Column kOverseas[11] = {
    {L"조회일자", 100, kCentre, 1},
    {L"CrudeOil실현손익", 128, kRight, 2},
    {L"EuroFX실현손익", 128, kRight, 2},
    {L"Gold실현손익", 128, kRight, 2},
    {L"E-mini S&P500실현손익", 151, kRight, 2},
    {L"수수료누계", 90, kRight, 2},
    {L"순손익합계", 100, kRight, 2},
    {L"입금액", 90, kRight, 2},
    {L"출금액", 90, kRight, 2},
    {L"환전포인트", 100, kRight, 2},
    {L"담보금", 86, kRight, 0},
};

std::span<const Column> ColumnsOf(bool overseas)
{
    return overseas ? std::span<const Column>(kOverseas) : std::span<const Column>(kDomestic);
}

CustomerFrameSpec PnlSpec(AccountVariant variant)
{
    CustomerFrameSpec s;
    s.variant = variant;
    s.caption = L"기간별 거래/손익현황 상세";
    s.nextButton = customer::kNextButton;
    s.nextPageStatus = false;
    return s;
}

void SetUp(CGridCtrl& g, CWnd& dialog, CScreenMixin& screen, int control, int gridId)
{
    BindGrid(g, dialog.GetSafeHwnd(), control, {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), gridId},
             kCustomerList);
    g.SetFixedColumnCount(0);
    g.SetGridLineColor(RGB(220, 220, 220));
    g.SetDoubleBuffering(TRUE);
}

} // namespace

void CPeriodPnlView::Init(CWnd& dialog, CScreenMixin& screen)
{
    const std::span<const Column> columns = ColumnsOf(m_bOverseas);
    const int n = Columns();
    m_Sum.assign(static_cast<std::size_t>(n), 0);
    SetUp(m_Grid, dialog, screen, IDC_PNL_GRID, m_bOverseas ? 2058 : 2016);
    m_Grid.SetHeaderSort(TRUE);
    SetHeadingRow(m_Grid, columns, {.height = 27});
    m_List.ResetOnRequest(m_Grid, 0);
    SetUp(m_Totals, dialog, screen, IDC_PNL_TOTALS, 1000);
    m_Totals.SetHeaderSort(FALSE);
    m_Totals.SetColumnCount(n);
    m_Totals.SetFixedRowCount(0);
    m_Totals.SetRowCount(1);
    m_Totals.SetRowHeight(0, 22);
    for (int c = 0; c < n; ++c)
        m_Totals.SetColumnWidth(c, columns[static_cast<std::size_t>(c)].width);
    FormatRow(m_Totals, 0, columns);
    m_Totals.SetCellText(0, 0, L"TOTAL");
    m_Totals.SetCellBackColour(0, 0, RGB(243, 243, 243));
    LOGFONTW bold{};
    if (HFONT font = m_Totals.GetFont(); font && ::GetObjectW(font, sizeof bold, &bold)) {
        bold.lfWeight = FW_BOLD;
        m_Totals.SetCellFont(0, 0, &bold);
    }
}

void CPeriodPnlView::ResetTotals()
{
    std::fill(m_Sum.begin(), m_Sum.end(), 0);
}

std::int64_t CPeriodPnlView::Total(int col) const
{
    return col >= 0 && col < static_cast<int>(m_Sum.size()) ? m_Sum[static_cast<std::size_t>(col)] : 0;
}

void CPeriodPnlView::ShowTotals()
{
    // Every column up to the withdrawals; the points and collateral cells stay blank.
    const int last = Groups() + 4;
    for (int c = 1; c <= last; ++c) {
        const std::int64_t v = m_Sum[static_cast<std::size_t>(c)];
        m_Totals.SetCellText(0, c, FormatInt64WithCommas(v));
        const bool coloured = c <= Groups() || c == Groups() + 2;
        m_Totals.SetCellTextColour(0, c, coloured ? SignColour(v) : kBlack);
    }
    m_Totals.Refresh();
}

void CPeriodPnlView::ShowPage(const std::vector<period_pnl_entry>& rows, HWND next)
{
    CGridCtrl& g = m_Grid;
    if (m_List.Page() <= 1)
        ResetTotals();
    const int groups = Groups();
    m_List.AddRows(g, rows, ColumnsOf(m_bOverseas), [&](int r, const period_pnl_entry& e) {
        g.SetCellText(r, 0, TextOf(e.date));
        std::int64_t net = -e.commission;
        auto put = [&](int col, std::int64_t value, bool coloured) {
            g.SetCellText(r, col, FormatInt64WithCommas(value));
            g.SetCellTextColour(r, col, coloured ? SignColour(value) : kBlack);
        };
        for (int k = 0; k < groups && k < static_cast<int>(e.pnl.size()); ++k) {
            const std::int64_t v = e.pnl[static_cast<std::size_t>(k)];
            put(1 + k, v, true);
            net += v;
            m_Sum[static_cast<std::size_t>(1 + k)] += v;
        }
        put(groups + 1, e.commission, false);
        put(groups + 2, net, true);
        put(groups + 3, e.deposits, false);
        put(groups + 4, e.withdrawals, false);
        put(groups + 5, e.points, false);
        put(groups + 6, e.collateral, false);
        m_Sum[static_cast<std::size_t>(groups + 1)] += e.commission;
        m_Sum[static_cast<std::size_t>(groups + 2)] += net;
        m_Sum[static_cast<std::size_t>(groups + 3)] += e.deposits;
        m_Sum[static_cast<std::size_t>(groups + 4)] += e.withdrawals;
    });
    ShowTotals();
    g.SortByColumn(0, FALSE);
    m_List.FitColumn(g, 0, 100, 83, 16);
    m_List.FitColumn(m_Totals, 0, 100, 83, 16);
    m_List.EndPage(g, next);
}

BEGIN_TEMPLATE_MESSAGE_MAP(CPeriodPnlScreen, V, typename CPeriodPnlScreen<V>::ListBase)
ON_QUERY_REPLY(V::kReply, &ThisClass::OnPnlReply)
END_MESSAGE_MAP
()

    template <class V>
    CPeriodPnlScreen<V>::CPeriodPnlScreen()
    : CPeriodPnlScreen::ListBase(PnlSpec(V::kOverseas ? AccountVariant::Overseas : AccountVariant::Domestic),
                                 V::kOverseas)
{
}

template <class V> void CPeriodPnlScreen<V>::OnPnlReply(const ReceivedPacket& reply)
{
    this->ShowListReply(ReadPeriodPnlReply(reply.data(), reply.size(), V::kOverseas), reply, L"period profit");
}

template class CPeriodPnlScreen<DomesticPeriodPnl>;
template class CPeriodPnlScreen<OverseasPeriodPnl>;
