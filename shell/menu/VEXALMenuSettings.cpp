// The menu window's per-user files: setting.ini, toolbar.ini, shareinfo.dat and the saved
// layout (history.dat with screen.ini).
#include "core/ini/IniFile.h"
#include "core/ini/SafeFile.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/screens/ScreenCatalogue.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const wchar_t kGeneral[] = L"GENERNAL";

std::wstring Num(int v)
{
    return std::to_wstring(v);
}

bool ReadFile(const CString& path, std::string& out)
{
    FILE* f = _wfopen(path, L"rb");
    if (!f)
        return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.append(buffer, n);
    std::fclose(f);
    return true;
}

bool KnownCode(const std::string& code)
{
    auto store = CurrentMasterCodeStore();
    return !code.empty() && store && store->FindRecord(code.c_str()) != nullptr;
}

template <std::size_t N> void PutField(char (&field)[N], const std::wstring& text)
{
    std::memset(field, 0, N);
    CTamo::StringToChar(text, field, N - 1);
}

template <std::size_t N> std::wstring FieldText(const char (&field)[N])
{
    return CTamo::CharToString(field, N);
}

// The screens whose saved values go beyond the position.
bool Is(int s, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == s)
            return true;
    return false;
}

const wchar_t kDefaultAmounts[] = L"000001 000002 000005 000010 000015 000030";

void ReadNumbers(IniFile& ini, const wchar_t* section, const std::wstring& key, const wchar_t* def, std::int32_t* out,
                 int count)
{
    const std::wstring text = ini.GetString(section, key.c_str(), def);
    const std::vector<int> values = menu::ReadFixedNumbers(text, count);
    for (int i = 0; i < count; ++i)
        out[i] = values[static_cast<std::size_t>(i)];
}

void WriteNumbers(IniFile& ini, const wchar_t* section, const std::wstring& key, const std::int32_t* values, int count)
{
    ini.SetString(section, key.c_str(), menu::FormatFixedNumbers(values, count).c_str());
}

// The key of toolbar item i (from 1): "%02d".
std::wstring ToolbarKey(int i)
{
    wchar_t key[8];
    std::swprintf(key, 8, L"%02d", i);
    return key;
}

} // namespace

// ---------------------------------------------------------------- setting.ini

void CVEXALMenuDlg::LoadSettings()
{
    CGlobal& g = *g_pGlobal;
    IniFile ini(g.UserFiles().settingIni);
    ini.Load();
    CVEXAL1001Page1& p1 = m_Dlg1001.m_Page1;
    p1.m_nRunScreenCount = ini.GetInt(kGeneral, L"RUN_SCREEN_COUNT", 20);
    p1.m_nCloseOrder = ini.GetInt(kGeneral, L"CLOSE_SCREEN_ORDER", 0);
    p1.m_nStartScreenStatus = ini.GetInt(kGeneral, L"START_SCREEN_STATUS", 1);
    ini.GetInt(kGeneral, L"ALWAYS_NOTICE", 1);
    // The notice screen opens at every start, whatever the file says.
    p1.m_nAlwaysNotice = 1;
    g.m_Settings.orderConfirm = ini.GetInt(kGeneral, L"ORDER_CHECK", 1);
    m_bClockShown = ini.GetInt(kGeneral, L"CLOCK_SHOW", 0);

    if (const wchar_t* pos = ini.FindValue(L"MENU", L"POSITION"); pos && *pos) {
        const std::vector<int> v = menu::ReadFixedNumbers(pos, 4);
        m_rcWindow = CRect(v[0], v[1], v[2], v[3]);
    }

    const CString sound = g.Paths().soundFolder;
    const wchar_t* fillFiles[4] = {L"Contract(Sell).wav", L"Contract(Buying).wav", L"Contract(Modify).wav",
                                   L"Contract(Cancel).wav"};
    const wchar_t* orderFiles[5] = {L"Order(Sell).wav", L"Order(Buying).wav", L"Contract(Modify).wav",
                                    L"Contract(Cancel).wav", L"Order(Error).wav"};
    int fillOn[4], orderOn[5];
    CString fillPaths[4], orderPaths[5];
    const int allOn = ini.GetInt(L"SOUND", L"CONTRACT_SOUND_ALL", 1);
    for (int i = 0; i < 4; ++i) {
        fillOn[i] = ini.GetInt(L"SOUND", (L"CONTRACT_SOUND" + Num(i + 1)).c_str(), 1);
        const wchar_t* v = ini.FindValue(L"SOUNDPATH", (L"CONTRACT_SOUND_PATH" + Num(i + 1)).c_str());
        fillPaths[i] = v && *v ? CString(v) : sound + fillFiles[i];
    }
    for (int i = 0; i < 5; ++i) {
        orderOn[i] = ini.GetInt(L"SOUND", (L"ORDER_SOUND" + Num(i + 1)).c_str(), 1);
        const wchar_t* v = ini.FindValue(L"SOUNDPATH", (L"ORDER_SOUND_PATH" + Num(i + 1)).c_str());
        orderPaths[i] = v && *v ? CString(v) : sound + orderFiles[i];
    }
    m_Dlg1001.m_Page2.Setup(
        fillOn, fillPaths, orderOn, orderPaths, allOn, ini.GetInt(L"ORDERMSG", L"CONTRACT_MSG_CHECK", 1),
        ini.GetInt(L"ORDERMSG", L"CONTRACT_MSG_POSTION", 3), ini.GetInt(L"ORDERMSG", L"CONTRACT_MSG_TIME", 3));
}

void CVEXALMenuDlg::SaveSettings()
{
    CGlobal& g = *g_pGlobal;
    if (g.UserFiles().settingIni.IsEmpty())
        return;
    CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
    IniFile ini(g.UserFiles().settingIni);
    ini.Load(); // keys the program does not know survive
    const CVEXAL1001Page1& p1 = m_Dlg1001.m_Page1;
    const CVEXAL1001Page2& p2 = m_Dlg1001.m_Page2;
    ini.SetInt(kGeneral, L"RUN_SCREEN_COUNT", p1.m_nRunScreenCount);
    ini.SetInt(kGeneral, L"CLOSE_SCREEN_ORDER", p1.m_nCloseOrder);
    ini.SetInt(kGeneral, L"START_SCREEN_STATUS", p1.m_nStartScreenStatus);
    ini.SetInt(kGeneral, L"ALWAYS_NOTICE", p1.m_nAlwaysNotice);
    ini.SetInt(kGeneral, L"ORDER_CHECK", g.m_Settings.orderConfirm);
    ini.SetInt(kGeneral, L"CLOCK_SHOW", m_bClockShown);
    CRect r;
    if (m_hWnd)
        GetWindowRect(&r);
    else
        r = m_rcWindow;
    const int pos[4] = {r.left, r.top, r.right, r.bottom};
    ini.SetString(L"MENU", L"POSITION", menu::FormatFixedNumbers(pos, 4).c_str());
    ini.SetInt(L"SOUND", L"CONTRACT_SOUND_ALL", p2.m_nSound[0]);
    for (int i = 0; i < 4; ++i)
        ini.SetInt(L"SOUND", (L"CONTRACT_SOUND" + Num(i + 1)).c_str(), p2.m_nSound[1 + i]);
    for (int i = 0; i < 5; ++i)
        ini.SetInt(L"SOUND", (L"ORDER_SOUND" + Num(i + 1)).c_str(), p2.m_nSound[5 + i]);
    for (int i = 0; i < 4; ++i)
        ini.SetString(L"SOUNDPATH", (L"CONTRACT_SOUND_PATH" + Num(i + 1)).c_str(), p2.m_strFillPath[i]);
    for (int i = 0; i < 5; ++i)
        ini.SetString(L"SOUNDPATH", (L"ORDER_SOUND_PATH" + Num(i + 1)).c_str(), p2.m_strOrderPath[i]);
    ini.SetInt(L"ORDERMSG", L"CONTRACT_MSG_CHECK", p2.m_nMsgCheck);
    ini.SetInt(L"ORDERMSG", L"CONTRACT_MSG_POSTION", p2.m_nMsgPosition);
    ini.SetInt(L"ORDERMSG", L"CONTRACT_MSG_TIME", p2.m_nMsgTime);
    ini.Save(); // a failure keeps the old file and is in the log
}

// ---------------------------------------------------------------- toolbar.ini

void CVEXALMenuDlg::LoadToolbar()
{
    CGlobal& g = *g_pGlobal;
    IniFile ini(g.UserFiles().toolbarIni);
    ini.Load();
    m_ToolbarItems.clear();
    const int count = ini.GetInt(L"TOOLBAR", L"ITEM_COUNT", -1);
    if (count < 0) {
        m_ToolbarItems = menu::DefaultToolbar(g.m_nLoginKind, g.m_nUserGrade);
        return;
    }
    for (int i = 1; i <= count && m_ToolbarItems.size() < menu::kMaxToolbarItems; ++i) {
        const wchar_t* value = ini.FindValue(L"TOOLBAR", ToolbarKey(i).c_str());
        if (auto item = menu::ParseToolbarValue(value ? value : L""))
            m_ToolbarItems.push_back(*item);
    }
}

void CVEXALMenuDlg::SaveToolbar()
{
    CGlobal& g = *g_pGlobal;
    if (g.UserFiles().toolbarIni.IsEmpty())
        return;
    CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
    IniFile ini(g.UserFiles().toolbarIni);
    ini.Load();
    ini.SetInt(L"TOOLBAR", L"ITEM_COUNT", static_cast<int>(m_ToolbarItems.size()));
    for (std::size_t i = 0; i < m_ToolbarItems.size(); ++i)
        ini.SetString(L"TOOLBAR", ToolbarKey(static_cast<int>(i + 1)).c_str(),
                      menu::FormatToolbarValue(m_ToolbarItems[i]).c_str());
    ini.Save(); // a failure keeps the old file and is in the log
}

// ---------------------------------------------------------------- shareinfo.dat

void CVEXALMenuDlg::LoadShareInfo()
{
    CGlobal& g = *g_pGlobal;
    IniFile ini(g.UserFiles().shareInfoDat);
    ini.Load();
    m_bShareInfoLoaded = true;
    const std::string code = CTamo::StringToChar(ini.GetString(L"SHAREINFO", L"EXPCODE", L""));
    if (KnownCode(code))
        g.m_Settings.lastCode = code;
    for (const wchar_t* key : {L"USEACCT", L"USEACCTDO", L"USEACCTFO"}) {
        const std::wstring account = ini.GetString(L"SHAREINFO", key, L"");
        if (!account.empty() && g.m_pVirtualAccount)
            g.m_pVirtualAccount->SelectAccount(account);
    }
    const wchar_t* rows[3];
    for (int r = 0; r < 3; ++r) {
        rows[r] = ini.FindValue(L"SHAREINFO", (L"AMOUNT_ROW" + Num(r + 1)).c_str());
        if (!rows[r] || !*rows[r])
            return;
    }
    for (int r = 0; r < 3; ++r) {
        const std::vector<int> v = menu::ReadFixedNumbers(rows[r], 5);
        for (int i = 0; i < 5; ++i)
            g.m_Settings.quantityPresets[r * 5 + i] = v[static_cast<std::size_t>(i)];
    }
}

void CVEXALMenuDlg::SaveShareInfo()
{
    CGlobal& g = *g_pGlobal;
    if (!m_bShareInfoLoaded || g.UserFiles().shareInfoDat.IsEmpty())
        return;
    CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
    IniFile ini(g.UserFiles().shareInfoDat);
    ini.Load();
    ini.SetString(L"SHAREINFO", L"EXPCODE", CTamo::CharToString(g.m_Settings.lastCode).c_str());
    const CVirtualAccount* a = g.m_pVirtualAccount;
    ini.SetString(L"SHAREINFO", L"USEACCT", a ? a->GetCurrentAccount().c_str() : L"");
    ini.SetString(L"SHAREINFO", L"USEACCTDO", a ? a->GetDomesticAccount().c_str() : L"");
    ini.SetString(L"SHAREINFO", L"USEACCTFO", a ? a->GetOverseasAccount().c_str() : L"");
    for (int r = 0; r < 3; ++r)
        ini.SetString(L"SHAREINFO", (L"AMOUNT_ROW" + Num(r + 1)).c_str(),
                      menu::FormatFixedNumbers(&g.m_Settings.quantityPresets[r * 5], 5).c_str());
    ini.Save(); // a failure keeps the old file and is in the log
}

// ---------------------------------------------------------------- the layout

bool CVEXALMenuDlg::SaveLayout()
{
    CGlobal& g = *g_pGlobal;
    if (!m_Dlg1001.m_Page1.m_nStartScreenStatus || g.UserFiles().screenIni.IsEmpty())
        return false;
    CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);

    // Both files are written beside the old ones first; the old pair is replaced only when
    // both new files are complete and flushed, so a failed write never loses the saved layout.
    IniFile ini(nullptr);
    std::vector<menu::HistoryLine> lines;
    int position = 0;
    for (int k = 0; k < m_nNextKey; ++k) {
        CProcessControl* e = g.FindOpenScreen(static_cast<std::uint32_t>(k));
        if (!e)
            continue;
        const int screen = e->m_nScreenNo;
        lines.push_back({screen, e->m_bMinimized ? '_' : '?', '?'});
        screen_layout_data row;
        row.screen = screen;
        CRect r;
        if (e->m_bMinimized) {
            r = CRect(e->m_rcRestore.left, e->m_rcRestore.top, e->m_rcRestore.right, e->m_rcRestore.bottom);
        } else if (HWND wnd = e->GetScreenHwnd()) {
            ::GetWindowRect(wnd, &r);
        }
        row.rect[0] = r.left;
        row.rect[1] = r.top;
        row.rect[2] = r.right;
        row.rect[3] = r.bottom;
        if (auto* source = dynamic_cast<const IScreenLayout*>(e->m_pDialog))
            source->SaveLayoutValues(row);

        const std::wstring sectionName = Num(screen);
        const wchar_t* section = sectionName.c_str();
        auto key = [&](const wchar_t* name) { return menu::LayoutKey(position, screen, name); };
        WriteNumbers(ini, section, key(L"POSITION"), row.rect, 4);
        if (Is(screen, {1201, 2101, 1301}))
            ini.SetInt(section, key(L"BLINK_W").c_str(), row.blinkWidth);
        if (Is(screen, {1201, 2101})) {
            ini.SetInt(section, key(L"BLINK_H").c_str(), row.blinkHeight);
            for (int q = 0; q < 3; ++q)
                WriteNumbers(ini, section, key((L"AMOUNT_ROW" + Num(q)).c_str()), row.quantityRows[q], 5);
            ini.SetInt(section, key(L"HOGA_TYPE").c_str(), row.priceType);
            ini.SetInt(section, key(L"STOP_TYPE").c_str(), row.stopType);
            ini.SetInt(section, key(L"STOP_TICK").c_str(), row.stopTicks);
        }
        if (Is(screen, {1201, 2101, 1202, 1301}))
            ini.SetString(section, key(L"EXPCODE").c_str(), FieldText(row.code).c_str());
        if (screens::InSet(screen, screens::kLayoutAccount))
            ini.SetString(section, key(L"USEACCT").c_str(), FieldText(row.account).c_str());
        if (Is(screen, {1202, 1203, 2103}))
            ini.SetInt(section, key(L"TABPAGE").c_str(), row.tabPage);
        if (screen == 1202)
            WriteNumbers(ini, section, key(L"AMOUNT"), row.quantities, 6);
        if (screen == 1301) {
            ini.SetInt(section, key(L"CHART_CODE").c_str(), row.chartCode);
            ini.SetInt(section, key(L"CHART_GUBUN").c_str(), row.chartKind);
            ini.SetInt(section, key(L"CHART_UNIT").c_str(), row.chartUnit);
            ini.SetInt(section, key(L"CHART_ZOOM").c_str(), row.chartZoom);
        }
        if (Is(screen, {1209, 1302})) {
            ini.SetInt(section, key(L"MODE").c_str(), row.mode);
            ini.SetString(section, key(L"MONTH").c_str(), FieldText(row.month).c_str());
            ini.SetInt(section, key(L"TABPAGE_CALL").c_str(), row.callTabPage);
            ini.SetInt(section, key(L"TABPAGE_PUT").c_str(), row.putTabPage);
            ini.SetString(section, key(L"EXPCODE_CALL").c_str(), FieldText(row.callCode).c_str());
            ini.SetString(section, key(L"EXPCODE_PUT").c_str(), FieldText(row.putCode).c_str());
            WriteNumbers(ini, section, key(L"AMOUNT_CALL"), row.callQuantities, 6);
            WriteNumbers(ini, section, key(L"AMOUNT_PUT"), row.putQuantities, 6);
        }
        ++position;
    }
    const std::wstring screenPath(g.UserFiles().screenIni.GetString()),
        historyPath(g.UserFiles().historyDat.GetString());
    const std::wstring historyNew = safefile::WriteBeside(historyPath, menu::FormatHistory(lines));
    if (historyNew.empty())
        return false;
    const std::wstring screenNew = safefile::WriteBeside(screenPath, ini.Bytes());
    if (screenNew.empty()) {
        ::DeleteFileW(historyNew.c_str());
        return false;
    }
    if (!safefile::Commit(screenNew, screenPath)) {
        ::DeleteFileW(historyNew.c_str());
        return false;
    }
    return safefile::Commit(historyNew, historyPath);
}

void CVEXALMenuDlg::LoadLayout()
{
    CGlobal& g = *g_pGlobal;
    auto& layouts = ScreenLayouts();
    if (!m_Dlg1001.m_Page1.m_nStartScreenStatus)
        return;
    layouts.clear();
    std::string text;
    if (!ReadFile(g.UserFiles().historyDat, text))
        return;
    const std::vector<menu::HistoryLine> lines = menu::ParseHistory(text);
    if (lines.empty())
        return;
    IniFile ini(g.UserFiles().screenIni);
    ini.Load();
    for (std::size_t p = 0; p < lines.size(); ++p) {
        screen_layout_data row;
        const int screen = lines[p].screen;
        row.screen = screen;
        row.minimised = lines[p].marker1;
        row.marker2 = lines[p].marker2;
        const std::wstring sectionName = Num(screen);
        const wchar_t* section = sectionName.c_str();
        const int position = static_cast<int>(p);
        auto key = [&](const wchar_t* name) { return menu::LayoutKey(position, screen, name); };
        auto getInt = [&](const wchar_t* name, int def) { return ini.GetInt(section, key(name).c_str(), def); };
        auto getText = [&](const wchar_t* name) { return ini.GetString(section, key(name).c_str(), L""); };
        // A tab page past the screen's last tab reopens on the first.
        auto getTab = [&](const wchar_t* name, int tabs) {
            const int page = getInt(name, 1);
            return page > tabs ? 1 : page;
        };
        auto getCode = [&](const wchar_t* name, auto& field) {
            const std::wstring code = getText(name);
            if (KnownCode(CTamo::StringToChar(code)))
                PutField(field, code);
        };
        ReadNumbers(ini, section, key(L"POSITION"), L"", row.rect, 4);
        if (Is(screen, {1201, 2101, 1301}))
            row.blinkWidth = getInt(L"BLINK_W", 0);
        if (Is(screen, {1201, 2101})) {
            row.blinkHeight = getInt(L"BLINK_H", 0);
            for (int q = 0; q < 3; ++q)
                ReadNumbers(ini, section, key((L"AMOUNT_ROW" + Num(q)).c_str()), L"", row.quantityRows[q], 5);
            row.priceType = getInt(L"HOGA_TYPE", 1);
            row.stopType = getInt(L"STOP_TYPE", 0);
            row.stopTicks = getInt(L"STOP_TICK", 0);
        }
        if (Is(screen, {1201, 2101, 1202, 1301}))
            getCode(L"EXPCODE", row.code);
        if (screens::InSet(screen, screens::kLayoutAccount))
            PutField(row.account, getText(L"USEACCT"));
        if (screen == 1202) {
            row.tabPage = getTab(L"TABPAGE", 4);
            ReadNumbers(ini, section, key(L"AMOUNT"), kDefaultAmounts, row.quantities, 6);
        }
        if (screen == 1203 || screen == 2103) {
            row.tabPage = getTab(L"TABPAGE", 3);
        }
        if (screen == 1301) {
            row.chartCode = getInt(L"CHART_CODE", -1);
            row.chartKind = getInt(L"CHART_GUBUN", 86);
            row.chartUnit = getInt(L"CHART_UNIT", 5);
            row.chartZoom = getInt(L"CHART_ZOOM", 70);
        }
        if (Is(screen, {1209, 1302})) {
            const int def = screen == 1209 ? 1 : 0;
            row.mode = getInt(L"MODE", def);
            if (row.mode != 0 && row.mode != 1)
                row.mode = def;
            PutField(row.month, getText(L"MONTH"));
            row.callTabPage = getTab(L"TABPAGE_CALL", 4);
            row.putTabPage = getTab(L"TABPAGE_PUT", 4);
            getCode(L"EXPCODE_CALL", row.callCode);
            getCode(L"EXPCODE_PUT", row.putCode);
            ReadNumbers(ini, section, key(L"AMOUNT_CALL"), kDefaultAmounts, row.callQuantities, 6);
            ReadNumbers(ini, section, key(L"AMOUNT_PUT"), kDefaultAmounts, row.putQuantities, 6);
        }
        layouts.push_back(row);
    }
}
