#include "trading/ladder/panel/LadderPage.h"

#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/screens/ScreenHost.h"
#include "core/screens/ScreenServices.h"
#include "core/services/ServerTime.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/panel/LadderPageParts.h"
#include "trading/ladder/panel/LadderPanelIds.h"
#include "trading/orders/OrderModule.h"

#include <algorithm>
#include <cstring>

using namespace ladderpanel;
using namespace ladderpage;

namespace {

constexpr COLORREF kBoxPen = 0x99A8AC;
constexpr COLORREF kBoxKey = 0x000001;
constexpr COLORREF kGreyBox = 0xE3E3E3;
constexpr UINT_PTR kClockTimer = 0;
constexpr UINT_PTR kStartTimer = 1;

} // namespace

// ---- the frame as the panel's host

namespace {

class CFrameHost : public ILadderPanelHost {
public:
    explicit CFrameHost(CLadderFrame& frame) : m_Frame(frame) {}

    std::string Code() const override { return m_Frame.GetCurrentCode(); }
    std::string Account() const override { return m_Frame.GetAccountNumber(); }
    std::wstring AccountText() const override { return m_Frame.GetAccountText(); }
    void SetAccountText(const std::wstring& account) override { m_Frame.SetAccountText(account); }
    std::wstring SavedLayoutAccount() const override
    {
        const screen_layout_data* row = m_Frame.LayoutRow();
        return row ? ProtocolToWide(FieldText(row->account)) : std::wstring();
    }
    double CurrentPrice() const override { return m_Frame.GetCurrentPrice(); }
    double UpperLimit() const override { return m_Frame.GetUpperLimit(); }
    double LowerLimit() const override { return m_Frame.GetLowerLimit(); }
    bool IsFullLadder() const override { return m_Frame.ThreadState().GetLadderMode() == 1; }
    int CentreRow() const override { return m_Frame.ThreadState().GetCentreRow(); }
    bool IsPriceInDayRange(double price) const override { return m_Frame.ThreadState().IsPriceInDayRange(price); }
    void RebuildForQuoteType(bool oldFloatingFlag) override
    {
        m_Frame.ThreadState().RebuildForQuoteType(oldFloatingFlag);
    }
    void SubscribeQuotes() override { m_Frame.SubscribeCodeQuotes(m_Frame.GetCurrentCode()); }
    void ReleaseQuotes() override { m_Frame.ReleaseCodeQuotes(m_Frame.GetCurrentCode()); }
    void ShowPositionsOnTabs() override { m_Frame.ShowPositionsOnTabs(ThePositionStore()); }
    void MarkOrdersOnTabs() override { m_Frame.MarkOrdersOnTabs(); }
    void ChooseCode(const std::string& code) override
    {
        // The code's product tab selects it; without such a page the frame changes it itself.
        m_Frame.SelectTabOfCode(code);
        if (m_Frame.GetCurrentCode() != code)
            m_Frame.ChangeCode(code);
    }
    HWND ScreenWindow() const override { return m_Frame.GetSafeHwnd(); }
    void RecordShownAccount() override { m_Frame.SetAccountText(m_Frame.GetAccountText()); }
    void BroadcastUpdate(int kind) override
    {
        if (IScreenHost* host = m_Frame.Host())
            host->BroadcastUpdate(kind);
    }
    void CountStartTick() override {}
    IStopBookOwner* StopBookOwner() override { return &m_Frame; }
    IScreenServices& Services() override { return m_Frame.Services(); }

private:
    CLadderFrame& m_Frame;
};

} // namespace

std::unique_ptr<ILadderPanelHost> CLadderPage::MakeFrameHost(CLadderFrame& frame)
{
    return std::make_unique<CFrameHost>(frame);
}

void CLadderPage::StartPanel()
{
    TheOrderStore().AddView(this);
    COrderModule::Instance().SetScreenOrderHooks(
        RequesterKey(), {[this](const std::string&) { return m_pHost ? m_pHost->CurrentPrice() : 0.0; },
                         [this](const std::wstring& reason) { ShowOrderRefusal(reason); }});
    ShowPosition();
}

void CLadderPage::OnOrdersChanged(const OrderStore&)
{
    if (!GetSafeHwnd())
        return;
    RefreshOrderMarks();
    // The tabs hear of a reply or a fill as the ladder does, not only of a new own-orders list.
    if (m_pHost)
        m_pHost->MarkOrdersOnTabs();
}

void CLadderPage::RestoreLayout(const screen_layout_data& row)
{
    // The frame keeps the ladder mode; the panel's flag is its inverse.
    SetFloating(row.priceType == 0);
    if (m_comboStopType.GetSafeHwnd()) {
        m_comboStopType.SetCurSel(row.stopType == STOP_PRICE_MARKET ? STOP_PRICE_MARKET : STOP_PRICE_LIMIT);
        m_editStopTick.SetWindowText(std::to_wstring(std::clamp(row.stopTicks, -9, 9)).c_str());
        ApplyStopPriceType();
    }
}

void CLadderPage::SaveLayout(screen_layout_data& row) const
{
    GetStopSettings(row.stopType, row.stopTicks);
}

// ---- construction

CLadderPage::CLadderPage(UINT templateId, bool overseas, UINT layoutMessage)
    : CLadderPanel(templateId), m_bOverseas(overseas), m_nLayoutMessage(layoutMessage)
{
}

CLadderPage::~CLadderPage()
{
    TheOrderStore().RemoveView(this);
    COrderModule::Instance().RemoveScreenOrderHooks(RequesterKey());
    m_StopBook.SetOwner(nullptr, ScreenNumber());
    if (m_pNotice && m_pNotice->GetSafeHwnd())
        m_pNotice->DestroyWindow();
}

void CLadderPage::AttachHost(ILadderPanelHost* host, std::uint32_t key)
{
    m_pHost = host;
    AttachFrame(nullptr, key);
}

BEGIN_MESSAGE_MAP(CLadderPage, CLadderPanel)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_LP_LAYOUT_SWAP, &CLadderPage::OnLayoutSwap)
    ON_BN_CLICKED(IDC_LP_LAYOUT_TOGGLE, &CLadderPage::OnLayoutToggle)
    ON_BN_CLICKED(IDC_LP_SELL, &CLadderPage::OnSellSide)
    ON_BN_CLICKED(IDC_LP_BUY, &CLadderPage::OnBuySide)
    ON_BN_CLICKED(IDC_LP_BOLD, &CLadderPage::OnBoldFontClicked)
    ON_CBN_SELCHANGE(IDC_LP_STOP_TYPE, &CLadderPage::OnStopPriceTypeChanged)
    ON_BN_CLICKED(IDC_LP_MARKET, &CLadderPage::OnMarketOrderClicked)
    ON_EN_CHANGE(IDC_LP_PASSWORD, &CLadderPage::OnPasswordChanged)
    ON_BN_CLICKED(IDC_LP_QUERY, &CLadderPage::OnQueryClicked)
    ON_CBN_SELCHANGE(IDC_LP_ACCOUNT, &CLadderPage::OnAccountComboChanged)
    ON_BN_CLICKED(IDC_LP_ORDER, &CLadderPage::OnOrderClicked)
    ON_BN_CLICKED(IDC_LP_MARKET_SELL, &CLadderPage::OnMarketSellClicked)
    ON_BN_CLICKED(IDC_LP_MARKET_BUY, &CLadderPage::OnMarketBuyClicked)
    ON_BN_CLICKED(IDC_LP_LIQUIDATE, &CLadderPage::OnLiquidateClicked)
    ON_BN_CLICKED(IDC_LP_QUOTE_TYPE, &CLadderPage::OnQuoteTypeClicked)
    ON_BN_CLICKED(IDC_LP_CONFIRM, &CLadderPage::OnOrderCheckClicked)
    ON_EN_CHANGE(IDC_LP_STOP_TICK, &CLadderPage::OnStopTickChanged)
    ON_BN_CLICKED(IDC_LP_CAUTION, &CLadderPage::OnCautionClicked)
    ON_CBN_SELCHANGE(IDC_LP_CODE_COMBO, &CLadderPage::OnCodeComboChanged)
END_MESSAGE_MAP()

CVEXAL1201Page2::CVEXAL1201Page2() : CLadderPage(IDD, false, UM_LADDER_LAYOUT_1201) {}
CVEXAL2101Page2::CVEXAL2101Page2() : CLadderPage(IDD, true, UM_LADDER_LAYOUT_2101) {}

BEGIN_MESSAGE_MAP(CVEXAL1201Page2, CLadderPage)
    ON_MESSAGE(UM_LADDER_RESIZED_1201, &CVEXAL1201Page2::OnResized)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVEXAL2101Page2, CLadderPage)
    ON_MESSAGE(UM_LADDER_RESIZED_2101, &CVEXAL2101Page2::OnResized)
END_MESSAGE_MAP()

void CLadderPage::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LP_ACCOUNT, m_comboAccount);
    DDX_Control(dx, IDC_LP_PASSWORD, m_editPassword);
    DDX_Control(dx, IDC_LP_MARKET_QUANTITY, m_editMarketQuantity);
    DDX_Control(dx, IDC_LP_MARKET_SPIN, m_spinMarketQuantity);
    DDX_Control(dx, IDC_LP_MARKET_SELL, m_btnMarketSell);
    DDX_Control(dx, IDC_LP_MARKET_BUY, m_btnMarketBuy);
    DDX_Control(dx, IDC_LP_LIQUIDATE, m_btnLiquidate);
    DDX_Control(dx, IDC_LP_QUOTE_TYPE, m_btnQuoteType);
    DDX_Control(dx, IDC_LP_QUANTITY, m_editQuantity);
    DDX_Control(dx, IDC_LP_QUANTITY_SPIN, m_spinQuantity);
    DDX_Control(dx, IDC_LP_PRICE, m_editPrice);
    DDX_Control(dx, IDC_LP_PRICE_SPIN, m_spinPrice);
    DDX_Control(dx, IDC_LP_SELL, m_radioSell);
    DDX_Control(dx, IDC_LP_BUY, m_radioBuy);
    DDX_Control(dx, IDC_LP_ORDER, m_btnOrder);
    DDX_Control(dx, IDC_LP_STOP_TYPE, m_comboStopType);
    DDX_Control(dx, IDC_LP_STOP_TICK, m_editStopTick);
    DDX_Control(dx, IDC_LP_STOP_SPIN, m_spinStopTick);
    DDX_Control(dx, IDC_LP_BOLD, m_checkBold);
    DDX_Control(dx, IDC_LP_CONFIRM, m_checkConfirm);
    DDX_Control(dx, IDC_LP_MARKET, m_checkMarket);
    DDX_Control(dx, IDC_LP_TITLE, m_editTitle);
    DDX_Control(dx, IDC_LP_STATUS, m_staticStatus);
    DDX_Control(dx, IDC_LP_HOLDER, m_staticHolder);
    DDX_Control(dx, IDC_LP_CODE_COMBO, m_comboCode);
}

BOOL CLadderPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pHost && Frame()) {
        m_pFrameHost = MakeFrameHost(*Frame());
        m_pHost = m_pFrameHost.get();
    }
    BuildGrids();
    InitControls();
    m_radioSell.SetCheck(BST_CHECKED);
    OnSellSide();
    m_checkBold.SetCheck(BST_CHECKED);
    SetPriceColumnBold(m_checkBold.GetCheck() == BST_CHECKED);
    SyncMarketOrderControls();
    return TRUE;
}

// ---- start-up

void CLadderPage::InitControls()
{
    m_nLayoutCounter = 2;
    m_brGrey.CreateSolidBrush(kGreyBox);
    m_brSell.CreateSolidBrush(kSellBox);
    m_brBuy.CreateSolidBrush(kBuyBox);
    m_brStatus.CreateSolidBrush(kScreenBackColour);
    SetButtonBitmaps();

    m_rcLadder = ChildRect(*this, IDC_LP_LADDER);
    m_rcTotals = ChildRect(*this, IDC_LP_TOTALS);
    m_rcTicks = m_rcTicksNow = ChildRect(*this, IDC_LP_TICKS);
    m_rcStatus = ChildRect(*this, IDC_LP_STATUS);

    const std::string code = m_pHost ? m_pHost->Code() : std::string();
    m_editQuantity.LimitText(10);
    m_spinQuantity.SetRange32(1, 99999999);
    m_editQuantity.SetWindowText(L"1");
    m_editPrice.LimitText(7);
    m_spinPrice.SetDecimals(2);
    m_spinPrice.SetTrimTrailingZeros(FALSE);
    m_spinPrice.SetRange(FALSE, 0.0, 1000.0, 0.01, code.c_str());
    m_spinPrice.SetValue(0.0);
    m_comboStopType.AddString(L"지정");
    m_comboStopType.AddString(L"시장");
    m_comboStopType.SetCurSel(0);
    m_editStopTick.LimitText(2);
    m_spinStopTick.SetRange32(-9, 9);
    m_editStopTick.SetWindowText(L"0");
    m_comboCode.AddColumn();
    m_comboCode.AddColumn();
    m_editMarketQuantity.LimitText(7);
    m_spinMarketQuantity.SetRange32(1, 999999);

    m_comboAccount.AddColumn();
    if (GetLoginKind() == LOGIN_KIND_ADMIN)
        m_comboAccount.AddColumn();
    FillAccountCombo();
    TakeSelectedAccount();
    if (m_pHost)
        m_pHost->RecordShownAccount();

    RefreshAccountData();
    ShowAccountName();
    ShowCode(code);
    EnableMarketOrderButton(GetProductKind(code.c_str()) != PRODUCT_STOCK_FUTURES);

    m_StopBook.SetOwner(m_pHost ? m_pHost->StopBookOwner() : nullptr, ScreenNumber());
    m_StopBook.RemoveAll();

    m_editPassword.SetPasswordChar(L'\x25CF');
    m_checkConfirm.SetCheck(IsOrderConfirmOn() ? BST_CHECKED : BST_UNCHECKED);
    SetFloating(m_pHost ? !m_pHost->IsFullLadder() : true);

    OnTimer(kClockTimer);
    SetTimer(kClockTimer, 300);
    SetTimer(kStartTimer, 1000);
}

void CLadderPage::OnDestroy()
{
    TheOrderStore().RemoveView(this);
    COrderModule::Instance().RemoveScreenOrderHooks(RequesterKey());
    KillTimer(kClockTimer);
    for (CBrush* brush : {&m_brGrey, &m_brSell, &m_brBuy, &m_brStatus})
        brush->DeleteObject();
    CDialog::OnDestroy();
}

// ---- keyboard

BOOL CLadderPage::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(msg);
    const HWND focus = ::GetFocus();
    auto focusIs = [&](UINT id) {
        const HWND item = ::GetDlgItem(GetSafeHwnd(), static_cast<int>(id));
        return item && (focus == item || ::IsChild(item, focus));
    };
    if (focusIs(IDC_LP_TITLE) || focusIs(IDC_LP_ACCOUNT))
        return TRUE;
    switch (msg->wParam) {
    case VK_SPACE:
        return TRUE;
    case VK_RETURN:
        if (focusIs(IDC_LP_PASSWORD))
            OnQueryButton();
        if (focusIs(IDC_LP_QUERY) || focusIs(IDC_LP_LAYOUT_SWAP) || focusIs(IDC_LP_LAYOUT_TOGGLE))
            return CDialog::PreTranslateMessage(msg);
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return TRUE;
    case VK_ESCAPE:
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return TRUE;
    default:
        return CDialog::PreTranslateMessage(msg);
    }
}

// ---- resize and layout buttons

LRESULT CLadderPage::OnLadderResized(WPARAM wParam, LPARAM)
{
    std::lock_guard lock(m_gridLadder.GetMarkLock());
    const int delta = static_cast<int>(static_cast<INT_PTR>(wParam));
    const int d = WholeLadderRows(delta);
    m_nResizeDelta = delta;
    auto grown = [](const RECT& r, int by) { return RECT{r.left, r.top, r.right, r.bottom + by}; };
    auto moved = [](const RECT& r, int by) { return RECT{r.left, r.top + by, r.right, r.bottom + by}; };
    m_rcTicksNow = grown(m_rcTicks, d);
    m_gridTicks.MoveWindow(&m_rcTicksNow);
    const RECT ladder = grown(m_rcLadder, d), totals = moved(m_rcTotals, d), status = moved(m_rcStatus, d);
    // Growing moves the lower controls first, shrinking the ladder first, so they never overlap.
    if (delta <= m_nPreviousResizeDelta) {
        m_gridLadder.MoveWindow(&ladder);
        m_gridTotals.MoveWindow(&totals);
        m_staticStatus.MoveWindow(&status);
    } else {
        m_staticStatus.MoveWindow(&status);
        m_gridTotals.MoveWindow(&totals);
        m_gridLadder.MoveWindow(&ladder);
    }
    LayoutLadder(m_pHost ? m_pHost->CentreRow() : kShortLadderCentre);
    m_nPreviousResizeDelta = m_nResizeDelta;
    return 0;
}

void CLadderPage::PostLayout(WPARAM wParam, LPARAM lParam)
{
    if (HWND screen = m_pHost ? m_pHost->ScreenWindow() : nullptr)
        ::PostMessageW(screen, m_nLayoutMessage, wParam, lParam);
}

void CLadderPage::OnLayoutSwap()
{
    PostLayout(1, 0);
}

void CLadderPage::OnLayoutToggle()
{
    if (++m_nLayoutCounter > 2)
        m_nLayoutCounter = 1;
    PostLayout(static_cast<WPARAM>(m_nLayoutCounter), 1);
}

// ---- painting

void CLadderPage::PaintBox(CDC& dc, UINT boxId, COLORREF brushColour, std::initializer_list<UINT> members, bool line)
{
    const RECT box = ChildRect(*this, boxId);
    const int w = box.right - box.left, h = box.bottom - box.top;
    if (w <= 0 || h <= 0)
        return;
    // The pens and brushes outlive the DC they are selected into.
    CPen pen(PS_SOLID, 1, kBoxPen);
    CBrush brush(brushColour), key(kBoxKey);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, w, h);
    CMemoryDC mem(dc, bitmap);
    mem.SelectObject(&pen);
    mem.SelectObject(&brush);
    mem.Rectangle(0, 0, w, h);
    if (line) {
        mem.MoveTo(10, 127);
        mem.LineTo(w - 10, 127);
    }
    // The member controls' places take the key colour, so the copy never paints over them.
    for (UINT id : members) {
        RECT r = ChildRect(*this, id);
        ::OffsetRect(&r, -box.left, -box.top);
        mem.FillRect(&r, &key);
    }
    dc.TransparentBlt(box.left, box.top, w, h, &mem, 0, 0, w, h, kBoxKey);
}

void CLadderPage::OnPaint()
{
    CPaintDC dc(this);
    const bool sells = m_radioSell.GetSafeHwnd() && m_radioSell.GetCheck() == BST_CHECKED;
    PaintBox(dc, IDC_LP_ORDER_BOX, kGreyBox, {IDC_LP_ORDER_LABEL, IDC_LP_CONFIRM}, false);
    PaintBox(dc, IDC_LP_INPUT_BOX, RGB(255, 255, 255),
             {IDC_LP_PRESETS, IDC_LP_QUANTITY_LABEL, IDC_LP_PRICE_LABEL, IDC_LP_QUANTITY, IDC_LP_PRICE,
              IDC_LP_QUANTITY_SPIN, IDC_LP_PRICE_SPIN, IDC_LP_BOLD},
             true);
    PaintBox(dc, IDC_LP_SIDE_BOX, sells ? kSellBox : kBuyBox, {IDC_LP_BUY, IDC_LP_SELL, IDC_LP_ORDER}, false);
    PaintBox(dc, IDC_LP_STOP_BOX, RGB(255, 255, 255),
             {IDC_LP_STOP_LABEL, IDC_LP_STOP_TICK, IDC_LP_STOP_TYPE, IDC_LP_STOP_SPIN, IDC_LP_STOP_UNIT}, false);
}

HBRUSH CLadderPage::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (ctlColor != CTLCOLOR_STATIC || !wnd)
        return CDialog::OnCtlColor(dc, wnd, ctlColor);
    const bool sells = m_radioSell.GetSafeHwnd() && m_radioSell.GetCheck() == BST_CHECKED;
    switch (wnd->GetDlgCtrlID()) {
    case IDC_LP_STOP_LABEL:
    case IDC_LP_STOP_UNIT:
    case IDC_LP_QUANTITY_LABEL:
    case IDC_LP_PRICE_LABEL:
    case IDC_LP_BOLD:
        dc->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    case IDC_LP_ORDER_LABEL:
    case IDC_LP_CONFIRM:
        dc->SetBkMode(TRANSPARENT);
        dc->SetBkColor(kGreyBox);
        return m_brGrey;
    case IDC_LP_SELL:
    case IDC_LP_BUY:
        dc->SetBkMode(TRANSPARENT);
        dc->SetBkColor(sells ? kSellBox : kBuyBox);
        return sells ? m_brSell : m_brBuy;
    case IDC_LP_STATUS:
        dc->SetBkMode(TRANSPARENT);
        dc->SetBkColor(kScreenBackColour);
        return m_brStatus;
    default:
        return CDialog::OnCtlColor(dc, wnd, ctlColor);
    }
}

BOOL CLadderPage::OnEraseBkgnd(CDC* dc)
{
    // The three grids paint every pixel of their own; erasing under them only flickers.
    for (const CGridCtrl* grid : {&m_gridLadder, &m_gridTotals, &m_gridTicks}) {
        if (!grid->GetSafeHwnd())
            continue;
        RECT r{};
        ::GetWindowRect(grid->GetSafeHwnd(), &r);
        ::MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
        ::ExcludeClipRect(*dc, r.left, r.top, r.right, r.bottom);
    }
    return CDialog::OnEraseBkgnd(dc);
}

void CLadderPage::OnTimer(UINT_PTR id)
{
    if (id == kClockTimer) {
        if (!m_gridLadder.GetSafeHwnd() || m_gridLadder.GetRowCount() < 1)
            return;
        const IScreenServices* services = SessionServices();
        const CServerTime* clock = services ? &services->ServerClock() : nullptr;
        const std::wstring now = clock && clock->GetTime() > 0 ? clock->GetTimeText() : std::wstring(L"00:00:00");
        m_gridLadder.SetCellText(0, 3, now);
        m_gridLadder.RedrawCell(0, 3);
    } else if (id == kStartTimer) {
        if (m_pHost)
            m_pHost->CountStartTick();
        if (++m_nLayoutStartTicks > 2)
            KillTimer(kStartTimer);
    }
}
