#include "trading/windows/optionboard/User1302Dlg.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridMessages.h"
#include "core/global/SkinIndex.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/screens/ScreenServices.h"
#include "core/services/ServerTime.h"
#include "platform/tamolib/Tamo.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/net/LadderPushes.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "trading/windows/optionboard/BoardPaint.h"
#include "trading/windows/optionboard/User1302Panel1.h"
#include "trading/windows/optionboard/User1302Panel2.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace cellkit;

namespace {

constexpr int kFeedLegQuote = 17;
constexpr int kFeedTrade = 18;
constexpr int kFeedFuturesQuote = 19;
constexpr int kRegister = 5;
constexpr int kRelease = 6;

// Registers (kRegister) or releases (kRelease) the board pushes of one month.
option_board_req BoardRequest(std::uint32_t key, int month, int action)
{
    auto r = KeyedRequest<option_board_req>(key);
    r.value1 = static_cast<std::uint32_t>(month);
    r.value2 = static_cast<std::uint32_t>(action);
    return r;
}
constexpr int kStripWidths[11] = {70, 65, 55, 55, 70, 70, 127, 70, 125, 70, 118};
const wchar_t* const kCaption = L"옵션동시 주문";

// The screens whose watch of a code keeps each of its feeds open.
constexpr std::initializer_list<int> kQuoteWatchers = {1201, 1209, 1302, 2101};
constexpr std::initializer_list<int> kFuturesTradeWatchers = {1201, 1203, 1208, 1301, 1209, 1302, 2101, 2103};
constexpr std::initializer_list<int> kLegQuoteWatchers = {1201, 1209, 1302, 1203, 2101, 2103};

// The screen's pixel layout: the board panel's grids are 26 rows of 20 pixels in the board-only
// view and 13 with the order panel below them.
constexpr int kMargin = 6;
constexpr int kStripHeight = 24;
constexpr int kButtonTop = kMargin + kStripHeight + 6;
constexpr int kButtonHeight = 22;
constexpr int kPanelTop = kButtonTop + kButtonHeight + 6;
constexpr int kPanelWidth = 908;
constexpr int kBoardHeight[2] = {26 * 20 + 12, 13 * 20 + 12};
constexpr int kOrderHeight = 300;
constexpr int kStatusHeight = 20;

std::wstring KeyOf(double strike)
{
    return Printf(L"%.2f", strike);
}

bool IsIndexFutures(const std::string& code)
{
    return !code.empty() && GetProductKind(code.c_str()) == PRODUCT_INDEX_FUTURES;
}

bool IsIndexOption(const std::string& code)
{
    return !code.empty() && GetProductKind(code.c_str()) == PRODUCT_INDEX_OPTIONS;
}

bool IsFuturesOrOption(const std::string& code)
{
    const int kind = code.empty() ? -1 : GetProductKind(code.c_str());
    return kind == PRODUCT_INDEX_FUTURES || kind == PRODUCT_INDEX_OPTIONS;
}

} // namespace

// ---------------------------------------------------------------- grid paints

LRESULT CBoardGrid::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT)
        ++m_nPaints;
    return CGridCtrl::WindowProc(msg, wp, lp);
}

// ---------------------------------------------------------------- screen

BEGIN_MESSAGE_MAP(CUser1302Dlg, CUser1302)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_CTLCOLOR()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CUser1302Dlg::OnMouseActivateMessage)
    ON_PACKET(UM_OPTION_BOARD_REPLY, &CUser1302Dlg::OnDaysToExpiryReply)
    ON_PACKET(UM_MINI_ORDER_QUERY_REPLY, &CUser1302Dlg::OnMiniQueryReply)
    ON_PACKET(UM_CODE_ACCOUNT_QUERY_REPLY, &CUser1302Dlg::OnLegQuoteReply)
    ON_PACKET(UM_LADDER_CODE_QUERY_REPLY, &CUser1302Dlg::OnLadderCodeReply)
    ON_PACKET(UM_ACCOUNT_AUTH_REPLY, &CUser1302Dlg::OnPasswordReply)
    ON_MESSAGE(UM_STRIKE_GRID_CLICK, &CUser1302Dlg::OnStrikeGridClick)
    ON_MESSAGE(UM_STRIKE_SCROLL, &CUser1302Dlg::OnStrikeScroll)
    ON_MESSAGE(UM_CALL_GRID_CLICK, &CUser1302Dlg::OnCallGridClick)
    ON_MESSAGE(UM_PUT_GRID_CLICK, &CUser1302Dlg::OnPutGridClick)
    ON_MESSAGE(UM_CALL_LADDER_CLICK, &CUser1302Dlg::OnCallLadderClick)
    ON_MESSAGE(UM_PUT_LADDER_CLICK, &CUser1302Dlg::OnPutLadderClick)
END_MESSAGE_MAP()

CUser1302Dlg::CUser1302Dlg()
    : m_Intake([this](const std::string& line) { Services().WriteLog(std::wstring(line.begin(), line.end())); }),
      m_pBoardPanel(std::make_unique<CUser1302Panel1>(this)), m_pOrderPanel(std::make_unique<CUser1302Panel2>(this))
{
}

CUser1302Dlg::~CUser1302Dlg() = default;

void CUser1302Dlg::InitControls()
{
    // The creator opened the screen under its number: 1209 starts with the order panel.
    m_nViewMode = ScreenNumber() == 1209 ? 1 : 0;
    SetStatusLine(&m_staticLog);
    if (HICON icon = Services().Icon(ICON_SKIN, 32))
        SetIcon(icon, TRUE);
    if (HICON icon = Services().Icon(ICON_SKIN, 16))
        SetIcon(icon, FALSE);
    m_brBack.CreateSolidBrush(kScreenBackColour);
    for (int i = 0; i < 4; ++i) {
        m_btnMonth[i].SubclassDlgItem(IDC_BOARD_MONTH1 + i, this);
        m_btnMonth[i].SetBitmapStrip(Services().Skin(SKIN_BUTTON_DEFAULT));
    }
    m_btnChange.SubclassDlgItem(IDC_BOARD_SIMULTANEOUS, this);
    SetScreenTitle();
    SetMonthButtonLabels();
    CreatePanels();
    m_Thread.Init(this, RequesterKey());
    SetTimer(kBoardDrainTimer, kBoardDrainMs);
    RestoreLayout();
    PublishWatch();
    SelectMonth(m_nSelectedMonth);
    ApplyViewMode();
    PickNearestFutures();
    ShowStatus(L"조회가 완료되었습니다.");
    m_bInitialised = true;
}

void CUser1302Dlg::InitGrid()
{
    m_gridStrip.SubclassDlgItem(IDC_BOARD_STRIP, m_hWnd);
    // The grid is attached only now (after InitControls laid out the rest): at its template
    // height it would lie over the month buttons and the view toggle and take their clicks.
    m_gridStrip.MoveWindow(kMargin, kMargin, kPanelWidth - 8, kStripHeight);
    m_gridStrip.SetEditable(FALSE);
    DisableGridSelection(m_gridStrip);
    m_gridStrip.SetColumnCount(11);
    m_gridStrip.SetRowCount(1);
    m_gridStrip.SetRowHeight(0, 20);
    for (int c = 0; c < 11; ++c) {
        m_gridStrip.SetColumnWidth(c, kStripWidths[c]);
        m_gridStrip.SetCellFormat(0, c, kRight);
    }
    const std::pair<int, const wchar_t*> labels[] = {
        {0, L"선물근월"}, {5, L"거래량"}, {7, L"미결제량"}, {9, L"옵션잔존일"}};
    for (const auto& [col, text] : labels) {
        m_gridStrip.SetCellText(0, col, text);
        m_gridStrip.SetCellFormat(0, col, kCentre);
        m_gridStrip.SetCellBackColour(0, col, m_gridStrip.GetHeadingColour());
    }
    m_gridStrip.Refresh();
}

void CUser1302Dlg::SetScreenTitle()
{
    const std::optional<std::wstring> menuTitle = Services().ScreenTitle(ScreenNumber());
    if (!menuTitle)
        return;
    CString title;
    title.Format(L"[%d] ", ScreenNumber());
    SetWindowText(title + menuTitle->c_str());
}

void CUser1302Dlg::SetMonthButtonLabels()
{
    std::int64_t now = Services().ServerClock().GetTime();
    if (now <= 0)
        now = static_cast<std::int64_t>(std::time(nullptr));
    struct tm local {};
    if (!ServerLocalTime(now, local))
        return;
    std::vector<std::int32_t> months;
    {
        CurrentStoreReader store;
        if (store)
            months = store->IndexOptionMonths();
    }
    const auto labels = board::MonthLabels(local.tm_year + 1900, local.tm_mon + 1, months);
    for (std::size_t i = 0; i < labels.size(); ++i)
        m_btnMonth[i].SetWindowText(labels[i].c_str());
}

void CUser1302Dlg::CreatePanels()
{
    // The panels stand where the layout puts them; the template's placeholders only name them.
    m_rcBoardPlace = {kMargin, kPanelTop, kMargin + kPanelWidth, kPanelTop + kBoardHeight[0]};
    m_rcOrderPlace = {kMargin, kPanelTop + kBoardHeight[1] + 4, kMargin + kPanelWidth,
                      kPanelTop + kBoardHeight[1] + 4 + kOrderHeight};
    for (int id : {IDC_BOARD_PLACE, IDC_BOARD_ORDER_PLACE})
        if (CWnd* place = GetDlgItem(id))
            place->ShowWindow(SW_HIDE);
    m_pOrderPanel->Create(CUser1302_2::IDD, this);
    // The order panel holds two order windows beside their ladders: it may need more room.
    m_rcOrderPlace.right = m_rcOrderPlace.left + std::max(kPanelWidth, m_pOrderPanel->NeededWidth());
    m_rcOrderPlace.bottom = m_rcOrderPlace.top + std::max(kOrderHeight, m_pOrderPanel->NeededHeight());
    m_pOrderPanel->MoveWindow(&m_rcOrderPlace);
    m_pBoardPanel->Create(CUser1302_1::IDD, this);
    m_pBoardPanel->MoveWindow(&m_rcBoardPlace);
    m_pOrderPanel->ShowWindow(SW_SHOW);
    m_pBoardPanel->ShowWindow(SW_SHOW);
    for (int i = 0; i < 4; ++i)
        m_btnMonth[i].MoveWindow(kMargin + i * 76, kButtonTop, 72, kButtonHeight);
    m_btnChange.MoveWindow(kMargin + kPanelWidth - 110, kButtonTop, 110, kButtonHeight);
}

void CUser1302Dlg::RestoreLayout()
{
    const screen_layout_data* row = LayoutRow();
    if (!row)
        return;
    m_nViewMode = row->mode == 1 ? 1 : 0;
    if (m_nViewMode == 1) {
        m_pOrderPanel->ClearCallLadder();
        m_pOrderPanel->ClearPutLadder();
        for (BoardLeg leg : {kCallLeg, kPutLeg})
            SubscribeLegOption(LegCode(leg));
    }
    const std::string month(row->month, strnlen(row->month, sizeof row->month));
    for (int i = 0; i < 4; ++i) {
        CString label = m_btnMonth[i].GetWindowText();
        if (!month.empty() && CString(std::wstring(month.begin(), month.end()).c_str()) == label) {
            m_nSelectedMonth = i + 1;
            break;
        }
    }
    m_pOrderPanel->RestoreQuantities(row->callQuantities, row->putQuantities);
}

void CUser1302Dlg::PublishWatch()
{
    CBoardIntake::Watch w;
    w.mode = m_nViewMode;
    w.month = static_cast<std::uint32_t>(m_nSelectedMonth);
    w.futures = m_strFuturesCode;
    w.call = LegCode(kCallLeg);
    w.put = LegCode(kPutLeg);
    // The screen's snapshot first, then the router's index: the registry lock is never taken
    // under the data lock.
    m_Intake.SetWatch(w);
    Services().OpenScreens().SetScreenCode(RequesterKey(), CodeRole::Futures, w.futures);
    if (w.mode == 1)
        Services().OpenScreens().SetScreenCodes(RequesterKey(), CodeRole::Option,
                                                {std::string_view(w.call), std::string_view(w.put)});
    else
        Services().OpenScreens().SetScreenCodes(RequesterKey(), CodeRole::Option,
                                                std::initializer_list<std::string_view>{});
}

int CUser1302Dlg::BoardsOnMonth(int month) const
{
    int n = 0;
    for (int screen : {1209, 1302})
        Services().OpenScreens().ForEachOpenScreen(screen, [&](CProcessControl& e) {
            if (auto* board = dynamic_cast<CUser1302Dlg*>(e.m_pDialog); board && board->m_nSelectedMonth == month)
                ++n;
        });
    return n;
}

int CUser1302Dlg::WatcherCount(const std::string& code, std::initializer_list<int> screens) const
{
    if (code.empty())
        return 0;
    int n = 0;
    Services().OpenScreens().ForEachCodeWatcher(RoutedCode::From(code), [&](const CodeWatcher& w) {
        if (std::find(screens.begin(), screens.end(), w.entry->m_nScreenNo) != screens.end())
            ++n;
    });
    return n;
}

void CUser1302Dlg::MonthButton(int month)
{
    if (month != m_nSelectedMonth)
        SelectMonth(month);
}

void CUser1302Dlg::SelectMonth(int month)
{
    MyIOCPC& client = Services().Client();
    // The month's feed stays while another board still shows it.
    if (m_bInitialised && BoardsOnMonth(m_nSelectedMonth) == 1)
        client.Send(BoardRequest(RequesterKey(), m_nSelectedMonth, kRelease));
    m_nSelectedMonth = month;
    PublishWatch();
    for (int i = 0; i < 4; ++i) {
        const bool chosen = i + 1 == month;
        m_btnMonth[i].SetPressedLook(chosen);
        m_btnMonth[i].SetTextColour(chosen ? RGB(255, 255, 255) : kBlack);
        m_btnMonth[i].Invalidate();
        m_btnMonth[i].UpdateWindow();
    }
    m_pBoardPanel->LoadStrikes(month - 1);
    m_pBoardPanel->RefreshStrikeWindow();
    client.Send(KeyedRequest<mini_order_query_req>(RequesterKey()));
    client.Send(BoardRequest(RequesterKey(), month, kRegister));
}

void CUser1302Dlg::PickNearestFutures()
{
    std::string code;
    {
        CurrentStoreReader store;
        if (!store || store->IndexFuturesMonths().empty())
            return;
        const int first = store->IndexFuturesMonths().front();
        const auto& futures = store->IndexFutures();
        for (int i = 0; i < static_cast<int>(futures.size()); ++i)
            if (store->MonthAtA(i) == first) {
                code.assign(futures[static_cast<std::size_t>(i)].code,
                            strnlen(futures[static_cast<std::size_t>(i)].code, 13));
                break;
            }
    }
    if (code.empty())
        return;
    m_strFuturesCode = code;
    PublishWatch();
    SubscribeFutures(code);
}

// ---------------------------------------------------------------- registrations

void CUser1302Dlg::SubscribeFutures(const std::string& code)
{
    if (!IsIndexFutures(code))
        return;
    MyIOCPC& client = Services().Client();
    client.Send(QuoteSubscribeRequest(RequesterKey(), code, PRODUCT_INDEX_FUTURES, kFeedFuturesQuote, kRegister));
    client.Send(QuoteSubscribeRequest(RequesterKey(), code, PRODUCT_INDEX_FUTURES, kFeedTrade, kRegister));
}

void CUser1302Dlg::ReleaseFuturesQuote(const std::string& code)
{
    if (IsFuturesOrOption(code) && WatcherCount(code, kQuoteWatchers) == 1)
        Services().Client().Send(QuoteSubscribeRequest(RequesterKey(), code,
                                                       static_cast<std::uint32_t>(GetProductKind(code.c_str())),
                                                       kFeedFuturesQuote, kRelease));
}

void CUser1302Dlg::ReleaseFuturesTrade(const std::string& code)
{
    if (IsFuturesOrOption(code) && WatcherCount(code, kFuturesTradeWatchers) == 1)
        Services().Client().Send(QuoteSubscribeRequest(
            RequesterKey(), code, static_cast<std::uint32_t>(GetProductKind(code.c_str())), kFeedTrade, kRelease));
}

void CUser1302Dlg::SubscribeLegOption(const std::string& code)
{
    if (m_nViewMode != 1 || !IsIndexOption(code))
        return;
    MyIOCPC& client = Services().Client();
    client.Send(QuoteSubscribeRequest(RequesterKey(), code, PRODUCT_INDEX_OPTIONS, kFeedLegQuote, kRegister));
    client.Send(QuoteSubscribeRequest(RequesterKey(), code, PRODUCT_INDEX_OPTIONS, kFeedTrade, kRegister));
}

void CUser1302Dlg::ReleaseLegQuote(const std::string& code)
{
    if (m_nViewMode == 1 && IsFuturesOrOption(code) && WatcherCount(code, kLegQuoteWatchers) == 1)
        Services().Client().Send(QuoteSubscribeRequest(
            RequesterKey(), code, static_cast<std::uint32_t>(GetProductKind(code.c_str())), kFeedLegQuote, kRelease));
}

void CUser1302Dlg::ReleaseLegTrade(const std::string& code)
{
    if (m_nViewMode == 1 && IsFuturesOrOption(code) && WatcherCount(code, kFuturesTradeWatchers) == 1)
        Services().Client().Send(QuoteSubscribeRequest(
            RequesterKey(), code, static_cast<std::uint32_t>(GetProductKind(code.c_str())), kFeedTrade, kRelease));
}

// ---------------------------------------------------------------- legs

std::string CUser1302Dlg::LegCode(BoardLeg leg) const
{
    return m_pOrderPanel->LegCode(leg);
}

int CUser1302Dlg::LegTab(BoardLeg leg) const
{
    return m_pOrderPanel->LegTab(leg);
}

void CUser1302Dlg::TakeLeg(BoardLeg leg, int tab, const std::string& code)
{
    const bool same = code == LegCode(leg);
    // The window's code change comes back through OnLegCodeChanging and OnLegCodeChanged.
    m_pOrderPanel->TakeLeg(leg, tab, code);
    if (same)
        m_pBoardPanel->ShowLegMarkers();
}

void CUser1302Dlg::OnLegCodeChanging(BoardLeg, const std::string& previous)
{
    if (previous.empty())
        return;
    ReleaseLegQuote(previous);
    ReleaseLegTrade(previous);
}

void CUser1302Dlg::OnLegCodeChanged(BoardLeg, const std::string& code)
{
    PublishWatch();
    if (m_nViewMode != 1)
        return;
    m_pBoardPanel->ShowLegMarkers();
    m_pOrderPanel->ShowSeriesTitle(code);
    m_Thread.OnLegCodeSet(code);
}

// ---------------------------------------------------------------- view

void CUser1302Dlg::SkinToggle()
{
    m_btnChange.SetBitmapStrip(
        Services().Skin(m_nViewMode == 1 ? SKIN_BUTTON_CHANGE_FUTURE : SKIN_BUTTON_CHANGE_OPTION));
    m_btnChange.SetWindowText(m_nViewMode == 1 ? L"옵션전광판" : L"옵션동시주문");
    m_btnChange.Invalidate();
}

void CUser1302Dlg::ApplyViewMode()
{
    SkinToggle();
    const int mode = m_nViewMode;
    RECT board = m_rcBoardPlace;
    board.bottom = board.top + kBoardHeight[mode];
    const int bottom = mode == 1 ? m_rcOrderPlace.bottom : board.bottom;
    if (mode == 1) {
        for (BoardLeg leg : {kCallLeg, kPutLeg})
            m_pOrderPanel->ShowSeriesTitle(LegCode(leg));
    }
    // Before the first initialisation ends (1209 opening) the panels keep where CreatePanels
    // put them; the board panel's own mode is applied below in both cases.
    m_pBoardPanel->MoveWindow(&board);
    m_pOrderPanel->ShowWindow(mode == 1 ? SW_SHOW : SW_HIDE);
    CWnd* status = &m_staticLog;
    const int width = mode == 1 ? static_cast<int>(m_rcOrderPlace.right - m_rcOrderPlace.left) : kPanelWidth;
    status->MoveWindow(kMargin, bottom + 4, width, kStatusHeight);
    RECT window{}, client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frameW = (window.right - window.left) - client.right;
    const int frameH = (window.bottom - window.top) - client.bottom;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width + 2 * kMargin + frameW, bottom + 4 + kStatusHeight + kMargin + frameH,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBoardPanel->ApplyViewMode(mode);
}

void CUser1302Dlg::OnButtonChange()
{
    if (m_nViewMode == 0) {
        m_nViewMode = 1;
        PublishWatch();
        ApplyViewMode();
        m_pOrderPanel->ClearCallLadder();
        m_pOrderPanel->ClearPutLadder();
        for (BoardLeg leg : {kCallLeg, kPutLeg})
            SubscribeLegOption(LegCode(leg));
        return;
    }
    if (m_bInitialised && Services().User().loggedIn)
        for (BoardLeg leg : {kCallLeg, kPutLeg}) {
            ReleaseLegQuote(LegCode(leg));
            ReleaseLegTrade(LegCode(leg));
        }
    m_nViewMode = 0;
    PublishWatch();
    ApplyViewMode();
}

// ---------------------------------------------------------------- real time

void CUser1302Dlg::OnTimer(UINT_PTR id)
{
    if (id == kBoardDrainTimer) {
        if (!m_Intake.IsRealtimeStopped())
            DrainRealtime();
        else
            m_Thread.m_bStopped = true;
    }
    Default();
}

void CUser1302Dlg::DrainRealtime()
{
    // One paint per grid per drain, of the rows that changed.
    CBoardPaint::Scope batch(m_Paint);
    m_Intake.Drain(m_Thread);
}

void CUser1302Dlg::ReleaseOnLeaving(bool withFutures)
{
    if (!Services().User().loggedIn)
        return;
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        ReleaseLegQuote(LegCode(leg));
        ReleaseLegTrade(LegCode(leg));
    }
    if (!withFutures)
        return;
    ReleaseFuturesQuote(m_strFuturesCode);
    ReleaseFuturesTrade(m_strFuturesCode);
    if (BoardsOnMonth(m_nSelectedMonth) == 1)
        Services().Client().Send(BoardRequest(RequesterKey(), m_nSelectedMonth, kRelease));
}

void CUser1302Dlg::StopRealtime()
{
    if (m_bStoppedOnce)
        return;
    m_bStoppedOnce = true;
    ReleaseOnLeaving(true);
    ::Sleep(10);
    if (m_hWnd)
        KillTimer(kBoardDrainTimer);
    m_Intake.Stop();
}

void CUser1302Dlg::DisableRealtime()
{
    if (m_bStoppedOnce)
        return;
    m_bStoppedOnce = true;
    ReleaseOnLeaving(true);
    if (m_hWnd)
        KillTimer(kBoardDrainTimer);
    m_Intake.Stop();
}

void CUser1302Dlg::OnScreenClose()
{
    CloseScreen();
}

void CUser1302Dlg::FreeScreen()
{
    m_Intake.ReleaseSlots();
    m_brBack.DeleteObject();
}

void CUser1302Dlg::OnSysCommand(UINT id, LPARAM)
{
    if ((id & 0xFFF0) == SC_CLOSE)
        StopRealtime();
    Default();
}

HBRUSH CUser1302Dlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd && wnd->GetSafeHwnd() == m_staticLog.GetSafeHwnd() && m_brBack.GetSafeHandle()) {
        dc->SetBkColor(kScreenBackColour);
        return m_brBack;
    }
    if (ctlColor == CTLCOLOR_DLG && m_brBack.GetSafeHandle())
        return m_brBack;
    return CUser1302::OnCtlColor(dc, wnd, ctlColor);
}

LRESULT CUser1302Dlg::OnMouseActivateMessage(WPARAM, LPARAM)
{
    m_pOrderPanel->HidePickers();
    return Default();
}

BOOL CUser1302Dlg::OnMouseWheel(UINT, short delta, CPoint)
{
    m_pBoardPanel->ScrollStrikes(delta < 0 ? 2 : 3);
    return TRUE;
}

// ---------------------------------------------------------------- board records

void CUser1302Dlg::StoreBoardRecord(const tag_pkoptionboarddata& record, bool draw)
{
    const char* code = record.code;
    const std::string text(code, strnlen(code, sizeof record.code));
    if (!IsIndexOption(text))
        return;
    const char right = text.size() > 3 ? text[3] : '\0';
    if (right != '2' && right != '3')
        return;
    tag_pkoptionboarddata copy = record;
    copy.code[sizeof copy.code - 1] = '\0';
    const std::wstring key = KeyOf(record.strike);
    std::lock_guard lock(m_BoardLock);
    (right == '2' ? m_CallMap : m_PutMap)[key] = copy;
    if (draw)
        DrawBoardRow(key, copy);
}

int CUser1302Dlg::FindStrikeRow(const std::wstring& key)
{
    CGridCtrl& strikes = m_pBoardPanel->m_gridStrike;
    const int last = std::min(m_pBoardPanel->VisibleRows() + 1, strikes.GetRowCount() - 1);
    for (int r = CUser1302Panel1::kFirstDataRow; r <= last; ++r)
        if (strikes.GetCellText(r, 2) == key)
            return r;
    return -1;
}

void CUser1302Dlg::DrawBoardRow(const std::wstring& key, const tag_pkoptionboarddata& record)
{
    const int row = FindStrikeRow(key);
    if (row < 0)
        return;
    const bool call = record.code[3] == '2';
    CGridCtrl& grid = call ? m_pBoardPanel->m_gridCall : m_pBoardPanel->m_gridPut;
    if (row >= grid.GetRowCount())
        return;
    const board::BoardRowCells cells = board::FormatBoardRow(record, GetReferencePrice(record.code), record.code);
    const int* columnOf = call ? board::kCallColumnOf : board::kPutColumnOf;
    for (int i = 0; i < 7; ++i)
        m_Paint.SetCell(grid, row, columnOf[i], cells.text[i], ToneColour(cells.tone[i]), kRight);
}

void CUser1302Dlg::RedrawBoardSides(bool wholeGrids)
{
    std::lock_guard lock(m_BoardLock);
    CBoardPaint::Scope batch(m_Paint);
    CUser1302Panel1& panel = *m_pBoardPanel;
    CGridCtrl& strikes = panel.m_gridStrike;
    const int last = std::min(panel.VisibleRows() + 1, strikes.GetRowCount() - 1);
    // Each row of a side shows the record of its strike, or nothing; a cell is written only
    // where it changes, so only the rows that change are painted.
    for (CGridCtrl* grid : {static_cast<CGridCtrl*>(&panel.m_gridCall), static_cast<CGridCtrl*>(&panel.m_gridPut)}) {
        const auto& records = grid == &panel.m_gridCall ? m_CallMap : m_PutMap;
        for (int r = CUser1302Panel1::kFirstDataRow; r < grid->GetRowCount(); ++r) {
            const std::wstring key = r <= last ? strikes.GetCellText(r, 2) : std::wstring();
            const auto it = key.empty() ? records.end() : records.find(key);
            if (it != records.end() && FindStrikeRow(key) == r) {
                DrawBoardRow(key, it->second);
                continue;
            }
            for (int c = 0; c < 7; ++c)
                m_Paint.SetText(*grid, r, c, L"");
        }
        if (wholeGrids)
            m_Paint.GridChanged(*grid);
    }
}

// ---------------------------------------------------------------- replies

void CUser1302Dlg::OnDaysToExpiryReply(const ReceivedPacket& reply)
{
    const auto r = ReadOptionBoardReply(reply.data(), reply.size());
    if (!r)
        return;
    m_gridStrip.SetCellText(0, 10, FormatIntWithCommas(static_cast<std::int32_t>(r->days_to_expiry)));
    m_gridStrip.SetCellFormat(0, 10, kRight);
    m_gridStrip.RedrawCell(0, 10);
}

void CUser1302Dlg::OnMiniQueryReply(const ReceivedPacket& reply)
{
    // The order windows read the whole 24-byte record; a shorter reply is no reply.
    if (reply.size() < 24)
        return;
    const auto price = reply.Read<double>(8);
    if (!price)
        return;
    m_dCenterPrice = *price;
    m_pBoardPanel->CenterOnPrice();
    m_pBoardPanel->RefreshStrikeWindow();
    m_pBoardPanel->HighlightStrikeRow(m_pBoardPanel->FindNearestStrikeRow(m_dCenterPrice));
    m_pOrderPanel->ForwardMiniQueryReply(reply.data(), reply.size());
    m_pBoardPanel->ShowLegMarkers();
}

void CUser1302Dlg::OnLegQuoteReply(const ReceivedPacket& reply)
{
    m_pOrderPanel->ForwardLegQuoteReply(reply.data(), reply.size());
}

void CUser1302Dlg::OnLadderCodeReply(const ReceivedPacket& reply)
{
    m_pOrderPanel->ForwardLadderCodeReply(reply.data(), reply.size());
}

void CUser1302Dlg::OnPasswordReply(const ReceivedPacket& reply)
{
    m_pOrderPanel->OnPasswordReply(reply.data(), reply.size());
}

// ---------------------------------------------------------------- clicks

LRESULT CUser1302Dlg::OnStrikeGridClick(WPARAM col, LPARAM row)
{
    const int c = static_cast<int>(col), r = static_cast<int>(row);
    if (r == 1 && c == 2)
        m_pBoardPanel->Recenter();
    else if (r >= CUser1302Panel1::kFirstDataRow && (c == 0 || c == 1 || c == 4 || c == 5))
        m_pBoardPanel->PickLeg(c, r);
    return 0;
}

LRESULT CUser1302Dlg::OnStrikeScroll(WPARAM col, LPARAM)
{
    m_pBoardPanel->ScrollStrikes(static_cast<int>(col));
    return 0;
}

void CUser1302Dlg::SideClick(BoardLeg leg, int row)
{
    const int tab = LegTab(leg);
    if (tab == 1 || tab == 2)
        m_pBoardPanel->PickLeg(leg == kCallLeg ? tab - 1 : 6 - tab, row);
    else
        m_pBoardPanel->PickLeg(leg == kCallLeg ? 0 : 5, row, true);
}

LRESULT CUser1302Dlg::OnCallGridClick(WPARAM, LPARAM row)
{
    SideClick(kCallLeg, static_cast<int>(row));
    return 0;
}

LRESULT CUser1302Dlg::OnPutGridClick(WPARAM, LPARAM row)
{
    SideClick(kPutLeg, static_cast<int>(row));
    return 0;
}

LRESULT CUser1302Dlg::OnCallLadderClick(WPARAM col, LPARAM row)
{
    m_pOrderPanel->OnCallLadderClick(static_cast<int>(row), static_cast<int>(col));
    return 0;
}

LRESULT CUser1302Dlg::OnPutLadderClick(WPARAM col, LPARAM row)
{
    m_pOrderPanel->OnPutLadderClick(static_cast<int>(row), static_cast<int>(col));
    return 0;
}

// ---------------------------------------------------------------- layout and updates

CString CUser1302Dlg::GetSelectedItemText() const
{
    return m_btnMonth[std::clamp(m_nSelectedMonth, 1, 4) - 1].GetWindowText();
}

void CUser1302Dlg::SaveLayoutValues(screen_layout_data& row) const
{
    row.mode = m_nViewMode;
    const std::string month = CTamo::StringToChar(std::wstring(GetSelectedItemText().GetString()));
    std::memset(row.month, 0, sizeof row.month);
    std::memcpy(row.month, month.data(), std::min(month.size(), sizeof row.month - 1));
    auto put = [](char* field, std::size_t size, const std::string& text) {
        std::memset(field, 0, size);
        std::memcpy(field, text.data(), std::min(text.size(), size - 1));
    };
    put(row.callCode, sizeof row.callCode, LegCode(kCallLeg));
    put(row.putCode, sizeof row.putCode, LegCode(kPutLeg));
    row.callTabPage = LegTab(kCallLeg);
    row.putTabPage = LegTab(kPutLeg);
    m_pOrderPanel->SaveLayoutValues(row);
}

void CUser1302Dlg::OnScreenUpdate(int kind)
{
    m_pOrderPanel->OnScreenUpdate(kind);
}

// ---------------------------------------------------------------- drawing of the real-time data

void CUser1302Thread::ApplyBoardPush(const std::uint8_t* bytes, std::uint32_t length)
{
    CUser1302Dlg* owner = m_pOwner;
    if (!owner || !::IsWindow(owner->GetSafeHwnd()))
        return;
    const auto push = ReadOptionBoardPush(bytes, length);
    if (!push) {
        owner->Services().WriteLog(L"push 159 dropped: its count runs past its " + std::to_wstring(length) + L" bytes");
        return;
    }
    if (push->header.month != static_cast<std::uint32_t>(owner->GetSelectedMonth()))
        return;
    const bool whole = push->header.kind == OPTION_BOARD_WHOLE_SIDE;
    for (std::size_t i = 0; i < push->rows.size(); ++i)
        owner->StoreBoardRecord(push->rows[i], !whole);
    if (whole)
        owner->RedrawBoardSides(false);
}

void CUser1302Thread::DrawLegLadder(BoardLeg leg, const std::uint8_t* bytes, std::uint32_t length)
{
    CUser1302Dlg* owner = m_pOwner;
    const auto depth = ReadDepthPush(bytes, length);
    if (!owner || !depth)
        return;
    const std::string code(depth->code);
    if (code != owner->LegCode(leg) || !IsIndexOption(code))
        return;
    const board::LegLadder ladder = board::BuildLegLadder(code.c_str(), owner->Intake_().LegLastPrice(leg),
                                                          GetReferencePrice(code.c_str()), *depth);
    owner->OrderPanel()->DrawLadder(leg, ladder);
}

void CUser1302Thread::DrawLegLastPrice(BoardLeg leg, double price)
{
    CUser1302Dlg* owner = m_pOwner;
    if (!owner || price <= 0)
        return;
    const std::string code = owner->LegCode(leg);
    if (code.empty())
        return;
    owner->OrderPanel()->DrawLastPrice(leg, price, price - GetReferencePrice(code.c_str()));
}

void CUser1302Thread::ApplyFuturesQuote(const std::uint8_t* bytes, std::uint32_t length)
{
    CUser1302Dlg* owner = m_pOwner;
    const auto quote = ReadStripQuote(bytes, length);
    if (!owner || !quote || !IsIndexFutures(std::string(quote->code)))
        return;
    owner->Intake_().SetFuturesVolume(quote->volume);
    CGridCtrl& strip = owner->StripGrid();
    CBoardPaint& paint = owner->Paint();
    paint.SetCell(strip, 0, 6, FormatIntWithCommas(static_cast<std::int32_t>(quote->volume)), kBlack, kRight);
    paint.SetCell(strip, 0, 8, FormatIntWithCommas(static_cast<std::int32_t>(quote->openInterest)), kBlack, kRight);
    CUser1302Panel1& panel = owner->BoardPanel();
    panel.HighlightStrikeRow(panel.FindNearestStrikeRow(quote->current));
}

void CUser1302Thread::DrawFuturesLine(double price, std::uint32_t cumulativeVolume)
{
    CUser1302Dlg* owner = m_pOwner;
    if (!owner)
        return;
    const std::string& code = owner->GetFuturesCode();
    const double reference = GetReferencePrice(code.c_str());
    if (price <= 0 || reference < 0 || !IsIndexFutures(code))
        return;
    const double change = price - reference;
    const double rate = reference != 0 ? change / reference * 100 : 0;
    const COLORREF colour = SignColour(change);
    CGridCtrl& strip = owner->StripGrid();
    CBoardPaint& paint = owner->Paint();
    paint.SetCell(strip, 0, 1, Printf(L"%.2lf", price), colour, kRight);
    paint.SetCell(strip, 0, 2, change > 0 ? L"▲" : change < 0 ? L"▼" : L"", colour, kRight);
    paint.SetCell(strip, 0, 3, Printf(L"%.2lf", change), colour, kRight);
    paint.SetCell(strip, 0, 4, Printf(L"%.2lf%%", rate), colour, kRight);
    paint.SetCell(strip, 0, 6, FormatIntWithCommas(static_cast<std::int32_t>(cumulativeVolume)), kBlack, kRight);
}

void CUser1302Thread::OnLegCodeSet(const std::string& code)
{
    CUser1302Dlg* owner = m_pOwner;
    if (!owner || code.size() < 4)
        return;
    if (code[3] == '2')
        owner->OrderPanel()->ClearCallLadder();
    else if (code[3] == '3')
        owner->OrderPanel()->ClearPutLadder();
    owner->SubscribeLegOption(code);
}
