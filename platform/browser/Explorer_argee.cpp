#include "platform/browser/Explorer_argee.h"

#include <shellapi.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace {

std::mutex g_Lock;
CString g_PageFolder;
CExplorer_argee::ExternalOpener g_Opener;

void OpenWithBrowser(HWND owner, const std::wstring& address)
{
    ::ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

// Our pages are UTF-8 (with or without a byte-order mark).
bool ReadPage(const std::wstring& path, std::wstring& out)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart < (4 << 20);
    std::string bytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        ok = bytes.empty() ||
             (::ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
    }
    ::CloseHandle(h);
    if (!ok)
        return false;
    std::size_t skip = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    out = AfxToWide(bytes.c_str() + skip, CP_UTF8, static_cast<int>(bytes.size() - skip)).GetString();
    return true;
}

constexpr int kMargin = 8;

} // namespace

BEGIN_MESSAGE_MAP(CExplorer_argee, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CExplorer_argee::RegisterWindowClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        // Global, so templates of any module of the process can name it.
        wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
        ::RegisterClassW(&wc);
    });
}

void CExplorer_argee::SetPageFolder(const CString& folder)
{
    std::lock_guard lock(g_Lock);
    g_PageFolder = folder;
}

CString CExplorer_argee::GetPageFolder()
{
    std::lock_guard lock(g_Lock);
    return g_PageFolder;
}

void CExplorer_argee::SetExternalOpener(ExternalOpener opener)
{
    std::lock_guard lock(g_Lock);
    g_Opener = std::move(opener);
}

BOOL CExplorer_argee::Create(LPCWSTR, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                             LPVOID param)
{
    RegisterWindowClass();
    return CWnd::Create(kClassName, windowName, style | WS_CHILD | WS_VSCROLL, rect, parent, id, param);
}

BOOL CExplorer_argee::BindDlgItem(UINT id, CWnd* parent)
{
    return SubclassDlgItem(id, parent);
}

BOOL CExplorer_argee::Navigate(const CString& address)
{
    const std::wstring folder = GetPageFolder().GetString();
    std::wstring path;
    switch (browser::ClassifyAddress(address.GetString(), folder, &path)) {
    case browser::AddressKind::Web: {
        ExternalOpener opener;
        {
            std::lock_guard lock(g_Lock);
            opener = g_Opener;
        }
        (opener ? opener : OpenWithBrowser)(m_hWnd, address.GetString());
        return TRUE;
    }
    case browser::AddressKind::Local: {
        m_location = address;
        std::wstring html;
        if (!ReadPage(path, html)) {
            ShowText(L"", L"페이지를 찾을 수 없습니다.\r\n\r\n" + CString(path.c_str()));
            return TRUE;
        }
        browser::PageText page = browser::HtmlToText(html);
        ShowText(page.title.c_str(), page.body.c_str());
        return TRUE;
    }
    case browser::AddressKind::Refused:
    default:
        ShowText(L"", L"이 주소는 열 수 없습니다.");
        return FALSE;
    }
}

void CExplorer_argee::ShowText(const CString& title, const CString& text)
{
    m_title = title;
    m_text = text;
    m_scroll = 0;
    if (!m_hWnd)
        return;
    UpdateScroll();
    Invalidate();
}

int CExplorer_argee::ContentHeight()
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    if (rc.Width() <= 0)
        return 0;
    CClientDC dc(this);
    int h = 0;
    if (!m_title.IsEmpty()) {
        CFont* old = dc.SelectObject(&m_titleFont);
        CRect r(0, 0, rc.Width(), 0);
        h += dc.DrawText(m_title, &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX) + kMargin;
        dc.SelectObject(old);
    }
    CFont* old = dc.SelectObject(&m_font);
    CRect r(0, 0, rc.Width(), 0);
    h += dc.DrawText(m_text, &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    dc.SelectObject(old);
    return h + 2 * kMargin;
}

void CExplorer_argee::UpdateScroll()
{
    if (!m_font.GetSafeHandle()) {
        m_font.CreatePointFont(90, L"굴림");
        m_titleFont.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"굴림");
    }
    CRect rc;
    GetClientRect(&rc);
    SCROLLINFO si{
        sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, ContentHeight(), static_cast<UINT>(rc.Height()), m_scroll, 0};
    SetScrollInfo(SB_VERT, &si, TRUE);
}

void CExplorer_argee::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    if (!m_font.GetSafeHandle())
        UpdateScroll();
    rc.DeflateRect(kMargin, kMargin);
    rc.OffsetRect(0, -m_scroll);
    dc.SetBkMode(TRANSPARENT);
    if (!m_title.IsEmpty() && m_text.Left(m_title.GetLength()) != m_title) {
        CFont* old = dc.SelectObject(&m_titleFont);
        dc.SetTextColor(RGB(20, 50, 110));
        CRect r = rc;
        int h = dc.DrawText(m_title, &r, DT_WORDBREAK | DT_NOPREFIX);
        rc.top += h + kMargin;
        dc.SelectObject(old);
    }
    CFont* old = dc.SelectObject(&m_font);
    dc.SetTextColor(RGB(30, 30, 30));
    dc.DrawText(m_text, &rc, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    dc.SelectObject(old);
}

BOOL CExplorer_argee::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CExplorer_argee::OnSize(UINT, int, int)
{
    UpdateScroll();
}

void CExplorer_argee::OnVScroll(UINT code, UINT, CScrollBar*)
{
    SCROLLINFO si{};
    GetScrollInfo(SB_VERT, &si);
    int pos = si.nPos;
    switch (code) {
    case SB_LINEUP:
        pos -= 16;
        break;
    case SB_LINEDOWN:
        pos += 16;
        break;
    case SB_PAGEUP:
        pos -= static_cast<int>(si.nPage);
        break;
    case SB_PAGEDOWN:
        pos += static_cast<int>(si.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = si.nTrackPos;
        break;
    default:
        break;
    }
    const int maxPos = si.nMax - static_cast<int>(si.nPage) + 1;
    if (pos > maxPos)
        pos = maxPos;
    if (pos < 0)
        pos = 0;
    if (pos != m_scroll) {
        m_scroll = pos;
        SetScrollPos(SB_VERT, pos);
        Invalidate();
    }
}

BOOL CExplorer_argee::OnMouseWheel(UINT, short delta, CPoint)
{
    OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0, nullptr);
    return TRUE;
}

void CExplorer_argee::OnDestroy()
{
    CWnd::OnDestroy();
    m_font.DeleteObject();
    m_titleFont.DeleteObject();
}
