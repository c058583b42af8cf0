#include "core/global/Global.h"

#include "core/global/LogPurge.h"
#include "core/ini/SafeFile.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketTypes.h"
#include "core/services/CrashReport.h"
#include "core/services/LogThread.h"
#include "core/services/SoundThread.h"
#include "core/services/Thread.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <set>

namespace {

// The crash report is in place before anything else of the program runs.
struct CrashReportInstaller {
    CrashReportInstaller() { CrashReport::Install(); }
};
CrashReportInstaller g_CrashReportInstaller __attribute__((init_priority(150)));

// Built before the application object (default priority) and destroyed after it.
CGlobal g_Global __attribute__((init_priority(200)));

const wchar_t* const kSkinFiles[SKIN_COUNT] = {
    L"login.bmp",
    L"button_login.bmp",
    L"button_quit.bmp",
    L"button_find.bmp",
    L"button_service.bmp",
    L"button_remote.bmp",
    L"logout.bmp",
    L"button_ok.bmp",
    L"button_cancel.bmp",
    L"alarm_general.bmp",
    L"alarm_emergency.bmp",
    L"Theme1\\menubar.bmp",
    L"Theme1\\button_menu.bmp",
    L"Theme1\\button_toolbar.bmp",
    L"Theme1\\button_all.bmp",
    L"Theme1\\button_config.bmp",
    L"Theme1\\button_minimize.bmp",
    L"Theme1\\button_top.bmp",
    L"Theme1\\button_logout.bmp",
    L"Theme2\\menubar.bmp",
    L"Theme2\\button_menu.bmp",
    L"Theme2\\button_toolbar.bmp",
    L"Theme2\\button_all.bmp",
    L"Theme2\\button_config.bmp",
    L"Theme2\\button_minimize.bmp",
    L"Theme2\\button_top.bmp",
    L"Theme2\\button_logout.bmp",
    L"button_default.bmp",
    L"button_default_sell.bmp",
    L"button_default_buying.bmp",
    L"button_default_select.bmp",
    L"button_default_modify.bmp",
    L"button_default_cancel.bmp",
    L"button_default_liquidation.bmp",
    L"Button\\button_type1_01.bmp",
    L"Button\\button_type1_02.bmp",
    L"Button\\button_type1_03.bmp",
    L"Button\\button_type1_04.bmp",
    L"Button\\button_type1_05.bmp",
    L"Button\\button_type2_01.bmp",
    L"Button\\button_type2_02.bmp",
    L"Button\\button_type2_03.bmp",
    L"Button\\button_type2_04.bmp",
    L"Chart\\button_chart_zoomin.bmp",
    L"Chart\\button_chart_zoomout.bmp",
    L"Chart\\button_chart_zoomall.bmp",
    L"Button\\button_change_expcode.bmp",
    L"Button\\button_change_future.bmp",
    L"Button\\button_change_option.bmp.bmp", // the double extension is the file's name
    L"Button\\button_change_call.bmp",
    L"Button\\button_change_put.bmp",
    L"Theme1\\button_all.bmp",
    L"Theme1\\button_all.bmp",
};

const wchar_t* const kIconFiles[ICON_COUNT] = {
    L"skin.ico", L"skin_inactive.ico", L"ok.ico",       L"close.ico",
    L"home.ico", L"favorites.ico",     L"internet.ico", L"setting.ico",
};

struct FixedFont {
    const wchar_t* face;
    int height;
    int weight;
};
const FixedFont kFixedFontTable[CGlobal::kFixedFonts] = {
    {L"Arial", 15, 700}, {L"굴림", 12, 400}, {L"Arial", 14, 700},
    {L"굴림", 11, 700},  {L"굴림", 15, 700}, {L"맑은 고딕", 16, 700},
};

// The program's top-level window titles that CountOpenWindows looks for.
const wchar_t* const kWindowTitles[] = {
    L"Tavrin",
    L"우편번호",
    L"주문확인창",
    L"모계좌조회 ",
    L"고객정보변경",
    L"비밀번호변경",
    L"포인트환전",
    L"포인트내역조회",
    L"고객정보종합변경",
    L"호가클릭 주문",
    L"(실시간)체결/미체결/잔고",
    L"고객담보금 및 잔고현황",
    L"시간대별 체결내역조회",
    L"기간별 거래/손익현황 상세",
    L"옵션동시 주문",
    L"입금신청",
    L"입금내역조회",
    L"출금신청",
    L"입금신청현황",
    L"출금신청현황",
    L"계좌폐쇄신청",
    L"상품/구좌수변경",
    L"상품 및 구좌수 변경현황",
    L"전계좌 현황조회",
    L"관리자등록 및 모계좌조회",
    L"관리자등록",
    L"관리자정정",
    L"공지사항입력",
    L"가상계좌 할당관리",
    L"계좌정보 조회 및 변경",
    L"일별 정산내역",
    L"스탑로스/트레일링스탑",
    L"감시설정",
    L"해외 포인트환전",
    L"호가클릭 주문(해외)",
};
static_assert(sizeof kWindowTitles / sizeof kWindowTitles[0] == 35);

const int kDefaultQuantityPresets[CGlobal::kQuantityPresets] = {1,  2,  3,   4,   5,   10,  20, 30,
                                                                40, 50, 100, 200, 300, 400, 500};

std::wstring Wide(const CString& s)
{
    return std::wstring(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

} // namespace

CGlobal* g_pGlobal = &g_Global;

CGlobal::CGlobal()
{
    m_Client.SetRegistry(this);
    m_Client.SetLogSink([this](const std::wstring& text) { WriteLog(text); });
    safefile::SetFailureLog([this](const std::wstring& text) { WriteLog(text); });
    m_ServerTime.SetSink(this);
    CServerTime::SetProcessClock(&m_ServerTime);
    CSoundThread::SetProcessPlayer(&m_SoundPlay);

    for (int i = 0; i < kFixedFonts; ++i)
        m_FixedFont[i].CreateFont(kFixedFontTable[i].height, 0, 0, 0, kFixedFontTable[i].weight, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, kFixedFontTable[i].face);
    m_FixedFont[1].GetLogFont(&m_lfFixedFont2);

    std::memcpy(m_Settings.quantityPresets, kDefaultQuantityPresets, sizeof m_Settings.quantityPresets);
}

CGlobal::~CGlobal()
{
    // The clock's ticks reach the network client: stop them before anything goes.
    m_ServerTime.Timer().Stop();
    m_ServerTime.SetSink(nullptr);
    if (CServerTime::ProcessClock() == &m_ServerTime)
        CServerTime::SetProcessClock(nullptr);
    CSoundThread::SetProcessPlayer(nullptr);

    FreeSkins();
    for (CFont*& slot : m_pFontSlot) {
        delete slot;
        slot = nullptr;
    }
    for (CFont& f : m_FixedFont)
        f.DeleteObject();
    FreeIcons();
    // The market context is gone by now (built after this object); it let go of its own
    // reference to the store, so dropping ours frees it.
    m_MasterCodeHolder.reset();
    m_pMasterCode = nullptr;
    delete m_pVirtualAccount;
    m_pVirtualAccount = nullptr;
    m_pAdminAccounts.reset();
    m_SvcGoods.clear();
    m_Client.SetLogSink({});
    safefile::SetFailureLog({});
}

// ---------------------------------------------------------------- registry

void CGlobal::CloseAllScreens()
{
    while (GetOpenScreenCount() > 0) {
        CProcessControl* first = m_OpenScreens.front().get();
        std::uint32_t key = first->m_nKey;
        if (m_pScreenOwner)
            m_pScreenOwner->CloseScreen(*first);
        // A screen whose close path left its entry would keep this loop going for ever.
        if (FindOpenScreen(key) == first)
            RemoveOpenScreen(key);
        if (GetOpenScreenCount() > 0)
            Sleep(100);
    }
}

void CGlobal::DisableAllScreens()
{
    for (const auto& entry : m_OpenScreens) {
        if (HWND wnd = entry->GetScreenHwnd())
            EnableWindow(wnd, FALSE);
        if (screens::InSet(entry->m_nScreenNo, screens::kRealtime) && m_pScreenOwner)
            m_pScreenOwner->StopRealtime(*entry);
    }
}

void CGlobal::MinimizeOpenScreens()
{
    for (const auto& entry : m_OpenScreens)
        if (entry->m_bMinimized)
            if (HWND wnd = entry->GetScreenHwnd())
                ShowWindow(wnd, SW_SHOWMINIMIZED);
}

void CGlobal::OnRemovingScreen(CProcessControl& entry)
{
    if (m_pScreenOwner)
        m_pScreenOwner->LockScreens();
    if (HWND wnd = entry.GetScreenHwnd())
        if (IsWindow(wnd))
            DestroyWindow(wnd);
    RemoveScreenUpdateRecord(entry.m_nKey);
    if (m_pScreenOwner)
        m_pScreenOwner->UnlockScreens();
}

void CGlobal::StoreScreenAccount(std::uint32_t key, const CString& account, const std::string& code)
{
    std::lock_guard lock(m_RegistryLock);
    process_update_data* rec = nullptr;
    for (auto& r : m_UpdateList)
        if (r.key == key)
            rec = &r;
    if (!rec) {
        m_UpdateList.push_back({});
        rec = &m_UpdateList.back();
        rec->key = key;
    }
    std::memset(rec->account, 0, sizeof rec->account);
    std::memset(rec->code, 0, sizeof rec->code);
    CTamo::StringToChar(Wide(account), rec->account, sizeof rec->account);
    std::strncpy(rec->code, code.c_str(), sizeof rec->code - 1);
}

void CGlobal::RemoveScreenUpdateRecord(std::uint32_t key)
{
    std::lock_guard lock(m_RegistryLock);
    for (auto it = m_UpdateList.begin(); it != m_UpdateList.end(); ++it)
        if (it->key == key) {
            m_UpdateList.erase(it);
            return;
        }
}

// ---------------------------------------------------------------- resources

void CGlobal::FreeSkins()
{
    for (SkinBitmap& s : m_Skins) {
        if (s.hBitmap)
            DeleteObject(s.hBitmap);
        s = SkinBitmap{};
    }
}

void CGlobal::FreeIcons()
{
    for (AppIcon& icon : m_Icons) {
        for (HICON h : {icon.h16, icon.h24, icon.h32})
            if (h)
                DestroyIcon(h);
        icon = AppIcon{};
    }
}

void CGlobal::LoadSkinBitmaps()
{
    FreeSkins();
    CString folder = m_Paths.programFolder + L"Images\\Skin\\";
    for (int i = 0; i < SKIN_COUNT; ++i) {
        CString path = folder + kSkinFiles[i];
        auto h =
            static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        m_Skins[i].hBitmap = h;
        if (h)
            GetObjectW(h, sizeof(BITMAP), &m_Skins[i].bm);
    }
}

void CGlobal::LoadAppIcons()
{
    FreeIcons();
    CString folder = m_Paths.programFolder + L"Images\\Icon\\";
    for (int i = 0; i < ICON_COUNT; ++i) {
        CString path = folder + kIconFiles[i];
        auto load = [&](int size) {
            return static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, size, size, LR_LOADFROMFILE));
        };
        m_Icons[i].h16 = load(16);
        m_Icons[i].h24 = load(24);
        m_Icons[i].h32 = load(32);
    }
}

HBITMAP CGlobal::GetSkin(int index) const
{
    return index >= 0 && index < SKIN_COUNT ? m_Skins[index].hBitmap : nullptr;
}

const BITMAP* CGlobal::GetSkinInfo(int index) const
{
    return index >= 0 && index < SKIN_COUNT && m_Skins[index].hBitmap ? &m_Skins[index].bm : nullptr;
}

HICON CGlobal::GetIcon(int index, int size) const
{
    if (index < 0 || index >= ICON_COUNT)
        return nullptr;
    const AppIcon& icon = m_Icons[index];
    return size <= 16 ? icon.h16 : size <= 24 ? icon.h24 : icon.h32;
}

HFONT CGlobal::GetFixedFont(int n) const
{
    return n >= 1 && n <= kFixedFonts ? static_cast<HFONT>(m_FixedFont[n - 1]) : nullptr;
}

CFont* CGlobal::GetFontSlot(int slot) const
{
    return slot >= 0 && slot < kFontSlots ? m_pFontSlot[slot] : nullptr;
}

CFont* CGlobal::MakeFont(BOOL bold, int slot, LPCWSTR face, int points)
{
    if (slot < 0 || slot >= kFontSlots)
        return nullptr;
    CWnd* main = AfxGetMainWnd();
    if (!main)
        return nullptr;
    LOGFONTW lf{};
    if (face)
        wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfHeight = points;
    if (HDC dc = GetDC(main->GetSafeHwnd())) {
        lf.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(main->GetSafeHwnd(), dc);
    }
    delete m_pFontSlot[slot];
    m_pFontSlot[slot] = nullptr;
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&lf))
        return nullptr;
    m_pFontSlot[slot] = font.release();
    return m_pFontSlot[slot];
}

// ---------------------------------------------------------------- session

void CGlobal::SetMasterCodeStore(CMasterCodeStore* store)
{
    // Readers on the network thread hold their own reference, so the old store goes only
    // when the last of them lets go.
    m_MasterCodeHolder.reset(store);
    InstallMasterCodeStore(m_MasterCodeHolder);
    m_pMasterCode = store;
    if (m_StoreResetHook)
        m_StoreResetHook();
}

const tag_pk_mastercode* CGlobal::FindOptionByStrike(int right, int monthIndex, double strike) const
{
    auto store = CurrentMasterCodeStore();
    return store ? store->FindOptionByStrike(right, monthIndex, strike) : nullptr;
}

std::optional<std::uint32_t> CGlobal::GetAccountStatus(std::string_view account) const
{
    if (!m_pVirtualAccount)
        return std::nullopt;
    std::string text(account.substr(0, account.find('\0')));
    const tag_pk_virtual_account_list* row = m_pVirtualAccount->FindAccount(text.c_str());
    if (!row)
        return std::nullopt;
    return static_cast<std::uint32_t>(row->account_state);
}

int CGlobal::GetProductKind(std::string_view code) const
{
    // Called by the receive path for pushes: a stack copy and a lock-free read of the store.
    char text[32];
    const std::size_t n = std::min(code.find('\0'), code.size());
    if (n == 0 || n >= sizeof text) // no code is that long
        return 0;
    std::memcpy(text, code.data(), n);
    text[n] = '\0';
    const CurrentStoreReader store;
    const int kind = store ? store->GetProductKind(text) : 0;
    return kind < 0 ? 0 : kind;
}

void CGlobal::SetExchangeRate(double rate)
{
    ::SetExchangeRate(rate);
}

// ---------------------------------------------------------------- sounds

void CGlobal::PlaySoundFile(const CString& path)
{
    m_SoundPlay.Play(Wide(path));
}

void CGlobal::PlayEventSound(int event)
{
    ISoundEventHost* host = m_pSoundHost;
    if (!host || !MainWindow())
        return;
    CString file;
    if (event >= 1 && event <= 4) {
        if (host->IsFillSoundAllOn() && host->IsEventSoundOn(event))
            file = host->GetEventSoundPath(event);
    } else if (event >= 5 && event <= 9) {
        if (host->IsEventSoundOn(event))
            file = host->GetEventSoundPath(event);
    } else if (event == 10) {
        file = m_Paths.soundFolder + L"Deposit(Alarm).wav";
    }
    if (file.IsEmpty())
        return;
    if (CSoundThread* thread = host->GetSoundThread())
        thread->Enqueue(Wide(file));
}

// ---------------------------------------------------------------- logs

void CGlobal::PurgeOldFiles()
{
    PurgeOldLogFiles(Wide(m_Paths.logFolder), m_ServerTime.GetTime());
}

void CGlobal::AppendLog(LogKind kind, const std::wstring& line)
{
    if (CLogThread* writer = m_pLogWriter.load())
        writer->Append(kind, line);
}

void CGlobal::WriteLog(const std::wstring& text)
{
    CLogThread* writer = m_pLogWriter.load();
    if (!writer)
        return;
    SYSTEMTIME st;
    GetLocalTime(&st);
    wchar_t stamp[32];
    std::swprintf(stamp, 32, L"[%02d:%02d:%02d.%03d] ", st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    writer->Append(LogKind::Main, stamp + text + L"\r\n");
}

// ---------------------------------------------------------------- clock

HWND CGlobal::MainWindow() const
{
    if (HWND wnd = GetMainWindow())
        return wnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

void CGlobal::PostMinuteTick()
{
    if (HWND wnd = MainWindow())
        PostMessageW(wnd, UM_MINUTE_TICK, 0, 0);
}

void CGlobal::SendKeepAlive()
{
    m_Client.Send(keepalive_req{});
}

void CGlobal::CheckPeerSilence(std::uint64_t limitMs)
{
    // A server that stops answering leaves the socket open: without this the user would trade
    // on stale prices for as long as it lasts. The path is the one of a closed socket.
    if (!m_Client.TakeSilence(limitMs))
        return;
    // Only told here, on the clock's thread: the window that takes it ends the session, and
    // the connection with it.
    WriteLog(L"the server has sent nothing for " + std::to_wstring(limitMs / 1000) +
             L" s; the connection is taken as lost");
    HWND target = GetMenuWindow();
    if (!target)
        target = GetLoginDialog();
    if (target)
        PostMessageW(target, UM_DISCONNECTED, 0, 0);
}

// ---------------------------------------------------------------- histories and tables

void CGlobal::AddCodeHistory(const exp_history& entry)
{
    m_CodeHistories.Add(entry, GetProductKind(entry.code));
}

bool CGlobal::FindLastOptionInHistory(exp_history& out) const
{
    return m_CodeHistories.FindLastOption(out, [this](const char* code) { return GetProductKind(code); });
}

bool CGlobal::FindSvcGoods(std::int32_t key, tag_pk_svc_goods_list* out) const
{
    if (out)
        std::memset(out, 0, sizeof *out);
    for (const auto& goods : m_SvcGoods)
        if (goods.goods_key == key) {
            if (out)
                *out = goods;
            return true;
        }
    return false;
}

CString CGlobal::PathFolder(const CString& path)
{
    int n = path.GetLength();
    if (n > 0 && path[n - 1] == L'\\')
        return path;
    for (int i = n - 1; i >= 0; --i)
        if (path[i] == L'\\')
            return path.Left(i + 1);
    return CString();
}

BOOL CGlobal::CreateFolderIfMissing(const CString& folder)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(folder + L"*.*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        FindClose(h);
        return TRUE;
    }
    return CreateDirectoryW(folder, nullptr);
}

// ---------------------------------------------------------------- window helpers

void SetWindowTitle(HWND window, LPCWSTR text)
{
    std::wstring title = L" ";
    if (text)
        title += text;
    SetWindowTextW(window, title.c_str());
}

int CountOpenWindows()
{
    // The main window counts as it is; another title only while a window of it is visible, or
    // a dialog kept hidden for its next use ("감시설정") would keep the menu window disabled
    // after every modal window from then on.
    int n = 0;
    for (const wchar_t* title : kWindowTitles) {
        const bool main = title == kWindowTitles[0];
        for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, title); w; w = FindWindowExW(nullptr, w, nullptr, title))
            if (main || IsWindowVisible(w)) {
                ++n;
                break;
            }
    }
    return n;
}

void DisableMainWindow()
{
    if (HWND menu = g_pGlobal->GetMenuWindow())
        EnableWindow(menu, FALSE);
}

void EnableMainWindowIfAlone()
{
    if (CountOpenWindows() < 2)
        if (HWND menu = g_pGlobal->GetMenuWindow())
            EnableWindow(menu, TRUE);
}

bool ShowReplyMessageOnce(LPCWSTR text, UINT type)
{
    // Only the window thread shows boxes, so the set needs no lock.
    static std::set<std::wstring> shown;
    if (!shown.insert(text).second)
        return false;
    AfxShowMessageBox(nullptr, text, L"Tavrin", type);
    shown.erase(text);
    return true;
}

int ScreenMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    DisableMainWindow();
    int answer = AfxShowMessageBox(owner, text, caption, type);
    EnableMainWindowIfAlone();
    return answer;
}
