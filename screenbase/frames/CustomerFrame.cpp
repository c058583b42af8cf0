#include "screenbase/frames/CustomerFrame.h"

#include "core/global/ProgramWindows.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/VirtualAccount.h"
#include "core/net/ReplyRecords.h"
#include "platform/tamolib/Tamo.h"
#include "screenbase/frames/PagedList.h"

#include <cstring>
#include <vector>

namespace {

std::wstring FieldText(const char* field, std::size_t width)
{
    return CTamo::CharToString(field, strnlen(field, width));
}

} // namespace

CCustomerFrame::CCustomerFrame(const CustomerFrameSpec& spec, CDialog& dialog, CStatic* statusLine, CEdit* passwordBox)
    : m_Dialog(dialog), m_pStatus(statusLine), m_pPassword(passwordBox), m_Spec(spec)
{
    m_hIcon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

CCustomerFrame::~CCustomerFrame()
{
    FreeFrame();
}

void CCustomerFrame::FreeFrame()
{
    if (m_hBackBrush)
        ::DeleteObject(m_hBackBrush);
    m_hBackBrush = nullptr;
}

bool CCustomerFrame::IsAdministrator() const
{
    // The same login kind the account store answers IsPasswordKnown by.
    return GetLoginKind() == LOGIN_KIND_ADMIN;
}

bool CCustomerFrame::PasswordKnown() const
{
    CVirtualAccount* accounts = Services().Accounts();
    return accounts && accounts->IsPasswordKnown(m_strAccount);
}

std::wstring CCustomerFrame::TypedPassword() const
{
    if (!m_pPassword || !m_pPassword->GetSafeHwnd())
        return {};
    return std::wstring(m_pPassword->GetWindowText().GetString());
}

void CCustomerFrame::ClearPasswordBox()
{
    if (m_pPassword && m_pPassword->GetSafeHwnd())
        m_pPassword->SetWindowText(L"");
}

bool CCustomerFrame::ReplaceWithColumnCombo(CDialog& dialog, int id, CMCComboBox& combo)
{
    // The templates' combos are plain drop-down lists; columns need an owner-drawn one.
    HWND old = ::GetDlgItem(dialog.GetSafeHwnd(), id);
    if (!old || combo.GetSafeHwnd())
        return false;
    RECT box{}, dropped{};
    ::GetWindowRect(old, &box);
    ::SendMessageW(old, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    POINT topLeft{box.left, box.top};
    ::ScreenToClient(dialog.GetSafeHwnd(), &topLeft);
    const int height = dropped.bottom > dropped.top ? dropped.bottom - dropped.top : 200;
    const RECT rect{topLeft.x, topLeft.y, topLeft.x + (box.right - box.left), topLeft.y + height};
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(old, GWL_STYLE));
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(old, WM_GETFONT, 0, 0));
    ::SetWindowLongPtrW(old, GWLP_ID, 0);
    if (!combo.Create((style & (WS_VISIBLE | WS_TABSTOP | WS_DISABLED)) | WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST |
                          CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                      rect, &dialog, static_cast<UINT>(id))) {
        ::SetWindowLongPtrW(old, GWLP_ID, id);
        return false;
    }
    combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SetWindowPos(combo.GetSafeHwnd(), old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(old);
    return true;
}

void CCustomerFrame::RecreateAccountCombo()
{
    ReplaceWithColumnCombo(m_Dialog, customer::kAccountCombo, m_comboAccount);
}

void CCustomerFrame::InitFrame()
{
    SetStatusLine(m_pStatus);
    const HWND wnd = m_Dialog.GetSafeHwnd();
    if (m_hIcon) {
        ::SendMessageW(wnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        ::SendMessageW(wnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    if (!m_hBackBrush)
        m_hBackBrush = ::CreateSolidBrush(kScreenBackColour);
    RecreateAccountCombo();
    if (m_comboAccount.GetSafeHwnd() && m_comboAccount.GetColumnCount() == 0) {
        m_comboAccount.AddColumn();
        if (IsAdministrator())
            m_comboAccount.AddColumn();
        if (m_Spec.variant == AccountVariant::AllTagged)
            m_comboAccount.AddColumn();
    }
    FillAccountCombo();
    TakeSelectedAccount();
    SetShownAccount(m_strAccount.c_str());
    OnPasswordVerified();
    ShowAccountName();
    if (m_pPassword && m_pPassword->GetSafeHwnd()) {
        m_pPassword->SetLimitText(4);
        m_pPassword->SetPasswordChar(L'\x25CF');
    }
    ShowStatus(L"");
}

bool CCustomerFrame::AccountPasses(const std::wstring& account) const
{
    switch (m_Spec.variant) {
    case AccountVariant::Domestic:
        return IsDomesticAccount(account);
    case AccountVariant::Overseas:
        return IsOverseasAccount(account);
    default:
        return true;
    }
}

std::wstring CCustomerFrame::PreferredAccount() const
{
    CVirtualAccount* accounts = Services().Accounts();
    if (!accounts)
        return {};
    switch (m_Spec.variant) {
    case AccountVariant::Domestic:
        return accounts->GetDomesticAccount();
    case AccountVariant::Overseas:
        return accounts->GetOverseasAccount();
    default:
        return accounts->GetCurrentAccount();
    }
}

void CCustomerFrame::FillAccountCombo()
{
    if (!m_comboAccount.GetSafeHwnd())
        return;
    m_comboAccount.ResetContent();
    CVirtualAccount* accounts = Services().Accounts();
    if (!accounts)
        return;
    const bool admin = IsAdministrator();
    std::vector<std::wstring> shown;
    for (const auto& record : accounts->GetRecords()) {
        const std::wstring account = FieldText(record.account, sizeof record.account);
        if (account.empty() || !AccountPasses(account))
            continue;
        auto* row = new CMCRow();
        int column = 0;
        row->SetCellText(column++, account.c_str());
        if (admin)
            row->SetCellText(column++, FieldText(record.name, sizeof record.name).c_str());
        if (m_Spec.variant == AccountVariant::AllTagged)
            row->SetCellText(column, IsDomesticAccount(account) ? L"(국내)" : L"(해외)");
        if (!m_comboAccount.AddRow(row)) {
            delete row;
            continue;
        }
        shown.push_back(account);
    }
    auto rowOf = [&](const std::wstring& account) -> int {
        if (account.empty())
            return -1;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == account)
                return static_cast<int>(i);
        return -1;
    };
    int select = rowOf(m_strAccount);
    if (select < 0 && LayoutIndex() != -1)
        if (const screen_layout_data* layout = LayoutRow())
            select = rowOf(FieldText(layout->account, sizeof layout->account));
    if (select < 0)
        select = rowOf(PreferredAccount());
    if (select < 0 && !shown.empty())
        select = 0;
    m_comboAccount.FitColumnWidths();
    m_comboAccount.SetCurSel(select);
    if (admin && m_pPassword && m_pPassword->GetSafeHwnd())
        m_pPassword->SetReadOnly(TRUE);
}

void CCustomerFrame::SetAccount(const std::wstring& account)
{
    m_strAccount = account;
    std::memset(m_szAccount, 0, sizeof m_szAccount);
    if (!account.empty())
        CTamo::StringToChar(account, m_szAccount, sizeof m_szAccount);
}

void CCustomerFrame::TakeSelectedAccount()
{
    std::wstring account;
    if (m_comboAccount.GetSafeHwnd()) {
        const int item = m_comboAccount.GetCurSel();
        if (item >= 0 && item < m_comboAccount.GetCount())
            if (CMCRow* row = m_comboAccount.GetRow(item))
                account = row->GetCellText(0).GetString();
    }
    SetAccount(account);
}

void CCustomerFrame::ShowAccountName()
{
    HWND label = ::GetDlgItem(m_Dialog.GetSafeHwnd(), customer::kNameLabel);
    if (!label)
        return;
    std::wstring text;
    if (m_szAccount[0]) {
        CVirtualAccount* accounts = Services().Accounts();
        if (const tag_pk_virtual_account_list* record = accounts ? accounts->FindAccount(m_szAccount) : nullptr)
            text = FieldText(record->name, sizeof record->name);
    } else {
        text = Services().User().id;
    }
    ::SetWindowTextW(label, text.c_str());
}

void CCustomerFrame::ChangeAccount()
{
    ClearScreenValues();
    TakeSelectedAccount();
    CVirtualAccount* accounts = Services().Accounts();
    if (accounts && accounts->IsPasswordKnown(m_strAccount))
        accounts->SelectAccount(m_strAccount);
    SetShownAccount(m_strAccount.c_str());
    ShowAccountName();
    OnPasswordVerified();
}

void CCustomerFrame::OnPasswordVerified()
{
    // No password is ever written into the box: a verified account's box stays empty.
    if (PasswordKnown()) {
        RunSearchHook();
        return;
    }
    ClearPasswordBox();
}

void CCustomerFrame::SearchWithPasswordCheck()
{
    if (m_strAccount.empty()) {
        ShowStatus(customer::kNoAccount);
        return;
    }
    if (!PasswordKnown()) {
        const std::wstring typed = TypedPassword();
        if (typed.empty())
            return;
        auto check =
            AccountAuthRequest(RequesterKey(), ProtocolText(m_strAccount).bytes(), ProtocolText(typed).bytes());
        Services().Client().SendAccountAuth(check);
        if (m_pPassword && m_pPassword->GetSafeHwnd()) {
            m_pPassword->SetFocus();
            m_pPassword->SetSel(0, -1);
            m_pPassword->SendMessage(EM_SCROLLCARET);
        }
        ShowStatus(customer::kQuerying);
        return;
    }
    SendScreenQuery();
    ShowStatus(customer::kQuerying);
}

void CCustomerFrame::NextPageOrNothing()
{
    if (m_strAccount.empty())
        ShowStatus(customer::kNoAccount);
}

bool CCustomerFrame::FirstPage(std::uint32_t& page)
{
    if (m_strAccount.empty()) {
        ShowStatus(customer::kNoAccount);
        return false;
    }
    BeginQuery();
    page = m_Pager.First();
    return true;
}

bool CCustomerFrame::NextPage(std::uint32_t& page)
{
    if (m_strAccount.empty()) {
        ShowStatus(customer::kNoAccount);
        return false;
    }
    page = m_Pager.Next();
    return true;
}

void CCustomerFrame::ShowPageRows(CGridCtrl& grid, std::size_t rows, int firstNewRow)
{
    if (HWND next = ::GetDlgItem(m_Dialog.GetSafeHwnd(), customer::kNextButton))
        ::EnableWindow(next, CListPager::HasMore(rows, m_Spec.pageRows) ? TRUE : FALSE);
    if (m_Pager.StartsList() || rows == 0 || !grid.GetSafeHwnd() || firstNewRow >= grid.GetRowCount())
        return;
    grid.HighlightRow(firstNewRow, customer::kNewPageRow);
    grid.EnsureVisible(firstNewRow, 0);
    grid.SetFocusCell(firstNewRow, 0);
}

bool CCustomerFrame::QueryFirstPage(CPagedList& list, std::int64_t from, std::int64_t to)
{
    if (m_Spec.needsAccount && m_strAccount.empty()) {
        ShowStatus(customer::kNoAccount);
        return false;
    }
    list.Start(from, to);
    BeginQuery();
    QuerySent(SendListPage(list.From(), list.To(), list.Page()));
    ShowStatus(customer::kQuerying);
    return true;
}

bool CCustomerFrame::QueryNextPage(CPagedList& list)
{
    if (m_Spec.needsAccount && m_strAccount.empty()) {
        ShowStatus(customer::kNoAccount);
        return false;
    }
    const std::uint32_t page = list.Next();
    QuerySent(SendListPage(list.From(), list.To(), page));
    if (m_Spec.nextPageStatus)
        ShowStatus(customer::kQuerying);
    return true;
}

bool CCustomerFrame::RefuseReply(bool read, std::int32_t result, std::size_t size, const wchar_t* what)
{
    if (read)
        return RefuseFailedReply(result);
    Services().WriteLog(std::wstring(what) + L" reply dropped: " + std::to_wstring(size) + L" bytes");
    return RefuseFailedReply(customer::kResultFailed);
}

bool CCustomerFrame::RefuseFailedReply(std::int32_t result)
{
    const wchar_t* text = nullptr;
    if (result == customer::kResultFailed)
        text = customer::kRequestFailed;
    else if (result == customer::kResultNoPermission)
        text = customer::kNoPermission;
    if (!text)
        return false;
    Tell(text);
    return true;
}

int CCustomerFrame::ShowScreenBox(const wchar_t* text, UINT type)
{
    return ScreenMessageBox(m_Dialog.GetSafeHwnd(), text, m_Spec.caption, type);
}

void CCustomerFrame::Tell(const wchar_t* text)
{
    ShowStatus(text);
    ShowScreenBox(text);
}

void CCustomerFrame::HandleAccountAuthReply(const ReceivedPacket& reply)
{
    const auto record = ReadAccountAuthReply(reply.data(), reply.size());
    // The typed text has done its work whatever the answer; it never stays in the box.
    ClearPasswordBox();
    if (!record)
        return;
    const std::wstring account = FieldText(record->account, sizeof record->account);
    switch (record->result) {
    case AUTH_RESULT_ACCEPTED:
        if (CVirtualAccount* accounts = Services().Accounts()) {
            accounts->SetPasswordVerified(account);
            accounts->SelectAccount(account);
        }
        Host()->BroadcastAccountVerified(record->account);
        if (!m_Spec.authMessagesInBoxOnly)
            ShowQueryDone();
        return;
    case AUTH_RESULT_WRONG: {
        CString text;
        text.Format(L"비밀번호 오류 : %d회", record->wrong_count);
        if (!m_Spec.authMessagesInBoxOnly)
            ShowStatus(text);
        ShowScreenBox(text);
        break;
    }
    case AUTH_RESULT_LOCKED: {
        const wchar_t* text = L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!";
        if (!m_Spec.authMessagesInBoxOnly)
            ShowStatus(text);
        ShowScreenBox(text);
        break;
    }
    default:
        if (!m_Spec.authMessagesInBoxOnly)
            ShowStatus(customer::kBadAccess);
        ShowScreenBox(customer::kBadAccess);
        return;
    }
    if (m_pPassword && m_pPassword->GetSafeHwnd())
        m_pPassword->SetFocus();
}

void CCustomerFrame::TakeAccountListUpdate()
{
    FillAccountCombo();
    RunAccountHook();
    ShowStatus(customer::kAccountsUpdated);
}

void CCustomerFrame::OnScreenUpdate(int kind)
{
    if (kind == UPDATE_ACCOUNT_VERIFIED && (m_Spec.updates & kTakeVerified))
        OnPasswordVerified();
    else if (kind == UPDATE_ACCOUNT_LIST && (m_Spec.updates & kTakeAccountList))
        TakeAccountListUpdate();
}

void CCustomerFrame::SaveLayoutValues(screen_layout_data& row) const
{
    std::memset(row.account, 0, sizeof row.account);
    std::memcpy(row.account, m_szAccount, strnlen(m_szAccount, sizeof m_szAccount));
}

bool CCustomerFrame::FilterMessage(const MSG* msg)
{
    if (!msg)
        return false;
    const HWND focus = ::GetFocus();
    const HWND combo = m_comboAccount.GetSafeHwnd();
    // The focus of a drop-down list is the combo itself or its list.
    const bool onCombo = combo && focus && (focus == combo || ::IsChild(combo, focus));
    const unsigned keys = m_Spec.keys;
    if (msg->message == WM_MOUSEWHEEL)
        return onCombo && (keys & kComboWheel);
    if (msg->message != WM_KEYDOWN)
        return false;
    if (onCombo && (keys & kComboKeys))
        return true;
    if ((msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE) && (keys & kEscapeSpace))
        return true;
    if (msg->wParam != VK_RETURN || !(keys & kEnterRules))
        return false;
    if (m_pPassword && m_pPassword->GetSafeHwnd() && msg->hwnd == m_pPassword->GetSafeHwnd()) {
        RunSearchHook();
        return true;
    }
    for (int button : {m_Spec.queryButton, m_Spec.nextButton, m_Spec.nextButton2})
        if (HWND wnd = button ? ::GetDlgItem(m_Dialog.GetSafeHwnd(), button) : nullptr; wnd && msg->hwnd == wnd)
            return false;
    return true;
}

HBRUSH CCustomerFrame::StatusLineBrush(CDC* dc, CWnd* wnd)
{
    if (!m_pStatus || !wnd || !m_hBackBrush || wnd->GetSafeHwnd() != m_pStatus->GetSafeHwnd())
        return nullptr;
    dc->SetBkColor(kScreenBackColour);
    return m_hBackBrush;
}

void CCustomerFrame::NoteSysCommand(UINT id)
{
    const UINT command = id & 0xFFF0;
    if (command != SC_MINIMIZE && command != SC_RESTORE)
        return;
    CScreenRegistry& screens = Services().OpenScreens();
    std::lock_guard lock(screens.GetRegistryLock());
    CProcessControl* entry = screens.FindOpenScreen(RequesterKey());
    if (!entry)
        return;
    if (command == SC_MINIMIZE) {
        RECT r{};
        ::GetWindowRect(m_Dialog.GetSafeHwnd(), &r);
        entry->m_rcRestore = {r.left, r.top, r.right, r.bottom};
        entry->m_bMinimized = 1;
    } else {
        entry->m_bMinimized = 0;
    }
}
