#include "screens/customer/points/PointHistoryDlg.h"

#include "controls/grid/CellKit.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using namespace customer;
using namespace cellkit;

const Column kDomestic[8] = {
    {L"일자", 149, kCentre},   {L"구분", 130, kCentre},   {L"선물", 85, kRight},     {L"옵션", 85, kRight},
    {L"주식선물", 85, kRight}, {L"미니선물", 85, kRight}, {L"미니옵션", 85, kRight}, {L"포인트", 101, kRight},
};
const Column kOverseas[7] = {
    {L"일자", 107, kCentre}, {L"구분", 130, kCentre},         {L"CrudeOil", 93, kRight}, {L"EuroFX", 93, kRight},
    {L"Gold", 93, kRight},   {L"E-mini S&P500", 103, kRight}, {L"포인트", 101, kRight},
};

const wchar_t* EntryKindName(std::int32_t kind)
{
    switch (kind) {
    case 34:
        return L"전환";
    case 35:
        return L"매수수수료 적립";
    case 36:
        return L"매도수수료 적립";
    case 37:
        return L"직권 적립";
    default:
        return L"";
    }
}

std::span<const Column> ColumnsOf(bool overseas)
{
    return overseas ? std::span<const Column>(kOverseas) : std::span<const Column>(kDomestic);
}

CustomerFrameSpec HistorySpec(AccountVariant variant)
{
    CustomerFrameSpec s;
    s.variant = variant;
    s.caption = L"포인트내역조회";
    s.updates = 0;
    s.nextButton = kNextButton;
    s.pageRows = 100;
    return s;
}

} // namespace

CPointHistoryView::~CPointHistoryView()
{
    if (m_hWhite)
        ::DeleteObject(m_hWhite);
}

void CPointHistoryView::Init(CWnd& dialog, CScreenMixin& screen)
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, dialog.GetSafeHwnd(), IDC_POINTS_GRID,
             {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), m_bOverseas ? 2059 : 2019}, kCustomerList);
    g.SetFixedColumnCount(0);
    SetHeadingRow(g, ColumnsOf(m_bOverseas));
}

void CPointHistoryView::ShowPage(const std::vector<point_history_entry>& rows, HWND next)
{
    const int groups = Groups();
    CGridCtrl& g = m_Grid;
    m_List.AddRows(g, rows, ColumnsOf(m_bOverseas), [&](int r, const point_history_entry& e) {
        g.SetCellText(r, 0, TextOf(e.date));
        g.SetCellText(r, 1, EntryKindName(e.kind));
        for (int k = 0; k < groups && k < static_cast<int>(e.groups.size()); ++k)
            g.SetCellText(r, 2 + k, FormatInt64WithCommas(e.groups[static_cast<std::size_t>(k)]));
        g.SetCellText(r, 2 + groups, FormatInt64WithCommas(e.points));
    });
    m_List.FitColumn(g, groups + 2, 101, 84, 16);
    m_List.EndPage(g, next);
}

HBRUSH CPointHistoryView::BalanceBrush(CDC* dc, CWnd* wnd, HWND balance)
{
    if (!wnd || !balance || wnd->GetSafeHwnd() != balance)
        return nullptr;
    if (!m_hWhite)
        m_hWhite = ::CreateSolidBrush(RGB(255, 255, 255));
    dc->SetBkColor(RGB(255, 255, 255));
    return m_hWhite;
}

BEGIN_TEMPLATE_MESSAGE_MAP(CPointHistoryScreen, V, typename CPointHistoryScreen<V>::ListBase)
ON_QUERY_REPLY(V::kReply, &ThisClass::OnHistoryReply)
END_MESSAGE_MAP
()

    template <class V>
    CPointHistoryScreen<V>::CPointHistoryScreen()
    : CPointHistoryScreen::ListBase(HistorySpec(V::kVariant), V::kOverseas)
{
}

template <class V> void CPointHistoryScreen<V>::InitControls()
{
    this->InitFrame();
    this->m_editPoint.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(this->Services().FixedFont(4)), TRUE);
    OnSearchRequest();
    this->ShowQueryDone();
}

template <class V> void CPointHistoryScreen<V>::OnSearchRequest()
{
    if (this->m_View.m_Grid.GetSafeHwnd())
        this->m_View.m_Grid.HighlightRow(-1, 0);
    this->QueryPickedRange();
}

template <class V> void CPointHistoryScreen<V>::OnHistoryReply(const ReceivedPacket& reply)
{
    const auto page = ReadPointHistoryReply(reply.data(), reply.size(), V::kOverseas);
    // Only a success carries the balance; the rows of any other result are shown as they are.
    if (this->ShowListReply(page, reply, L"point history") && page->result == 1)
        this->m_editPoint.SetWindowText(FormatInt64WithCommas(page->balance).c_str());
}

template <class V> HBRUSH CPointHistoryScreen<V>::StatusLineBrush(CDC* dc, CWnd* wnd)
{
    if (HBRUSH white = this->m_View.BalanceBrush(dc, wnd, this->m_editPoint.GetSafeHwnd()))
        return white;
    return CCustomerFrame::StatusLineBrush(dc, wnd);
}

template class CPointHistoryScreen<DomesticPointHistory>;
template class CPointHistoryScreen<OverseasPointHistory>;
