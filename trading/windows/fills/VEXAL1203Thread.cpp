#include "trading/windows/fills/VEXAL1203Thread.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "trading/windows/fills/FillsScreen.h"
#include "controls/grid/CellKit.h"

#include <cwchar>

using namespace cellkit;

void CVEXAL1203Thread::Run()
{
    while (!m_nStop.load()) {
        m_Owner.DrainPrices();
        ::Sleep(50);
    }
    m_nFinished.store(1);
}

void CVEXAL1203Thread::RevaluePosition(CVEXAL1203Thread* thread, const std::string& code, double price)
{
    if (!thread)
        return;
    CVEXAL1203Dlg& frame = thread->m_Owner;
    if (frame.GetModeValue() != CVEXAL1203Dlg::kBalancesPage)
        return;
    CVEXAL1203Page3& page = frame.Page3();
    const auto position = page.FindPosition(code);
    if (!position)
        return;
    const int row = page.FindRowByCode(code);
    if (row < 1)
        return;
    const char* c = code.c_str();
    std::wstring text;
    FormatPrice(c, text, PriceToUnits(c, price));
    CGridCtrl& g = page.m_grid;
    if (g.GetCellText(row, CVEXAL1203Page3::kColPrice) == text)
        return;
    const int kind = GetProductKind(c);
    const std::int64_t profit = ProfitLoss(kind, position->side, position->quantity, price, position->average_price);
    const double rate = CalcReturnRate(kind, position->quantity, profit, position->average_price);
    wchar_t rateText[32];
    std::swprintf(rateText, 32, L"%.2lf%%", rate);
    Put(g, row, CVEXAL1203Page3::kColPrice, text, kRight);
    Put(g, row, CVEXAL1203Page3::kColProfit, FormatInt64WithCommas(profit), kRight, SignColour(profit));
    Put(g, row, CVEXAL1203Page3::kColRate, rateText, kRight, SignColour(profit));
    Put(g, row, CVEXAL1203Page3::kColValuation,
        FormatInt64WithCommas(CalcContractAmount(kind, position->quantity, price)), kRight);
    Put(g, row, CVEXAL1203Page3::kColPurchase,
        FormatInt64WithCommas(CalcContractAmountNoMini(kind, position->quantity, position->average_price)), kRight);
    for (int col = CVEXAL1203Page3::kColPrice; col <= CVEXAL1203Page3::kColPurchase; ++col)
        g.RedrawCell(row, col);
}
