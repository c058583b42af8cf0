#include "screens/customer/fills/FillsByTimeDlg.h"

#include "controls/grid/CellKit.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using namespace customer;
using namespace cellkit;

constexpr Column kColumns[10] = {
    {L"번호", 0, kCentre, 0},      {L"거래일자", 110, kCentre, 1}, {L"종목명", 90, kCentre, 1},
    {L"구분", 50, kCentre, 1},     {L"수량", 50, kRight, 2},       {L"주문가", 80, kRight, 2},
    {L"체결가", 80, kRight, 2},    {L"체결일시", 140, kCentre, 1}, {L"실현손익", 90, kRight, 2},
    {L"주문종류", 93, kCentre, 1},
};

CustomerFrameSpec FillsSpec(AccountVariant variant)
{
    CustomerFrameSpec s;
    s.variant = variant;
    s.caption = L"시간대별 체결내역조회";
    s.updates = kTakeAccountList;
    s.queryButton = IDC_SEARCH;
    s.nextButton = customer::kNextButton;
    return s;
}

} // namespace

void CFillsView::Init(CWnd& dialog, CScreenMixin& screen, int gridId)
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, dialog.GetSafeHwnd(), IDC_FILLS_TIME_GRID,
             {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), gridId}, kCustomerList);
    g.SetHeaderSort(TRUE);
    SetHeadingRow(g, kColumns);
    g.SetFixedColumnCount(0);
    g.SetGridLineColor(RGB(220, 220, 220));
    g.SetDoubleBuffering(TRUE);
    m_List.ResetOnRequest(g, 1);
}

void CFillsView::ShowPage(const std::vector<fills_by_time_row>& rows, HWND next)
{
    CGridCtrl& g = m_Grid;
    m_List.AddRows(g, rows, kColumns, [&](int r, const fills_by_time_row& f) {
        g.SetCellText(r, 0, FormatIntWithCommas(r - 1));
        g.SetCellText(r, 1, TextOf(f.trade_date));
        g.SetCellText(r, 2, ShortCode(f.code));
        g.SetCellAuxText(r, 2, CodeDisplayName(f.code));
        g.SetCellText(r, 3, f.side == 61 ? L"매도" : f.side == 62 ? L"매수" : L"");
        g.SetCellTextColour(r, 3, f.side == 61 ? kBlue : kRed);
        g.SetCellText(r, 4, FormatIntWithCommas(f.quantity));
        g.SetCellText(r, 5, TextOf(f.order_price));
        g.SetCellText(r, 6, TextOf(f.fill_price));
        g.SetCellText(r, 7, TextOf(f.fill_time));
        g.SetCellText(r, 8, FormatInt64WithCommas(f.profit));
        g.SetCellTextColour(r, 8, SignColour(f.profit));
        g.SetCellText(r, 9, f.order_kind == 63 ? L"시장가" : f.order_kind == 64 ? L"지정가" : L"");
        g.SetCellAuxText(r, 9, TextOf(f.note));
    });
    g.SortByColumn(1, FALSE);
    m_List.FitColumn(g, 1, 110, 93, 17);
    m_List.EndPage(g, next);
}

BEGIN_TEMPLATE_MESSAGE_MAP(CFillsByTimeScreen, V, typename CFillsByTimeScreen<V>::ListBase)
ON_QUERY_REPLY(UM_FILLS_BY_TIME_REPLY, &ThisClass::OnFillsReply)
END_MESSAGE_MAP
()

    template <class V>
    CFillsByTimeScreen<V>::CFillsByTimeScreen() : CFillsByTimeScreen::ListBase(FillsSpec(V::kVariant))
{
}

template <class V> void CFillsByTimeScreen<V>::InitControls()
{
    this->InitFrame();
    this->OnSearchRequest();
    this->ShowQueryDone();
}

template <class V> void CFillsByTimeScreen<V>::OnAccountChanged()
{
    this->ChangeAccount();
    this->OnSearchRequest();
}

template <class V> void CFillsByTimeScreen<V>::OnFillsReply(const ReceivedPacket& reply)
{
    this->ShowListReply(ReadFillsByTimeReply(reply.data(), reply.size()), reply, L"fills");
}

template class CFillsByTimeScreen<DomesticFillsByTime>;
template class CFillsByTimeScreen<OverseasFillsByTime>;
