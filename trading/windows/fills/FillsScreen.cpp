#include "trading/windows/fills/FillsScreen.h"

#include "core/market/MarketRecords.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/screens/ScreenServices.h"
#include "platform/tamolib/Tamo.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/net/LadderPushes.h"
#include "controls/grid/GridMessages.h"
#include "core/net/PacketFields.h"
#include "trading/orders/OrderCheckDlg.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderSender.h"
#include "trading/windows/stoploss/CodeFeeds.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t kFeedOrderRelated = 17, kFeedRealtime = 18;
constexpr int kRowsPerPage = 100;

std::string Narrow(const std::wstring& text)
{
    return CTamo::StringToChar(text);
}

} // namespace

std::string CVEXAL1203Dlg::AccountText() const
{
    return std::string(AccountField(), strnlen(AccountField(), 14));
}

// ---------------------------------------------------------------- the base

void CFillsBase::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FILLS_STATUS, m_staticLog);
    DDX_Control(dx, IDC_FILLS_PASSWORD, m_editPassword);
}

BOOL CFillsBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitGrid();
    InitControls();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CFillsBase, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_FILLS_ACCOUNT, &CFillsBase::OnAccountChanged)
    ON_BN_CLICKED(IDC_FILLS_SEARCH, &CFillsBase::OnSearchRequest)
    ON_BN_CLICKED(IDC_FILLS_NEXT, &CFillsBase::OnNextRequest)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- the screen

BEGIN_MESSAGE_MAP(CVEXAL1203Dlg, CCustomerScreen<CFillsBase>)
    ON_WM_TIMER()
    ON_NOTIFY(TCN_SELCHANGE, IDC_FILLS_TAB, &CVEXAL1203Dlg::OnTabChanged)
    ON_QUERY_REPLY(UM_FILLS_QUERY_REPLY, &CVEXAL1203Dlg::OnFillsReply)
    ON_BN_CLICKED(IDC_FILLS_ORDER, &CVEXAL1203Dlg::OnOrderButton)
    ON_BN_CLICKED(IDC_FILLS_HOGA, &CVEXAL1203Dlg::OnHogaButton)
    ON_MESSAGE(UM_GRID1001_CLICK, &CVEXAL1203Dlg::OnPricePicked)
END_MESSAGE_MAP()

CustomerFrameSpec CVEXAL1203Dlg::SpecFor(bool overseas)
{
    CustomerFrameSpec s;
    s.variant = overseas ? AccountVariant::Overseas : AccountVariant::Domestic;
    s.caption = overseas ? L"(실시간)체결/미체결/잔고(해외)" : L"(실시간)체결/미체결/잔고";
    s.updates = kTakeVerified | kTakeAccountList;
    s.pageRows = kRowsPerPage;
    return s;
}

CVEXAL1203Dlg::CVEXAL1203Dlg(bool overseas) : CCustomerScreen(SpecFor(overseas)), m_bOverseas(overseas) {}

void CVEXAL1203Dlg::InitGrid()
{
    const int base = m_bOverseas ? 2052 : 2011;
    m_Page1.Init(m_hWnd, IDC_FILLS_GRID1, base);
    m_Page2.Init(m_hWnd, IDC_FILLS_GRID2, base + 1);
    m_Page3.Init(m_hWnd, IDC_FILLS_GRID3, base + 2);
    for (CGridCtrl* g : {&m_Page1.m_grid, &m_Page2.m_grid, &m_Page3.m_grid}) {
        g->SetOwnerScreen(this);
        g->SetOwner(m_hWnd);
        AttachGrid(*g);
    }
}

CVEXAL1203Dlg::~CVEXAL1203Dlg()
{
    COrderModule::Instance().RemoveScreenOrderHooks(RequesterKey());
}

void CVEXAL1203Dlg::InitControls()
{
    // A refusal of one of its orders shows here.
    COrderModule::Instance().SetScreenOrderHooks(RequesterKey(), {nullptr, [this](const std::wstring& reason) {
                                                                      if (GetSafeHwnd())
                                                                          ShowStatus(OrderRefusalText(reason).c_str());
                                                                  }});
    SetWindowText(m_bOverseas ? L"[2103] (실시간)체결/미체결/잔고(해외)" : L"[1203] (실시간)체결/미체결/잔고");
    m_tab.SubclassDlgItem(IDC_FILLS_TAB, this);
    for (const wchar_t* title : {L"체결", L"미체결", L"잔고"})
        m_tab.InsertItem(m_tab.GetItemCount(), title);
    auto* type = static_cast<CComboBox*>(GetDlgItem(IDC_FILLS_PRICETYPE));
    type->AddString(L"지정가");
    type->AddString(L"시장가");
    type->SetCurSel(0);
    CheckRadioButton(IDC_FILLS_SELL, IDC_FILLS_BUY, IDC_FILLS_SELL);

    int page = kFillsPage;
    if (const screen_layout_data* layout = LayoutRow())
        page = layout->tabPage >= 1 && layout->tabPage <= 3 ? layout->tabPage : kFillsPage;
    m_nPage.store(page);
    m_tab.SetCurSel(page - 1);
    InitFrame();
    SetAccountShown();
    ShowPage(page);
    // Every unfilled order of the user, so page 2 starts from the server's list.
    COrderModule::Instance().RequestOwnOrders();
    SetTimer(TimerId(), 50);
}

void CVEXAL1203Dlg::SetAccountShown()
{
    std::lock_guard lock(m_IntakeLock);
    m_strIntakeAccount = Narrow(Account());
}

std::string CVEXAL1203Dlg::GetCurrentAccount() const
{
    std::lock_guard lock(m_IntakeLock);
    return m_strIntakeAccount;
}

void CVEXAL1203Dlg::OnTabChanged(NMHDR*, LRESULT* result)
{
    ShowPage(m_tab.GetCurSel() + 1);
    *result = 0;
}

void CVEXAL1203Dlg::ShowPage(int page)
{
    m_nPage.store(page);
    if (m_tab.GetSafeHwnd() && m_tab.GetCurSel() != page - 1)
        m_tab.SetCurSel(page - 1);
    m_Page1.m_grid.ShowWindow(page == kFillsPage ? SW_SHOW : SW_HIDE);
    m_Page2.m_grid.ShowWindow(page == kUnfilledPage ? SW_SHOW : SW_HIDE);
    m_Page3.m_grid.ShowWindow(page == kBalancesPage ? SW_SHOW : SW_HIDE);
    for (int id = IDC_FILLS_CODE_LABEL; id <= IDC_FILLS_ORDER; ++id)
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(page == kBalancesPage ? SW_SHOW : SW_HIDE);
    if (CWnd* next = GetDlgItem(IDC_FILLS_NEXT))
        next->EnableWindow(page == kFillsPage && m_Page1.RowsShown() > 0 && m_Page1.RowsShown() % kRowsPerPage == 0);
    if (page == kUnfilledPage)
        RefillUnfilled();
    else if (page == kBalancesPage)
        RequestIfAuthorized();
}

// ---------------------------------------------------------------- queries

void CVEXAL1203Dlg::SendScreenQuery()
{
    SetAccountShown();
    switch (GetModeValue()) {
    case kFillsPage: {
        std::uint32_t page = 0;
        if (!FirstPage(page))
            return;
        m_Page1.Clear();
        QuerySent(Services().Client().Send(FillsQueryRequest(RequesterKey(), AccountText(), 0)));
        break;
    }
    case kUnfilledPage:
        RefillUnfilled();
        ShowQueryDone();
        break;
    default:
        RequestIfAuthorized();
        break;
    }
}

void CVEXAL1203Dlg::OnNextRequest()
{
    std::uint32_t page = 0;
    if (GetModeValue() != kFillsPage || !NextPage(page))
        return;
    // The next page starts after the rows shown.
    QuerySent(Services().Client().Send(
        FillsQueryRequest(RequesterKey(), AccountText(), static_cast<std::uint32_t>(m_Page1.RowsShown()))));
    ShowStatus(customer::kQuerying);
}

void CVEXAL1203Dlg::OnFillsReply(const ReceivedPacket& packet)
{
    const auto reply = ReadFillsReply(packet.data(), packet.size());
    if (!reply) {
        ShowStatus(customer::kRequestFailed);
        return;
    }
    if (RefuseFailedReply(static_cast<std::int32_t>(reply->result)))
        return;
    if (Pager().StartsList())
        m_Page1.Clear();
    const int first = m_Page1.Append(reply->rows);
    ShowPageRows(m_Page1.m_grid, reply->rows.size(), first);
    ShowQueryDone();
}

void CVEXAL1203Dlg::RequestIfAuthorized()
{
    if (!PasswordKnown() || Account().empty())
        return;
    COrderModule::Instance().QueryPositions(AccountText());
    // What the store holds now shows at once; the reply refreshes it.
    RefreshPositionGrid();
}

void CVEXAL1203Dlg::RefillUnfilled()
{
    m_nOrderRevision = TheOrderStore().Revision();
    if (!PasswordKnown() || Account().empty()) {
        m_Page2.Fill({});
        return;
    }
    m_Page2.Fill(TheOrderStore().CopyAccountOrders(AccountText()));
}

void CVEXAL1203Dlg::RefreshPositionGrid()
{
    if (!PasswordKnown() || Account().empty())
        return;
    m_Page3.Rebuild(ThePositionStore().RowsOfAccount(AccountText()));
    const std::vector<std::string> codes = m_Page3.Codes();
    {
        std::lock_guard lock(m_IntakeLock);
        m_HeldCodes = std::set<std::string>(codes.begin(), codes.end());
        for (auto it = m_Prices.begin(); it != m_Prices.end();)
            it = m_HeldCodes.count(it->first) ? std::next(it) : m_Prices.erase(it);
    }
    ReleaseFeeds(std::set<std::string>(codes.begin(), codes.end()));
    Subscribe(codes);
    // The master record's price until the first trade comes.
    for (const std::string& code : codes)
        if (Services().Codes())
            if (const tag_pk_mastercode* r = Services().Codes()->FindRecord(code.c_str()); r && r->current_price > 0)
                CVEXAL1203Thread::RevaluePosition(&m_Thread, code, r->current_price);
}

void CVEXAL1203Dlg::Subscribe(const std::vector<std::string>& codes)
{
    std::vector<std::string> fresh;
    for (const std::string& code : codes)
        if (m_Subscribed.insert(code).second)
            fresh.push_back(code);
    codefeeds::Register(Services(), RequesterKey(), fresh, {kFeedRealtime, kFeedOrderRelated});
    Services().OpenScreens().SetScreenCodes(RequesterKey(), CodeRole::Current, m_Subscribed);
}

void CVEXAL1203Dlg::ReleaseFeeds(const std::set<std::string>& keep)
{
    const std::vector<std::string> release = codefeeds::TakeReleased(m_Subscribed, keep);
    if (release.empty())
        return;
    Services().OpenScreens().SetScreenCodes(RequesterKey(), CodeRole::Current, m_Subscribed);
    codefeeds::Release(Services(), RequesterKey(), release, {kFeedRealtime, kFeedOrderRelated});
}

void CVEXAL1203Dlg::ClearScreenValues()
{
    m_Page1.Clear();
    m_Page2.Fill({});
    m_Page3.Clear();
    std::lock_guard lock(m_IntakeLock);
    m_HeldCodes.clear();
    m_Prices.clear();
    m_bPositionsChanged = false;
}

void CVEXAL1203Dlg::OnScreenUpdate(int kind)
{
    if (kind == UPDATE_POSITIONS) {
        if (GetModeValue() == kBalancesPage)
            RefreshPositionGrid();
        return;
    }
    CCustomerFrame::OnScreenUpdate(kind);
    if (kind == UPDATE_ACCOUNT_LIST || kind == UPDATE_ACCOUNT_VERIFIED)
        SetAccountShown();
}

void CVEXAL1203Dlg::SaveLayoutValues(screen_layout_data& row) const
{
    CCustomerFrame::SaveLayoutValues(row);
    row.tabPage = GetModeValue();
}

// ---------------------------------------------------------------- real time

void CVEXAL1203Dlg::PutLatestJob(int kind, const std::uint8_t*, std::uint32_t)
{
    if (kind != kPushJobPosition)
        return;
    std::lock_guard lock(m_IntakeLock);
    m_bPositionsChanged = true;
}

void CVEXAL1203Dlg::EnqueueJob(int, const std::uint8_t* bytes, std::uint32_t length)
{
    // Only the newest trade of a code this screen holds is kept: memory stays bounded by the
    // positions, however many ticks come.
    const auto head = ReadTradeHead(bytes, length);
    if (!head || !head->price || !std::isfinite(*head->price) || *head->price <= 0)
        return;
    std::lock_guard lock(m_IntakeLock);
    const std::string key(head->code);
    if (m_HeldCodes.count(key))
        m_Prices[key] = *head->price;
}

void CVEXAL1203Dlg::DrainPrices()
{
    bool changed = false;
    std::map<std::string, double> prices;
    {
        std::lock_guard lock(m_IntakeLock);
        changed = std::exchange(m_bPositionsChanged, false);
        prices.swap(m_Prices);
    }
    if (changed && PasswordKnown())
        COrderModule::Instance().QueryPositions(AccountText());
    for (const auto& [code, price] : prices)
        CVEXAL1203Thread::RevaluePosition(&m_Thread, code, price);
    if (GetModeValue() == kUnfilledPage && TheOrderStore().Revision() != m_nOrderRevision)
        RefillUnfilled();
}

void CVEXAL1203Dlg::OnTimer(UINT_PTR id)
{
    if (id == TimerId() && !m_bStopped.load())
        DrainPrices();
}

void CVEXAL1203Dlg::StopRealtime()
{
    ReleaseFeeds({});
    ::Sleep(10);
    DisableRealtime();
}

void CVEXAL1203Dlg::DisableRealtime()
{
    if (GetSafeHwnd())
        KillTimer(TimerId());
    m_bStopped.store(true);
    std::lock_guard lock(m_IntakeLock);
    m_Prices.clear();
    m_HeldCodes.clear();
}

void CVEXAL1203Dlg::FreeScreen()
{
    m_Subscribed.clear();
    if (m_bHogaCreated && m_hoga.GetSafeHwnd())
        m_hoga.DestroyWindow();
    CCustomerScreen::FreeScreen();
}

// ---------------------------------------------------------------- the closing order of a position

bool CVEXAL1203Dlg::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId == m_Page3.m_grid.GetGridId() && action == GridAction::RowChosen) {
        OnPositionRowClicked(cell.row);
        return true;
    }
    return false;
}

void CVEXAL1203Dlg::OnPositionRowClicked(int row)
{
    CGridCtrl& g = m_Page3.m_grid;
    if (row < 1 || row >= g.GetRowCount())
        return;
    const std::string code = Narrow(g.GetCellText(row, CVEXAL1203Page3::kColFullCode));
    const auto position = m_Page3.FindPosition(code);
    if (!position)
        return;
    SetDlgItemText(IDC_FILLS_CODE, g.GetCellText(row, CVEXAL1203Page3::kColFullCode).c_str());
    // The other side closes the position.
    CheckRadioButton(IDC_FILLS_SELL, IDC_FILLS_BUY, position->side == SIDE_SELL ? IDC_FILLS_BUY : IDC_FILLS_SELL);
    SetDlgItemText(IDC_FILLS_QUANTITY, std::to_wstring(position->quantity).c_str());
    std::wstring price = g.GetCellText(row, CVEXAL1203Page3::kColPrice);
    if (price.empty())
        price = g.GetCellText(row, CVEXAL1203Page3::kColAverage);
    SetDlgItemText(IDC_FILLS_PRICE, price.c_str());
    static_cast<CComboBox*>(GetDlgItem(IDC_FILLS_PRICETYPE))->SetCurSel(0);
}

void CVEXAL1203Dlg::OnHogaButton()
{
    CString text;
    GetDlgItemText(IDC_FILLS_CODE, text);
    const std::string code = Narrow(std::wstring(text.GetString()));
    if (code.empty())
        return;
    if (!m_bHogaCreated) {
        m_hoga.SetOwnerWindow(this);
        m_hoga.SetSkins(&Services());
        m_bHogaCreated = m_hoga.Create(CHogaDlg::IDD, nullptr) != FALSE;
        if (!m_bHogaCreated)
            return;
    }
    GetDlgItemText(IDC_FILLS_PRICE, text);
    double centre = ParseNumberText(std::wstring(text.GetString()));
    if (!(centre > 0) && Services().Codes())
        if (const tag_pk_mastercode* r = Services().Codes()->FindRecord(code.c_str()))
            centre = r->current_price;
    RECT button{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_FILLS_HOGA), &button);
    if (!m_hoga.ShowBelow(this, code.c_str(), button.left, button.top - 1, button.right + 2, button.bottom, centre))
        return;
    m_hoga.m_grid.ScrollToRow(m_hoga.FindPriceRow(centre) - 3);
    m_hoga.ShowWindow(SW_SHOW);
}

LRESULT CVEXAL1203Dlg::OnPricePicked(WPARAM, LPARAM row)
{
    if (!m_bHogaCreated)
        return 0;
    const std::wstring text = m_hoga.PriceTextAt(static_cast<int>(row));
    if (!text.empty())
        SetDlgItemText(IDC_FILLS_PRICE, text.c_str());
    m_hoga.ShowWindow(SW_HIDE);
    return 0;
}

void CVEXAL1203Dlg::OnOrderButton()
{
    auto refuse = [&](const wchar_t* text, int focus) {
        ShowStatus(text);
        ShowScreenBox(text, MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(focus))
            w->SetFocus();
    };
    if (Account().empty()) {
        ShowStatus(customer::kNoAccount);
        return;
    }
    if (!PasswordKnown()) {
        refuse(L"계좌 비밀번호를 확인하세요.", IDC_FILLS_PASSWORD);
        return;
    }
    CString text;
    GetDlgItemText(IDC_FILLS_CODE, text);
    const std::string code = Narrow(std::wstring(text.GetString()));
    const char* c = code.c_str();
    if (code.empty() || GetProductKind(c) < 0) {
        refuse(L"종목정보가 잘못되었습니다.", IDC_FILLS_CODE);
        return;
    }
    GetDlgItemText(IDC_FILLS_QUANTITY, text);
    const std::int32_t quantity = OrderQuantityOf(std::wstring(text.GetString()));
    if (quantity < 1) {
        refuse(L"주문가능한 수량이 아닙니다.", IDC_FILLS_QUANTITY);
        return;
    }
    const bool market = static_cast<CComboBox*>(GetDlgItem(IDC_FILLS_PRICETYPE))->GetCurSel() == 1;
    double price = 0.0;
    if (market) {
        if (IsStockFuturesCode(c)) {
            refuse(L"시장가주문이 불가한 종목입니다.", IDC_FILLS_PRICETYPE);
            return;
        }
    } else {
        GetDlgItemText(IDC_FILLS_PRICE, text);
        price = ParseNumberText(std::wstring(text.GetString()));
        bool valid = std::isfinite(price) && price > 0;
        if (valid && IsDomesticCode(c)) {
            const tag_pk_mastercode* r = Services().Codes() ? Services().Codes()->FindRecord(c) : nullptr;
            valid =
                IsOnTickGrid(c, PriceToUnits(c, price)) &&
                (!r || (ComparePrices(c, price, r->lower_limit) >= 0 && ComparePrices(c, price, r->upper_limit) <= 0));
        }
        if (!valid) {
            refuse(L"주문가능한 금액이 아닙니다.", IDC_FILLS_PRICE);
            return;
        }
    }
    const bool sells = IsDlgButtonChecked(IDC_FILLS_SELL) == BST_CHECKED;
    if (Services().Settings().orderConfirm) {
        COrderCheckDlg check(this);
        check.m_nSide = sells ? 1 : 2;
        check.m_nOrderKind = 1;
        check.SetOrderInfo(Account().c_str(), AccountHolderName(AccountText()), c,
                           market ? PRICE_TYPE_MARKET : PRICE_TYPE_LIMIT, quantity, price, 0.0);
        if (RunOrderConfirmation(check) != IDOK)
            return;
    }
    order_data o{};
    o.owner_key = RequesterKey();
    o.screen_number = ScreenNo();
    std::snprintf(o.account, sizeof o.account, "%s", AccountText().c_str());
    std::snprintf(o.code, sizeof o.code, "%s", c);
    o.side = sells ? SIDE_SELL : SIDE_BUY;
    o.quantity = o.order_quantity = quantity;
    o.price = price;
    o.price_type = market ? PRICE_TYPE_MARKET : PRICE_TYPE_LIMIT;
    o.condition = ORDER_CONDITION_NORMAL;
    o.action = ORDER_ACTION_NEW;
    if (SendOrder(o))
        ShowStatus(L"주문 신청을 하였습니다.");
}
