#include "trading/windows/stoploss/StopSenseDlg.h"

#include "controls/grid/CellKit.h"
#include "core/global/ProgramWindows.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/screens/ScreenServices.h"
#include "trading/orders/OrderSender.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kEditLoss = IDC_STOP_LOSS_EDIT, kEditProfit = IDC_STOP_PROFIT_EDIT,
              kEditStart = IDC_STOP_TRAIL_TARGET_EDIT, kEditDistance = IDC_STOP_TRAIL_START_EDIT;
constexpr int kEditStopQuantity = IDC_STOP_QUANTITY;
constexpr int kShownLoss = IDC_STOP_LOSS_SHOWN, kShownProfit = IDC_STOP_PROFIT_SHOWN,
              kShownStart = IDC_STOP_TRAIL_START_SHOWN, kShownStop = IDC_STOP_TRAIL_STOP_SHOWN;
constexpr int kSpinFirst = IDC_STOP_LOSS_SPIN; // the four spins step the four amounts, in edit order

std::wstring Number(double value, int decimals)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.*f", decimals, value);
    return text;
}

} // namespace

CStopSenseDlg::CStopSenseDlg(IStopSenseOwner& owner) : m_Owner(owner) {}

BOOL CStopSenseDlg::OnInitDialog()
{
    CStopSense::OnInitDialog();
    SetWindowText(kCaption);
    const cellkit::Column columns[] = {{L"종목", 130}, {L"구분", 60}, {L"수량", 60}, {L"매매단가", 90}};
    cellkit::BindGrid(m_gridRow, m_hWnd, IDC_STOP_ROW_GRID, {});
    cellkit::SetHeadingRow(m_gridRow, columns, cellkit::kDarkHeading);
    m_gridRow.SetRowCount(2);
    m_gridRow.SetRowHeight(1, 20);
    for (int i = 0; i < 4; ++i)
        SendDlgItemMessage(kSpinFirst + i, UDM_SETRANGE32, 0, 100);
    return TRUE;
}

void CStopSenseDlg::Open(const StopSenseRow& row, const trail_data& item, CWnd& screen)
{
    m_Row = row;
    m_bLoading = true;
    const bool fresh = item.stop_quantity == 0;
    m_checkLoss.SetCheck(item.stop_loss_on ? BST_CHECKED : BST_UNCHECKED);
    m_checkLoss1.SetCheck(item.loss_on ? BST_CHECKED : BST_UNCHECKED);
    m_checkLoss2.SetCheck(item.profit_on ? BST_CHECKED : BST_UNCHECKED);
    m_checkTrail.SetCheck(item.trailing_on ? BST_CHECKED : BST_UNCHECKED);
    m_checkTrail1.SetCheck(item.trail_start_on ? BST_CHECKED : BST_UNCHECKED);
    CButton* lossUnits[] = {&m_radioLossTick, &m_radioLossPrice, &m_radioLossRate};
    CButton* trailUnits[] = {&m_radioTrailTick, &m_radioTrailPrice, &m_radioTrailRate};
    for (std::uint32_t u = 0; u < 3; ++u) {
        lossUnits[u]->SetCheck(u == (fresh ? 0 : std::min(item.loss_unit, 2u)) ? BST_CHECKED : BST_UNCHECKED);
        trailUnits[u]->SetCheck(u == (fresh ? 0 : std::min(item.trail_unit, 2u)) ? BST_CHECKED : BST_UNCHECKED);
    }
    SetAmount(kEditLoss, fresh ? 0 : item.loss_amount);
    SetAmount(kEditProfit, fresh ? 0 : item.profit_amount);
    SetAmount(kEditStart, fresh ? 0 : item.trail_start_amount);
    SetAmount(kEditDistance, fresh ? 0 : item.trail_distance);
    SetDlgItemText(kEditStopQuantity,
                   std::to_wstring(fresh ? row.quantity : static_cast<int>(item.stop_quantity)).c_str());

    const char* code = row.code.c_str();
    using namespace cellkit;
    Put(m_gridRow, 1, 0, ShortCode(code), kCentre);
    Put(m_gridRow, 1, 1, traillog::SideText(static_cast<std::uint32_t>(row.side)), kCentre, SideColour(row.side));
    Put(m_gridRow, 1, 2, FormatIntWithCommas(row.quantity), kRight);
    Put(m_gridRow, 1, 3, traillog::PriceText(code, row.average), kRight);
    m_gridRow.Refresh();
    m_bLoading = false;
    UpdateEnabling();

    // Beside the screen, at its top.
    RECT screenRect{}, own{};
    ::GetWindowRect(screen.m_hWnd, &screenRect);
    ::GetWindowRect(m_hWnd, &own);
    // Beside the screen, or over its right edge when the desktop ends there.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = own.right - own.left;
    const int x = screenRect.right + width <= work.right ? screenRect.right : std::max(work.left, work.right - width);
    ::SetWindowPos(m_hWnd, HWND_TOP, x, screenRect.top, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(m_hWnd);
}

std::uint32_t CStopSenseDlg::LossUnit() const
{
    return m_radioLossPrice.GetCheck() == BST_CHECKED  ? TRAIL_UNIT_PRICE
           : m_radioLossRate.GetCheck() == BST_CHECKED ? TRAIL_UNIT_PERCENT
                                                       : TRAIL_UNIT_TICKS;
}

std::uint32_t CStopSenseDlg::TrailUnit() const
{
    return m_radioTrailPrice.GetCheck() == BST_CHECKED  ? TRAIL_UNIT_PRICE
           : m_radioTrailRate.GetCheck() == BST_CHECKED ? TRAIL_UNIT_PERCENT
                                                        : TRAIL_UNIT_TICKS;
}

double CStopSenseDlg::Amount(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    const double v = ParseNumberText(std::wstring(text.GetString()));
    return std::isfinite(v) && v > 0 ? v : 0;
}

void CStopSenseDlg::SetAmount(int id, double value)
{
    const std::uint32_t unit = id == kEditLoss || id == kEditProfit ? LossUnit() : TrailUnit();
    const int decimals = unit == TRAIL_UNIT_TICKS                 ? 0
                         : unit == TRAIL_UNIT_PERCENT             ? 1
                         : IsStockFuturesCode(m_Row.code.c_str()) ? 0
                                                                  : 2;
    SetDlgItemText(id, Number(value, decimals).c_str());
}

CStopSenseDlg::Targets CStopSenseDlg::Compute() const
{
    const char* code = m_Row.code.c_str();
    const bool up = IsLong();
    Targets t;
    t.loss = ComputeTargetPrice(code, LossUnit(), m_Row.average, Amount(kEditLoss), !up);
    t.profit = ComputeTargetPrice(code, LossUnit(), m_Row.average, Amount(kEditProfit), up);
    const double start = m_checkTrail1.GetCheck() == BST_CHECKED ? Amount(kEditStart) : 0;
    t.start = start > 0 ? ComputeTargetPrice(code, TrailUnit(), m_Row.average, start, up) : m_Row.average;
    t.stop = ComputeTargetPrice(code, TrailUnit(), t.start, Amount(kEditDistance), !up);
    return t;
}

std::wstring CStopSenseDlg::ShownTarget(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text.GetString();
}

void CStopSenseDlg::Recompute()
{
    if (m_bLoading || m_Row.code.empty())
        return;
    const Targets t = Compute();
    auto show = [&](int id, double price) {
        wchar_t text[64];
        std::swprintf(text, 64, L"(%6ls)", traillog::PriceText(m_Row.code.c_str(), price).c_str());
        SetDlgItemText(id, text);
    };
    show(kShownLoss, t.loss);
    show(kShownProfit, t.profit);
    show(kShownStart, t.start);
    show(kShownStop, t.stop);
}

void CStopSenseDlg::UpdateEnabling()
{
    const bool loss = m_checkLoss.GetCheck() == BST_CHECKED;
    const bool trail = m_checkTrail.GetCheck() == BST_CHECKED;
    for (int id : {IDC_STOP_LOSS_TICK, IDC_STOP_LOSS_PRICE, IDC_STOP_LOSS_RATE, IDC_STOP_LOSS_TARGET,
                   IDC_STOP_PROFIT_TARGET, kEditLoss, kEditProfit, IDC_STOP_LOSS_SPIN, IDC_STOP_PROFIT_SPIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), loss);
    for (int id : {IDC_STOP_TRAIL_TICK, IDC_STOP_TRAIL_PRICE, IDC_STOP_TRAIL_RATE, IDC_STOP_TRAIL_START, kEditStart,
                   kEditDistance, IDC_STOP_TRAIL_START_SPIN, IDC_STOP_TRAIL_DISTANCE_SPIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), trail);
    Recompute();
}

std::wstring CStopSenseDlg::BuildItem(trail_data& t) const
{
    t = trail_data{};
    t.stop_loss_on = m_checkLoss.GetCheck() == BST_CHECKED;
    t.loss_on = m_checkLoss1.GetCheck() == BST_CHECKED;
    t.profit_on = m_checkLoss2.GetCheck() == BST_CHECKED;
    t.trailing_on = m_checkTrail.GetCheck() == BST_CHECKED;
    t.trail_start_on = m_checkTrail1.GetCheck() == BST_CHECKED;
    t.loss_unit = LossUnit();
    t.trail_unit = TrailUnit();
    t.loss_amount = Amount(kEditLoss);
    t.profit_amount = Amount(kEditProfit);
    t.trail_start_amount = Amount(kEditStart);
    t.trail_distance = Amount(kEditDistance);
    t.side = static_cast<std::uint32_t>(IsLong() ? 62 : 61);
    t.quantity = static_cast<std::uint32_t>(std::max(m_Row.quantity, 0));
    t.entry_price = m_Row.average;
    CString text;
    GetDlgItemText(kEditStopQuantity, text);
    // Read as an order form reads it: "2,026,12" is no quantity, not 202,612.
    const std::int32_t stopQuantity = OrderQuantityOf(std::wstring(text.GetString()));

    if (stopQuantity < 1)
        return L"스탑수량을 입력하세요.";
    if (stopQuantity > m_Row.quantity)
        return L"스탑수량은 매매수량보다 작아야합니다.";
    const bool lossBlock = t.stop_loss_on != 0;
    if (lossBlock && t.loss_on && t.loss_amount <= 0)
        return L"손실목표를 입력하세요.";
    if (lossBlock && t.profit_on && t.profit_amount <= 0)
        return L"이익목표를 입력하세요.";
    if (t.trailing_on && t.trail_start_on && t.trail_start_amount <= 0)
        return L"TS시작을 입력하세요.";
    if (t.trailing_on && t.trail_distance <= 0)
        return L"TS목표를 입력하세요.";

    // A target at or below zero, or on the wrong side of the entry price, would fire at once or
    // never: refused.
    const Targets p = Compute();
    const bool up = IsLong();
    auto beyond = [&](double price, double from, bool above) {
        const int c = ComparePrices(m_Row.code.c_str(), price, from);
        return PriceToHundredths(price) > 0 && (above ? c > 0 : c < 0);
    };
    if (lossBlock && t.loss_on) {
        if (!beyond(p.loss, m_Row.average, !up))
            return L"손실목표값이 잘못되었습니다.";
        t.loss_price = p.loss;
    }
    if (lossBlock && t.profit_on) {
        if (!beyond(p.profit, m_Row.average, up))
            return L"이익목표값이 잘못되었습니다.";
        t.profit_price = p.profit;
    }
    if (t.trailing_on) {
        if (PriceToHundredths(p.start) <= 0 || (t.trail_start_on && !beyond(p.start, m_Row.average, up)))
            return L"TS시작값이 잘못되었습니다.";
        if (!beyond(p.stop, p.start, !up))
            return L"TS목표값이 잘못되었습니다.";
        t.water_mark = p.start;
        t.trail_stop = p.stop;
    }
    t.stop_quantity = static_cast<std::uint32_t>(stopQuantity);
    t.active = m_Owner.Monitor().IsMonitoring() ? 1 : 0;
    return {};
}

void CStopSenseDlg::OnOkButton()
{
    trail_data item{};
    const std::wstring refusal = BuildItem(item);
    if (!refusal.empty()) {
        ScreenMessageBox(m_hWnd, refusal.c_str(), kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    m_Owner.Monitor().StoreItem(m_Row.code, item);
    m_Owner.WriteTrail(traillog::Settings(m_Row.account, m_Row.code, item));
    Close(L"감시설정을 하였습니다.");
}

void CStopSenseDlg::OnCancelButton()
{
    if (!::IsWindowVisible(m_hWnd))
        return;
    if (m_Owner.Monitor().IsMonitoring())
        m_Owner.Monitor().ActivateItem(m_Row.code);
    Close(L"감시설정을 취소하였습니다.");
}

void CStopSenseDlg::Close(const wchar_t* status)
{
    ShowWindow(SW_HIDE);
    m_Owner.ShowScreenStatus(status);
}

void CStopSenseDlg::Step(int editId, std::uint32_t unit, int delta)
{
    double value = Amount(editId);
    if (unit == TRAIL_UNIT_TICKS) {
        value = std::clamp(std::trunc(value) + delta, 0.0, 99.0);
    } else if (unit == TRAIL_UNIT_PERCENT) {
        value = std::clamp(std::round((value + 0.1 * delta) * 10) / 10, 0.0, 100.0);
    } else {
        const char* code = m_Row.code.c_str();
        const double tick = std::fabs(StepPriceByTicks(code, 1, m_Row.average) - m_Row.average);
        double upper = 0;
        if (const CMasterCodeStore* store = m_Owner.ScreenServices().Codes())
            if (const tag_pk_mastercode* r = store->FindRecord(code))
                upper = r->upper_limit;
        value = std::max(0.0, value + (tick > 0 ? tick : 0.01) * delta);
        if (upper > 0)
            value = std::min(value, upper);
    }
    SetAmount(editId, value);
}

BOOL CStopSenseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == UDN_DELTAPOS && header->idFrom >= kSpinFirst && header->idFrom < kSpinFirst + 4) {
        const int index = static_cast<int>(header->idFrom) - kSpinFirst;
        const int edit = kEditLoss + index;
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1;
        Step(edit, index < 2 ? LossUnit() : TrailUnit(), delta);
        if (result)
            *result = 1; // the amount is ours to step, not the spin's
        return TRUE;
    }
    return CStopSense::OnNotify(wParam, lParam, result);
}
