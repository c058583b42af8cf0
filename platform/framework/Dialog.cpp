#include "platform/framework/App.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Exception.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/WndInternal.h"

#include <cerrno>
#include <cwchar>
#include <vector>

namespace {
// The dialog manager still needs a dialog procedure; every message reaches the object through the
// window procedure the creation hook installed, so this one leaves all of them to the default.
INT_PTR CALLBACK FrameworkDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

bool IsWithin(HWND root, HWND hwnd)
{
    return hwnd && (hwnd == root || ::IsChild(root, hwnd));
}
} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent)
{
    SetTemplate(MAKEINTRESOURCEW(templateId));
}
CDialog::CDialog(LPCWSTR templateName, CWnd* parent) : m_pParentWnd(parent)
{
    SetTemplate(templateName);
}
CDialog::~CDialog() = default;

void CDialog::SetTemplate(LPCWSTR name)
{
    if (IS_INTRESOURCE(name)) {
        m_lpszTemplateName = name;
    } else {
        m_templateNameText = name;
        m_lpszTemplateName = m_templateNameText;
    }
}

HINSTANCE CDialog::GetResourceModule() const
{
    return nullptr;
}

HWND CDialog::CreateFromTemplate(HWND owner)
{
    if (!m_lpszTemplateName || m_hWnd)
        return nullptr;
    HINSTANCE module = nullptr;
    HRSRC res = AfxFindResource(m_lpszTemplateName, MAKEINTRESOURCEW(5) /* RT_DIALOG */, &module, GetResourceModule());
    if (!res)
        return nullptr;
    auto* tmpl = static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(module, res)));
    if (!tmpl)
        return nullptr;
    fw::detail::CreationScope scope(this);
    HWND hwnd = ::CreateDialogIndirectParamW(module, tmpl, owner, &FrameworkDlgProc, 0);
    return hwnd && m_hWnd == hwnd ? hwnd : nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDHelp = templateId;
    return Create(MAKEINTRESOURCEW(templateId), parent);
}

BOOL CDialog::Create(LPCWSTR templateName, CWnd* parent)
{
    SetTemplate(templateName);
    m_pParentWnd = parent;
    HWND owner = parent ? parent->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        if (main && main != this)
            owner = main->m_hWnd;
    }
    return CreateFromTemplate(owner) != nullptr;
}

namespace {

// Disables the owner (hidden or not) and every other visible, enabled top-level window of
// this thread; returns those it disabled, to enable again.
std::vector<HWND> DisableThreadWindows(HWND owner)
{
    struct Walk {
        HWND owner;
        std::vector<HWND> windows;
    } walk{owner, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM param) -> BOOL {
            auto* walk = reinterpret_cast<Walk*>(param);
            if (w != walk->owner && ::IsWindowVisible(w) && ::IsWindowEnabled(w))
                walk->windows.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    if (owner && ::IsWindowEnabled(owner))
        walk.windows.push_back(owner);
    for (HWND w : walk.windows)
        ::EnableWindow(w, FALSE);
    return walk.windows;
}

} // namespace

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main && main != this && main->m_hWnd ? main->m_hWnd : ::GetActiveWindow();
    }
    if (owner)
        owner = ::GetAncestor(owner, GA_ROOT);
    // Every window of this thread that a user could act on is off while the dialog runs, not
    // only the owner: the program's other top-level windows (a menu bar, open screens) would
    // otherwise take clicks and keys behind a lock or a settings dialog.
    HWND focus = ::GetFocus();
    std::vector<HWND> disabled = DisableThreadWindows(owner);

    ++m_modalDepth;
    bool outerEnd = m_endModal;
    m_endModal = false;
    m_modalResult = -1;
    HWND hwnd = CreateFromTemplate(owner);
    if (hwnd) {
        if (!m_endModal && !(GetStyle() & WS_VISIBLE))
            ShowWindow(SW_SHOWNORMAL);
        MSG msg;
        while (!m_endModal && m_hWnd == hwnd && ::IsWindow(hwnd)) {
            if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                AfxOnIdle();
            BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // WM_QUIT ends every loop: leave it for the next one out.
                if (got == 0)
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                if (m_modalResult == -1)
                    m_modalResult = IDCANCEL;
                break;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (m_hWnd == hwnd)
            ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // They come back before the dialog goes, so activation returns to them; the focus goes
    // back to the control that had it, when it is still there.
    for (HWND w : disabled)
        if (::IsWindow(w))
            ::EnableWindow(w, TRUE);
    if (focus && ::IsWindow(focus) && ::IsWindowVisible(::GetAncestor(focus, GA_ROOT))) {
        ::SetActiveWindow(::GetAncestor(focus, GA_ROOT));
        ::SetFocus(focus);
    } else if (owner && hwnd && ::GetActiveWindow() == hwnd) {
        ::SetActiveWindow(owner);
    }
    INT_PTR result = hwnd ? m_modalResult : -1;
    --m_modalDepth;
    m_endModal = outerEnd;
    // Last: a class that deletes itself in PostNcDestroy is gone after this.
    if (hwnd && m_hWnd == hwnd)
        DestroyWindow();
    return result;
}

void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    if (IsModal()) {
        m_endModal = true;
        if (m_hWnd)
            PostMessage(WM_NULL); // wakes the modal loop if it is waiting
    } else if (m_hWnd) {
        ShowWindow(SW_HIDE);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (const CUserException&) {
        return FALSE;
    } catch (const CException& e) {
        ::OutputDebugStringW(L"Tavrin framework: data exchange failed: ");
        ::OutputDebugStringW(e.GetMessageText());
        ::OutputDebugStringW(L"\n");
        return FALSE;
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Child dialogs (pages) leave Tab/Enter/Escape to the top-level dialog that holds them.
    if (!m_hWnd || (GetStyle() & WS_CHILD))
        return FALSE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (!IsWithin(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::MapDialogRect(LPRECT rect) const
{
    return ::MapDialogRect(m_hWnd, rect);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

// ---- data exchange ----

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND hwnd = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!hwnd)
        AfxThrowInvalidArgException();
    m_hWndLastControl = hwnd;
    m_bEditLastControl = FALSE;
    return hwnd;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND hwnd = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return hwnd;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SendMessageW(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {
CString TextOf(HWND hwnd)
{
    CString s;
    CWnd::FromHandle(hwnd)->GetWindowText(s);
    return s;
}

// Setting an unchanged text would send EN_CHANGE for nothing.
void SetTextIfChanged(HWND hwnd, LPCWSTR text)
{
    if (TextOf(hwnd) != text)
        ::SetWindowTextW(hwnd, text);
}

[[noreturn]] void FailWith(CDataExchange* dx, LPCWSTR message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

// The whole text (spaces around it allowed) must be the number.
template <class T, class Parse> bool ParseWhole(const CString& text, T& out, Parse parse)
{
    CString t(text);
    t.Trim();
    if (t.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    auto v = parse(t.GetString(), &end);
    if (errno == ERANGE || !end || *end != 0)
        return false;
    out = v;
    return true;
}

constexpr LPCWSTR kEnterInteger = L"정수를 입력하십시오.";
constexpr LPCWSTR kEnterUnsigned = L"0 이상의 정수를 입력하십시오.";
constexpr LPCWSTR kEnterNumber = L"숫자를 입력하십시오.";

template <class T> void ExchangeInteger(CDataExchange* dx, int id, T& value, bool isUnsigned)
{
    HWND hwnd = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString s;
        if (isUnsigned)
            s.Format(L"%lu", static_cast<unsigned long>(value));
        else
            s.Format(L"%ld", static_cast<long>(value));
        SetTextIfChanged(hwnd, s);
        return;
    }
    CString text = TextOf(hwnd);
    if (isUnsigned) {
        unsigned long long v = 0;
        CString t(text);
        t.Trim();
        if (t.Find(L'-') >= 0 || !ParseWhole(t, v, [](const wchar_t* s, wchar_t** e) { return wcstoull(s, e, 10); }) ||
            v > 0xffffffffULL)
            FailWith(dx, kEnterUnsigned);
        value = static_cast<T>(v);
    } else {
        long long v = 0;
        if (!ParseWhole(text, v, [](const wchar_t* s, wchar_t** e) { return wcstoll(s, e, 10); }) || v < INT32_MIN ||
            v > INT32_MAX)
            FailWith(dx, kEnterInteger);
        value = static_cast<T>(v);
    }
}
} // namespace

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND hwnd = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(hwnd))
        AfxThrowInvalidArgException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND hwnd = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(hwnd);
    else
        SetTextIfChanged(hwnd, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    ExchangeInteger(dx, id, value, false);
}
void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    ExchangeInteger(dx, id, value, true);
}
void DDX_Text(CDataExchange* dx, int id, long& value)
{
    ExchangeInteger(dx, id, value, false);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    HWND hwnd = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString s;
        s.Format(L"%.15g", value);
        SetTextIfChanged(hwnd, s);
        return;
    }
    double v = 0;
    if (!ParseWhole(TextOf(hwnd), v, [](const wchar_t* s, wchar_t** e) { return wcstod(s, e); }))
        FailWith(dx, kEnterNumber);
    value = v;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND hwnd = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hwnd, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hwnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND hwnd = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // The group runs from the first button to the next control with WS_GROUP.
    for (HWND h = hwnd; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != hwnd && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP))
            break;
        if (!(::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED && value == -1)
                value = index;
        } else {
            ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND hwnd = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND hwnd = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = TextOf(hwnd);
        return;
    }
    // An exact item wins over the first item that merely starts with the text.
    LRESULT at =
        ::SendMessageW(hwnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (at == CB_ERR)
        at = ::SendMessageW(hwnd, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (at != CB_ERR)
        ::SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    else
        SetTextIfChanged(hwnd, value);
}
