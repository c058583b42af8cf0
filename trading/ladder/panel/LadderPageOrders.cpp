#include "trading/ladder/panel/LadderPage.h"

#include "core/global/ProgramWindows.h"
#include "core/global/SkinIndex.h"
#include "core/market/MarketNames.h"
#include "core/market/OrderData.h"
#include "core/market/PriceHelpers.h"
#include "core/screens/ScreenHost.h"
#include "core/screens/ScreenServices.h"
#include "trading/ladder/panel/LadderPageParts.h"
#include "trading/ladder/panel/LadderPanelIds.h"
#include "trading/orders/OrderCheckDlg.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderSender.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

using namespace ladderpanel;
using namespace ladderpage;

namespace {

template <std::size_t N> void PutText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

// ---- the order form

void CLadderPage::OnSellSide()
{
    m_btnOrder.SetWindowText(L"매도주문");
    RECT box = ChildRect(*this, IDC_LP_SIDE_BOX);
    InvalidateRect(&box, TRUE);
    m_radioSell.Invalidate();
    m_radioBuy.Invalidate();
}

void CLadderPage::OnBuySide()
{
    m_btnOrder.SetWindowText(L"매수주문");
    RECT box = ChildRect(*this, IDC_LP_SIDE_BOX);
    InvalidateRect(&box, TRUE);
    m_radioSell.Invalidate();
    m_radioBuy.Invalidate();
}

void CLadderPage::OnBoldFontClicked()
{
    SetPriceColumnBold(m_checkBold.GetCheck() == BST_CHECKED);
}

void CLadderPage::OnStopPriceTypeChanged()
{
    ApplyStopPriceType();
}

void CLadderPage::ApplyStopPriceType()
{
    const bool market = m_comboStopType.GetCurSel() == STOP_PRICE_MARKET;
    if (market)
        m_editStopTick.SetWindowText(L"0");
    m_editStopTick.EnableWindow(!market);
    m_spinStopTick.EnableWindow(!market);
}

void CLadderPage::OnMarketOrderClicked()
{
    SyncMarketOrderControls();
}

void CLadderPage::SyncMarketOrderControls()
{
    const bool on = m_checkMarket.GetCheck() == BST_CHECKED;
    if (!on)
        m_editMarketQuantity.SetWindowText(L"1");
    for (CWnd* w : std::initializer_list<CWnd*>{&m_editMarketQuantity, &m_spinMarketQuantity, &m_btnMarketSell,
                                                &m_btnMarketBuy, &m_btnLiquidate})
        w->EnableWindow(on);
    if (on)
        FocusAll(m_editMarketQuantity);
}

void CLadderPage::EnableMarketOrderButton(bool enable)
{
    if (!m_checkMarket.GetSafeHwnd())
        return;
    m_checkMarket.EnableWindow(enable);
    // A switch the product cannot use must not stay on behind its grey box.
    if (!enable && m_checkMarket.GetCheck() == BST_CHECKED) {
        m_checkMarket.SetCheck(BST_UNCHECKED);
        SyncMarketOrderControls();
    }
}

void CLadderPage::SetButtonBitmaps()
{
    const std::pair<MyWBButton*, int> buttons[] = {{&m_btnMarketSell, SKIN_BUTTON_DEFAULT_SELL},
                                                   {&m_btnMarketBuy, SKIN_BUTTON_DEFAULT_BUYING},
                                                   {&m_btnLiquidate, SKIN_BUTTON_DEFAULT_LIQUIDATION}};
    for (const auto& [button, skin] : buttons)
        if (HBITMAP strip = Skin(skin))
            button->SetBitmapStrip(strip, 2, 2, 2, 2);
}

void CLadderPage::ShowQuantity(MyCommaEdit& edit, std::int32_t n)
{
    if (edit.GetSafeHwnd())
        edit.SetNumberText(std::to_wstring(n).c_str());
}

std::int32_t CLadderPage::GetOrderQuantity() const
{
    return OrderQuantityOf(TextOf(m_editQuantity));
}

void CLadderPage::GetStopSettings(int& priceChoice, int& tickOffset) const
{
    priceChoice = m_comboStopType.GetCurSel() == STOP_PRICE_MARKET ? STOP_PRICE_MARKET : STOP_PRICE_LIMIT;
    tickOffset = std::clamp(static_cast<int>(std::wcstol(TextOf(m_editStopTick).c_str(), nullptr, 10)), -9, 9);
}

void CLadderPage::SetOrderPrice(double price)
{
    if (!m_pHost || !m_editPrice.GetSafeHwnd())
        return;
    const std::string code = m_pHost->Code();
    std::wstring text;
    FormatPrice(code.c_str(), text, PriceToUnits(code.c_str(), price));
    m_editPrice.SetWindowText(text.c_str());
    if (IsPasswordKnown()) {
        for (int r = 1; r <= 2; ++r) {
            m_gridAccount.SetCellText(r, 4, text);
            m_gridAccount.SetCellText(r, 5, L"");
            m_gridAccount.RedrawCell(r, 4);
            m_gridAccount.RedrawCell(r, 5);
        }
    }
}

void CLadderPage::SetOrderPrice(const std::wstring& text)
{
    const double price = ParseNumberText(text);
    if (price > 0)
        SetOrderPrice(price);
    else if (m_editPrice.GetSafeHwnd())
        m_editPrice.SetWindowText(text.c_str());
}

// ---- order entry

void CLadderPage::SetStatusText(const std::wstring& text)
{
    m_bOrderTextShown = false;
    CLadderPanel::SetStatusText(text);
}

void CLadderPage::ShowOrderText(const std::wstring& text)
{
    SetStatusText(text);
    m_bOrderTextShown = true;
}

void CLadderPage::ShowQueryStatus(const std::wstring& text)
{
    if (!m_bOrderTextShown)
        SetStatusText(text);
}

void CLadderPage::ShowOrderRefusal(const std::wstring& reason)
{
    if (GetSafeHwnd())
        ShowOrderText(OrderRefusalText(reason));
}

void CLadderPage::Refuse(const wchar_t* text)
{
    ShowOrderText(text);
    ScreenMessageBox(GetSafeHwnd(), text, kLadderCaption, MB_OK);
}

void CLadderPage::FocusAll(CEdit& edit)
{
    if (!edit.GetSafeHwnd())
        return;
    edit.SetFocus();
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
}

bool CLadderPage::CheckAccountPassword()
{
    if (IsPasswordKnown())
        return true;
    Refuse(kNeedPassword);
    if (m_editPassword.GetSafeHwnd())
        m_editPassword.SetFocus();
    return false;
}

bool CLadderPage::ValidateOrder(const std::wstring& quantity, const std::wstring& price, CEdit* quantityEdit)
{
    if (!CheckAccountPassword())
        return true;
    OrderCheckInput in;
    const std::string code = m_pHost ? m_pHost->Code() : std::string();
    in.code = code.c_str();
    in.quantity = quantity;
    in.price = price;
    in.upperLimit = m_pHost ? m_pHost->UpperLimit() : 0.0;
    in.lowerLimit = m_pHost ? m_pHost->LowerLimit() : 0.0;
    in.overseas = m_bOverseas;
    switch (CheckOrderInput(in)) {
    case OrderRefusal::None:
        return false;
    case OrderRefusal::Quantity:
        Refuse(kBadQuantity);
        FocusAll(quantityEdit ? *quantityEdit : m_editQuantity);
        return true;
    case OrderRefusal::Price:
        Refuse(kBadPrice);
        FocusAll(m_editPrice);
        return true;
    case OrderRefusal::MarketNotAllowed:
        Refuse(kNoMarketOrder);
        return true;
    }
    return true;
}

bool CLadderPage::CanPlaceOrderNow()
{
    return CheckAccountPassword();
}

bool CLadderPage::CanPlaceStopNow()
{
    if (!CheckAccountPassword())
        return false;
    // A stop waits with its quantity: it passes the same quantity check as an order.
    OrderCheckInput in;
    in.quantity = TextOf(m_editQuantity);
    in.price = kSkipPrice;
    if (CheckOrderInput(in) != OrderRefusal::Quantity)
        return true;
    Refuse(kBadQuantity);
    FocusAll(m_editQuantity);
    return false;
}

order_data CLadderPage::MakeOrder(int side) const
{
    order_data order{};
    order.owner_key = RequesterKey();
    order.screen_number = ScreenNumber();
    if (m_pHost) {
        PutText(order.account, m_pHost->Account());
        PutText(order.code, m_pHost->Code());
    }
    order.side = side;
    order.condition = ORDER_CONDITION_NORMAL;
    order.action = ORDER_ACTION_NEW;
    return order;
}

bool CLadderPage::SendSingleOrder(order_data& order, const wchar_t* success)
{
    if (!m_pHost || m_pHost->Account().empty()) {
        Refuse(kNoAccount);
        return false;
    }
    if (IsOrderConfirmOn()) {
        COrderCheckDlg dialog(this);
        dialog.m_nSide = order.side == kSideSell ? 1 : 2;
        dialog.m_nOrderKind = 1;
        dialog.SetOrderInfo(m_pHost->AccountText().c_str(), m_staticHolder.GetWindowText(), order.code,
                            order.price_type, order.quantity, order.price, 0.0);
        if (RunOrderConfirmation(dialog) != IDOK)
            return false;
    }
    if (!SendOrder(order))
        return false;
    ShowOrderText(success);
    return true;
}

std::wstring CLadderPage::LadderPriceText(int row)
{
    return m_gridLadder.GetSafeHwnd() && row >= 1 && row < m_gridLadder.GetRowCount() ? m_gridLadder.GetCellText(row, 3)
                                                                                      : std::wstring();
}

void CLadderPage::OnOrderButton()
{
    const std::wstring quantity = TextOf(m_editQuantity), price = TextOf(m_editPrice);
    if (ValidateOrder(quantity, price))
        return;
    order_data order = MakeOrder(m_radioSell.GetCheck() == BST_CHECKED ? kSideSell : kSideBuy);
    order.quantity = OrderQuantityOf(quantity);
    order.price = ParseNumberText(price);
    order.price_type = PRICE_TYPE_LIMIT;
    SendSingleOrder(order, kOrderSent);
}

void CLadderPage::OrderAtLadderRow(int side, int row)
{
    const std::wstring price = LadderPriceText(row), quantity = TextOf(m_editQuantity);
    if (ValidateOrder(quantity, price))
        return;
    order_data order = MakeOrder(side == 1 ? kSideSell : kSideBuy);
    order.quantity = OrderQuantityOf(quantity);
    order.price = ParseNumberText(price);
    order.price_type = PRICE_TYPE_LIMIT;
    SendSingleOrder(order, kOrderSent);
}

void CLadderPage::ModifyAtLadderRow(int side, int fromRow, int toRow)
{
    const std::wstring target = LadderPriceText(toRow);
    if (ValidateOrder(kSkipQuantity, target))
        return;
    if (!m_pHost || m_pHost->Account().empty()) {
        Refuse(kNoAccount);
        return;
    }
    order_data templ = MakeOrder(side == 1 ? kSideSell : kSideBuy);
    templ.price = ParseNumberText(LadderPriceText(fromRow));
    if (TheOrderStore().HasOrdersAtPrice(templ))
        return;
    // Only what was sent is reported; a declined confirmation leaves the line as it was.
    if (TheOrderStore().ModifyOrdersAtPrice(templ, ParseNumberText(target)) > 0)
        ShowOrderText(kModifySent);
}

void CLadderPage::CancelAtLadderRow(int side, int row)
{
    const std::wstring price = LadderPriceText(row);
    if (ValidateOrder(kSkipQuantity, price))
        return;
    if (!m_pHost || m_pHost->Account().empty()) {
        Refuse(kNoAccount);
        return;
    }
    order_data templ = MakeOrder(side == 1 ? kSideSell : kSideBuy);
    templ.price = ParseNumberText(price);
    if (TheOrderStore().HasOrdersAtPrice(templ))
        return;
    if (TheOrderStore().CancelOrdersAtPrice(templ) > 0)
        ShowOrderText(kCancelSent);
}

void CLadderPage::PlaceOrderAtRow(int row, int side)
{
    OrderAtLadderRow(side == kSideSell ? 1 : 2, row);
}

void CLadderPage::CancelOrdersAtRow(int column, int row)
{
    if (column == 1 || column == 5)
        CancelAtLadderRow(column == 1 ? 1 : 2, row);
}

void CLadderPage::ModifyOrders(int column, int fromRow, int toRow)
{
    if (column == 1 || column == 5)
        ModifyAtLadderRow(column == 1 ? 1 : 2, fromRow, toRow);
}

void CLadderPage::MarketSell()
{
    MarketOrder(kSideSell, kMarketSellSent);
}

void CLadderPage::MarketBuy()
{
    MarketOrder(kSideBuy, kMarketBuySent);
}

void CLadderPage::MarketOrder(int side, const wchar_t* success)
{
    if (m_checkMarket.GetCheck() != BST_CHECKED)
        return;
    const std::wstring quantity = TextOf(m_editMarketQuantity);
    if (ValidateOrder(quantity, kSkipPrice, &m_editMarketQuantity))
        return;
    order_data order = MakeOrder(side);
    // Separators removed, as the order button reads its quantity: "1,000" is a thousand.
    order.quantity = OrderQuantityOf(quantity);
    order.price_type = PRICE_TYPE_MARKET;
    SendSingleOrder(order, success);
}

void CLadderPage::LiquidateAtMarket()
{
    if (m_checkMarket.GetCheck() != BST_CHECKED)
        return;
    // The whole position goes at market: the account's password first, as for every order.
    if (!CheckAccountPassword())
        return;
    // What the store holds now for the shown account and code, never what an earlier code held.
    ShowPosition();
    const liquidation what = LiquidationOf(m_SellPosition, m_BuyPosition);
    if (what.quantity == 0) {
        Refuse(kNothingToLiquidate);
        return;
    }
    // A held quantity the server gave below 0 is no order either.
    if (what.quantity < 0) {
        Refuse(kBadQuantity);
        return;
    }
    order_data order = MakeOrder(what.side);
    order.quantity = what.quantity;
    order.price_type = PRICE_TYPE_MARKET;
    SendSingleOrder(order, kLiquidationSent);
}

void CLadderPage::OnOrderCheckClicked()
{
    if (IScreenServices* services = SessionServices())
        services->Settings().orderConfirm = m_checkConfirm.GetCheck() == BST_CHECKED ? 1 : 0;
    if (m_pHost)
        m_pHost->BroadcastUpdate(UPDATE_ORDER_CONFIRM);
}

void CLadderPage::OnStopTickChanged()
{
    if (!m_editStopTick.GetSafeHwnd())
        return;
    const std::wstring text = TextOf(m_editStopTick);
    const std::wstring held = ClampStopTickText(text);
    if (held != text)
        m_editStopTick.SetWindowText(held.c_str());
}
