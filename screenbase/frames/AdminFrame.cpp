#include "screenbase/frames/AdminFrame.h"

#include "core/global/ProgramWindows.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "platform/tamolib/Tamo.h"

#include <cwctype>
#include <mutex>

namespace admin {

namespace {

std::mutex g_SinkLock;
CAdminFrame::LogSink g_LogSink;
CAdminFrame::SoundSink g_SoundSink;

} // namespace

std::wstring Wide(const std::string& bytes)
{
    return CTamo::CharToString(bytes);
}

std::string Narrow(const std::wstring& text)
{
    return CTamo::StringToChar(text);
}

std::wstring WindowText(const CWnd& wnd)
{
    if (!wnd.GetSafeHwnd())
        return {};
    return std::wstring(wnd.GetWindowText().GetString());
}

std::wstring Trimmed(const std::wstring& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && std::iswspace(text[b]))
        ++b;
    while (e > b && std::iswspace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::optional<std::int64_t> ParseAmount(const std::wstring& text)
{
    std::int64_t value = 0;
    bool digits = false, negative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L',' || c == L' ')
            continue;
        if (c == L'-' && !digits && !negative) {
            negative = true;
            continue;
        }
        if (c < L'0' || c > L'9')
            return std::nullopt;
        if (value > (INT64_MAX - (c - L'0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - L'0');
        digits = true;
    }
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

std::string PickerDay(const CDateTimeCtrl& picker)
{
    SYSTEMTIME t{};
    if (!picker.GetSafeHwnd() || picker.GetTime(&t) != GDT_VALID)
        ::GetLocalTime(&t);
    char day[9];
    std::snprintf(day, sizeof day, "%04u%02u%02u", t.wYear % 10000u, t.wMonth % 100u, t.wDay % 100u);
    return day;
}

int FocusedChildId(const CWnd& screen)
{
    const HWND focus = ::GetFocus();
    return focus && ::GetParent(focus) == screen.GetSafeHwnd() ? ::GetDlgCtrlID(focus) : 0;
}

bool DropKey(const CWnd& screen, const MSG& msg, std::initializer_list<int> enterIds, bool dropSpace)
{
    if (msg.message != WM_KEYDOWN)
        return false;
    if (msg.wParam == VK_ESCAPE || (dropSpace && msg.wParam == VK_SPACE))
        return true;
    if (msg.wParam != VK_RETURN)
        return false;
    const int id = FocusedChildId(screen);
    for (int allowed : enterIds)
        if (allowed == id)
            return false;
    return true;
}

void HighlightPage(CGridCtrl& grid, std::uint32_t page, int firstNewRow)
{
    const int first = grid.GetFixedRowCount(TRUE);
    if (page <= 1) {
        grid.HighlightRow(grid.GetRowCount() > first ? first : -1, kRowHighlight);
    } else if (firstNewRow < grid.GetRowCount()) {
        grid.HighlightRow(firstNewRow, kRowHighlight);
        grid.ScrollToRow(firstNewRow);
        grid.SetFocusCell(firstNewRow, 0);
    }
    grid.Refresh();
}

CAdminFrame::~CAdminFrame()
{
    Release();
}

void CAdminFrame::Attach(CWnd& screen, IScreenServices& services, std::uint32_t key, int screenNumber, CWnd& statusLine,
                         const wchar_t* caption)
{
    m_hScreen = screen.GetSafeHwnd();
    m_pServices = &services;
    m_hStatus = statusLine.GetSafeHwnd();
    m_nKey = key;
    m_nScreen = screenNumber;
    m_strCaption = caption ? caption : L"";
    if (HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128))) {
        ::SendMessageW(m_hScreen, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(m_hScreen, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    if (!m_brPanel.GetSafeHandle())
        m_brPanel.CreateSolidBrush(kScreenBackColour);
    if (!m_brAlert.GetSafeHandle())
        m_brAlert.CreateSolidBrush(kAlertColour);
}

void CAdminFrame::Release()
{
    if (m_brPanel.GetSafeHandle())
        m_brPanel.DeleteObject();
    if (m_brAlert.GetSafeHandle())
        m_brAlert.DeleteObject();
    m_pAdminCombo = nullptr;
}

void CAdminFrame::SetStatus(const std::wstring& text) const
{
    if (m_hStatus)
        SetWindowTitle(m_hStatus, text.c_str());
}

std::wstring CAdminFrame::StatusText() const
{
    if (!m_hStatus)
        return {};
    wchar_t text[512] = {};
    ::GetWindowTextW(m_hStatus, text, 512);
    std::wstring s = text;
    if (!s.empty() && s[0] == L' ')
        s.erase(0, 1);
    return s;
}

void CAdminFrame::Report(const std::wstring& text) const
{
    SetStatus(text);
    Box(text);
}

void CAdminFrame::Box(const std::wstring& text) const
{
    ScreenMessageBox(m_hScreen, text.c_str(), m_strCaption.c_str(), MB_OK);
}

bool CAdminFrame::Confirm(const std::wstring& question) const
{
    return ScreenMessageBox(m_hScreen, question.c_str(), m_strCaption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CAdminFrame::SetAlert(bool on)
{
    if (m_bAlert == on)
        return;
    m_bAlert = on;
    if (m_hStatus)
        ::InvalidateRect(m_hStatus, nullptr, TRUE);
}

HBRUSH CAdminFrame::CtlColor(CDC* dc, CWnd* wnd, HBRUSH fallback) const
{
    if (!wnd || !dc || wnd->GetSafeHwnd() != m_hStatus || !m_hStatus)
        return fallback;
    if (m_bAlert && m_brAlert.GetSafeHandle()) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(kAlertColour);
        return m_brAlert;
    }
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(kScreenBackColour);
    return m_brPanel.GetSafeHandle() ? static_cast<HBRUSH>(m_brPanel) : fallback;
}

BEGIN_MESSAGE_MAP(CAdminFrame, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_SYSCOMMAND()
    ON_PACKET(UM_ADMIN_LIST_REPLY, &CAdminFrame::OnAdminList)
END_MESSAGE_MAP()

HBRUSH CAdminFrame::OnCtlColor(CDC* dc, CWnd* wnd, UINT)
{
    if (HBRUSH own = CtlColor(dc, wnd, nullptr))
        return own;
    Decline();
    return nullptr;
}

void CAdminFrame::OnSysCommand(UINT command, LPARAM)
{
    SysCommand(command);
    Decline();
}

void CAdminFrame::SysCommand(UINT command) const
{
    if (!m_pServices)
        return;
    const UINT cmd = command & 0xFFF0;
    if (cmd != SC_MINIMIZE && cmd != SC_RESTORE)
        return;
    m_pServices->OpenScreens().WithOpenScreen(m_nKey, [&](CProcessControl& entry) {
        if (cmd == SC_MINIMIZE) {
            RECT rc{};
            ::GetWindowRect(m_hScreen, &rc);
            entry.m_rcRestore = {rc.left, rc.top, rc.right, rc.bottom};
            entry.m_bMinimized = 1;
        } else {
            entry.m_bMinimized = 0;
        }
    });
}

bool CAdminFrame::ResultAllowsRows(std::uint32_t result) const
{
    if (result == 2) {
        Report(kRequestFailed);
        return false;
    }
    if (result == 4) {
        Report(kNoRight);
        return false;
    }
    return true;
}

void CAdminFrame::InitAdminCombo(CComboBox& combo)
{
    m_pAdminCombo = &combo;
    m_Admins.clear();
    combo.ResetContent();
    combo.AddString(kAllAdmins);
    combo.SetCurSel(0);
    if (m_pServices)
        m_pServices->Client().Send(KeyedRequest<admin_list_req>(m_nKey));
}

void CAdminFrame::OnAdminList(const ReceivedPacket& reply)
{
    auto list = ReadAdminList<tag_pk_admin_list_data>(reply.data(), reply.size());
    if (list && m_pAdminCombo && m_pAdminCombo->GetSafeHwnd()) {
        for (std::size_t i = 0; i < list->rows.size(); ++i) {
            const tag_pk_admin_list_data row = list->rows[i];
            m_Admins.push_back(row);
            m_pAdminCombo->InsertString(static_cast<int>(m_Admins.size()), Wide(row.id).c_str());
        }
    }
    SetStatus(kQueryDone);
}

std::string CAdminFrame::SelectedAdmin() const
{
    if (!m_pAdminCombo || !m_pAdminCombo->GetSafeHwnd())
        return {};
    const std::wstring text = WindowText(*m_pAdminCombo);
    if (text.empty() || text == kAllAdmins)
        return {};
    return Narrow(text);
}

void CAdminFrame::LogAction(std::uint32_t request, const std::wstring& what) const
{
    WriteLine(L"[" + std::to_wstring(m_nScreen) + L"] " + what + L" (요청 " + std::to_wstring(request) + L")");
}

void CAdminFrame::LogResult(std::uint32_t reply, const std::wstring& what, std::uint32_t result) const
{
    WriteLine(L"[" + std::to_wstring(m_nScreen) + L"] " + what + L" (응답 " + std::to_wstring(reply) + L", 결과 " +
              std::to_wstring(result) + L")");
}

void CAdminFrame::WriteLine(const std::wstring& line) const
{
    const std::wstring op = m_pServices ? m_pServices->User().id : std::wstring();
    const std::wstring text = L"관리자 " + op + L" " + line;
    {
        std::lock_guard lock(g_SinkLock);
        if (g_LogSink) {
            g_LogSink(text);
            return;
        }
    }
    if (m_pServices)
        m_pServices->WriteLog(text);
}

void CAdminFrame::SetLogSink(LogSink sink)
{
    std::lock_guard lock(g_SinkLock);
    g_LogSink = std::move(sink);
}

} // namespace admin

namespace admin {

void CAdminFrame::SetSoundSink(SoundSink sink)
{
    std::lock_guard lock(g_SinkLock);
    g_SoundSink = std::move(sink);
}

void CAdminFrame::PlaySound(const wchar_t* file) const
{
    const std::wstring path = (m_pServices ? m_pServices->Folders().sounds : L"") + file;
    {
        std::lock_guard lock(g_SinkLock);
        if (g_SoundSink) {
            g_SoundSink(path);
            return;
        }
    }
    if (m_pServices)
        m_pServices->PlaySoundFile(path);
}

} // namespace admin
