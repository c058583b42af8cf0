#include "trading/windows/mini/OrderMiniDlg.h"

#include "controls/grid/GridMessages.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ReplyRecords.h"
#include "core/screens/ScreenServices.h"
#include "trading/orders/OrderCheckDlg.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderSender.h"

#include <cstring>

namespace {

IUnfilledOrdersPopup* g_pUnfilledPopup = nullptr;

// A modify or cancel of the order was sent and its answer has not come.
constexpr wchar_t kChangeInFlight[] = L"정정/취소 주문이 처리중입니다.";

const wchar_t* const kTabTexts[4] = {L"   매도   ", L"   매수   ", L"   정정   ", L"   취소   "};

void Copy(char* field, std::size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

} // namespace

bool COrderMiniNetworkQueries::SeriesQuery(std::uint32_t key)
{
    IScreenServices* services = m_Window.HostServices();
    return services && services->Client().Send(KeyedRequest<mini_order_query_req>(key));
}

bool COrderMiniNetworkQueries::CodePriceQuery(std::uint32_t key, const std::string& code)
{
    IScreenServices* services = m_Window.HostServices();
    if (!services)
        return false;
    auto query = KeyedRequest<code_account_query_req>(key);
    PutText(query.text, code);
    return services->Client().Send(query);
}

bool COrderMiniNetworkQueries::OrderableQuery(std::uint32_t key, const std::string& account, const std::string& code,
                                              double price)
{
    IScreenServices* services = m_Window.HostServices();
    return services && services->Client().Send(LadderCodeQueryRequest(key, account, code, price));
}

void SetUnfilledOrdersPopup(IUnfilledOrdersPopup* popup)
{
    g_pUnfilledPopup = popup;
}

BEGIN_MESSAGE_MAP(COrderMiniDlg, COrderMini)
    ON_WM_DESTROY()
    ON_MESSAGE(UM_GRID1009_CLICK, &COrderMiniDlg::OnAmountPicked)
    ON_MESSAGE(UM_GRID1001_CLICK, &COrderMiniDlg::OnPricePicked)
    ON_MESSAGE(UM_GRID1008_CLICK, &COrderMiniDlg::OnUnfilledRowClick)
    ON_MESSAGE(UM_GRID1008_DBLCLK, &COrderMiniDlg::OnUnfilledRowDoubleClick)
END_MESSAGE_MAP()

COrderMiniDlg::COrderMiniDlg() : COrderMini(nullptr), m_page1(this)
{
    // A close request hides a picker; the window then no longer counts it as shown.
    m_amount.SetHiddenNotice([this] { m_bAmountShown = false; });
    m_hoga.SetHiddenNotice([this] { m_bHogaShown = false; });
    m_expcode.SetHiddenNotice([this] {
        m_bExpcodeShown = false;
        m_bWaitingSeriesPrice = false;
    });
}

COrderMiniDlg::~COrderMiniDlg()
{
    if (m_bHooked)
        COrderModule::Instance().RemoveScreenOrderHooks(m_nHookKey);
    if (g_pUnfilledPopup)
        g_pUnfilledPopup->Forget(*this);
    for (CWnd* popup : {static_cast<CWnd*>(&m_amount), static_cast<CWnd*>(&m_hoga), static_cast<CWnd*>(&m_expcode)})
        if (popup->GetSafeHwnd())
            popup->DestroyWindow();
}

BOOL COrderMiniDlg::CreateInPlaceholder(CWnd* host, UINT placeholderId)
{
    m_pHostWnd = host;
    if (!host || !Create(IDD, host))
        return FALSE;
    // The key is fixed once the window stands: its orders and its refusals go under it.
    m_nHookKey = OrderKey();
    m_bHooked = true;
    COrderModule::Instance().SetScreenOrderHooks(
        m_nHookKey, {nullptr, [this](const std::wstring& reason) {
                         if (m_pHost && GetSafeHwnd())
                             m_pHost->SetStatusText(CString(L" ") + OrderRefusalText(reason).c_str());
                     }});
    if (HWND placeholder = ::GetDlgItem(host->m_hWnd, static_cast<int>(placeholderId))) {
        RECT rect{};
        ::GetWindowRect(placeholder, &rect);
        ::MapWindowPoints(nullptr, host->m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(m_hWnd, placeholder, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        ::ShowWindow(placeholder, SW_HIDE);
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL COrderMiniDlg::OnInitDialog()
{
    COrderMini::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        m_tab.InsertItem(i, kTabTexts[i]);
    RECT area{};
    ::GetWindowRect(m_tab.m_hWnd, &area);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    m_tab.AdjustRect(FALSE, &area);
    m_page1.Create(COrderMiniPage1::IDD, this);
    m_page2.Create(COrderMiniPage2::IDD, this);
    for (CWnd* page : {static_cast<CWnd*>(&m_page1), static_cast<CWnd*>(&m_page2)})
        ::SetWindowPos(page->m_hWnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOACTIVATE);
    m_page2.ShowWindow(SW_HIDE);
    m_page1.ShowWindow(SW_SHOW);
    SelectTab(1);
    return TRUE;
}

void COrderMiniDlg::OnDestroy()
{
    if (m_bHooked)
        COrderModule::Instance().RemoveScreenOrderHooks(m_nHookKey);
    m_bHooked = false;
    COrderMini::OnDestroy();
}

void COrderMiniDlg::SelectTab(int tab)
{
    if (tab < 1 || tab > 4)
        return;
    if (m_tab.GetSafeHwnd())
        m_tab.SetCurSel(tab - 1);
    m_nMode = tab;
    if (tab <= 2) {
        m_nSide = tab == 1 ? SIDE_SELL : SIDE_BUY;
        ClearOriginalOrder();
    } else {
        m_nSide = HasOriginalOrder() ? m_Original.side : 0;
    }
    if (m_page1.GetSafeHwnd())
        m_page1.ShowMode(m_nMode);
}

void COrderMiniDlg::OnTabChanged()
{
    SelectTab(m_tab.GetCurSel() + 1);
}

void COrderMiniDlg::TakeOriginalOrder(const order_data& order)
{
    m_Original = order;
    if (m_nMode <= 2)
        SelectTab(3);
    m_nSide = order.side;
    m_page1.SetCode(order.code, 0);
    m_page1.SetOriginalText(AfxToWide(order.order_number, 949));
    m_page1.SetQuantity(order.quantity);
    if (m_page1.m_comboType.GetSafeHwnd())
        m_page1.m_comboType.SetCurSel(order.price_type == PRICE_TYPE_MARKET ? 1 : 0);
    m_page1.SetPrice(order.price);
}

void COrderMiniDlg::ClearOriginalOrder()
{
    m_Original = order_data{};
    if (m_page1.GetSafeHwnd())
        m_page1.SetOriginalText(L"");
}

void COrderMiniDlg::Report(const wchar_t* text, bool box)
{
    if (m_pHost)
        m_pHost->SetStatusText(CString(L" ") + text);
    if (box)
        AfxShowMessageBox(m_hWnd, text, m_strCaption.IsEmpty() ? nullptr : m_strCaption.GetString(), MB_OK);
}

// ---------------------------------------------------------------- replies

void COrderMiniDlg::OnMiniQueryReply(const std::uint8_t* packet, std::size_t length)
{
    const auto reply = ReadMiniOrderQueryReply(packet, length);
    if (!reply || !m_bWaitingSeriesPrice || !m_bExpcodeCreated || !m_bExpcodeShown)
        return;
    m_bWaitingSeriesPrice = false;
    m_expcode.SelectByPrice(reply->price);
}

void COrderMiniDlg::UpdateHogaPrice(const std::uint8_t* packet, std::size_t length)
{
    const auto reply = ReadCodePriceReply(packet, length);
    // Replies for another code (the other board window's, an earlier code's) are not ours.
    if (!reply || m_strCode.empty() || m_strCode != reply->code || !(reply->price > 0))
        return;
    if (m_bHogaCreated && m_bHogaShown) {
        m_hoga.m_nCentre = PriceToUnits(m_strCode.c_str(), reply->price);
        m_hoga.m_nMarkedRow = m_hoga.FindPriceRow(reply->price);
        if (m_hoga.m_nMarkedRow >= 0)
            m_hoga.HighlightPriceRow();
    } else {
        m_page1.SetPrice(reply->price);
    }
}

void COrderMiniDlg::SetPriceFromQuote(const std::uint8_t* packet, std::size_t length)
{
    const auto reply = ReadLadderCodeQueryReply(packet, length);
    if (!reply || Account() != reply->account || m_strCode != reply->code)
        return;
    m_nOrderableSell = reply->count1;
    m_nOrderableBuy = reply->count2;
    if (m_bWaitingOrderable) {
        m_bWaitingOrderable = false;
        m_page1.SetQuantity(m_nSide == SIDE_BUY ? m_nOrderableBuy : m_nOrderableSell);
    }
    if (const double price = LadderCodeQueryPrice(*reply); price > 0 && m_page1.PriceText().IsEmpty())
        m_page1.SetPrice(price);
}

// ---------------------------------------------------------------- pickers

void COrderMiniDlg::OpenAmountPicker(const RECT& button)
{
    if (!m_bAmountCreated) {
        m_amount.SetOwnerWindow(this);
        m_bAmountCreated = m_amount.Create(CAmountDlg::IDD, nullptr) != FALSE;
        if (!m_bAmountCreated)
            return;
    }
    m_amount.ShowBelow(this, button.left, button.top, button.right, button.bottom);
    m_amount.ClearSelection();
    m_amount.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_amount.m_hWnd);
    m_bAmountShown = true;
}

void COrderMiniDlg::OpenPricePicker(const RECT& button)
{
    if (m_strCode.empty())
        return;
    if (!m_bHogaCreated) {
        m_hoga.SetOwnerWindow(this);
        m_hoga.SetSkins(HostServices());
        m_bHogaCreated = m_hoga.Create(CHogaDlg::IDD, nullptr) != FALSE;
        if (!m_bHogaCreated)
            return;
    }
    // Until the price reply comes the list centres on the price box, or the day's base price.
    double centre = ParseNumberText(std::wstring(m_page1.PriceText().GetString()));
    if (!(centre > 0))
        if (const auto store = CurrentMasterCodeStore())
            if (const tag_pk_mastercode* r = store->FindRecord(m_strCode.c_str()))
                centre = r->current_price;
    if (!m_hoga.ShowBelow(this, m_strCode.c_str(), button.left, button.top - 1, button.right + 2, button.bottom,
                          centre))
        return;
    m_hoga.m_grid.ScrollToRow(m_hoga.FindPriceRow(centre) - 3);
    m_hoga.ShowWindow(SW_SHOW);
    m_bHogaShown = true;
    m_pQueries->CodePriceQuery(m_nHostKey, m_strCode);
}

void COrderMiniDlg::OpenSeriesPicker(const RECT& button)
{
    if (!m_bExpcodeCreated) {
        m_expcode.SetSkins(HostServices());
        m_bExpcodeCreated = m_expcode.Create(CExpcodeDlg::IDD, nullptr) != FALSE;
        if (!m_bExpcodeCreated)
            return;
    }
    m_expcode.ShowBelow(this, button.left, button.top, button.right, button.bottom);
    m_expcode.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_expcode.m_hWnd);
    m_bExpcodeShown = true;
    m_bWaitingSeriesPrice = m_pQueries->SeriesQuery(m_nHostKey);
}

void COrderMiniDlg::OpenUnfilledOrders(const RECT& button)
{
    if (g_pUnfilledPopup)
        g_pUnfilledPopup->Open(*this, button);
}

void COrderMiniDlg::AskOrderable()
{
    const std::string account = Account();
    if (account.empty() || m_strCode.empty())
        return;
    const double price = m_page1.IsLimit() ? ParseNumberText(std::wstring(m_page1.PriceText().GetString())) : 0.0;
    m_bWaitingOrderable = m_pQueries->OrderableQuery(m_nHostKey, account, m_strCode, price);
}

void COrderMiniDlg::HidePickers()
{
    for (auto [popup, shown] :
         {std::pair<CWnd*, bool*>{&m_amount, &m_bAmountShown}, std::pair<CWnd*, bool*>{&m_hoga, &m_bHogaShown},
          std::pair<CWnd*, bool*>{&m_expcode, &m_bExpcodeShown}}) {
        if (popup->GetSafeHwnd())
            popup->ShowWindow(SW_HIDE);
        *shown = false;
    }
    m_bWaitingSeriesPrice = false;
}

LRESULT COrderMiniDlg::OnAmountPicked(WPARAM col, LPARAM row)
{
    if (!m_bAmountCreated)
        return 0;
    std::wstring text = m_amount.CellText(static_cast<int>(row), static_cast<int>(col));
    std::erase(text, L',');
    if (!text.empty())
        m_page1.SetQuantity(_wtoi(text.c_str()));
    m_amount.ShowWindow(SW_HIDE);
    m_bAmountShown = false;
    return 0;
}

LRESULT COrderMiniDlg::OnPricePicked(WPARAM, LPARAM row)
{
    if (!m_bHogaCreated)
        return 0;
    const std::wstring text = m_hoga.PriceTextAt(static_cast<int>(row));
    if (!text.empty())
        m_page1.SetPrice(ParseNumberText(text));
    m_hoga.ShowWindow(SW_HIDE);
    m_bHogaShown = false;
    return 0;
}

LRESULT COrderMiniDlg::OnUnfilledRowClick(WPARAM wParam, LPARAM lParam)
{
    if (g_pUnfilledPopup)
        g_pUnfilledPopup->OnRowClicked(*this, wParam, lParam);
    return 0;
}

LRESULT COrderMiniDlg::OnUnfilledRowDoubleClick(WPARAM wParam, LPARAM lParam)
{
    if (g_pUnfilledPopup)
        g_pUnfilledPopup->OnRowDoubleClicked(*this, wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------- orders

bool COrderMiniDlg::CheckOrderInput(const char* code, const CString& priceText, const CString& quantityText)
{
    const std::string c = code ? code : m_strCode;
    const auto store = CurrentMasterCodeStore();
    if (c.empty() || !store || !store->FindRecord(c.c_str())) {
        if (m_pHost)
            m_pHost->SetStatusText(L" 종목정보가 잘못되었습니다.");
        AfxShowMessageBox(m_hWnd, L"종목정보가 잘못되었습니다",
                          m_strCaption.IsEmpty() ? nullptr : m_strCaption.GetString(), MB_OK);
        return true;
    }
    if (OrderQuantityOf(std::wstring(quantityText.GetString())) < 1) {
        Report(L"주문가능한 수량이 아닙니다.", true);
        m_page1.m_editQuantity.SetFocus();
        return true;
    }
    if (priceText != L"MARKET") {
        const int kind = GetProductKind(c.c_str());
        const double price = ParseNumberText(std::wstring(priceText.GetString()));
        const bool checked = kind == PRODUCT_INDEX_FUTURES || kind == PRODUCT_INDEX_OPTIONS;
        if (!(price > 0) || (checked && !IsOnTickGrid(c.c_str(), PriceToUnits(c.c_str(), price)))) {
            Report(L"주문가능한 금액이 아닙니다.", true);
            m_page1.m_editPrice.SetFocus();
            return true;
        }
    }
    return false;
}

bool COrderMiniDlg::PlaceOrder()
{
    if (m_pHost && !m_pHost->CheckBeforeOrder(*this))
        return false;
    const std::string account = Account();
    if (account.empty()) {
        Report(L"계좌번호가 존재하지 않습니다.", true);
        return false;
    }
    if (m_nMode >= 3 && HasOriginalOrder()) {
        // The order as the store holds it now: fills and changes since it was picked count.
        order_data now{};
        if (!TheOrderStore().FindOrder(m_Original.order_number, now)) {
            Report(L"정정/취소할 주문이 없습니다.", true);
            return false;
        }
        if (OrderStore::IsChangeInFlight(now)) {
            Report(kChangeInFlight, true);
            return false;
        }
        m_Original = now;
    }
    const bool limit = m_page1.IsLimit();
    const CString quantityText = m_nMode == 4 && HasOriginalOrder() && m_page1.QuantityText().IsEmpty()
                                     ? CString(std::to_wstring(m_Original.quantity).c_str())
                                     : m_page1.QuantityText();
    const CString priceText = limit ? m_page1.PriceText() : CString(L"MARKET");
    // A cancel sends no price of its own; only the quantity must make sense.
    if (CheckOrderInput(nullptr, m_nMode == 4 ? CString(L"MARKET") : priceText, quantityText))
        return false;
    if (m_nMode >= 3 && (!HasOriginalOrder() || m_Original.quantity <= 0)) {
        Report(L"정정/취소할 주문이 없습니다.", true);
        return false;
    }

    order_data o{};
    o.owner_key = OrderKey();
    o.screen_number = m_nHostScreen;
    Copy(o.account, sizeof o.account, account);
    Copy(o.code, sizeof o.code, m_strCode);
    o.side = m_nMode >= 3 ? m_Original.side : m_nSide;
    o.quantity = OrderQuantityOf(std::wstring(quantityText.GetString()));
    o.price_type = limit ? PRICE_TYPE_LIMIT : PRICE_TYPE_MARKET;
    o.price = limit && m_nMode != 4 ? ParseNumberText(std::wstring(priceText.GetString())) : 0.0;
    if (m_nMode == 4) {
        o.price_type = m_Original.price_type;
        o.price = m_Original.price;
    }
    o.condition = ORDER_CONDITION_NORMAL;
    o.action = m_nMode == 3 ? ORDER_ACTION_MODIFY : m_nMode == 4 ? ORDER_ACTION_CANCEL : ORDER_ACTION_NEW;
    if (m_nMode >= 3)
        Copy(o.original_order_number, sizeof o.original_order_number, m_Original.order_number);

    if (IScreenServices* services = HostServices(); services && services->Settings().orderConfirm != 0) {
        COrderCheckDlg check(this);
        check.m_nSide = o.side == SIDE_SELL ? 1 : 2;
        check.m_nOrderKind = m_nMode == 3 ? 2 : m_nMode == 4 ? 3 : 1;
        check.SetOrderInfo(AfxToWide(account.c_str(), 949), m_strIdText, o.code, o.price_type, o.quantity, o.price,
                           0.0);
        if (RunOrderConfirmation(check) != IDOK)
            return false;
    }
    // The change is marked before it goes, so no second one follows it while it is in flight.
    if (m_nMode >= 3 && !TheOrderStore().BeginChange(o)) {
        Report(kChangeInFlight, true);
        return false;
    }
    if (!SendOrder(o)) {
        if (m_nMode >= 3)
            TheOrderStore().AbandonChange(o);
        return false;
    }
    Report(m_nMode == 3   ? L"정정 주문 신청을 하였습니다."
           : m_nMode == 4 ? L"취소 주문 신청을 하였습니다."
                          : L"주문 신청을 하였습니다.",
           false);
    return true;
}
