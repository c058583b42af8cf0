#include "screens/customer/collateral/CollateralDlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "platform/tamolib/Tamo.h"

#include <array>
#include <cstdio>

namespace {

constexpr COLORREF kLabelColour = RGB(243, 243, 243);
using namespace customer;
using namespace cellkit;
constexpr const wchar_t* kCaption = L"고객담보금 및 잔고현황";

// A label: its text and how it stands (L left, R an indented sub-item, M a heading over its value).
struct Label {
    const wchar_t* text;
    char kind;
};

constexpr Label kAccountLabels[4][2] = {{{L"가입상품", 'L'}, {L"게이트머니", 'L'}},
                                        {{L"금일오픈시담보금", 'L'}, {L"거래개시일", 'L'}},
                                        {{L"로스컷 설정금액", 'L'}, {L"거래구좌수", 'L'}},
                                        {{L"개장시 예탁총액", 'L'}, {L"로스컷 여유금액", 'L'}}};

constexpr Label kBalanceLabels[15][2] = {
    {{L"평가예탁총액", 'L'}, {L"계좌상태", 'L'}},
    {{L"주문가능총금액", 'L'}, {L"거래제한구분", 'L'}},
    {{L"담보금", 'L'}, {L"수수료합계", 'L'}},
    {{L"위탁증거금", 'L'}, {L"선물수수료", 'R'}},
    {{L"주문증거금", 'L'}, {L"옵션수수료", 'R'}},
    {{L"선물평가손익", 'R'}, {L"주식선물수수료", 'R'}},
    {{L"옵션평가손익", 'R'}, {L"미니선물수수료", 'R'}},
    {{L"주식선물평가손익", 'R'}, {L"미니옵션수수료", 'R'}},
    {{L"미니선물평가손익", 'R'}, {L"입금현황", 'M'}},
    {{L"미니옵션평가손익", 'R'}, {L"입금신청액", 'R'}},
    {{L"선물실현손익", 'R'}, {L"입금완료액", 'R'}},
    {{L"옵션실현손익", 'R'}, {L"출금현황", 'M'}},
    {{L"주식선물실현손익", 'R'}, {L"출금신청액", 'R'}},
    {{L"미니선물실현손익", 'R'}, {L"출금완료액", 'R'}},
    {{L"미니옵션실현손익", 'R'}, {L"출금가능금액", 'L'}},
};

constexpr Label kOverseasLabels[14][2] = {
    {{L"평가예탁총액", 'L'}, {L"계좌상태", 'L'}},
    {{L"주문가능총금액", 'L'}, {L"거래제한구분", 'L'}},
    {{L"담보금", 'L'}, {L"수수료합계", 'L'}},
    {{L"위탁증거금", 'L'}, {L"CrudeOil수수료", 'R'}},
    {{L"주문증거금", 'L'}, {L"EuroFx수수료", 'R'}},
    {{L"CrudeOil평가손익", 'R'}, {L"Gold수수료", 'R'}},
    {{L"EuroFx평가손익", 'R'}, {L"E-mini S&P500수수료", 'R'}},
    {{L"Gold평가손익", 'R'}, {L"입금현황", 'M'}},
    {{L"E-mini S&P500평가손익", 'R'}, {L"입금신청액", 'R'}},
    {{L"CrudeOil실현손익", 'R'}, {L"입금완료액", 'R'}},
    {{L"EuroFx실현손익", 'R'}, {L"출금현황", 'M'}},
    {{L"Gold실현손익", 'R'}, {L"출금신청액", 'R'}},
    {{L"E-mini S&P500실현손익", 'R'}, {L"출금완료액", 'R'}},
    {{L"", 'L'}, {L"출금가능금액", 'L'}},
};

const wchar_t* AccountStatusName(std::int32_t code)
{
    return code == 44 ? L"정상" : code == 45 ? L"휴식" : code == 46 ? L"폐쇄" : L"";
}

const wchar_t* RestrictionName(std::int32_t code)
{
    return code == 42 ? L"매매정지" : code == 43 ? L"제한없음" : L"";
}

void SetUpGrid(CGridCtrl& grid, CWnd& dialog, CScreenMixin& screen, int control, int gridId)
{
    BindGrid(grid, dialog.GetSafeHwnd(), control, {dialog.GetSafeHwnd(), &screen, screen.RequesterKey(), gridId},
             kCustomerList);
}

template <std::size_t Rows> void SetLabels(CGridCtrl& grid, const Label (&labels)[Rows][2], int rows)
{
    DisableGridSelection(grid);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(0);
    grid.SetRowCount(rows);
    const int widths[4] = {150, 120, 130, 120};
    for (int c = 0; c < 4; ++c)
        grid.SetColumnWidth(c, widths[c]);
    for (int r = 0; r < rows; ++r) {
        grid.SetRowHeight(r, 20);
        for (int side = 0; side < 2; ++side) {
            const Label& label = labels[r][side];
            const int col = side * 2;
            if (label.kind == 'M')
                grid.MergeCells(CCellRange(r, col, r, col + 1));
            grid.SetCellText(r, col, label.text);
            grid.SetCellFormat(r, col, label.kind == 'R' ? kRight : kLeft);
            grid.SetCellBackColour(r, col, kLabelColour);
        }
    }
}

} // namespace

void CCollateralView::Init(CWnd& dialog, CScreenMixin& screen)
{
    SetUpGrid(m_gridAccount, dialog, screen, IDC_BALANCE_ACCOUNT_GRID, m_bOverseas ? 2056 : 2024);
    SetUpGrid(m_gridBalance, dialog, screen, IDC_BALANCE_GRID, m_bOverseas ? 2057 : 2025);
    SetUpGrid(m_gridPosition, dialog, screen, IDC_BALANCE_POSITION_GRID, m_bOverseas ? 2055 : 2014);
    SetLabels(m_gridAccount, kAccountLabels, 4);
    if (m_bOverseas)
        SetLabels(m_gridBalance, kOverseasLabels, 14);
    else
        SetLabels(m_gridBalance, kBalanceLabels, 15);

    CGridCtrl& p = m_gridPosition;
    p.SetColumnCount(6);
    p.SetRowCount(1);
    p.SetFixedRowCount(1);
    p.SetRowHeight(0, 20);
    const wchar_t* headings[6] = {L"종목코드", L"구분", L"수량", L"평균단가", L"평가손익", L"수익률"};
    const int widths[6] = {86, 86, 86, 86, 86, 90};
    for (int c = 0; c < 6; ++c) {
        p.SetColumnWidth(c, widths[c]);
        p.SetCellText(0, c, headings[c]);
        p.SetCellFormat(0, c, kCentre);
        p.SetSortKind(c, c < 2 ? 1 : 2);
    }
}

void CCollateralView::ClearValues()
{
    for (CGridCtrl* grid : {&m_gridAccount, &m_gridBalance}) {
        if (!grid->GetSafeHwnd())
            continue;
        for (int r = 0; r < grid->GetRowCount(); ++r)
            for (int c : {1, 3})
                if (grid->FindMergedRange(r, c - 1) < 0)
                    grid->SetCellText(r, c, L"");
        grid->Refresh();
    }
}

void CCollateralView::ResetPositions()
{
    if (!m_gridPosition.GetSafeHwnd())
        return;
    m_gridPosition.HighlightRow(-1, 0);
    m_gridPosition.SortByColumn(0, TRUE);
}

void CCollateralView::SetAmount(CGridCtrl& grid, int row, int col, std::int64_t value, bool profit)
{
    grid.SetCellText(row, col, FormatInt64WithCommas(value));
    grid.SetCellFormat(row, col, kRight);
    grid.SetCellTextColour(row, col, profit ? SignColour(value) : kBlack);
}

void CCollateralView::Fill(const collateral_figures& f)
{
    ClearValues();
    CGridCtrl& a = m_gridAccount;
    a.SetCellText(0, 1, ProductGroupName(f.product_group));
    a.SetCellFormat(0, 1, kCentre);
    SetAmount(a, 1, 1, f.open_collateral, false);
    SetAmount(a, 2, 1, f.losscut_setting, false);
    SetAmount(a, 3, 1, f.open_deposit, false);
    SetAmount(a, 0, 3, f.gate_money, false);
    a.SetCellText(1, 3, CTamo::CharToString(f.start_date, strnlen(f.start_date, sizeof f.start_date)));
    a.SetCellFormat(1, 3, kCentre);
    SetAmount(a, 2, 3, f.lots, false);
    SetAmount(a, 3, 3, f.losscut_left, false);
    a.Refresh();

    CGridCtrl& b = m_gridBalance;
    const int groups = static_cast<int>(f.valuation.size());
    SetAmount(b, 0, 1, f.valued_deposit, false);
    SetAmount(b, 1, 1, f.orderable_total < 0 ? 0 : f.orderable_total, false);
    SetAmount(b, 2, 1, f.collateral, false);
    SetAmount(b, 3, 1, f.consign_margin, false);
    SetAmount(b, 4, 1, f.order_margin, false);
    for (int g = 0; g < groups; ++g) {
        SetAmount(b, 5 + g, 1, f.valuation[static_cast<std::size_t>(g)], true);
        SetAmount(b, 5 + groups + g, 1, f.realised[static_cast<std::size_t>(g)], true);
    }
    b.SetCellText(0, 3, AccountStatusName(f.account_status));
    b.SetCellFormat(0, 3, kCentre);
    b.SetCellText(1, 3, RestrictionName(f.restriction));
    b.SetCellFormat(1, 3, kCentre);
    SetAmount(b, 2, 3, f.fee_total, false);
    for (int g = 0; g < static_cast<int>(f.fees.size()); ++g)
        SetAmount(b, 3 + g, 3, f.fees[static_cast<std::size_t>(g)], false);
    // Below the fees: the deposit heading, two rows, the withdrawal heading, two rows, the
    // amount available for withdrawal.
    const int money = 3 + static_cast<int>(f.fees.size());
    SetAmount(b, money + 1, 3, f.deposit_requested, false);
    SetAmount(b, money + 2, 3, f.deposit_completed, false);
    SetAmount(b, money + 4, 3, f.withdraw_requested, false);
    SetAmount(b, money + 5, 3, f.withdraw_completed, false);
    SetAmount(b, money + 6, 3, f.withdrawable, false);
    b.Refresh();

    CGridCtrl& p = m_gridPosition;
    const int count = static_cast<int>(f.rows.size());
    p.SetRowCount(1 + count);
    for (int i = 0; i < count; ++i) {
        const collateral_position_row& row = f.rows[static_cast<std::size_t>(i)];
        const int r = i + 1;
        p.SetRowHeight(r, 20);
        p.SetCellText(r, 0, ShortCode(row.code));
        p.SetCellAuxText(r, 0, CodeDisplayName(row.code));
        p.SetCellFormat(r, 0, kCentre);
        const bool sell = row.side == 61, buy = row.side == 62;
        p.SetCellText(r, 1, sell ? L"매도" : buy ? L"매수" : L"");
        p.SetCellTextColour(r, 1, sell ? kBlue : buy ? kRed : kBlack);
        p.SetCellFormat(r, 1, kCentre);
        p.SetCellText(r, 2, FormatInt64WithCommas(row.quantity));
        p.SetCellFormat(r, 2, kRight);
        std::wstring price;
        if (!m_bOverseas && GetProductKind(row.code) == 106)
            price = FormatWithCommas(row.average_price);
        else
            FormatPrice(row.code, price, PriceToUnitsTruncated(row.code, row.average_price));
        p.SetCellText(r, 3, price);
        p.SetCellFormat(r, 3, kRight);
        SetAmount(p, r, 4, row.profit, true);
        wchar_t rate[48];
        std::swprintf(rate, 48, L"%.2lf%%", row.rate);
        p.SetCellText(r, 5, rate);
        p.SetCellFormat(r, 5, kRight);
        p.SetCellTextColour(r, 5, SignColour(PriceToHundredths(row.rate)));
    }
    p.SortByColumn(0, TRUE);
    p.SetColumnWidth(1, count > 9 ? 68 : 86);
    p.ResetScrollBars();
    p.Refresh();
}

namespace {

CustomerFrameSpec CollateralSpec(AccountVariant variant)
{
    CustomerFrameSpec s;
    s.variant = variant;
    s.caption = kCaption;
    return s;
}

} // namespace

BEGIN_TEMPLATE_MESSAGE_MAP(CCollateralScreen, V, CCustomerScreen<typename V::Base>)
ON_QUERY_REPLY(V::kReply, &ThisClass::OnCollateralReply)
END_MESSAGE_MAP
()

    template <class V>
    CCollateralScreen<V>::CCollateralScreen()
    : CCustomerScreen<typename V::Base>(CollateralSpec(V::kVariant)), m_View(V::kOverseas)
{
}

template <class V> void CCollateralScreen<V>::SendScreenQuery()
{
    m_View.ResetPositions();
    this->BeginQuery();
    this->QuerySent(this->Services().Client().Send(
        AccountRequest<typename V::Request>(this->RequesterKey(), this->AccountBytes())));
}

template <class V> void CCollateralScreen<V>::OnCollateralReply(const ReceivedPacket& reply)
{
    const auto figures = ReadCollateralReply(reply.data(), reply.size(), V::kOverseas);
    if (this->RefuseReply(figures, reply, L"collateral"))
        return;
    m_View.Fill(*figures);
    this->ShowQueryDone();
}

template class CCollateralScreen<DomesticCollateral>;
template class CCollateralScreen<OverseasCollateral>;
