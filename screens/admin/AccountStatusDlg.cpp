#include "screens/admin/AccountStatusDlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketTypes.h"
#include "screenbase/frames/RequestLists.h"

#include <cstring>

namespace admin {

using namespace cellkit;

namespace {

// Each kind sends the code its label names in column 3 (and on the other risk screens).
constexpr ProductKind kDomesticKinds[] = {
    {L"전체", 4},     {L"선물", 38},      {L"옵션", 39},      {L"옵션매수", 40},  {L"선물옵션", 41},
    {L"주선옵", 110}, {L"주식선물", 111}, {L"미니선물", 112}, {L"미니옵션", 113}, {L"미니선옵", 114},
};
constexpr ProductKind kOverseasKinds[] = {{L"전체", 4}, {L"해외선물", 115}};
constexpr const wchar_t* kDomesticFees[] = {L"선물", L"옵션", L"주선", L"미선", L"미옵"};
constexpr const wchar_t* kOverseasFees[] = {L"CrudeOil", L"EuroFX", L"Gold", L"E-mini S&P500"};

// Rows of the main grid (data and information row) from which the vertical bar shows.
constexpr int kRowsWithScrollBar = 17;

std::wstring TimeText(std::time_t t, const wchar_t* format)
{
    std::tm tm{};
    if (!t || localtime_s(&tm, &t) != 0)
        return {};
    wchar_t text[128];
    return std::wcsftime(text, 128, format, &tm) ? std::wstring(text) : std::wstring();
}

template <class Row> AccountStatusFigures CommonFigures(const Row& row)
{
    AccountStatusFigures f;
    f.userId = Wide(row.user_id);
    f.name = Wide(row.name);
    f.account = Wide(row.account);
    f.product = row.product;
    f.fees.assign(std::begin(row.fees), std::end(row.fees));
    f.units = row.units;
    f.holding = row.holding;
    f.points = row.points;
    f.collateral = row.collateral;
    return f;
}

} // namespace

const AccountStatusMarket kDomesticStatus{
    false, IDC_ACCOUNT_STATUS_GRID, IDC_ACCOUNT_STATUS_TOTALS, 3007, kDomesticKinds, kDomesticFees, 70, 50};
const AccountStatusMarket kOverseasStatus{
    true, IDC_ACCOUNT_STATUS_GRID_OVERSEAS, IDC_ACCOUNT_STATUS_TOTALS_OVERSEAS, 3017, kOverseasKinds, kOverseasFees, 92,
    85};

const wchar_t* ProductLabel(std::int32_t code)
{
    static constexpr ProductKind kLabels[] = {
        {L"선물", 38},      {L"옵션", 39},      {L"옵션매수", 40},  {L"선물옵션", 41},  {L"주선옵", 110},
        {L"주식선물", 111}, {L"미니선물", 112}, {L"미니옵션", 113}, {L"미니선옵", 114}, {L"해외선물", 115}};
    for (const ProductKind& k : kLabels)
        if (static_cast<std::int32_t>(k.code) == code)
            return k.text;
    return L"";
}

AccountStatusFigures FiguresOf(const tag_pk_all_accounts_status_row& row)
{
    return CommonFigures(row);
}

AccountStatusFigures FiguresOf(const tag_pk_all_accounts_status_os_row& row)
{
    return CommonFigures(row);
}

void CAccountStatusView::Init(CDialog& dialog, CScreenMixin& screen, CStatic& status, CComboBox& admins,
                              CComboBox& kinds)
{
    m_pDialog = &dialog;
    m_pServices = &screen.Services();
    m_pKinds = &kinds;
    m_Frame.Attach(dialog, screen.Services(), screen.RequesterKey(), screen.ScreenNumber(), status, kCaption);
    m_nProduct = 4;
    m_Paging = {};
    m_nGridRows = 0;
    m_Frame.InitAdminCombo(admins);
    kinds.ResetContent();
    for (const ProductKind& k : m_Market.kinds)
        kinds.AddString(k.text);
    kinds.SetCurSel(0);
    m_Frame.SetStatus(kQueryDone);
    m_bQueryTime = false;
    // The first query, once the grids exist (the base makes them after this hook).
    ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
}

void CAccountStatusView::InitGrids(CDialog& dialog, CScreenMixin& screen)
{
    const int cols = ColumnCount();
    const int fees = FeeCount();
    std::vector<int> widths = {70, 70, 100, 70};
    for (int i = 0; i < fees; ++i)
        widths.push_back(m_Market.feeWidth);
    widths.insert(widths.end(), {80, 60, m_Market.holdingWidth, 85, 95, 0});
    std::vector<std::wstring> titles = {L"아이디", L"이름", L"계좌번호", L"상품구분"};
    for (int i = 0; i < fees; ++i)
        titles.push_back(L"수수료");
    titles.insert(titles.end(), {L"총수수료", L"구좌수", L"잔고보유", L"포인트", L"담보금", L""});

    CGridCtrl& g = m_Grid;
    cellkit::BindGrid(g, dialog.GetSafeHwnd(), m_Market.mainControl,
                      {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), m_Market.gridId}, cellkit::kCustomerList);
    g.SetColumnCount(cols);
    g.SetRowCount(kHeadingRows);
    g.SetFixedRowCount(kHeadingRows);
    for (int r = 0; r < kHeadingRows; ++r)
        g.SetRowHeight(r, 25);
    for (int c = 0; c < cols; ++c) {
        g.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        const bool fee = c >= 4 && c < 4 + fees;
        g.SetCellText(0, c, titles[static_cast<std::size_t>(c)]);
        g.SetCellText(1, c, fee ? m_Market.feeTitles[static_cast<std::size_t>(c - 4)] : L"");
        for (int r = 0; r < kHeadingRows; ++r) {
            g.SetCellFormat(r, c, kCentre);
            g.SetCellBackColour(r, c, kHeadingColour);
        }
        if (!fee)
            g.MergeCells(CCellRange(0, c, 1, c));
    }
    g.MergeCells(CCellRange(0, 4, 0, 3 + fees));

    CGridCtrl& t = m_Totals;
    cellkit::BindGrid(t, dialog.GetSafeHwnd(), m_Market.totalControl,
                      {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), 1000}, cellkit::kCustomerList);
    t.SetColumnCount(cols - 1);
    t.SetRowCount(1);
    t.SetFixedRowCount(0);
    t.SetRowHeight(0, 20);
    for (int c = 0; c < cols - 1; ++c) {
        t.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        t.SetCellFormat(0, c, kCentre);
    }
    t.SetCellText(0, 0, L"TOTAL");
    LOGFONTW font{};
    if (HFONT current = reinterpret_cast<HFONT>(t.SendMessage(WM_GETFONT)))
        ::GetObjectW(current, sizeof font, &font);
    else
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    t.SetCellFont(0, 0, &font);
    for (int c : {1, 2, 3, HoldingColumn()})
        t.SetCellText(0, c, L"-");
    m_Totals64.assign(static_cast<std::size_t>(fees + 4), 0);
    WriteTotals();
    g.ResetScrollBars();
}

void CAccountStatusView::KindChosen(int item)
{
    if (item >= 0 && item < static_cast<int>(m_Market.kinds.size()))
        m_nProduct = m_Market.kinds[static_cast<std::size_t>(item)].code;
}

bool CAccountStatusView::Send(std::uint32_t key, bool firstPage)
{
    if (firstPage)
        m_Paging.Restart();
    else
        m_Paging.Next();
    m_Grid.HighlightRow(-1, kRowHighlight);
    const std::string admin = m_Frame.SelectedAdmin();
    MyIOCPC& client = m_pServices->Client();
    const bool sent =
        m_Market.overseas
            ? client.Send(
                  AdminPageRequest<all_accounts_status_os_req>(key, admin, m_nProduct, m_Paging.page, kPageSize))
            : client.Send(AdminPageRequest<all_accounts_status_req>(key, admin, m_nProduct, m_Paging.page, kPageSize));
    if (firstPage) {
        m_tQuery = std::time(nullptr);
        m_bQueryTime = true;
    }
    m_Frame.SetStatus(kQuerying);
    return sent;
}

void CAccountStatusView::ShowReply(const ReceivedPacket& reply)
{
    if (m_Market.overseas) {
        if (auto list = m_Frame.ListRows<tag_pk_all_accounts_status_os_row>(reply, false))
            ShowRows(*list);
    } else if (auto list = m_Frame.ListRows<tag_pk_all_accounts_status_row>(reply, false)) {
        ShowRows(*list);
    }
}

template <class Row> void CAccountStatusView::ShowRows(const AdminListReply<Row>& list)
{
    m_nLastResult = list.result;
    if (list.result == 2 || list.result == 4) {
        m_Frame.Report(list.result == 2 ? kRequestFailed : kNoRight);
        return;
    }
    CGridCtrl& g = m_Grid;
    const auto n = static_cast<std::uint32_t>(list.rows.size());
    if (CWnd* next = m_pDialog->GetDlgItem(IDC_NEXT))
        next->EnableWindow(m_Paging.Replied(n, kPageSize));
    const bool first = m_Paging.page == 1;
    if (first) {
        g.HighlightRow(-1, kRowHighlight);
        g.SetRowCount(kHeadingRows);
        std::fill(m_Totals64.begin(), m_Totals64.end(), 0);
        m_nGridRows = 1;
        g.SetRowCount(kHeadingRows + 1);
        const int info = kHeadingRows;
        g.SetRowHeight(info, 20);
        g.SetCellText(info, 0, L"<시간>");
        g.SetCellText(info, 1, L"<조회정보>");
        g.SetCellText(info, 2, m_bQueryTime ? TimeText(m_tQuery, L"%m-%d %H:%M:%S") : std::wstring());
    }
    const int firstNew = kHeadingRows + m_nGridRows;
    m_nGridRows += static_cast<int>(n);
    g.SetRowCount(kHeadingRows + m_nGridRows);
    for (std::uint32_t i = 0; i < n; ++i)
        ShowFigures(firstNew + static_cast<int>(i), FiguresOf(list.rows[i]));
    if (first)
        for (int c = 0; c < ColumnCount(); ++c)
            g.SetCellFormat(kHeadingRows, c, ColumnFormat(c));
    g.SetFocus();
    WriteTotals();
    m_Frame.SetStatus(m_bQueryTime ? L"조회가 완료되었습니다. (데이터 조회 시각: " +
                                         TimeText(m_tQuery, L"%Y-%m-%d %H:%M:%S") + L")"
                                   : std::wstring(kQueryDone));
    FitLastColumns();
    if (first) {
        g.HighlightRow(g.GetRowCount() >= 3 ? kHeadingRows : -1, kRowHighlight);
    } else if (n > 0) {
        g.HighlightRow(firstNew, kRowHighlight);
        g.ScrollToRow(firstNew);
        g.SetFocusCell(firstNew, 0);
    }
    g.Refresh();
    m_Totals.Refresh();
}

void CAccountStatusView::ShowFigures(int row, const AccountStatusFigures& f)
{
    CGridCtrl& g = m_Grid;
    g.SetRowHeight(row, 20);
    std::int64_t feeSum = 0;
    const int fees = FeeCount();
    for (int i = 0; i < fees; ++i) {
        const std::int32_t fee = i < static_cast<int>(f.fees.size()) ? f.fees[static_cast<std::size_t>(i)] : 0;
        feeSum += fee;
        m_Totals64[static_cast<std::size_t>(i)] += fee;
        g.SetCellText(row, 4 + i, FormatIntWithCommas(fee));
    }
    m_Totals64[static_cast<std::size_t>(fees)] += feeSum;
    m_Totals64[static_cast<std::size_t>(fees + 1)] += f.units;
    m_Totals64[static_cast<std::size_t>(fees + 2)] += f.points;
    m_Totals64[static_cast<std::size_t>(fees + 3)] += f.collateral;
    g.SetCellText(row, 0, f.userId);
    g.SetCellText(row, 1, f.name);
    g.SetCellText(row, 2, f.account);
    g.SetCellText(row, 3, ProductLabel(f.product));
    g.SetCellText(row, FeeSumColumn(), FormatInt64WithCommas(feeSum));
    g.SetCellText(row, UnitsColumn(), FormatIntWithCommas(f.units));
    g.SetCellText(row, HoldingColumn(), f.holding == 10 ? L"Y" : L"N");
    g.SetCellText(row, PointsColumn(), FormatIntWithCommas(f.points));
    g.SetCellText(row, CollateralColumn(), FormatInt64WithCommas(f.collateral));
    for (int c = 0; c < ColumnCount(); ++c)
        g.SetCellFormat(row, c, ColumnFormat(c));
}

DWORD CAccountStatusView::ColumnFormat(int col) const
{
    return col < 4 || col == HoldingColumn() || col == ColumnCount() - 1 ? kCentre : kRight;
}

void CAccountStatusView::WriteTotals()
{
    const int fees = FeeCount();
    auto put = [&](int col, std::int64_t value) {
        m_Totals.SetCellText(0, col, FormatInt64WithCommas(value));
        m_Totals.SetCellFormat(0, col, kRight);
    };
    for (int i = 0; i < fees; ++i)
        put(4 + i, m_Totals64[static_cast<std::size_t>(i)]);
    put(FeeSumColumn(), m_Totals64[static_cast<std::size_t>(fees)]);
    put(UnitsColumn(), m_Totals64[static_cast<std::size_t>(fees + 1)]);
    put(PointsColumn(), m_Totals64[static_cast<std::size_t>(fees + 2)]);
    put(CollateralColumn(), m_Totals64[static_cast<std::size_t>(fees + 3)]);
}

void CAccountStatusView::FitLastColumns()
{
    const bool bar = m_nGridRows >= kRowsWithScrollBar;
    for (CGridCtrl* g : {&m_Grid, &m_Totals}) {
        g->SetColumnWidth(PointsColumn(), bar ? 76 : 85);
        g->SetColumnWidth(CollateralColumn(), bar ? 86 : 95);
        g->ResetScrollBars();
    }
}

} // namespace admin

using namespace admin;

BEGIN_TEMPLATE_MESSAGE_MAP(CAccountStatusScreen, V, typename V::Base)
ON_QUERY_REPLY(V::kReply, &ThisClass::OnStatusReply)
ON_CHAIN_MEMBER(m_View.m_Frame)
END_MESSAGE_MAP
()

    template <class V>
    void CAccountStatusScreen<V>::InitGrid()
{
    m_View.InitGrids(*this, *this);
}

template <class V> void CAccountStatusScreen<V>::OnSearchRequest()
{
    this->UpdateData(TRUE);
    BeginQuery();
    QuerySent(m_View.Send(RequesterKey(), true));
}

template <class V> void CAccountStatusScreen<V>::OnNextRequest()
{
    this->UpdateData(TRUE);
    QuerySent(m_View.Send(RequesterKey(), false));
}

template <class V> void CAccountStatusScreen<V>::OnKindChanged()
{
    m_View.KindChosen(this->m_comboKind.GetCurSel());
    OnSearchRequest();
}

template <class V> BOOL CAccountStatusScreen<V>::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_SEARCH, IDC_NEXT}, true))
        return TRUE;
    return Base::PreTranslateMessage(msg);
}

template class CAccountStatusScreen<DomesticAccountStatus>;
template class CAccountStatusScreen<OverseasAccountStatus>;

void CAdmin2504Dlg::SaveLayoutValues(screen_layout_data& row) const
{
    std::memset(row.account, 0, sizeof row.account);
}
