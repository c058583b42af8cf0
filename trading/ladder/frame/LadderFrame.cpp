#include "trading/ladder/frame/LadderFrame.h"

#include "controls/grid/GridMessages.h"
#include "core/global/ProgramWindows.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/OrderData.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/net/MyIOCPC.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "core/net/ScreenRegistry.h"
#include "platform/tamolib/Tamo.h"
#include "trading/ladder/frame/LadderFrameRes.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/tabs/LadderTabsRes.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr wchar_t kCaption[] = L"호가클릭 주문";
constexpr wchar_t kQuerying[] = L"조회중 입니다...";
constexpr wchar_t kQueryDone[] = L"조회가 완료되었습니다.";
constexpr wchar_t kStopCloseQuestion[] = L"창을 종료하면 스톱주문은 초기화됩니다.\n창을 종료하시겠습니까?";
constexpr wchar_t kWrongAccess[] = L"잘못된 접근입니다.";
constexpr wchar_t kTopmostOn[] = L"항상 위";
constexpr wchar_t kTopmostOff[] = L"항상 위(끄기)";
constexpr int kTallerBy = 170; // height mode 1
constexpr int kMinHeightLess = 102;

const wchar_t* const k1201Tabs[] = {L"선옵", L"주선", L"미니"};
const wchar_t* const k1201MarkedNames[] = {L"지수", L"주선", L"미니"};
const wchar_t* const k2101Tabs[] = {L"지수", L"통화", L"귀금속", L"에너지"};

// Subscription kinds in the order they are sent, with the screen group each one counts.
struct SubscriptionKind {
    std::uint32_t kind;
    std::uint32_t group;
};
constexpr SubscriptionKind kSubscriptions[] = {
    {19, screens::kOrderEntry},
    {17, screens::kOrderRelated},
    {18, screens::kRealtime},
};
constexpr std::uint32_t kSubscribe = 5;
constexpr std::uint32_t kRelease = 6;

bool IsDomesticKind(int kind)
{
    return kind == PRODUCT_INDEX_FUTURES || kind == PRODUCT_INDEX_OPTIONS || kind == PRODUCT_STOCK_FUTURES ||
           kind == PRODUCT_MINI_FUTURES || kind == PRODUCT_MINI_OPTIONS;
}
bool IsOverseasKind(int kind)
{
    return kind == PRODUCT_CRUDE_OIL || kind == PRODUCT_GOLD || kind == PRODUCT_EMINI_SP500 || kind == PRODUCT_EURO_FX;
}

std::wstring Printf(const wchar_t* format, int value)
{
    wchar_t text[128];
    std::swprintf(text, sizeof text / sizeof text[0], format, value);
    return text;
}

// A text field of the master record at a byte offset, up to its width.
std::string RecordText(const tag_pk_mastercode& record, std::size_t offset, std::size_t width)
{
    const char* p = reinterpret_cast<const char*>(&record) + offset;
    return std::string(p, strnlen(p, width));
}
double RecordDouble(const tag_pk_mastercode& record, std::size_t offset)
{
    double value;
    std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
    return value;
}
std::wstring Wide(const std::string& text)
{
    return CTamo::CharToString(text);
}
std::wstring DateText(const std::string& text)
{
    if (text.size() < 8)
        return Wide(text);
    return Wide(text.substr(0, 4) + "/" + text.substr(4, 2) + "/" + text.substr(6, 2));
}
std::wstring TimeText(const std::string& text)
{
    if (text.size() < 4)
        return Wide(text);
    return Wide(text.substr(0, 2) + ":" + text.substr(2, 2));
}
std::wstring Trimmed(double value)
{
    std::wstring text;
    FormatTrimmedDecimal(text, value);
    return text;
}

} // namespace

const LadderScreenTraits k1201Traits{1201,
                                     IDD_LADDER_1201,
                                     IDC_LADDER_1201_TABS,
                                     IDC_LADDER_1201_PANEL,
                                     UM_LADDER_RESIZED_1201,
                                     UM_LADDER_LAYOUT_1201,
                                     1201,
                                     184,
                                     367,
                                     183,
                                     false};
const LadderScreenTraits k2101Traits{2101,
                                     IDD_LADDER_2101,
                                     IDC_LADDER_2101_TABS,
                                     IDC_LADDER_2101_PANEL,
                                     UM_LADDER_RESIZED_2101,
                                     UM_LADDER_LAYOUT_2101,
                                     2101,
                                     192,
                                     381,
                                     189,
                                     true};

const CMasterCodeStore* CLadderTabPage::Codes() const
{
    return m_pOwnerFrame && m_pOwnerFrame->Host() ? m_pOwnerFrame->Services().Codes() : nullptr;
}

CVEXAL1201Dlg* CVEXAL1201Page1Child::OwnerFrame() const
{
    return static_cast<CVEXAL1201Dlg*>(m_pOwnerFrame);
}

CVEXAL2101Dlg* CVEXAL2101Page1Child::OwnerFrame() const
{
    return static_cast<CVEXAL2101Dlg*>(m_pOwnerFrame);
}

BOOL CVEXAL2101Page1Child::CreateContractTermsGrid(const RECT& fallback)
{
    RECT rect = fallback;
    if (CWnd* placeholder = GetDlgItem(IDC_LADDER_SPEC_GRID)) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        placeholder->DestroyWindow();
    }
    return m_SpecGrid.Create(rect, this, IDC_LADDER_SPEC_GRID);
}

BEGIN_MESSAGE_MAP(CLadderFrame, CDialog)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CLadderFrame::OnMouseActivateMessage)
    ON_MESSAGE(WM_EXITSIZEMOVE, &CLadderFrame::OnExitSizeMove)
    ON_PACKET(UM_ACCOUNT_AUTH_REPLY, &CLadderFrame::OnAccountAuthReply)
    ON_PACKET(UM_LADDER_CODE_QUERY_REPLY, &CLadderFrame::OnLadderCodeQueryReply)
END_MESSAGE_MAP()

CLadderFrame::CLadderFrame(const LadderScreenTraits& traits) : CDialog(traits.templateId), m_Traits(traits)
{
    m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128));
    if (LadderPanelMaker make = FindLadderPanelClass(traits.screen))
        m_pPanel = make();
    for (const LadderTabMaker& make : FindLadderTabPages(traits.screen)) {
        if (auto page = make())
            m_Pages.push_back(std::move(page));
    }
}

CLadderFrame::~CLadderFrame()
{
    // The registry entry is gone by now (the close path leaves it before the window goes), so
    // no receive thread can reach the intake any more.
    m_Intake.Stop();
    m_Intake.ReleaseSlots();
    for (auto& page : m_Pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
    }
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->DestroyWindow();
}

CLadderTabPage* CLadderFrame::GetTabPage(int index) const
{
    return index >= 0 && index < GetTabCount() ? m_Pages[static_cast<std::size_t>(index)].get() : nullptr;
}

void CLadderFrame::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, static_cast<int>(m_Traits.tabControlId), m_Tab);
    DDX_Control(dx, static_cast<int>(m_Traits.panelFrameId), m_PanelFrame);
}

BOOL CLadderFrame::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pPanel) {
        // No panel class was handed over: the screen cannot work, and says so once.
        ShowStopMessage(L"호가 패널이 없습니다.");
        PostMessageW(WM_CLOSE);
        return TRUE;
    }
    if (m_hIcon) {
        SendMessageW(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessageW(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    AddTopmostMenuItem();

    ChooseStartCode();
    if (m_Traits.overseas)
        m_pThread = std::make_unique<CVEXAL2101Thread>(*m_pPanel, RequesterKey());
    else
        m_pThread = std::make_unique<CVEXAL1201Thread>(*m_pPanel, RequesterKey());
    if (m_Traits.overseas)
        m_pProcessor = std::make_unique<C2101Processor>(*m_pThread);
    else
        m_pProcessor = std::make_unique<C1201Processor>(*m_pThread);

    // The panel is created once the code is known: its start-up shows the frame's code.
    m_pPanel->AttachFrame(this, RequesterKey());
    if (m_pPanel->Create(m_pPanel->TemplateId(), this)) {
        RECT place{};
        m_PanelFrame.GetWindowRect(&place);
        ScreenToClient(&place);
        // The panel starts where hiding the tab area moves it from.
        place.left = m_Traits.tabAreaWidth;
        RECT panel{};
        m_pPanel->GetWindowRect(&panel);
        const int pw = panel.right - panel.left, ph = panel.bottom - panel.top;
        m_pPanel->SetWindowPos(nullptr, place.left, place.top, pw, ph, SWP_NOZORDER | SWP_NOACTIVATE);
        m_PanelFrame.SetWindowPos(nullptr, place.left, place.top, pw, ph, SWP_NOZORDER | SWP_NOACTIVATE);
        m_PanelFrame.ShowWindow(SW_HIDE);
        m_pPanel->ShowWindow(SW_SHOW);
        // The window fits the panel beside the tab area.
        RECT client{}, window{};
        GetClientRect(&client);
        GetWindowRect(&window);
        const int needW = place.left + pw + 2, needH = std::max<int>(client.bottom, place.top + ph + 2);
        const int extraW = (window.right - window.left) - client.right;
        const int extraH = (window.bottom - window.top) - client.bottom;
        SetWindowPos(nullptr, 0, 0, needW + extraW, needH + extraH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_Tab.SetWindowPos(nullptr, 2, 2, m_Traits.tabAreaWidth - 4, needH - 4, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    GetWindowRect(&m_rcWindow);
    m_rcSaved = m_rcWindow;
    m_Tab.GetClientRect(&m_rcTab);
    m_PanelFrame.GetClientRect(&m_rcPanelFrame);

    BuildTabs();
    RestoreOptions();
    SelectTabOfCode(m_strCode);
    if (m_Traits.overseas)
        FillContractTermsTables();

    // The router learns the code before the panel starts and the quotes are asked for.
    Services().OpenScreens().SetScreenCode(RequesterKey(), CodeRole::Current, m_strCode);
    SetShownAccount(m_strAccountText.c_str(), m_strCode.c_str());
    m_pPanel->StartPanel();
    SubscribeCodeQuotes(m_strCode);
    // The one build of the ladder when the screen opens.
    m_pThread->SetCode(m_strCode);

    SetTimer(m_Traits.timerId, 50, nullptr);
    m_bTimerRunning = true;
    m_pPanel->SetStatusText(kQuerying);
    m_bInitialised = true;
    return TRUE;
}

void CLadderFrame::ChooseStartCode()
{
    IScreenServices& services = Services();
    const CMasterCodeStore* store = services.Codes();
    auto ofScreen = [&](const char* code) {
        if (!store || !code || !*code || !store->FindRecord(code))
            return false;
        const int kind = store->GetProductKind(code);
        return m_Traits.overseas ? IsOverseasKind(kind) : IsDomesticKind(kind);
    };
    const std::string first = !store              ? std::string()
                              : m_Traits.overseas ? store->GetDefaultOverseasCode()
                                                  : store->GetDefaultDomesticCode();
    std::string code;
    if (const screen_layout_data* row = LayoutRow()) {
        const std::string saved(row->code, strnlen(row->code, sizeof row->code));
        code = ofScreen(saved.c_str()) ? saved : first;
        const std::string account(row->account, strnlen(row->account, sizeof row->account));
        if (!account.empty())
            SetAccountText(Wide(account));
    } else {
        const std::string& last = services.Settings().lastCode;
        code = ofScreen(last.c_str()) ? last : first;
    }
    m_strCode = code.substr(0, 12);
}

void CLadderFrame::BuildTabs()
{
    const auto* names = m_Traits.overseas ? k2101Tabs : k1201Tabs;
    const int count = m_Traits.overseas ? 4 : 3;
    for (int i = 0; i < count; ++i)
        m_Tab.InsertItem(i, names[i]);
    RECT client{};
    m_Tab.GetClientRect(&client);
    for (std::size_t i = 0; i < m_Pages.size(); ++i) {
        CLadderTabPage& page = *m_Pages[i];
        page.m_nOwnerKey = static_cast<std::int32_t>(RequesterKey());
        page.m_pOwnerFrame = this;
        if (!page.Create(page.TemplateId(), &m_Tab))
            continue;
        page.SetWindowPos(nullptr, 1, 21, client.right - 5, client.bottom - 25, SWP_NOZORDER | SWP_NOACTIVATE);
        page.ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    m_pShownPage = GetTabPage(0);
    m_bTabsCreated = true;
}

void CLadderFrame::WritePresets(const std::int32_t* values)
{
    CGridCtrl& grid = m_pPanel->Grid(LadderGrid::Presets);
    if (!grid.GetSafeHwnd())
        return;
    for (int i = 0; i < 15; ++i) {
        const int r = i / 5, c = i % 5;
        if (r < grid.GetRowCount() && c < grid.GetColumnCount())
            grid.SetCellText(r, c, Printf(L"%d", values[i]));
    }
    grid.Invalidate(FALSE);
}

void CLadderFrame::RestoreOptions()
{
    if (const screen_layout_data* row = LayoutRow()) {
        m_nTabAreaMode = row->blinkWidth == 0 ? 2 : row->blinkWidth;
        m_nHeightMode = row->blinkHeight;
        if (m_nTabAreaMode == 1)
            ApplyTabAreaMode(false);
        if (m_nHeightMode == 1 || m_nHeightMode == 2)
            ApplyHeightMode(m_nHeightMode);
        m_pThread->SetLadderMode(row->priceType == 0 ? 0 : 1);
        m_pPanel->RestoreLayout(*row);
        if (m_Traits.overseas) {
            static constexpr std::int32_t kFixed[15] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100, 200, 300, 400, 500};
            WritePresets(kFixed);
        } else {
            WritePresets(&row->quantityRows[0][0]);
        }
    } else {
        m_pThread->SetLadderMode(1);
        WritePresets(Services().Settings().quantityPresets);
    }
}

int CLadderFrame::TabOfProduct(int kind) const
{
    if (m_Traits.overseas) {
        switch (kind) {
        case PRODUCT_EMINI_SP500:
            return 0;
        case PRODUCT_EURO_FX:
            return 1;
        case PRODUCT_GOLD:
            return 2;
        case PRODUCT_CRUDE_OIL:
            return 3;
        default:
            return -1;
        }
    }
    switch (kind) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
        return 0;
    case PRODUCT_STOCK_FUTURES:
        return 1;
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
        return 2;
    default:
        return -1;
    }
}

void CLadderFrame::SelectTabOfCode(const std::string& code)
{
    const CMasterCodeStore* store = Services().Codes();
    const int tab = store ? TabOfProduct(store->GetProductKind(code.c_str())) : -1;
    if (tab < 0)
        return;
    if (CLadderTabPage* page = GetTabPage(tab); page && page->GetSafeHwnd())
        page->SelectCode(code);
    if (m_Tab.GetSafeHwnd() && m_Tab.GetCurSel() != tab) {
        // Without button style the focus move also selects the tab and notifies TCN_SELCHANGE.
        ::SendMessageW(m_Tab.GetSafeHwnd(), TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
        if (m_Tab.GetCurSel() != tab)
            m_Tab.SetCurSel(tab);
        ShowPage(tab);
    }
    ClearOtherTabs(tab);
    if (m_Traits.overseas)
        FillContractTermsTables();
}

void CLadderFrame::ShowPage(int index)
{
    CLadderTabPage* next = GetTabPage(index);
    if (next == m_pShownPage)
        return;
    if (m_pShownPage && m_pShownPage->GetSafeHwnd())
        m_pShownPage->ShowWindow(SW_HIDE);
    m_pShownPage = next;
    if (m_pShownPage && m_pShownPage->GetSafeHwnd()) {
        if (m_nTabAreaMode != 1)
            m_pShownPage->ShowWindow(SW_SHOW);
        RECT now{};
        GetWindowRect(&now);
        const int grown = (now.bottom - now.top) - (m_rcWindow.bottom - m_rcWindow.top);
        m_pShownPage->PostMessageW(m_Traits.resizedMessage, static_cast<WPARAM>(grown), 0);
    }
}

void CLadderFrame::OnTabChanged(NMHDR*, LRESULT* result)
{
    ShowPage(m_Tab.GetCurSel());
    *result = 0;
}

void CLadderFrame::MarkTab(int index)
{
    const int count = m_Tab.GetSafeHwnd() ? m_Tab.GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        std::wstring name = m_Traits.overseas ? k2101Tabs[i] : k1201MarkedNames[i];
        if (i == index)
            name += L"*";
        m_Tab.SetItemText(i, name.c_str());
    }
    if (m_bInitialised)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CLadderFrame::ClearOtherTabs(int index)
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (i == index || !m_Pages[static_cast<std::size_t>(i)]->GetSafeHwnd())
            continue;
        m_Pages[static_cast<std::size_t>(i)]->ResetSelection();
        m_Pages[static_cast<std::size_t>(i)]->ClearHighlight();
    }
}

void CLadderFrame::ShowPositionsOnTabs(const PositionStore& positions)
{
    const std::string account = GetAccountNumber();
    for (auto& page : m_Pages) {
        if (page->GetSafeHwnd())
            page->ShowPositions(account, positions);
    }
}

void CLadderFrame::NotifyTabsOrdersChanged(const OrderStore& orders)
{
    const std::string account = GetAccountNumber();
    for (auto& page : m_Pages) {
        if (page->GetSafeHwnd())
            page->UpdateUnfilledMarks(account, orders);
    }
}

void CLadderFrame::MarkNearestStrikeOnTabs(double price)
{
    for (auto& page : m_Pages) {
        if (page->GetSafeHwnd())
            page->MarkNearestStrike(price);
    }
}

void CLadderFrame::ClearHighlightOnTabs()
{
    for (auto& page : m_Pages) {
        if (page->GetSafeHwnd())
            page->ClearHighlight();
    }
}

void CLadderFrame::FillContractTermsTables()
{
    if (!m_Traits.overseas)
        return;
    for (auto& page : m_Pages) {
        if (auto* overseas = dynamic_cast<CVEXAL2101Page1Child*>(page.get()))
            FillContractTermsTable(*overseas);
    }
}

void CLadderFrame::FillContractTermsTable(CVEXAL2101Page1Child& page)
{
    CGridCtrl& grid = page.m_SpecGrid;
    const CMasterCodeStore* store = Services().Codes();
    const tag_pk_mastercode* record = store ? store->FindRecord(page.m_strSpecCode.c_str()) : nullptr;
    if (!grid.GetSafeHwnd() || !record)
        return;
    static const wchar_t* const kLabels[15] = {
        L"원환율(\\)",   L"거래소명",       L"기초상품",       L"증거금($)",        L"승수($)",
        L"기준통화",     L"장시작일(현지)", L"장마감일(현지)", L"장시작시간(한국)", L"장마감시간(한국)",
        L"상장일(현지)", L"만기일(현지)",   L"최종거래일",     L"호가단위",         L"틱가치($)",
    };
    if (grid.GetRowCount() != 15 || grid.GetColumnCount() != 2) {
        grid.SetColumnCount(2);
        grid.SetRowCount(15);
    }
    const std::wstring values[15] = {
        FormatWithCommas(GetExchangeRate()),          Wide(RecordText(*record, 163, 11)),
        Wide(RecordText(*record, 174, 21)),           FormatWithCommas(RecordDouble(*record, 207)),
        FormatWithCommas(RecordDouble(*record, 215)), Wide(RecordText(*record, 195, 4)),
        DateText(RecordText(*record, 223, 9)),        DateText(RecordText(*record, 232, 9)),
        TimeText(RecordText(*record, 241, 7)),        TimeText(RecordText(*record, 248, 7)),
        DateText(RecordText(*record, 255, 9)),        DateText(RecordText(*record, 264, 9)),
        DateText(RecordText(*record, 273, 9)),        Trimmed(RecordDouble(*record, 282)),
        Trimmed(RecordDouble(*record, 199)),
    };
    for (int r = 0; r < 15; ++r) {
        grid.SetCellText(r, 0, kLabels[r]);
        grid.SetCellText(r, 1, values[r]);
    }
    grid.SetCellAuxText(2, 1, values[2]);
    for (int r : {0, 3, 4})
        grid.SetCellFormat(r, 1, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    grid.Invalidate(FALSE);
}

// ---- code and subscriptions

void CLadderFrame::ChangeCode(const std::string& code)
{
    if (code.empty() || code == m_strCode)
        return;
    ReleaseCodeQuotes(m_strCode);
    m_strCode = code.substr(0, 12);
    // Through the router, under its lock: no receive thread reads a code being written.
    IScreenServices& services = Services();
    services.OpenScreens().SetScreenCode(RequesterKey(), CodeRole::Current, m_strCode);
    SetShownAccount(m_strAccountText.c_str(), m_strCode.c_str());
    if (m_pThread)
        m_pThread->SetCode(m_strCode);
    services.Settings().lastCode = m_strCode;
    SubscribeCodeQuotes(m_strCode);
}

void CLadderFrame::SetStartCode(const std::string& code)
{
    if (m_bInitialised) {
        ChangeCode(code);
        return;
    }
    if (code.empty() || code == m_strCode)
        return;
    m_strCode = code.substr(0, 12);
    Services().OpenScreens().SetScreenCode(RequesterKey(), CodeRole::Current, m_strCode);
}

void CLadderFrame::SubscribeCodeQuotes(const std::string& code)
{
    if (code.empty())
        return;
    IScreenServices& services = Services();
    const int product = services.OpenScreens().GetProductKind(code);
    for (const SubscriptionKind& s : kSubscriptions)
        services.Client().Send(
            QuoteSubscribeRequest(RequesterKey(), code, static_cast<std::uint32_t>(product), s.kind, kSubscribe));
}

void CLadderFrame::ReleaseCodeQuotes(const std::string& code)
{
    if (code.empty())
        return;
    IScreenServices& services = Services();
    const CScreenRegistry& screens = services.OpenScreens();
    const int product = screens.GetProductKind(code);
    for (const SubscriptionKind& s : kSubscriptions) {
        int showing = 0;
        screens.ForEachCodeWatcher(RoutedCode::From(code), [&](const CodeWatcher& w) {
            if ((w.roles & RoleBit(CodeRole::Current)) &&
                screens::InSet(w.entry->m_nScreenNo, static_cast<screens::ScreenSet>(s.group)))
                ++showing;
        });
        // Another screen of the group still shows the code: the server keeps sending it.
        if (showing <= 1)
            services.Client().Send(
                QuoteSubscribeRequest(RequesterKey(), code, static_cast<std::uint32_t>(product), s.kind, kRelease));
    }
}

// ---- the feed's end

void CLadderFrame::StopRealtime()
{
    if (m_Intake.IsRealtimeStopped())
        return;
    if (Services().OpenScreens().GetMenuWindow())
        ReleaseCodeQuotes(m_strCode);
    if (m_bTimerRunning && GetSafeHwnd())
        KillTimer(m_Traits.timerId);
    m_bTimerRunning = false;
    m_Intake.Stop();
    m_Intake.ClearJobQueue();
}

void CLadderFrame::DisableRealtime()
{
    StopRealtime();
}

void CLadderFrame::FreeScreen()
{
    // The pages and the panel go before the screen leaves the registry; the intake's slots
    // only after (the destructor), so no receive thread can write into a freed slot.
    if (m_pShownPage && m_pShownPage->GetSafeHwnd())
        m_pShownPage->DestroyWindow();
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->DestroyWindow();
}

void CLadderFrame::OnTimer(UINT_PTR id)
{
    if (id != m_Traits.timerId)
        return;
    if (m_Intake.IsRealtimeStopped()) {
        if (m_pThread)
            m_pThread->MarkTimerAfterStop();
        return;
    }
    if (m_pProcessor) {
        m_pPanel->BeginPaintBatch();
        m_Intake.DrainJobQueue(*m_pProcessor);
        m_pPanel->EndPaintBatch();
    }
}

void CLadderFrame::OnClose()
{
    CloseScreen();
}

bool CLadderFrame::HoldsStopOrders() const
{
    return m_pPanel && m_pPanel->StopBook().Count() > 0;
}

CProcessControl* CLadderFrame::OwnEntry() const
{
    return Services().OpenScreens().FindOpenScreen(RequesterKey());
}

int CLadderFrame::MessageBoxHere(const std::wstring& text, UINT type)
{
    return ScreenMessageBox(GetSafeHwnd(), text.c_str(), kCaption, type);
}

void CLadderFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    switch (id & 0xFFF0) {
    case SC_CLOSE:
        if (HoldsStopOrders()) {
            if (MessageBoxHere(kStopCloseQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            m_pPanel->StopBook().WriteLog(L"호가클릭종료");
        }
        StopRealtime();
        break;
    case SC_MINIMIZE:
        if (CProcessControl* entry = OwnEntry()) {
            RECT r{};
            GetWindowRect(&r);
            entry->SetPlacement(r.left, r.top, r.right, r.bottom);
            entry->m_bMinimized = 1;
        }
        break;
    case SC_MAXIMIZE:
        if (CProcessControl* entry = OwnEntry()) {
            if (entry->m_bMinimized) {
                entry->m_bMinimized = 0;
                ShowWindow(SW_RESTORE);
            }
            ToggleFullHeight();
            return;
        }
        break;
    case SC_RESTORE:
        if (CProcessControl* entry = OwnEntry())
            entry->m_bMinimized = 0;
        break;
    default:
        if (id == IDM_LADDER_TOPMOST_ON || id == IDM_LADDER_TOPMOST_OFF) {
            SetTopmost(id == IDM_LADDER_TOPMOST_ON);
            return;
        }
        break;
    }
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

void CLadderFrame::AddTopmostMenuItem()
{
    HMENU menu = ::GetSystemMenu(GetSafeHwnd(), FALSE);
    if (!menu)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, IDM_LADDER_TOPMOST_ON, kTopmostOn);
}

void CLadderFrame::SetTopmost(bool on)
{
    SetWindowPos(on ? &CWnd::wndTopMost : &CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_bTopmost = on;
    if (HMENU menu = ::GetSystemMenu(GetSafeHwnd(), FALSE)) {
        const UINT from = on ? IDM_LADDER_TOPMOST_ON : IDM_LADDER_TOPMOST_OFF;
        const UINT to = on ? IDM_LADDER_TOPMOST_OFF : IDM_LADDER_TOPMOST_ON;
        ::ModifyMenuW(menu, from, MF_BYCOMMAND | MF_STRING, to, on ? kTopmostOff : kTopmostOn);
    }
}

// ---- layout

void CLadderFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (!m_bTabsCreated)
        return;
    const int w = m_rcWindow.right - m_rcWindow.left, h = m_rcWindow.bottom - m_rcWindow.top;
    if (m_nTabAreaMode == 1) {
        info->ptMinTrackSize.x = w - m_Traits.minWidthHidden;
        info->ptMaxTrackSize.x = w - m_Traits.tabAreaWidth;
    } else {
        info->ptMinTrackSize.x = w - m_Traits.minWidthShown;
        info->ptMaxTrackSize.x = w;
    }
    info->ptMinTrackSize.y = h - kMinHeightLess;
    // Height mode 1 must fit even when the reference height is near the screen's.
    info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, h + kTallerBy);
}

bool CLadderFrame::IsAtFullHeight() const
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT r{};
    GetWindowRect(&r);
    return r.top == work.top && r.bottom - r.top == work.bottom - work.top;
}

void CLadderFrame::RememberRect()
{
    if (!m_bInitialised || IsAtFullHeight() || IsIconic())
        return;
    GetWindowRect(&m_rcSaved);
}

void CLadderFrame::OnSize(UINT type, int, int cy)
{
    if (!m_bTabsCreated || type == SIZE_MINIMIZED)
        return;
    RECT tab{};
    m_Tab.GetWindowRect(&tab);
    ScreenToClient(&tab);
    m_Tab.SetWindowPos(nullptr, 0, 0, tab.right - tab.left, std::max<int>(0, cy - static_cast<int>(tab.top) - 2),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RememberRect();
    RECT now{};
    GetWindowRect(&now);
    const WPARAM grown = static_cast<WPARAM>((now.bottom - now.top) - (m_rcWindow.bottom - m_rcWindow.top));
    if (m_pShownPage && m_pShownPage->GetSafeHwnd())
        m_pShownPage->PostMessageW(m_Traits.resizedMessage, grown, 0);
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->PostMessageW(m_Traits.resizedMessage, grown, 0);
}

void CLadderFrame::OnMove(int, int)
{
    RememberRect();
}

LRESULT CLadderFrame::OnExitSizeMove(WPARAM, LPARAM)
{
    RECT r{};
    GetWindowRect(&r);
    MoveWindow(&r, TRUE);
    return 0;
}

void CLadderFrame::ToggleFullHeight()
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (IsAtFullHeight()) {
        MoveWindow(&m_rcSaved, TRUE);
        return;
    }
    GetWindowRect(&m_rcSaved);
    SetWindowPos(nullptr, m_rcSaved.left, work.top, m_rcSaved.right - m_rcSaved.left, work.bottom - work.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLadderFrame::OnNcLButtonDblClk(UINT hit, CPoint)
{
    if (hit == HTCAPTION)
        ToggleFullHeight();
}

LRESULT CLadderFrame::OnNcHitTest(CPoint point)
{
    const LRESULT hit = DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT || hit == HTTOPRIGHT)
        return HTCLIENT;
    return hit;
}

LRESULT CLadderFrame::OnMouseActivateMessage(WPARAM wParam, LPARAM lParam)
{
    if (m_pPanel && m_pPanel->GetSafeHwnd()) {
        CGridCtrl& ladder = m_pPanel->Grid(LadderGrid::Ladder);
        if (ladder.GetSafeHwnd()) {
            const CCellID focus = ladder.GetFocusCell();
            if (focus.row > 0 && focus.col > 0)
                ladder.EndEditing(); // ends an edit in progress, nothing otherwise
        }
    }
    return DefWindowProc(WM_MOUSEACTIVATE, wParam, lParam);
}

void CLadderFrame::ApplyTabAreaMode(bool moveCursor)
{
    const bool hide = m_nTabAreaMode == 1;
    const int dx = hide ? -m_Traits.tabAreaWidth : m_Traits.tabAreaWidth;
    m_Tab.ShowWindow(hide ? SW_HIDE : SW_SHOW);
    if (m_pShownPage && m_pShownPage->GetSafeHwnd())
        m_pShownPage->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    if (m_pPanel && m_pPanel->GetSafeHwnd()) {
        RECT p{};
        m_pPanel->GetWindowRect(&p);
        ScreenToClient(&p);
        m_pPanel->SetWindowPos(nullptr, hide ? 0 : p.left + dx, p.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT r{};
    GetWindowRect(&r);
    SetWindowPos(nullptr, 0, 0, (r.right - r.left) + dx, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (moveCursor) {
        POINT cursor{};
        if (::GetCursorPos(&cursor))
            ::SetCursorPos(cursor.x + dx, cursor.y);
    }
}

void CLadderFrame::ApplyHeightMode(int mode)
{
    RECT r{};
    GetWindowRect(&r);
    const int h = (m_rcWindow.bottom - m_rcWindow.top) + (mode == 1 ? kTallerBy : 0);
    SetWindowPos(nullptr, 0, 0, r.right - r.left, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CLadderFrame::OnLayoutRequest(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0) {
        m_nTabAreaMode = m_nTabAreaMode == 1 ? 2 : 1;
        ApplyTabAreaMode(true);
        return 0;
    }
    if (lParam == 1) {
        const int mode = static_cast<int>(wParam);
        if (mode != 1 && mode != 2) {
            m_pPanel->SetStatusText(kWrongAccess);
            MessageBoxHere(kWrongAccess, MB_OK);
            return 0;
        }
        m_nHeightMode = mode;
        ApplyHeightMode(mode);
    }
    return 0;
}

// ---- the panel's and the grids' clicks

LRESULT CLadderFrame::OnAccountSummaryClick(WPARAM column, LPARAM row)
{
    CGridCtrl& grid = m_pPanel->Grid(LadderGrid::AccountSummary);
    const int r = static_cast<int>(row), c = static_cast<int>(column);
    if (!grid.GetSafeHwnd() || r < 0 || r >= grid.GetRowCount() || c >= grid.GetColumnCount())
        return 0;
    const std::wstring text = grid.GetCellText(r, c);
    if (c == 4)
        m_pPanel->SetOrderPrice(text);
    else if (c == 2 || c == 5)
        m_pPanel->SetOrderQuantity(ParseGroupedInt(text));
    return 0;
}

LRESULT CLadderFrame::OnPriceCellClick(WPARAM column, LPARAM row)
{
    if (column != 3)
        return 0;
    CGridCtrl& ladder = m_pPanel->Grid(LadderGrid::Ladder);
    const int r = static_cast<int>(row);
    if (!ladder.GetSafeHwnd() || r < 0 || r >= ladder.GetRowCount())
        return 0;
    const std::wstring text = ladder.GetCellText(r, 3);
    m_pPanel->SetOrderPrice(text);
    if (IsAccountPasswordKnown()) {
        Services().Client().Send(
            LadderCodeQueryRequest(RequesterKey(), GetAccountNumber(), m_strCode, ParseNumberText(text)));
        m_pPanel->SetStatusText(kQuerying);
    }
    return 0;
}

LRESULT CLadderFrame::OnLadderOrderClick(WPARAM column, LPARAM row)
{
    const int c = static_cast<int>(column), r = static_cast<int>(row);
    if (c != 0 && c != 1 && c != 5 && c != 6)
        return 0;
    if (!m_pPanel->CanPlaceOrderNow())
        return 0;
    if (c == 1 || c == 5)
        m_pPanel->PlaceOrderAtRow(r, c == 1 ? kLadderSell : kLadderBuy);
    else
        PlaceStopAtRow(c, r);
    return 0;
}

void CLadderFrame::PlaceStopAtRow(int column, int row)
{
    CGridCtrl& ladder = m_pPanel->Grid(LadderGrid::Ladder);
    if (!ladder.GetSafeHwnd() || row < 1 || row >= ladder.GetRowCount())
        return;
    // Read when the click is handled: the row's price as it stands now.
    const std::wstring text = ladder.GetCellText(row, 3);
    if (text.empty() || text == L"0")
        return;
    if (!m_pPanel->CanPlaceStopNow())
        return;
    const double price = ParseNumberText(text);
    StopOrderBook& book = m_pPanel->StopBook();
    if (!book.CheckStopPrice(price))
        return;
    int choice = STOP_PRICE_LIMIT, offset = 0;
    m_pPanel->GetStopSettings(choice, offset);
    book.AddStop(column == 0 ? kLadderSell : kLadderBuy, price, m_pPanel->GetOrderQuantity(), choice, offset);
}

LRESULT CLadderFrame::OnLadderCancelDrop(WPARAM column, LPARAM row)
{
    m_pPanel->CancelOrdersAtRow(static_cast<int>(column), static_cast<int>(row));
    return 0;
}

LRESULT CLadderFrame::OnLadderModifyDrag(WPARAM wParam, LPARAM lParam)
{
    // Plain integers: the column, then the source and target rows in lParam's halves. A
    // message that no ladder drag could have posted is dropped.
    LadderDrag drag;
    CGridCtrl& ladder = m_pPanel->Grid(LadderGrid::Ladder);
    if (!ladder.GetSafeHwnd() || !DecodeLadderDrag(wParam, lParam, ladder.GetRowCount(), drag))
        return 0;
    m_pPanel->ModifyOrders(drag.column, drag.fromRow, drag.toRow);
    return 0;
}

LRESULT CLadderFrame::OnCancelAll(WPARAM column, LPARAM)
{
    if (!IsAccountPasswordKnown())
        return 0;
    switch (column) {
    case 0:
        m_pPanel->StopBook().RemoveSide(kLadderSell);
        break;
    case 6:
        m_pPanel->StopBook().RemoveSide(kLadderBuy);
        break;
    case 1:
    case 5: {
        OrderStore& store = TheOrderStore();
        order_data order{};
        order.screen_number = m_Traits.screen;
        order.owner_key = RequesterKey();
        const std::string account = GetAccountNumber();
        std::memcpy(order.account, account.data(), std::min(account.size(), sizeof order.account - 1));
        std::memcpy(order.code, m_strCode.data(), std::min(m_strCode.size(), sizeof order.code - 1));
        order.side = column == 1 ? kLadderSell : kLadderBuy;
        if (!store.HasOrdersOfCode(order))
            store.CancelAllOrdersOfCode(order);
        break;
    }
    default:
        break;
    }
    return 0;
}

LRESULT CLadderFrame::OnPresetClick(WPARAM column, LPARAM row)
{
    CGridCtrl& grid = m_pPanel->Grid(LadderGrid::Presets);
    const int r = static_cast<int>(row), c = static_cast<int>(column);
    if (!grid.GetSafeHwnd() || r < 0 || r >= grid.GetRowCount() || c < 0 || c >= grid.GetColumnCount())
        return 0;
    const std::int32_t quantity = ParseGroupedInt(grid.GetCellText(r, c));
    if (quantity > 0)
        m_pPanel->SetOrderQuantity(quantity);
    return 0;
}

LRESULT CLadderFrame::ForwardTabClick(int tab, UINT message, WPARAM column, LPARAM row)
{
    CLadderTabPage* page = GetTabPage(tab);
    if (!page || !page->GetSafeHwnd())
        return 0;
    // The page works out the code of its clicked cell and runs its selection.
    page->SendMessageW(message, column, row);
    ClearOtherTabs(tab);
    if (m_Traits.overseas)
        SelectTabOfCode(m_strCode);
    return 0;
}

LRESULT CLadderFrame::OnStockFuturesClick(WPARAM column, LPARAM row)
{
    if (m_Tab.GetCurSel() != 1)
        return 0;
    return ForwardTabClick(1, UM_GRID2030_CLICK, column, row);
}

bool CLadderFrame::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (!m_pPanel)
        return false;
    StopOrderBook& book = m_pPanel->StopBook();
    CGridCtrl& ladder = m_pPanel->Grid(LadderGrid::Ladder);
    auto priceAt = [&](int row) {
        return ladder.GetSafeHwnd() && row >= 1 && row < ladder.GetRowCount()
                   ? ParseNumberText(ladder.GetCellText(row, 3))
                   : 0.0;
    };
    const bool isLadder = gridId == ladder.GetGridId();
    const int side = cell.fromCol == 0 ? kLadderSell : kLadderBuy;
    switch (action) {
    case GridAction::CheckStopPrice:
        return isLadder && book.CheckStopPrice(priceAt(cell.row));
    case GridAction::MoveStops:
        if (!isLadder)
            return false;
        book.MoveStops(side, priceAt(cell.fromRow), cell.price);
        return true;
    case GridAction::CancelStops:
        if (!isLadder)
            return false;
        book.CancelStopsAt(side, priceAt(cell.fromRow));
        return true;
    default:
        return false;
    }
}

// ---- replies

void CLadderFrame::OnAccountAuthReply(const ReceivedPacket& reply)
{
    const auto auth = ReadAccountAuthReply(reply.data(), reply.size());
    if (!auth)
        return;
    CVirtualAccount* accounts = Services().Accounts();
    const std::wstring account = Wide(auth->account);
    // The echoed password is never read; the typed one goes whatever the answer.
    m_pPanel->ClearTypedPassword();
    switch (auth->result) {
    case 1:
        if (accounts) {
            accounts->SetPasswordVerified(account);
            accounts->SelectAccount(account);
        }
        if (IScreenHost* host = Host())
            host->BroadcastUpdate(UPDATE_ACCOUNT_VERIFIED);
        m_pPanel->SetStatusText(kQueryDone);
        break;
    case 16: {
        const std::wstring text = Printf(L"비밀번호 오류 : %d회", auth->wrong_count);
        m_pPanel->SetStatusText(text);
        MessageBoxHere(text, MB_OK);
        break;
    }
    case 17: {
        const std::wstring text = L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!";
        m_pPanel->SetStatusText(text);
        MessageBoxHere(text, MB_OK);
        break;
    }
    default:
        m_pPanel->SetStatusText(L"비밀번호가 잘못되었습니다.");
        MessageBoxHere(L"비밀번호가 잘못되었습니다.", MB_OK);
        break;
    }
}

void CLadderFrame::OnLadderCodeQueryReply(const ReceivedPacket& reply)
{
    const auto counts = ReadLadderCodeQueryReply(reply.data(), reply.size());
    if (!counts || !IsAccountPasswordKnown())
        return;
    if (GetAccountNumber() != counts->account || m_strCode != counts->code)
        return;
    CGridCtrl& grid = m_pPanel->Grid(LadderGrid::AccountSummary);
    if (!grid.GetSafeHwnd() || grid.GetRowCount() < 3 || grid.GetColumnCount() < 6)
        return;
    grid.SetCellText(1, 5, FormatIntWithCommas(std::max(0, counts->count1)));
    grid.SetCellText(2, 5, FormatIntWithCommas(std::max(0, counts->count2)));
    grid.RedrawCell(1, 5);
    grid.RedrawCell(2, 5);
    m_pPanel->ShowQueryStatus(kQueryDone);
}

LRESULT CLadderFrame::OnFreeOnly(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam); // freed here, read by nobody
    return 0;
}

// ---- account, updates, layout

void CLadderFrame::SetAccountText(const std::wstring& account)
{
    m_strAccountText = account;
    std::memset(m_szAccount, 0, sizeof m_szAccount);
    const std::string bytes = CTamo::StringToChar(account.c_str());
    std::memcpy(m_szAccount, bytes.data(), std::min(bytes.size(), sizeof m_szAccount - 1));
    if (GetSafeHwnd())
        SetShownAccount(m_strAccountText.c_str(), m_strCode.c_str());
}

bool CLadderFrame::IsAccountPasswordKnown() const
{
    const CVirtualAccount* accounts = Services().Accounts();
    return accounts && !m_strAccountText.empty() && accounts->IsPasswordKnown(m_strAccountText);
}

void CLadderFrame::OnScreenUpdate(int kind)
{
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->OnFrameUpdate(kind);
    if (kind == UPDATE_ORDERS)
        MarkOrdersOnTabs();
}

void CLadderFrame::MarkOrdersOnTabs()
{
    // The product tabs mark the unfilled orders as the store holds them (a domestic screen only
    // once its account password is known).
    if (m_bTabsCreated && (m_Traits.overseas || IsAccountPasswordKnown()))
        NotifyTabsOrdersChanged(COrderModule::Instance().Orders());
}

void CLadderFrame::SaveLayoutValues(screen_layout_data& row) const
{
    std::memset(row.code, 0, sizeof row.code);
    std::memcpy(row.code, m_strCode.data(), std::min(m_strCode.size(), sizeof row.code - 1));
    std::memset(row.account, 0, sizeof row.account);
    std::memcpy(row.account, m_szAccount, strnlen(m_szAccount, sizeof m_szAccount));
    row.blinkWidth = m_nTabAreaMode;
    row.blinkHeight = m_nHeightMode;
    row.priceType = m_pThread ? m_pThread->GetLadderMode() : 1;
    if (!m_pPanel)
        return;
    CGridCtrl& grid = m_pPanel->Grid(LadderGrid::Presets);
    if (grid.GetSafeHwnd()) {
        for (int i = 0; i < 15; ++i) {
            const int r = i / 5, c = i % 5;
            if (r < grid.GetRowCount() && c < grid.GetColumnCount())
                row.quantityRows[r][c] = ParseGroupedInt(grid.GetCellText(r, c));
        }
    }
    m_pPanel->SaveLayout(row);
}

// ---- the stop book's owner

void CLadderFrame::ShowStopMessage(const std::wstring& text)
{
    MessageBoxHere(text, MB_OK);
}

void CLadderFrame::RepaintStopMarks(const std::vector<StopMark>& marks)
{
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->RepaintStopMarks(marks);
}

void CLadderFrame::ShowStatus(const std::wstring& text)
{
    if (m_pPanel && m_pPanel->GetSafeHwnd())
        m_pPanel->SetStatusText(text);
}

BOOL CLadderFrame::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEWHEEL) {
        HWND focus = ::GetFocus();
        const int id = focus ? ::GetDlgCtrlID(focus) : 0;
        HWND parent = focus ? ::GetParent(focus) : nullptr;
        const bool onPanel =
            m_pPanel && parent == m_pPanel->GetSafeHwnd() &&
            (id == static_cast<int>(IDC_LADDER_ACCOUNT_COMBO) || id == static_cast<int>(IDC_LADDER_CODE_COMBO));
        bool onTab = false;
        if (!m_Traits.overseas) {
            CLadderTabPage* first = GetTabPage(0);
            CLadderTabPage* second = GetTabPage(1);
            onTab = (first && parent == first->GetSafeHwnd() &&
                     (id == IDC_TAB_FUTURES_MONTHS || id == IDC_TAB_OPTION_MONTHS)) ||
                    (second && parent == second->GetSafeHwnd() && id == IDC_TAB_STOCK_MONTHS);
        }
        if (onPanel || onTab)
            return TRUE;
    }
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// ---- the two screens

CVEXAL1201Dlg::CVEXAL1201Dlg() : CLadderFrame(k1201Traits) {}

BEGIN_MESSAGE_MAP(CVEXAL1201Dlg, CLadderFrame)
    ON_NOTIFY(TCN_SELCHANGE, IDC_LADDER_1201_TABS, &CVEXAL1201Dlg::OnTabChanged)
    ON_MESSAGE(UM_LADDER_LAYOUT_1201, &CVEXAL1201Dlg::OnLayoutRequest)
    ON_MESSAGE(UM_GRID2003_CLICK, &CVEXAL1201Dlg::OnAccountSummaryClick)
    ON_MESSAGE(UM_GRID2004_CLICK, &CVEXAL1201Dlg::OnPriceCellClick)
    ON_MESSAGE(UM_GRID2004_DBLCLK, &CVEXAL1201Dlg::OnLadderOrderClick)
    ON_MESSAGE(UM_GRID2004_DROP_OFF, &CVEXAL1201Dlg::OnLadderCancelDrop)
    ON_MESSAGE(UM_GRID2004_DROP_MOVE, &CVEXAL1201Dlg::OnLadderModifyDrag)
    ON_MESSAGE(UM_GRID2005_BUTTON, &CVEXAL1201Dlg::OnCancelAll)
    ON_MESSAGE(UM_GRID2006_CLICK, &CVEXAL1201Dlg::OnPresetClick)
    ON_MESSAGE(UM_GRID2009_CLICK, &CVEXAL1201Dlg::OnFuturesClick)
    ON_MESSAGE(UM_GRID2010_CLICK, &CVEXAL1201Dlg::OnStrikeBoardClick)
    ON_MESSAGE(UM_GRID2030_CLICK, &CVEXAL1201Dlg::OnStockFuturesClick)
    ON_MESSAGE(UM_GRID2032_CLICK, &CVEXAL1201Dlg::OnMiniFuturesClick)
    ON_MESSAGE(UM_GRID2033_CLICK, &CVEXAL1201Dlg::OnMiniStrikeBoardClick)
    ON_MESSAGE(UM_GRID2031_CLICK, &CVEXAL1201Dlg::OnNothing)
    ON_MESSAGE(UM_LADDER_FREE_ONLY_1201, &CVEXAL1201Dlg::OnFreeOnly)
END_MESSAGE_MAP()

CVEXAL2101Dlg::CVEXAL2101Dlg() : CLadderFrame(k2101Traits) {}

BEGIN_MESSAGE_MAP(CVEXAL2101Dlg, CLadderFrame)
    ON_NOTIFY(TCN_SELCHANGE, IDC_LADDER_2101_TABS, &CVEXAL2101Dlg::OnTabChanged)
    ON_MESSAGE(UM_LADDER_LAYOUT_2101, &CVEXAL2101Dlg::OnLayoutRequest)
    ON_MESSAGE(UM_GRID2038_CLICK, &CVEXAL2101Dlg::OnAccountSummaryClick)
    ON_MESSAGE(UM_GRID2039_CLICK, &CVEXAL2101Dlg::OnPriceCellClick)
    ON_MESSAGE(UM_GRID2039_DBLCLK, &CVEXAL2101Dlg::OnLadderOrderClick)
    ON_MESSAGE(UM_GRID2039_DROP_OFF, &CVEXAL2101Dlg::OnLadderCancelDrop)
    ON_MESSAGE(UM_GRID2039_DROP_MOVE, &CVEXAL2101Dlg::OnLadderModifyDrag)
    ON_MESSAGE(UM_GRID2040_BUTTON, &CVEXAL2101Dlg::OnCancelAll)
    ON_MESSAGE(UM_GRID2041_CLICK, &CVEXAL2101Dlg::OnPresetClick)
    ON_MESSAGE(UM_GRID2044_CLICK, &CVEXAL2101Dlg::OnOverseas0Click)
    ON_MESSAGE(UM_GRID2045_CLICK, &CVEXAL2101Dlg::OnOverseas1Click)
    ON_MESSAGE(UM_GRID2046_CLICK, &CVEXAL2101Dlg::OnOverseas2Click)
    ON_MESSAGE(UM_GRID2047_CLICK, &CVEXAL2101Dlg::OnOverseas3Click)
    ON_MESSAGE(UM_LADDER_FREE_ONLY_2101, &CVEXAL2101Dlg::OnFreeOnly)
END_MESSAGE_MAP()
