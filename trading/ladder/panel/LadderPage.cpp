#include "trading/ladder/panel/LadderPage.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridCell.h"
#include "core/global/Global.h"
#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/OrderData.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/screens/ScreenHost.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderCheckDlg.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderSender.h"
#include "trading/ladder/panel/LadderPanelIds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace ladderpanel;

namespace {

using cellkit::kCentre;
using cellkit::kLeft;
using cellkit::kRight;
constexpr COLORREF kHeadingColour = 0xF3EDE7;
constexpr COLORREF kMarkedPrice = 0x00FFFF;
constexpr COLORREF kBoxPen = 0x99A8AC;
constexpr COLORREF kBoxKey = 0x000001;
constexpr COLORREF kSellBox = 0xFFE7CE;
constexpr COLORREF kBuyBox = 0xE7DBFF;
constexpr COLORREF kGreyBox = 0xE3E3E3;
constexpr UINT_PTR kClockTimer = 0;
constexpr UINT_PTR kStartTimer = 1;

std::wstring TextOf(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() ? std::wstring(static_cast<LPCWSTR>(wnd.GetWindowText())) : std::wstring();
}

template <std::size_t N> void PutText(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

void SetupGrid(CGridCtrl& grid, int rows, int columns, int fixedRows, const std::vector<int>& widths, int rowHeight,
               COLORREF lines, COLORREF back = kUnsetColour)
{
    DisableGridSelection(grid);
    ApplyToDefaultCells(&grid, rowHeight);
    for (BOOL fixedCol : {FALSE, TRUE}) {
        grid.GetDefaultCell(TRUE, fixedCol)->SetBackColour(kHeadingColour);
        grid.GetDefaultCell(FALSE, fixedCol)->SetFont(nullptr);
    }
    grid.GetDefaultCell(FALSE, TRUE)->SetBackColour(kHeadingColour);
    if (back != kUnsetColour)
        grid.GetDefaultCell(FALSE, FALSE)->SetBackColour(back);
    grid.SetColumnCount(columns);
    grid.SetFixedColumnCount(0);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(fixedRows);
    for (int c = 0; c < columns && c < static_cast<int>(widths.size()); ++c)
        grid.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < rows; ++r)
        grid.SetRowHeight(r, rowHeight);
    grid.SetGridLineColor(lines);
}

void Cell(CGridCtrl& grid, int row, int col, const std::wstring& text, DWORD format,
          COLORREF back = kUnsetColour)
{
    grid.SetCellText(row, col, text);
    grid.SetCellFormat(row, col, format);
    if (back != kUnsetColour)
        grid.SetCellBackColour(row, col, back);
}

std::wstring Percent(double rate)
{
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.2lf%%", rate);
    return text;
}

RECT ChildRect(const CWnd& parent, UINT id)
{
    RECT r{};
    if (HWND child = ::GetDlgItem(parent.GetSafeHwnd(), static_cast<int>(id))) {
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, parent.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
    }
    return r;
}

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
    void RebuildForQuoteType(bool oldFloatingFlag) override { m_Frame.ThreadState().RebuildForQuoteType(oldFloatingFlag); }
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

// ---- the six grids

void CLadderPage::BuildGrids()
{
    const HWND self = GetSafeHwnd();
    const int base = m_bOverseas ? 2038 : 2003;
    struct Bound {
        CGridCtrl& grid;
        UINT control;
        int id; // 0: no id, owner or key
    };
    const Bound grids[] = {
        {m_gridAccount, IDC_LP_ACCOUNT_GRID, base},   {m_gridLadder, IDC_LP_LADDER, base + 1},
        {m_gridTotals, IDC_LP_TOTALS, base + 2},      {m_gridPresets, IDC_LP_PRESETS, base + 3},
        {m_gridSummary, IDC_LP_SUMMARY, 0},           {m_gridTicks, IDC_LP_TICKS, 0},
    };
    for (const Bound& b : grids) {
        b.grid.SubclassDlgItem(b.control, self);
        if (b.id) {
            b.grid.SetGridId(b.id);
            b.grid.SetRequesterKey(static_cast<int>(RequesterKey()));
            b.grid.SetOwner(::GetParent(self));
            b.grid.EnableExcelMenu();
        } else {
            b.grid.SetGridId(0); // no click rules, no owner: the grid's neutral defaults
        }
    }
    // The ladder's heading click and its stop drags come to the panel, which holds the stop book.
    m_gridLadder.SetOwnerScreen(this);
    // A click orders, a drag modifies: no cell of the ladder is ever typed into.
    m_gridLadder.SetEditable(FALSE);

    // Account summary: the sell and buy rows of the screen's account and code.
    SetupGrid(m_gridAccount, 3, 10, 0, {37, 50, 50, 50, 70, 64, 75, 75, 75, 75}, 21, 0xDCDCDC);
    m_gridAccount.SetFixedRowsBackColour(1);
    static const wchar_t* const kAccountHeadings[] = {L"구분",   L"미체결",   L"잔고",     L"Stop",     L"주문가능(조회)",
                                                      L"",       L"실현손익", L"체결평균", L"평가손익", L"평가수익률"};
    for (int c = 0; c < 10; ++c)
        Cell(m_gridAccount, 0, c, kAccountHeadings[c], kCentre);
    m_gridAccount.MergeCells(CCellRange(0, 4, 0, 5));
    m_gridAccount.SetCellBackColour(0, 4, 0xE9E3DD);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c < 10; ++c)
            m_gridAccount.SetCellFormat(r, c, kRight);
        m_gridAccount.SetCellBackColour(r, 4, 0xF5F5F5);
        m_gridAccount.SetCellBackColour(r, 5, 0xF5F5F5);
    }
    Cell(m_gridAccount, 1, 0, L"매도", kLeft, kSellBox);
    Cell(m_gridAccount, 2, 0, L"매수", kLeft, kBuyBox);

    // The quote ladder: the rows follow the code.
    const std::vector<int> ladderWidths = {57, 57, 57, 77, 57, 57, 57};
    SetupGrid(m_gridLadder, 2, 7, 1, ladderWidths, 17, 0xC8C8C8);
    m_gridLadder.SetRowHeight(0, 20);
    static const wchar_t* const kLadderHeadings[] = {L"Stop", L"매도", L"잔량", L"00:00:00", L"잔량", L"매수", L"Stop"};
    for (int c = 0; c < 7; ++c)
        Cell(m_gridLadder, 0, c, kLadderHeadings[c], kCentre);

    // Totals under the ladder, with the cancel-all buttons.
    SetupGrid(m_gridTotals, 2, 7, 1, ladderWidths, 18, 0xC8C8C8);
    for (int c = 0; c < 7; ++c)
        Cell(m_gridTotals, 0, c, L"", kRight, 0xEFEFEF);
    m_gridTotals.SetCellButton(1, 0, L"취소", 0x6464DC);
    m_gridTotals.SetCellButton(1, 1, L"취소", 0x64DC64);
    m_gridTotals.SetCellButton(1, 5, L"취소", 0x64DC64);
    m_gridTotals.SetCellButton(1, 6, L"취소", 0x6464DC);
    Cell(m_gridTotals, 1, 3, L"총건수", kCentre, 0xEFEFEF);
    m_gridTotals.SetCellFormat(1, 2, kRight);
    m_gridTotals.SetCellFormat(1, 4, kRight);

    // Fifteen quantity presets; the frame writes the user's own over them.
    SetupGrid(m_gridPresets, 3, 5, 0, {33, 33, 33, 33, 34}, 20, 0xDCDCDC);
    static const int kPresets[15] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500};
    for (int i = 0; i < 15; ++i)
        Cell(m_gridPresets, i / 5, i % 5, std::to_wstring(kPresets[i]), kRight);

    // Quote summary: last, change, rate, volume; open, high, low; 1201's index row.
    const int summaryRows = m_bOverseas ? 4 : 5;
    SetupGrid(m_gridSummary, summaryRows, 6, 0, {25, 20, 44, 25, 20, 44}, 21, RGB(255, 255, 255), RGB(255, 255, 255));
    if (!m_bOverseas)
        m_gridSummary.SetRowHeight(4, 23);
    static const wchar_t* const kSummaryLabels[] = {L"현", L"대", L"%", L"거", L"K2"};
    for (int r = 0; r < summaryRows; ++r) {
        Cell(m_gridSummary, r, 0, kSummaryLabels[r], kCentre, 0xEFEFEF);
        for (int c : {1, 2, 4, 5})
            m_gridSummary.SetCellFormat(r, c, kRight);
    }
    Cell(m_gridSummary, 0, 3, L"시", kCentre, 0xDEF7E7);
    Cell(m_gridSummary, 1, 3, L"고", kCentre, 0xE7DBFF);
    Cell(m_gridSummary, 2, 3, L"저", kCentre, 0xFFE7CE);
    for (int r : {0, 2, 3, 4})
        if (r < summaryRows)
            m_gridSummary.MergeCells(CCellRange(r, 1, r, 2));
    for (int r : {0, 1, 2})
        m_gridSummary.MergeCells(CCellRange(r, 4, r, 5));
    m_gridSummary.SetCellFormat(1, 1, kCentre);
    if (!m_bOverseas)
        m_gridSummary.SetCellFormat(4, 4, kCentre);

    // Trade ticks: written by the display state.
    SetupGrid(m_gridTicks, 50, 3, 1, {60, 56, 45}, 20, 0xDCDCDC, RGB(255, 255, 255));
    Cell(m_gridTicks, 0, 0, L"체결시각", kCentre);
    Cell(m_gridTicks, 0, 1, L"체결가", kCentre);
    Cell(m_gridTicks, 0, 2, L"체결량", kCentre);
}

// ---- start-up

void CLadderPage::InitControls()
{
    m_nLayoutCounter = 2;
    m_brGrey.CreateSolidBrush(kGreyBox);
    m_brSell.CreateSolidBrush(kSellBox);
    m_brBuy.CreateSolidBrush(kBuyBox);
    m_brStatus.CreateSolidBrush(g_pGlobal->m_clrScreenBack);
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
    m_checkConfirm.SetCheck(g_pGlobal->m_nOrderCheck ? BST_CHECKED : BST_UNCHECKED);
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
    case VK_SPACE: return TRUE;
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
    default: return CDialog::PreTranslateMessage(msg);
    }
}

// ---- resize and layout buttons

LRESULT CLadderPage::OnLadderResized(WPARAM wParam, LPARAM)
{
    std::lock_guard lock(m_gridLadder.GetMarkLock());
    const int delta = static_cast<int>(static_cast<INT_PTR>(wParam));
    const int d = WholeLadderRows(delta);
    m_nResizeDelta = delta;
    auto grown = [](const RECT& r, int by) {
        return RECT{r.left, r.top, r.right, r.bottom + by};
    };
    auto moved = [](const RECT& r, int by) {
        return RECT{r.left, r.top + by, r.right, r.bottom + by};
    };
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
        dc->SetBkColor(g_pGlobal->m_clrScreenBack);
        return m_brStatus;
    default: return CDialog::OnCtlColor(dc, wnd, ctlColor);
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
        const std::wstring now = g_pGlobal->m_ServerTime.GetTime() > 0 ? g_pGlobal->m_ServerTime.GetTimeText()
                                                                         : std::wstring(L"00:00:00");
        m_gridLadder.SetCellText(0, 3, now);
        m_gridLadder.RedrawCell(0, 3);
    } else if (id == kStartTimer) {
        if (m_pHost)
            m_pHost->CountStartTick();
        if (++m_nLayoutStartTicks > 2)
            KillTimer(kStartTimer);
    }
}

// ---- the ladder's rows

LOGFONTW CLadderPage::LadderFont(bool bold) const
{
    LOGFONTW font{};
    HFONT handle = m_gridLadder.GetSafeHwnd() ? m_gridLadder.GetFont() : nullptr;
    if (!handle || !::GetObjectW(handle, sizeof font, &font))
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return font;
}

void CLadderPage::StyleLadderCells()
{
    const LOGFONTW font = LadderFont(m_bBoldPrice);
    const int rows = m_gridLadder.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < 7; ++c) {
            m_gridLadder.SetCellText(r, c, L"");
            m_gridLadder.SetCellFormat(r, c, kRight);
            m_gridLadder.SetCellTextColour(r, c, kLadderBlack);
            if (c == 1 || c == 2)
                m_gridLadder.SetCellBackColour(r, c, kSellCell);
            else if (c == 4 || c == 5)
                m_gridLadder.SetCellBackColour(r, c, kBuyCell);
            else if (c == 3) {
                m_gridLadder.SetCellBackColour(r, c, kPriceCell);
                m_gridLadder.SetCellFont(r, c, &font);
            }
        }
    }
}

bool CLadderPage::BuildFullLadder()
{
    const std::string code = m_pHost ? m_pHost->Code() : std::string();
    tag_pk_mastercode record{};
    const auto store = CurrentMasterCodeStore();
    if (!store || code.empty() || store->GetMasterCode(code.c_str(), &record) != 1) {
        SetStatusText(kLadderBuildFailed);
        return false;
    }
    const char* c = code.c_str();
    if (m_bOverseas) {
        const int rows = CountTicksInclusive(c, 0.0, 0.0);
        if (rows < 2) {
            SetStatusText(kLadderBuildFailed);
            return false;
        }
        MarkPriceRow(-1, false);
        m_gridLadder.SetRowCount(rows);
        StyleLadderCells();
        return true;
    }
    const std::int32_t upper = PriceToUnits(c, record.upper_limit);
    const std::int32_t lower = PriceToUnits(c, record.lower_limit);
    const std::int32_t base = PriceToUnits(c, record.current_price);
    const int ticks = CountTicksInclusive(c, record.upper_limit, record.lower_limit);
    if (ticks < 1 || upper < lower) {
        SetStatusText(kLadderBuildFailed);
        return false;
    }
    const int rows = ticks + 1;
    MarkPriceRow(-1, false);
    m_gridLadder.SetRowCount(rows);
    StyleLadderCells();
    std::int32_t units = upper;
    for (int r = 1; r < rows; ++r) {
        std::wstring text;
        FormatPriceFixedWidth(c, text, units);
        m_gridLadder.SetCellText(r, 3, text);
        m_gridLadder.SetCellTextColour(r, 3, units > base ? kLadderRed : units < base ? kLadderBlue : kLadderBlack);
        const std::int32_t tick = GetTickUnits(c, units);
        units -= tick > 0 ? tick : 1;
    }
    m_gridLadder.Invalidate(FALSE);
    return true;
}

bool CLadderPage::BuildShortLadder()
{
    const std::string code = m_pHost ? m_pHost->Code() : std::string();
    const auto store = CurrentMasterCodeStore();
    if (!store || code.empty() || !store->FindRecord(code.c_str())) {
        SetStatusText(kLadderBuildFailed);
        return false;
    }
    MarkPriceRow(-1, false);
    m_gridLadder.SetRowCount(60);
    StyleLadderCells();
    m_gridLadder.Invalidate(FALSE);
    return true;
}

bool CLadderPage::MarkedPriceInRange() const
{
    if (!m_pHost || m_nPreviousMarkedRow < 1 || m_nPreviousMarkedRow >= m_gridLadder.GetRowCount())
        return false;
    const std::wstring text = const_cast<CGridCtrl&>(m_gridLadder).GetCellText(m_nPreviousMarkedRow, 3);
    return m_pHost->IsPriceInDayRange(ParseNumberText(text));
}

void CLadderPage::MarkPriceRow(int row, bool force)
{
    const int rows = m_gridLadder.GetSafeHwnd() ? m_gridLadder.GetRowCount() : 0;
    if (rows == 0 || row >= rows)
        return;
    // 2101 never repaints the row it has marked already.
    if (row == m_nMarkedRow && (!force || m_bOverseas))
        return;
    m_nMarkedRow = row;
    const int previous = m_nPreviousMarkedRow;
    const bool previousValid = previous >= 1 && previous < rows;
    if (row < 1) {
        if (previousValid) {
            m_gridLadder.SetCellBackColour(previous, 3, MarkedPriceInRange() ? kInRangeCell : kPriceCell);
            CellChanged(LadderGrid::Ladder, previous, 3);
        }
    } else {
        if (previousValid && previous != row) {
            RestorePriceColumn(previous, row);
            if (!m_bBoldPrice) {
                const LOGFONTW plain = LadderFont(false);
                m_gridLadder.SetCellFont(previous, 3, &plain);
            }
            CellChanged(LadderGrid::Ladder, previous, 3);
        }
        m_gridLadder.SetCellBackColour(row, 3, kMarkedPrice);
        if (!m_bBoldPrice) {
            const LOGFONTW bold = LadderFont(true);
            m_gridLadder.SetCellFont(row, 3, &bold);
        }
        CellChanged(LadderGrid::Ladder, row, 3);
    }
    m_nPreviousMarkedRow = row;
}

void CLadderPage::RestorePriceColumn(int from, int to)
{
    const COLORREF colour = MarkedPriceInRange() ? kInRangeCell : kPriceCell;
    const int rows = m_gridLadder.GetRowCount();
    const int step = from <= to ? 1 : -1;
    for (int r = from; r != to; r += step)
        if (r >= 1 && r < rows)
            m_gridLadder.SetCellBackColour(r, 3, colour);
    RowsChanged(LadderGrid::Ladder, std::max(1, std::min(from, to)), std::min(rows - 1, std::max(from, to)));
}

void CLadderPage::SetPriceColumnBold(bool bold)
{
    m_bBoldPrice = bold;
    const LOGFONTW font = LadderFont(bold);
    const int rows = m_gridLadder.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        if (!bold && r == m_nMarkedRow)
            continue;
        m_gridLadder.SetCellFont(r, 3, &font);
    }
    if (rows > 1)
        m_gridLadder.RedrawRange(CCellRange(1, 3, rows - 1, 3));
}

void CLadderPage::LayoutLadder(int row)
{
    if (!m_gridLadder.GetSafeHwnd())
        return;
    const int top = LadderTopRow(row, m_nResizeDelta, m_pHost && m_pHost->IsFullLadder());
    m_gridLadder.ScrollToRow(std::max(1, top));
}

int CLadderPage::FindPriceRow(double price) const
{
    auto& ladder = const_cast<CGridCtrl&>(m_gridLadder);
    const int rows = ladder.GetSafeHwnd() ? ladder.GetRowCount() : 0;
    if (rows < 2 || !m_pHost)
        return -2;
    const std::string code = m_pHost->Code();
    return ladderpanel::FindPriceRow(code.c_str(), price, ladder.GetCellText(1, 3), ladder.GetCellText(rows - 1, 3),
                                     rows);
}

// ---- ILadderPanel over the grids

CGridCtrl* CLadderPage::GridPointer(LadderGrid grid) const
{
    auto* self = const_cast<CLadderPage*>(this);
    switch (grid) {
    case LadderGrid::Ladder: return &self->m_gridLadder;
    case LadderGrid::Totals: return &self->m_gridTotals;
    case LadderGrid::Summary: return &self->m_gridSummary;
    case LadderGrid::Ticks: return &self->m_gridTicks;
    case LadderGrid::AccountSummary: return &self->m_gridAccount;
    case LadderGrid::Presets: return &self->m_gridPresets;
    }
    return &self->m_gridLadder;
}

CGridCtrl& CLadderPage::Grid(LadderGrid grid)
{
    return *GridPointer(grid);
}

void CLadderPage::ClearValues(LadderGrid grid)
{
    CGridCtrl* g = GridPointer(grid);
    if (!g || !g->GetSafeHwnd())
        return;
    const int rows = g->GetRowCount(), cols = g->GetColumnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            bool value = true;
            switch (grid) {
            case LadderGrid::Ladder: value = r >= 1 && c != 3; break;
            case LadderGrid::Ticks: value = r >= 1; break;
            case LadderGrid::Summary: value = c != 0 && c != 3; break;
            case LadderGrid::Totals: value = r == 0 || c == 2 || c == 4; break;
            case LadderGrid::AccountSummary: value = r >= 1 && c >= 1; break;
            case LadderGrid::Presets: value = false; break;
            }
            if (value)
                g->SetCellText(r, c, L"");
        }
    }
    GridChanged(grid);
}

bool CLadderPage::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != m_gridLadder.GetGridId())
        return false;
    auto priceAt = [&](int row) {
        return row >= 1 && row < m_gridLadder.GetRowCount() ? ParseNumberText(m_gridLadder.GetCellText(row, 3)) : 0.0;
    };
    const int side = cell.fromCol == 0 ? kSideSell : kSideBuy;
    switch (action) {
    case GridAction::HeadingClicked:
        LayoutLadder(m_pHost ? m_pHost->CentreRow() : kShortLadderCentre);
        return true;
    case GridAction::CheckStopPrice: return m_StopBook.CheckStopPrice(priceAt(cell.row));
    case GridAction::MoveStops: m_StopBook.MoveStops(side, priceAt(cell.fromRow), cell.price); return true;
    case GridAction::CancelStops: m_StopBook.CancelStopsAt(side, priceAt(cell.fromRow)); return true;
    default: return false;
    }
}

// ---- order and stop marks

void CLadderPage::RefreshOrderMarks()
{
    if (!m_gridLadder.GetSafeHwnd() || !m_pHost)
        return;
    const int rows = m_gridLadder.GetRowCount();
    for (int r = 1; r < rows; ++r) {
        m_gridLadder.SetCellText(r, 1, L"");
        m_gridLadder.SetCellText(r, 5, L"");
    }
    std::int32_t sellTotal = 0, buyTotal = 0;
    int sellCount = 0, buyCount = 0;
    if (IsPasswordKnown()) {
        const std::string account = m_pHost->Account(), code = m_pHost->Code();
        const UnfilledLadder unfilled = TheOrderStore().CollectUnfilled(account, code);
        for (const UnfilledAtPrice& at : unfilled.prices) {
            const int row = FindPriceRow(at.price);
            if (row >= 1)
                m_gridLadder.SetCellText(row, at.side == kSideSell ? 1 : 5, FormatIntWithCommas(at.quantity));
        }
        sellTotal = unfilled.sellTotal;
        buyTotal = unfilled.buyTotal;
        for (const order_data& o : TheOrderStore().CopyAccountOrders(account)) {
            if (code != o.code || o.quantity <= 0)
                continue;
            (o.side == kSideSell ? sellCount : buyCount)++;
        }
    }
    auto shown = [](std::int64_t n) { return n ? FormatInt64WithCommas(n) : std::wstring(); };
    m_gridTotals.SetCellText(0, 1, shown(sellTotal));
    m_gridTotals.SetCellText(0, 5, shown(buyTotal));
    m_gridTotals.SetCellText(1, 2, shown(sellCount));
    m_gridTotals.SetCellText(1, 4, shown(buyCount));
    m_gridAccount.SetCellText(1, 1, shown(sellTotal));
    m_gridAccount.SetCellText(2, 1, shown(buyTotal));
    for (LadderGrid g : {LadderGrid::Ladder, LadderGrid::Totals, LadderGrid::AccountSummary})
        GridChanged(g);
}

void CLadderPage::MovePriceMarks(const std::vector<int>& fromRow)
{
    const int rows = m_gridLadder.GetSafeHwnd() ? m_gridLadder.GetRowCount() : 0;
    if (rows < 2)
        return;
    std::vector<COLORREF> before(static_cast<std::size_t>(rows), kPriceCell);
    for (int r = 1; r < rows; ++r)
        if (const CGridCellBase* cell = m_gridLadder.GetCell(r, 3))
            before[static_cast<std::size_t>(r)] = cell->GetBackColour();
    auto moved = [&](int oldRow) {
        for (int r = 1; r < rows && r < static_cast<int>(fromRow.size()); ++r)
            if (fromRow[static_cast<std::size_t>(r)] == oldRow && oldRow >= 1)
                return r;
        return -1;
    };
    const int marked = moved(m_nMarkedRow), previous = moved(m_nPreviousMarkedRow);
    const LOGFONTW plain = LadderFont(m_bBoldPrice), bold = LadderFont(true);
    for (int r = 1; r < rows; ++r) {
        const int from = r < static_cast<int>(fromRow.size()) ? fromRow[static_cast<std::size_t>(r)] : -1;
        m_gridLadder.SetCellBackColour(r, 3, from >= 1 && from < rows ? before[static_cast<std::size_t>(from)] : kPriceCell);
        m_gridLadder.SetCellFont(r, 3, r == marked ? &bold : &plain);
    }
    m_nMarkedRow = marked;
    m_nPreviousMarkedRow = previous;
    GridChanged(LadderGrid::Ladder);
}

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
        if (HBITMAP strip = g_pGlobal->GetSkin(skin))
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

// ---- accounts

bool CLadderPage::IsPasswordKnown() const
{
    const CVirtualAccount* accounts = g_pGlobal->m_pVirtualAccount;
    return accounts && m_pHost && accounts->IsPasswordKnown(m_pHost->AccountText());
}

void CLadderPage::FillAccountCombo()
{
    if (!m_comboAccount.GetSafeHwnd())
        return;
    m_comboAccount.ResetContent();
    const CVirtualAccount* accounts = g_pGlobal->m_pVirtualAccount;
    if (!accounts)
        return;
    const bool admin = GetLoginKind() == LOGIN_KIND_ADMIN;
    std::vector<std::wstring> kept;
    for (int i = 0; i < accounts->GetCount(); ++i) {
        const std::wstring number = accounts->GetAccountNumber(i);
        if (m_bOverseas ? !IsOverseasAccount(number) : !IsDomesticAccount(number))
            continue;
        auto* row = new CMCRow();
        row->SetCellText(0, number.c_str());
        if (admin)
            row->SetCellText(1, accounts->GetAccountName(i).c_str());
        if (!m_comboAccount.AddRow(row)) {
            delete row;
            continue;
        }
        kept.push_back(number);
    }
    m_comboAccount.FitColumnWidths();
    const int chosen = ChooseAccountRow(kept, m_pHost ? m_pHost->AccountText() : std::wstring(),
                                        m_pHost ? m_pHost->SavedLayoutAccount() : std::wstring(),
                                        m_bOverseas ? accounts->GetOverseasAccount() : accounts->GetDomesticAccount());
    if (chosen >= 0)
        m_comboAccount.SetCurSel(chosen);
    m_editPassword.LimitText(4);
    if (admin)
        m_editPassword.SetReadOnly(TRUE);
}

void CLadderPage::TakeSelectedAccount()
{
    const int sel = m_comboAccount.GetCurSel();
    CMCRow* row = sel >= 0 ? m_comboAccount.GetRow(sel) : nullptr;
    if (row && m_pHost)
        m_pHost->SetAccountText(static_cast<LPCWSTR>(row->GetCellText(0)));
}

void CLadderPage::OnAccountChanged()
{
    if (!m_pHost)
        return;
    const int sel = m_comboAccount.GetCurSel();
    CMCRow* row = sel >= 0 ? m_comboAccount.GetRow(sel) : nullptr;
    if (!row)
        return;
    const std::wstring chosen = static_cast<LPCWSTR>(row->GetCellText(0));
    const std::wstring current = m_pHost->AccountText();
    if (chosen == current)
        return;
    if (m_StopBook.Count() > 0) {
        const int answer = ScreenMessageBox(
            GetSafeHwnd(), L"계좌번호를 변경하면 스톱주문은 초기화됩니다.\n계좌번호를를 변경하시겠습니까?", kLadderCaption,
            MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
                CMCRow* r = m_comboAccount.GetRow(i);
                if (r && current == static_cast<LPCWSTR>(r->GetCellText(0))) {
                    m_comboAccount.SetCurSel(i);
                    break;
                }
            }
            return;
        }
        m_StopBook.WriteLog(L"계좌번호변경: " + current + L" → " + chosen);
    }
    TakeSelectedAccount();
    if (IsPasswordKnown())
        g_pGlobal->m_pVirtualAccount->SelectAccount(m_pHost->AccountText());
    m_pHost->RecordShownAccount();
    RefreshAccountData();
    m_StopBook.RemoveAll();
    ShowAccountName();
    QueryLadderAtPrice(m_pHost->CurrentPrice());
}

void CLadderPage::RefreshAccountData()
{
    ClearPositionRows();
    ClearLadderMarks();
    if (!m_pHost)
        return;
    if (!IsPasswordKnown()) {
        ShowCachedPassword();
    } else {
        if (m_editPassword.GetWindowTextLength() == 0)
            ShowCachedPassword();
        COrderModule::Instance().QueryPositions(m_pHost->Account());
        RefreshOrderMarks();
        {
            std::lock_guard lock(m_gridLadder.GetMarkLock());
            m_gridLadder.GetKeyedTextMap().clear();
        }
        RepaintStopMarks(m_StopBook.Marks());
        TheOrderStore().RebuildCodeTotals();
        const double price = m_pHost->CurrentPrice();
        if (price != 0)
            QueryLadderAtPrice(price);
    }
    for (CGridCtrl* grid : {&m_gridAccount, &m_gridLadder})
        if (grid->GetSafeHwnd() && grid->IsRedrawAllowed())
            grid->Invalidate(FALSE);
}

void CLadderPage::OnQueryButton()
{
    if (!m_pHost)
        return;
    const std::string account = m_pHost->Account();
    if (account.empty()) {
        SetStatusText(kNoAccount);
        return;
    }
    if (!IsPasswordKnown()) {
        const std::wstring typed = TextOf(m_editPassword);
        if (typed.size() < 4)
            return;
        g_pGlobal->m_Client.SendAccountAuthRequest(RequesterKey(), account, typed);
        FocusAll(m_editPassword);
        SetStatusText(kQueryingText);
    }
    COrderModule::Instance().RequestOwnOrders();
}

void CLadderPage::ShowAccountName()
{
    if (!m_staticHolder.GetSafeHwnd() || !m_pHost)
        return;
    const std::string account = m_pHost->Account();
    if (account.empty()) {
        m_staticHolder.SetWindowText(g_pGlobal->m_strUserName);
        return;
    }
    const CVirtualAccount* accounts = g_pGlobal->m_pVirtualAccount;
    const tag_pk_virtual_account_list* record = accounts ? accounts->FindAccount(account.c_str()) : nullptr;
    m_staticHolder.SetWindowText(record ? ProtocolToWide(FieldText(record->name)).c_str() : L"");
}

void CLadderPage::ShowCachedPassword()
{
    // No password is ever kept: the edit shows what the account list has, which is nothing.
    if (g_pGlobal->m_pVirtualAccount && m_pHost && m_editPassword.GetSafeHwnd())
        m_editPassword.SetWindowText(g_pGlobal->m_pVirtualAccount->GetPassword(m_pHost->AccountText()).c_str());
}

// ---- positions

void CLadderPage::ShowPosition()
{
    if (!m_pHost || !m_gridAccount.GetSafeHwnd())
        return;
    const std::string account = m_pHost->Account(), code = m_pHost->Code();
    const auto found = ThePositionStore().Lookup(account, code);
    m_strPositionKey = CodeTotalsKey(account, code);
    if (!found || !found->present) {
        // Nothing held: what the rows and the liquidation knew of an earlier position goes.
        m_SellPosition = {};
        m_BuyPosition = {};
        ClearPositionRows();
        if (m_gridAccount.IsRedrawAllowed())
            m_gridAccount.Invalidate(FALSE);
        m_pHost->ShowPositionsOnTabs();
        return;
    }
    SummarisePositions(found->rows, m_SellPosition, m_BuyPosition);
    const bool stockFutures = GetProductKind(code.c_str()) == PRODUCT_STOCK_FUTURES;
    for (int r = 1; r <= 2; ++r) {
        const position_summary& s = r == 1 ? m_SellPosition : m_BuyPosition;
        m_gridAccount.SetCellText(r, 2, FormatIntWithCommas(s.quantity));
        // The full 64-bit amount: won figures pass 2^31 on large positions.
        m_gridAccount.SetCellText(r, 6, FormatInt64WithCommas(s.amount));
        m_gridAccount.SetCellTextColour(r, 6, SignColour(static_cast<double>(s.amount)));
        std::wstring average;
        if (stockFutures)
            average = FormatWithCommas(s.averagePrice);
        else
            FormatPrice(code.c_str(), average, PriceToUnitsTruncated(code.c_str(), s.averagePrice));
        m_gridAccount.SetCellText(r, 7, average);
        for (int c : {2, 6, 7})
            m_gridAccount.SetCellModified(r, c);
    }
    EvaluatePosition(m_pHost->CurrentPrice());
    if (m_gridAccount.IsRedrawAllowed())
        m_gridAccount.Invalidate(FALSE);
    m_pHost->ShowPositionsOnTabs();
}

void CLadderPage::FollowShownPosition()
{
    // The account or the code changed under the rows: show what the store holds for the new pair.
    if (m_pHost && m_gridAccount.GetSafeHwnd() && m_strPositionKey != CodeTotalsKey(m_pHost->Account(), m_pHost->Code()))
        ShowPosition();
}

void CLadderPage::EvaluatePosition(double price)
{
    FollowShownPosition();
    if (!m_gridAccount.GetSafeHwnd() || !IsPasswordKnown() || m_gridAccount.GetCellText(1, 2).empty())
        return;
    for (int r = 1; r <= 2; ++r) {
        const position_summary& s = r == 1 ? m_SellPosition : m_BuyPosition;
        const int kind = GetProductKind(s.code);
        // The current price first: a short position loses when the price rises.
        const std::int64_t profit = ProfitLoss(kind, s.side, s.quantity, price, s.averagePrice);
        const double rate = CalcReturnRate(kind, s.quantity, profit, s.averagePrice);
        m_gridAccount.SetCellText(r, 8, FormatInt64WithCommas(profit));
        m_gridAccount.SetCellTextColour(r, 8, SignColour(static_cast<double>(profit)));
        m_gridAccount.SetCellText(r, 9, Percent(rate));
        m_gridAccount.SetCellTextColour(r, 9, SignColour(PriceToHundredths(rate)));
    }
    RowsChanged(LadderGrid::AccountSummary, 1, 2);
}

void CLadderPage::ClearPositionRows()
{
    if (!m_gridAccount.GetSafeHwnd())
        return;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < m_gridAccount.GetColumnCount(); ++c) {
            m_gridAccount.SetCellText(r, c, L"");
            m_gridAccount.SetCellModified(r, c);
        }
}

void CLadderPage::ClearLadderMarks()
{
    if (!m_gridLadder.GetSafeHwnd())
        return;
    for (int r = 1; r < m_gridLadder.GetRowCount(); ++r)
        for (int c : {0, 1, 5, 6}) {
            m_gridLadder.SetCellText(r, c, L"");
            m_gridLadder.SetCellModified(r, c);
        }
}

void CLadderPage::QueryLadderAtPrice(double price)
{
    if (price <= 0 || !m_pHost)
        return;
    SetOrderPrice(price);
    if (IsPasswordKnown())
        g_pGlobal->m_Client.SendLadderCodeQueryRequest(RequesterKey(), m_pHost->Account(), m_pHost->Code(), price);
}

// ---- quote type and the caution window

void CLadderPage::SetFloating(bool floating)
{
    m_bFloating = floating;
    if (m_btnQuoteType.GetSafeHwnd()) {
        if (HBITMAP strip = g_pGlobal->GetSkin(floating ? SKIN_BUTTON_DEFAULT_SELECT : SKIN_BUTTON_DEFAULT))
            m_btnQuoteType.SetBitmapStrip(strip, 2, 2, 2, 2);
        m_btnQuoteType.SetWindowText(floating ? L"유동형" : L"고정형");
        m_btnQuoteType.Invalidate();
    }
}

void CLadderPage::ToggleQuoteType()
{
    if (!m_pHost)
        return;
    if (m_StopBook.Count() > 0) {
        const int answer =
            ScreenMessageBox(GetSafeHwnd(), L"호가유형을 변경하면 스톱주문은 초기화됩니다.\n호가유형을 변경하시겠습니까?",
                             kLadderCaption, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES)
            return;
        m_StopBook.WriteLog(m_bFloating ? L"호가유형변경: 유동형 → 고정형" : L"호가유형변경: 고정형 → 유동형");
    }
    m_pHost->ReleaseQuotes();
    const bool wasFloating = m_bFloating;
    SetFloating(!wasFloating);
    m_pHost->RebuildForQuoteType(wasFloating);
    m_pHost->SubscribeQuotes();
}

void CLadderPage::OnCautionClicked()
{
    ToggleNoticeWindow();
}

void CLadderPage::ToggleNoticeWindow()
{
    if (!m_pNotice) {
        if (m_bOverseas)
            m_pNotice = std::make_unique<CVEXAL2101Atnd>();
        else
            m_pNotice = std::make_unique<CVEXAL1201Atnd>();
    }
    if (m_pNotice->IsShown()) {
        m_pNotice->SendMessage(WM_CLOSE);
        return;
    }
    // Beside the frame, at its top.
    HWND frame = ::GetParent(GetSafeHwnd());
    RECT rect{};
    ::GetWindowRect(frame ? frame : GetSafeHwnd(), &rect);
    m_pNotice->ShowNotice(CWnd::FromHandle(frame));
    if (m_pNotice->GetSafeHwnd())
        m_pNotice->SetWindowPos(nullptr, rect.right + 2, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- codes

void CLadderPage::ShowCode(const std::string& code)
{
    if (code.empty())
        return;
    tick_info ticks;
    if (GetTickInfo(code.c_str(), ticks) && m_spinPrice.GetSafeHwnd()) {
        // Domestic prices step by the product's own ticks; overseas by plain multiples.
        m_spinPrice.SetRange(m_bOverseas, ticks.minimum, ticks.maximum, ticks.step,
                             m_bOverseas ? nullptr : code.c_str());
        m_spinPrice.SetFormatString(ticks.format.c_str());
        m_spinPrice.SetDecimals(ticks.decimals);
    }
    const code_list_item item = FormatProductTitle(code.c_str());
    AddRecentCode(item);
    if (m_comboCode.GetSafeHwnd() && m_comboCode.GetCount() > 0)
        m_comboCode.SetCurSel(0);
    if (m_editTitle.GetSafeHwnd())
        m_editTitle.SetWindowText((m_bOverseas ? SingleAmpersands(item.title) : item.title).c_str());
}

void CLadderPage::AddRecentCode(const code_list_item& item)
{
    g_pGlobal->AddCodeHistory(exp_history(item.code, item.displayCode, item.title));
    FillCodeCombo();
    if (m_pHost)
        m_pHost->BroadcastUpdate(UPDATE_CODE_HISTORY);
}

void CLadderPage::FillCodeCombo()
{
    if (!m_comboCode.GetSafeHwnd())
        return;
    m_comboCode.ResetContent();
    const std::string current = m_pHost ? m_pHost->Code() : std::string();
    const int market = m_bOverseas ? MARKET_OVERSEAS : MARKET_DOMESTIC;
    const auto& all = g_pGlobal->CodeHistories().All();
    int chosen = -1, index = 0;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!it->HasCode() || GetMarketKind(it->code) != market)
            continue;
        auto* row = new CMCRow();
        row->SetCellText(0, it->text2.c_str());
        row->SetCellText(1, it->text1.c_str());
        if (!m_comboCode.AddRow(row)) {
            delete row;
            continue;
        }
        m_comboCode.SetItemHeight(index, 18);
        if (current == it->code)
            chosen = index;
        ++index;
    }
    m_comboCode.FitColumnWidths();
    if (chosen >= 0)
        m_comboCode.SetCurSel(chosen);
}

void CLadderPage::OnCodeComboChanged()
{
    const int sel = m_comboCode.GetCurSel();
    CMCRow* row = sel >= 0 ? m_comboCode.GetRow(sel) : nullptr;
    if (!row || !m_pHost)
        return;
    const std::wstring title = static_cast<LPCWSTR>(row->GetCellText(0));
    for (const exp_history& item : g_pGlobal->CodeHistories().All()) {
        if (item.HasCode() && item.text2 == title) {
            const std::string code = item.code;
            m_pHost->ChooseCode(code);
            // The product tabs show a code they choose; without one the panel shows it itself.
            if (m_pHost->Code() == code && GetProductKind(code.c_str()) >= 0) {
                ShowCode(code);
                EnableMarketOrderButton(GetProductKind(code.c_str()) != PRODUCT_STOCK_FUTURES);
            }
            return;
        }
    }
}

// ---- broadcasts

void CLadderPage::OnFrameUpdate(int kind)
{
    if (!GetSafeHwnd())
        return;
    switch (kind) {
    case UPDATE_ACCOUNT_VERIFIED:
        // The typed password has done its work once the server answered it.
        ClearTypedPassword();
        RefreshAccountData();
        break;
    case UPDATE_ORDERS: RefreshAccountData(); break;
    case UPDATE_POSITIONS: ShowPosition(); break;
    case UPDATE_ACCOUNT_LIST:
        FillAccountCombo();
        OnAccountChanged();
        break;
    case UPDATE_ORDER_CONFIRM: m_checkConfirm.SetCheck(g_pGlobal->m_nOrderCheck ? BST_CHECKED : BST_UNCHECKED); break;
    case UPDATE_CODE_HISTORY: FillCodeCombo(); break;
    default: break;
    }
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
    case OrderRefusal::None: return false;
    case OrderRefusal::Quantity:
        Refuse(kBadQuantity);
        FocusAll(quantityEdit ? *quantityEdit : m_editQuantity);
        return true;
    case OrderRefusal::Price:
        Refuse(kBadPrice);
        FocusAll(m_editPrice);
        return true;
    case OrderRefusal::MarketNotAllowed: Refuse(kNoMarketOrder); return true;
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
    if (g_pGlobal->m_nOrderCheck) {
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
    g_pGlobal->m_nOrderCheck = m_checkConfirm.GetCheck() == BST_CHECKED ? 1 : 0;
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
