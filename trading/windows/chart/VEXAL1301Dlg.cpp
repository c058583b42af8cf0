#include "trading/windows/chart/VEXAL1301Dlg.h"

#include "controls/grid/GridMessages.h"
#include "core/global/CodeHistory.h"
#include "core/global/ProgramWindows.h"
#include "core/market/MarketRecords.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/screens/ScreenServices.h"
#include "core/ini/IniFile.h"
#include "core/market/MasterCodeStore.h"
#include "core/net/PacketTypes.h"
#include "core/services/ServerTime.h"
#include "platform/tamolib/Tamo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

using namespace chart1301;

namespace {

constexpr UINT UM_CHART_VIEW_MISSING = WM_APP + 1301;
constexpr wchar_t kTemplateSection[] = L"CHART";
// A template is a few lines; anything larger is not one of ours and is not read.
constexpr ULONGLONG kTemplateMaxBytes = 64 * 1024;

ClockMinute ServerClockMinute(const CServerTime& clock)
{
    std::int64_t t = clock.GetTime();
    if (t <= 0)
        t = static_cast<std::int64_t>(std::time(nullptr));
    struct tm local {};
    if (!ServerLocalTime(t, local))
        return {};
    return {static_cast<std::uint32_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday),
            local.tm_hour * 60 + local.tm_min};
}

std::wstring NameOf(const tag_pk_mastercode& record)
{
    std::wstring name = CTamo::CharToString(record.name, sizeof record.name);
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    return name.empty() ? CTamo::CharToString(record.code, sizeof record.code) : name;
}

std::wstring PriceText(double price, int decimals)
{
    CString text;
    text.Format(L"%.*f", decimals, price);
    return std::wstring(text.GetString());
}

bool SameBar(const chart::Bar& a, const chart::Bar& b)
{
    return a.time == b.time && a.day == b.day && a.open == b.open && a.high == b.high && a.low == b.low &&
           a.close == b.close && a.volume == b.volume;
}

} // namespace

BEGIN_MESSAGE_MAP(CVEXAL1301Dlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_QUERY_REPLY(UM_CHART_BARS_REPLY, &CVEXAL1301Dlg::OnBarsReply)
    ON_MESSAGE(UM_GRID2500_CLICK, &CVEXAL1301Dlg::OnFuturesClick)
    ON_MESSAGE(UM_GRID2501_CLICK, &CVEXAL1301Dlg::OnOptionsClick)
    ON_MESSAGE(UM_GRID2023_CELLCLICK, &CVEXAL1301Dlg::OnIndicatorClick)
    ON_MESSAGE(UM_GRID2023_RADIO, &CVEXAL1301Dlg::OnIndicatorRadio)
    ON_MESSAGE(UM_CHART_VIEW_MISSING, &CVEXAL1301Dlg::OnViewMissing)
END_MESSAGE_MAP()

CVEXAL1301Dlg::CVEXAL1301Dlg()
    : CDialog(IDD), m_Intake([this] { return ServerClockMinute(Services().ServerClock()); }),
      m_nKind(CHART_KIND_MINUTES), m_nUnit(kDefaultUnit), m_nZoom(chart::kDefaultVisibleBars),
      m_nTemplateSlot(kNoTemplateSlot)
{
}

CVEXAL1301Dlg::~CVEXAL1301Dlg() = default;

ScreenCreator CVEXAL1301Dlg::Creator()
{
    ScreenCreator open = CScreenMixin::Creator<CVEXAL1301Dlg>(1301);
    return [open](IScreenHost& host, int layoutIndex, int adminMode) {
        if (!chart::IsChartViewRegistered()) {
            ScreenMessageBox(nullptr, kChartMissingText, L"Tavrin", MB_OK);
            return 1; // handled: nothing is made
        }
        return open(host, layoutIndex, adminMode);
    };
}

BOOL CVEXAL1301Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowTitle(m_hWnd, L"[1301] 선물종합차트");
    m_staticStatus.SubclassDlgItem(IDC_1301_STATUS, this);
    SetStatusLine(&m_staticStatus);

    const std::string code = [this] {
        ReadSavedValues();
        const screen_layout_data* row = LayoutRow();
        std::string saved = row ? std::string(row->code, strnlen(row->code, sizeof row->code)) : std::string();
        CMasterCodeStore* store = Services().Codes();
        if (!store || saved.empty() || !store->FindRecord(saved.c_str()))
            saved = store ? store->GetDefaultDomesticCode() : std::string();
        return saved;
    }();
    m_strTemplate = MakeChartTemplateName();
    ReadTemplate();

    m_Page1.Create(*this);
    m_Page2.Create(*this, static_cast<int>(RequesterKey()));
    chart::IChartView* view = m_Page1.View();
    if (!view) {
        PostMessage(UM_CHART_VIEW_MISSING);
        return TRUE;
    }
    view->SetStyle(m_bCandles ? chart::Style::Candles : chart::Style::Bars);
    view->ShowVolume(m_bVolume);
    view->SetVisibleCount(m_nZoom);
    m_Page2.ShowLook(m_bCandles, m_bVolume);

    for (CGridCtrl* grid : {&m_FuturesGrid, &m_OptionsGrid}) {
        const UINT id = grid == &m_FuturesGrid ? 2500 : 2501;
        grid->Create(RECT{0, 0, 100, 40}, this, id, WS_CHILD | WS_VISIBLE | WS_BORDER | (id == 2501 ? WS_VSCROLL : 0));
        grid->SetGridId(static_cast<int>(id));
        AttachGrid(*grid);
    }
    FillPickers();
    m_Page1.FillCodeCombo(code);
    m_Page1.SelectUnit(m_nUnit);
    CRect client;
    GetClientRect(&client);
    LayOut(client.Width(), client.Height());
    SetTimer(kDrainTimer, kDrainMs);
    SetCode(code);
    return TRUE;
}

LRESULT CVEXAL1301Dlg::OnViewMissing(WPARAM, LPARAM)
{
    ScreenMessageBox(m_hWnd, kChartMissingText, L"Tavrin", MB_OK);
    CloseScreen();
    return 0;
}

void CVEXAL1301Dlg::ReadSavedValues()
{
    const screen_layout_data* row = LayoutRow();
    m_nKind = ChartKindOf(row ? row->chartKind : static_cast<int>(CHART_KIND_MINUTES));
    m_nUnit = ChartUnitOf(row ? row->chartUnit : static_cast<int>(kDefaultUnit));
    m_nZoom = ChartZoomOf(row ? row->chartZoom : chart::kDefaultVisibleBars);
    m_nTemplateSlot = row ? row->chartCode : kNoTemplateSlot;
    m_nBlinkWidth = row ? row->blinkWidth : 0;
    m_bZoomSaved = row != nullptr;
}

std::wstring CVEXAL1301Dlg::MakeChartTemplateName()
{
    m_nTemplateSlot = TemplateSlotOf(m_nTemplateSlot, [] { return std::rand() % 10; });
    const std::wstring folder = Services().Folders().chartTemplates;
    if (folder.empty())
        return {};
    return TemplateFileName(folder, m_nTemplateSlot);
}

void CVEXAL1301Dlg::ReadTemplate()
{
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (m_strTemplate.empty() || !::GetFileAttributesExW(m_strTemplate.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    const ULONGLONG size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > kTemplateMaxBytes)
        return;
    IniFile ini(m_strTemplate.c_str());
    const int style = ini.GetInt(kTemplateSection, L"STYLE", 1);
    const int volume = ini.GetInt(kTemplateSection, L"VOLUME", 1);
    if (style == 0 || style == 1)
        m_bCandles = style == 1;
    if (volume == 0 || volume == 1)
        m_bVolume = volume == 1;
    // A reopened layout keeps its own zoom; a fresh screen takes the template's.
    if (!m_bZoomSaved)
        m_nZoom = ChartZoomOf(ini.GetInt(kTemplateSection, L"ZOOM", chart::kDefaultVisibleBars));
}

void CVEXAL1301Dlg::WriteTemplate() const
{
    if (m_strTemplate.empty())
        return;
    ::CreateDirectoryW(Services().Folders().chartTemplates.c_str(), nullptr);
    IniFile ini(m_strTemplate.c_str());
    const chart::IChartView* view = m_Page1.View();
    ini.SetInt(kTemplateSection, L"STYLE", m_bCandles ? 1 : 0);
    ini.SetInt(kTemplateSection, L"VOLUME", m_bVolume ? 1 : 0);
    ini.SetInt(kTemplateSection, L"ZOOM", view ? view->GetVisibleCount() : m_nZoom);
    ini.Save();
}

void CVEXAL1301Dlg::FillPickers()
{
    m_FuturesCodes.clear();
    m_CallCodes.clear();
    m_PutCodes.clear();
    CMasterCodeStore* store = Services().Codes();
    if (!store)
        return;
    const auto& futures = store->IndexFutures();
    m_FuturesGrid.SetRowCount(1);
    m_FuturesGrid.SetColumnCount(std::max<int>(1, static_cast<int>(futures.size())));
    m_FuturesGrid.SetRowHeight(0, 22);
    for (std::size_t i = 0; i < futures.size(); ++i) {
        m_FuturesCodes.emplace_back(futures[i].code, strnlen(futures[i].code, sizeof futures[i].code));
        // The month alone fits a cell: the name's last word without its century ("2703").
        const std::wstring name = NameOf(futures[i]);
        const std::size_t space = name.find_last_of(L' ');
        std::wstring month = space == std::wstring::npos ? name : name.substr(space + 1);
        if (month.size() == 6)
            month.erase(0, 2);
        m_FuturesGrid.SetCellText(0, static_cast<int>(i), month);
    }

    // The nearest option month as a strike board: calls left, strikes in the middle, puts right,
    // the highest strike on top.
    std::vector<double> strikes = store->IndexOptionStrikes(0);
    std::sort(strikes.rbegin(), strikes.rend());
    m_OptionsGrid.SetColumnCount(3);
    m_OptionsGrid.SetRowCount(static_cast<int>(strikes.size()) + 1);
    m_OptionsGrid.SetFixedRowCount(1);
    const wchar_t* headings[] = {L"콜", L"행사가", L"풋"};
    for (int c = 0; c < 3; ++c) {
        m_OptionsGrid.SetCellText(0, c, headings[c]);
        m_OptionsGrid.SetColumnWidth(c, 60);
    }
    for (std::size_t i = 0; i < strikes.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_OptionsGrid.SetRowHeight(row, 18);
        const tag_pk_mastercode* call = store->FindOptionByStrike(0, 0, strikes[i]);
        const tag_pk_mastercode* put = store->FindOptionByStrike(1, 0, strikes[i]);
        m_CallCodes.emplace_back(call ? std::string(call->code, strnlen(call->code, sizeof call->code)) : "");
        m_PutCodes.emplace_back(put ? std::string(put->code, strnlen(put->code, sizeof put->code)) : "");
        if (call)
            m_OptionsGrid.SetCellText(row, 0, PriceText(call->current_price, call->price_decimals));
        m_OptionsGrid.SetCellText(row, 1, PriceText(strikes[i], 2));
        if (put)
            m_OptionsGrid.SetCellText(row, 2, PriceText(put->current_price, put->price_decimals));
    }
    m_FuturesGrid.Refresh();
    m_OptionsGrid.Refresh();
}

void CVEXAL1301Dlg::LayOut(int cx, int cy)
{
    if (!m_Page1.m_hWnd)
        return;
    const int left = std::min(206, cx / 3), status = 18, indicators = 150, futures = 26;
    const int bottom = std::max(futures + 8, cy - status - 2);
    m_FuturesGrid.MoveWindow(2, 2, left - 4, futures);
    const int months = std::max(1, m_FuturesGrid.GetColumnCount());
    for (int c = 0; c < months; ++c)
        m_FuturesGrid.SetColumnWidth(c, (left - 8) / months);
    m_OptionsGrid.MoveWindow(2, futures + 4, left - 4, std::max(20, bottom - indicators - futures - 8));
    m_Page2.MoveWindow(2, std::max(futures + 4, bottom - indicators), left - 4, indicators);
    m_Page1.MoveWindow(left, 2, std::max(20, cx - left - 2), bottom - 2);
    m_staticStatus.MoveWindow(2, cy - status, std::max(20, cx - 4), status - 2);
}

void CVEXAL1301Dlg::OnSize(UINT, int cx, int cy)
{
    LayOut(cx, cy);
}

void CVEXAL1301Dlg::ChooseCode(const std::string& code)
{
    if (code.empty())
        return;
    std::wstring name;
    if (CMasterCodeStore* store = Services().Codes())
        if (const tag_pk_mastercode* r = store->FindRecord(code.c_str()))
            name = NameOf(*r);
    Services().AddCodeHistory(exp_history(code.c_str(), name));
    SetCode(code);
}

void CVEXAL1301Dlg::SetCode(const std::string& code)
{
    if (code.empty() || code == m_Code)
        return;
    if (!m_Subscribed.empty())
        Release(m_Subscribed);
    m_Code = code;
    Services().OpenScreens().SetScreenCode(RequesterKey(), CodeRole::Current, code);
    SetShownAccount(L"", code.c_str());
    Subscribe(code);
    if (chart::IChartView* view = m_Page1.View()) {
        CMasterCodeStore* store = Services().Codes();
        view->SetPriceDecimals(store ? store->GetPriceDecimals(code.c_str()) : 2);
    }
    m_Page1.SelectCode(code);
    RequestBars();
}

void CVEXAL1301Dlg::SetUnit(std::uint32_t unit)
{
    unit = ChartUnitOf(static_cast<int>(unit));
    if (unit == m_nUnit)
        return;
    m_nUnit = unit;
    RequestBars();
}

void CVEXAL1301Dlg::Subscribe(const std::string& code)
{
    CMasterCodeStore* store = Services().Codes();
    const int kind = store ? store->GetProductKind(code.c_str()) : 0;
    Services().Client().Send(
        QuoteSubscribeRequest(RequesterKey(), code, static_cast<std::uint32_t>(kind), kTradeFeed, 5));
    m_Subscribed = code;
}

// The trade feed of a code goes only when no other live-data screen still watches it.
void CVEXAL1301Dlg::Release(const std::string& code)
{
    m_Subscribed.clear();
    IScreenServices& services = Services();
    if (!services.User().loggedIn)
        return;
    constexpr auto live = screens::ScreensIn<screens::kRealtime>();
    int watchers = 0;
    services.OpenScreens().ForEachCodeWatcher(RoutedCode::From(code), [&](const CodeWatcher& w) {
        if (w.entry && std::find(live.begin(), live.end(), w.entry->m_nScreenNo) != live.end())
            ++watchers;
    });
    if (watchers <= 1) {
        CMasterCodeStore* store = Services().Codes();
        const int kind = store ? store->GetProductKind(code.c_str()) : 0;
        services.Client().Send(
            QuoteSubscribeRequest(RequesterKey(), code, static_cast<std::uint32_t>(kind), kTradeFeed, 6));
    }
}

void CVEXAL1301Dlg::RequestBars()
{
    if (m_Code.empty())
        return;
    BeginQuery();
    m_Series.Expect(m_Code, m_nKind, m_nUnit);
    m_Intake.Follow(m_Code, m_nUnit);
    if (chart::IChartView* view = m_Page1.View())
        view->SetBars({});
    m_Page2.SetBlocked(true);
    ShowStatus(L"조회중 입니다...");
    auto bars = KeyedRequest<chart_bars_req>(RequesterKey());
    PutText(bars.code, m_Code);
    bars.value1 = m_nKind;
    bars.value2 = m_nUnit;
    bars.value3 = CHART_MAX_BARS;
    const bool sent = QuerySent(Services().Client().Send(bars));
    if (!sent) {
        m_Series.Abandon();
        m_Page2.SetBlocked(false);
        ShowStatus(L"차트 조회를 보내지 못했습니다.");
        SyncView();
    }
}

void CVEXAL1301Dlg::OnBarsReply(const ReceivedPacket& packet)
{
    const auto reply = ReadChartBarsReply(packet.data(), packet.size());
    if (!reply) {
        if (m_Series.IsAwaiting()) {
            m_Series.Abandon();
            m_Page2.SetBlocked(false);
            ShowStatus(L"차트 자료를 읽을 수 없습니다.");
            SyncView();
        }
        return;
    }
    switch (m_Series.TakeReply(*reply)) {
    case CChartSeries::Reply::Stale:
        return;
    case CChartSeries::Reply::Refused:
        ShowStatus(reply->result == CHART_RESULT_NO_RIGHT ? L"차트 조회 권한이 없습니다."
                                                          : L"차트 조회에 실패했습니다.");
        break;
    case CChartSeries::Reply::Taken:
        ShowStatus(m_Series.Bars().empty() ? L"조회할 자료가 없습니다." : L"");
        break;
    }
    m_Page2.SetBlocked(false);
    if (chart::IChartView* view = m_Page1.View())
        view->SetBars(m_Series.Bars());
}

void CVEXAL1301Dlg::OnTimer(UINT_PTR id)
{
    if (id == kDrainTimer)
        DrainJobs();
}

void CVEXAL1301Dlg::DrainJobs()
{
    CChartIntake::Taken taken = m_Intake.Drain();
    if (taken.jobs.empty() && taken.folded.empty())
        return;
    const ClockMinute at = ServerClockMinute(Services().ServerClock());
    for (const auto& job : taken.jobs)
        m_Series.FoldPacket(at, job.data(), job.size());
    if (!taken.folded.empty())
        m_Series.FoldBars(taken.folded);
    SyncView();
}

// Hands the view what changed since it last drew: the last bar, a new bar, or all of them.
void CVEXAL1301Dlg::SyncView()
{
    chart::IChartView* view = m_Page1.View();
    if (!view || m_Series.IsAwaiting())
        return;
    const auto& shown = view->Bars();
    const auto& bars = m_Series.Bars();
    const std::size_t n = shown.size();
    if (bars.size() == n && n > 0) {
        if (!SameBar(shown.back(), bars.back()))
            view->UpdateLastBar(bars.back());
    } else if (bars.size() == n + 1 && n > 0) {
        if (!SameBar(shown.back(), bars[n - 1]))
            view->UpdateLastBar(bars[n - 1]);
        view->AppendBar(bars.back());
    } else if (bars.size() != n) {
        view->SetBars(bars);
    }
}

LRESULT CVEXAL1301Dlg::OnFuturesClick(WPARAM col, LPARAM)
{
    if (col < m_FuturesCodes.size())
        ChooseCode(m_FuturesCodes[col]);
    return 0;
}

LRESULT CVEXAL1301Dlg::OnOptionsClick(WPARAM col, LPARAM row)
{
    const auto index = static_cast<std::size_t>(row - 1);
    if (row < 1 || index >= m_CallCodes.size())
        return 0;
    if (col == 0)
        ChooseCode(m_CallCodes[index]);
    else if (col == 2)
        ChooseCode(m_PutCodes[index]);
    return 0;
}

LRESULT CVEXAL1301Dlg::OnIndicatorClick(WPARAM col, LPARAM row)
{
    m_Page2.OnCellClick(static_cast<int>(col), static_cast<long>(row));
    return 0;
}

LRESULT CVEXAL1301Dlg::OnIndicatorRadio(WPARAM option, LPARAM)
{
    m_Page2.OnRadio(static_cast<int>(option));
    return 0;
}

void CVEXAL1301Dlg::ViewLookChanged()
{
    if (const chart::IChartView* view = m_Page1.View()) {
        m_bCandles = view->GetStyle() == chart::Style::Candles;
        m_bVolume = view->IsVolumeShown();
    }
}

void CVEXAL1301Dlg::DisableRealtime()
{
    m_Intake.Stop();
    if (m_hWnd)
        KillTimer(kDrainTimer);
}

void CVEXAL1301Dlg::StopRealtime()
{
    DisableRealtime();
    if (!m_Subscribed.empty())
        Release(m_Subscribed);
}

void CVEXAL1301Dlg::FreeScreen()
{
    DisableRealtime();
    WriteTemplate();
}

void CVEXAL1301Dlg::OnScreenUpdate(int kind)
{
    if (kind == UPDATE_CODE_HISTORY && m_Page1.m_hWnd)
        m_Page1.FillCodeCombo(m_Code);
}

void CVEXAL1301Dlg::SaveLayoutValues(screen_layout_data& row) const
{
    const chart::IChartView* view = m_Page1.View();
    row.chartKind = static_cast<std::int32_t>(m_nKind);
    row.chartUnit = static_cast<std::int32_t>(m_nUnit);
    row.chartZoom = view ? view->GetVisibleCount() : m_nZoom;
    row.chartCode = m_nTemplateSlot;
    row.blinkWidth = m_nBlinkWidth;
    std::memset(row.code, 0, sizeof row.code);
    std::memcpy(row.code, m_Code.data(), std::min(m_Code.size(), sizeof row.code - 1));
}
