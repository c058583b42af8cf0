#include "screens/customer/password/PasswordDlg.h"

#include "core/net/MyIOCPC.h"
#include "core/global/ProgramWindows.h"
#include "core/market/MarketContext.h"
#include "core/market/VirtualAccount.h"
#include "screenbase/frames/ScreenControls.h"

#include <algorithm>

namespace {

using namespace customer;

constexpr const wchar_t* kCaption = L"비밀번호변경";
constexpr int kChangeButton = IDC_MODIFY, kIdBox = IDC_CUSTOMER_ID;
constexpr const wchar_t* kTooLong = L"비밀번호가 너무 깁니다.";

const CPasswordFields::Rules kLoginRules{8, false, 20, L"접속비밀번호는 8자 이상 입니다."};
const CPasswordFields::Rules kOrderRules{4, true, 4, L"주문비밀번호는 아라비아숫자 4자리입니다."};

CustomerFrameSpec PasswordSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    s.updates = 0;
    // Escape, Space and every Enter that reaches the frame are swallowed.
    s.keys = kEscapeSpace | kEnterRules;
    s.queryButton = 0;
    return s;
}

// Overwrites a copy of a password before it is freed.
template <class S> void Scrub(S& s)
{
    volatile auto* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
}

std::wstring EditText(const CEdit& edit)
{
    const int n = edit.GetSafeHwnd() ? ::GetWindowTextLengthW(edit.GetSafeHwnd()) : 0;
    std::wstring text(static_cast<std::size_t>(n > 0 ? n : 0) + 1, L'\0');
    if (n > 0)
        ::GetWindowTextW(edit.GetSafeHwnd(), text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

// The page keys: Escape and Space are swallowed; Enter presses "변경" or "취소" when one has the
// focus and is swallowed anywhere else.
bool PageKey(CDialog& page, MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN)
        return false;
    if (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE)
        return true;
    if (msg->wParam != VK_RETURN)
        return false;
    for (int id : {kChangeButton, IDCANCEL})
        if (HWND button = ::GetDlgItem(page.GetSafeHwnd(), id); button && msg->hwnd == button) {
            ::SendMessageW(button, BM_CLICK, 0, 0);
            break;
        }
    return true;
}

// Both 8-bit copies within the request's field, or the refusal told (and the copies wiped).
bool Narrow(const std::wstring& current, const std::wstring& confirm, std::size_t fieldBytes, std::string& current8,
            std::string& confirm8)
{
    current8 = CTamo::StringToChar(current);
    confirm8 = CTamo::StringToChar(confirm);
    if (current8.size() <= fieldBytes && confirm8.size() <= fieldBytes)
        return true;
    Scrub(current8);
    Scrub(confirm8);
    return false;
}

} // namespace

// ---- the fields ----

void CPasswordFields::Init(int limit)
{
    for (CEdit* e : {&m_current, &m_new, &m_confirm}) {
        e->SetPasswordChar(MyPasswordEdit::kMaskChar);
        e->SetLimitText(static_cast<UINT>(limit));
    }
}

void CPasswordFields::Clear()
{
    for (CEdit* e : {&m_current, &m_new, &m_confirm})
        if (e->GetSafeHwnd())
            e->SetWindowText(L"");
    if (m_current.GetSafeHwnd() && ::IsWindowVisible(m_current.GetSafeHwnd()))
        m_current.SetFocus();
}

std::wstring CPasswordFields::Current() const
{
    return EditText(m_current);
}

std::wstring CPasswordFields::Confirmation() const
{
    return EditText(m_confirm);
}

bool CPasswordFields::Check(const Rules& rules, CUser1102Dlg& frame)
{
    std::wstring current = EditText(m_current), fresh = EditText(m_new), confirm = EditText(m_confirm);
    auto bad = [&](const std::wstring& text) {
        return text.size() < rules.length || (rules.digitsOnly && !std::all_of(text.begin(), text.end(), [](wchar_t c) {
                                                  return c >= L'0' && c <= L'9';
                                              }));
    };
    const wchar_t* refusal = nullptr;
    CEdit* focus = nullptr;
    bool emptyNew = false;
    if (current.empty())
        refusal = L"기존비밀번호를 입력하세요.", focus = &m_current;
    else if (bad(current))
        refusal = rules.tooShort, focus = &m_current;
    else if (fresh.empty())
        refusal = L"신규비밀번호를 입력하세요.", focus = &m_new;
    else if (bad(fresh))
        refusal = rules.tooShort, focus = &m_new;
    else if (confirm.empty())
        refusal = L"비밀번호확인을 입력하세요.", focus = &m_confirm;
    else if (bad(confirm))
        refusal = rules.tooShort, focus = &m_confirm;
    else if (fresh != confirm)
        refusal = L"신규비밀번호와 비밀번호확인이 서로 다릅니다.", focus = &m_new, emptyNew = true;
    else if (current == fresh)
        refusal = L"기존비밀번호와 신규비밀번호가 서로 같습니다.", focus = &m_new, emptyNew = true;
    Scrub(current);
    Scrub(fresh);
    Scrub(confirm);
    if (!refusal)
        return true;
    if (emptyNew) {
        m_new.SetWindowText(L"");
        m_confirm.SetWindowText(L"");
    }
    frame.Tell(refusal);
    focus->SetFocus();
    return false;
}

// ---- one change, on either page ----

IScreenServices& CUser1102Page1::Services() const
{
    return m_pFrame->Services();
}

IScreenServices& CUser1102Page2::Services() const
{
    return m_pFrame->Services();
}

bool CUser1102Dlg::RefuseGuest(CUser1102Dlg& frame)
{
    if (!frame.Services().User().guest)
        return false;
    ScreenMessageBox(frame.GetSafeHwnd(), L"Guest 계정은 정보변경이 불가합니다.", L"Tavrin", MB_OK);
    return true;
}

template <class Page, class Send>
void CUser1102Dlg::ChangePassword(Page& page, const CPasswordFields::Rules& rules, const wchar_t* question,
                                  const wchar_t* sending, Send send)
{
    CUser1102Dlg& frame = *page.m_pFrame;
    if (!page.m_Fields.Check(rules, frame))
        return;
    std::wstring current = page.m_Fields.Current(), confirm = page.m_Fields.Confirmation();
    std::string current8, confirm8;
    const bool fits = Narrow(current, confirm, rules.fieldBytes, current8, confirm8);
    Scrub(current);
    Scrub(confirm);
    if (!fits) {
        frame.Tell(kTooLong);
    } else if (frame.ShowScreenBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ::EnableWindow(::GetDlgItem(page.GetSafeHwnd(), kChangeButton), FALSE);
        send(std::string_view(current8), std::string_view(confirm8));
        frame.ShowStatus(sending);
    }
    Scrub(current8);
    Scrub(confirm8);
    page.m_Fields.Clear();
}

// ---- page 1: the login password ----

CUser1102Page1::CUser1102Page1() : m_Fields(m_editCurrent, m_editNew, m_editConfirm) {}

void CUser1102Page1::DoDataExchange(CDataExchange* dx)
{
    CUser1102_1::DoDataExchange(dx);
    DDX_Control(dx, IDC_CURRENT_PASSWORD, m_editCurrent);
    DDX_Control(dx, IDC_NEW_PASSWORD, m_editNew);
    DDX_Control(dx, IDC_CONFIRM_PASSWORD, m_editConfirm);
}

void CUser1102Page1::InitControls()
{
    m_Fields.Init(20);
    SetDlgItemText(kIdBox, Services().User().id.c_str());
}

void CUser1102Page1::OnScreenClose()
{
    if (m_pFrame)
        m_pFrame->CloseScreen();
}

void CUser1102Page1::OnModifyRequest()
{
    if (!m_pFrame || CUser1102Dlg::RefuseGuest(*m_pFrame))
        return;
    CUser1102Dlg::ChangePassword(*this, kLoginRules, L"접속비밀번호를 변경하시겠습니까?",
                                 L"접속비밀번호 변경 요청중 입니다...",
                                 [this](std::string_view current, std::string_view fresh) {
                                     auto change = KeyedRequest<login_password_change_req>(m_pFrame->RequesterKey());
                                     PutText(change.password1, current);
                                     PutText(change.password2, fresh);
                                     Services().Client().SendWiped(change);
                                 });
}

BOOL CUser1102Page1::PreTranslateMessage(MSG* msg)
{
    return PageKey(*this, msg) ? TRUE : CUser1102_1::PreTranslateMessage(msg);
}

// ---- page 2: the order password of one account ----

CUser1102Page2::CUser1102Page2() : m_Fields(m_editCurrent, m_editNew, m_editConfirm) {}

void CUser1102Page2::DoDataExchange(CDataExchange* dx)
{
    CUser1102_2::DoDataExchange(dx);
    DDX_Control(dx, IDC_CURRENT_ORDER_PASSWORD, m_editCurrent);
    DDX_Control(dx, IDC_NEW_ORDER_PASSWORD, m_editNew);
    DDX_Control(dx, IDC_CONFIRM_ORDER_PASSWORD, m_editConfirm);
}

void CUser1102Page2::InitControls()
{
    m_Fields.Init(4);
    CCustomerFrame::ReplaceWithColumnCombo(*this, kAccountCombo, m_comboAccount);
    FillAccountCombo();
    TakeSelectedAccount();
    ShowAccountName();
}

void CUser1102Page2::FillAccountCombo()
{
    if (!m_comboAccount.GetSafeHwnd())
        return;
    m_comboAccount.ResetContent();
    CVirtualAccount* accounts = Services().Accounts();
    if (!accounts)
        return;
    const bool admin = GetLoginKind() == LOGIN_KIND_ADMIN;
    if (m_comboAccount.GetColumnCount() == 0) {
        m_comboAccount.AddColumn();
        if (admin)
            m_comboAccount.AddColumn();
    }
    const std::wstring preferred = accounts->GetDomesticAccount();
    int select = -1, row = 0;
    for (const auto& record : accounts->GetRecords()) {
        const std::wstring account = TextOf(record.account);
        if (account.empty())
            continue;
        auto* line = new CMCRow();
        line->SetCellText(0, account.c_str());
        if (admin)
            line->SetCellText(1, TextOf(record.name).c_str());
        if (!m_comboAccount.AddRow(line)) {
            delete line;
            continue;
        }
        if (select < 0 && account == preferred)
            select = row;
        ++row;
    }
    m_comboAccount.FitColumnWidths();
    m_comboAccount.SetCurSel(select >= 0 ? select : (row > 0 ? 0 : -1));
}

void CUser1102Page2::TakeSelectedAccount()
{
    m_strAccount.clear();
    std::fill(std::begin(m_szAccount), std::end(m_szAccount), '\0');
    const int item = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : -1;
    if (item >= 0 && item < m_comboAccount.GetCount())
        if (CMCRow* row = m_comboAccount.GetRow(item))
            m_strAccount = row->GetCellText(0).GetString();
    if (!m_strAccount.empty())
        CTamo::StringToChar(m_strAccount, m_szAccount, sizeof m_szAccount);
}

void CUser1102Page2::ShowAccountName()
{
    std::wstring text;
    if (!m_szAccount[0]) {
        text = Services().User().id;
    } else if (CVirtualAccount* accounts = Services().Accounts()) {
        if (const tag_pk_virtual_account_list* record = accounts->FindAccount(m_szAccount))
            text = TextOf(record->name);
    }
    SetDlgItemText(kIdBox, text.c_str());
}

void CUser1102Page2::OnAccountChanged()
{
    TakeSelectedAccount();
    CVirtualAccount* accounts = Services().Accounts();
    if (accounts && accounts->IsPasswordKnown(m_strAccount))
        accounts->SelectAccount(m_strAccount);
    ShowAccountName();
    m_Fields.Clear();
}

void CUser1102Page2::OnScreenClose()
{
    if (m_pFrame)
        m_pFrame->CloseScreen();
}

void CUser1102Page2::OnModifyRequest()
{
    if (!m_pFrame || CUser1102Dlg::RefuseGuest(*m_pFrame))
        return;
    if (m_strAccount.empty()) {
        m_pFrame->ShowStatus(kNoAccount);
        return;
    }
    CUser1102Dlg::ChangePassword(
        *this, kOrderRules, L"주문비밀번호를 변경하시겠습니까?", L"주문비밀번호 변경 요청중 입니다...",
        [this](std::string_view current, std::string_view fresh) {
            auto change =
                AccountRequest<order_password_change_req>(m_pFrame->RequesterKey(), ProtocolText(m_szAccount).bytes());
            PutText(change.password1, current);
            PutText(change.password2, fresh);
            Services().Client().SendWiped(change);
        });
}

BOOL CUser1102Page2::PreTranslateMessage(MSG* msg)
{
    return PageKey(*this, msg) ? TRUE : CUser1102_2::PreTranslateMessage(msg);
}

// ---- the frame ----

BEGIN_MESSAGE_MAP(CUser1102Dlg, CCustomerScreen<CUser1102>)
    ON_PACKET(UM_LOGIN_PASSWORD_CHANGE_REPLY, &CUser1102Dlg::OnLoginReply)
    ON_PACKET(UM_ORDER_PASSWORD_CHANGE_REPLY, &CUser1102Dlg::OnOrderReply)
END_MESSAGE_MAP()

CUser1102Dlg::CUser1102Dlg() : CCustomerScreen(PasswordSpec()) {}

void CUser1102Dlg::InitControls()
{
    InitFrame();
}

void CUser1102Dlg::InitTabPages()
{
    m_tab.InsertItem(0, L"   접속비밀번호 변경   ");
    m_tab.InsertItem(1, L"   주문비밀번호 변경   ");
    RECT area{};
    m_tab.GetClientRect(&area);
    m_Page1.m_pFrame = this;
    m_Page2.m_pFrame = this;
    m_Page1.SetProcessID(RequesterKey());
    m_Page2.SetProcessID(RequesterKey());
    for (CDialog* page : {static_cast<CDialog*>(&m_Page1), static_cast<CDialog*>(&m_Page2)}) {
        const UINT id = page == &m_Page1 ? UINT{CUser1102_1::IDD} : UINT{CUser1102_2::IDD};
        if (!page->Create(id, &m_tab))
            continue;
        ::SetWindowPos(page->GetSafeHwnd(), nullptr, 1, 21, area.right - area.left - 5, area.bottom - area.top - 25,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_Page1.ShowWindow(SW_SHOW);
    m_Page2.ShowWindow(SW_HIDE);
    m_pCurrent = &m_Page1;
    ShowQueryDone();
}

void CUser1102Dlg::OnTabChanged()
{
    // A page left keeps nothing typed.
    if (m_pCurrent == &m_Page1)
        m_Page1.m_Fields.Clear();
    else if (m_pCurrent == &m_Page2)
        m_Page2.m_Fields.Clear();
    if (m_pCurrent)
        m_pCurrent->ShowWindow(SW_HIDE);
    const int tab = m_tab.GetCurSel();
    m_pCurrent = tab == 1 ? static_cast<CDialog*>(&m_Page2) : static_cast<CDialog*>(&m_Page1);
    m_pCurrent->ShowWindow(SW_SHOW);
}

void CUser1102Dlg::FreeScreen()
{
    for (CDialog* page : {static_cast<CDialog*>(&m_Page1), static_cast<CDialog*>(&m_Page2)})
        if (page->GetSafeHwnd()) {
            if (page == &m_Page1)
                m_Page1.m_Fields.Clear();
            else
                m_Page2.m_Fields.Clear();
            page->DestroyWindow();
        }
    m_pCurrent = nullptr;
    CCustomerScreen::FreeScreen();
}

void CUser1102Dlg::OnReply(const ReceivedPacket& reply, bool order)
{
    const auto r = ReadPasswordChangeReply(reply.data(), reply.size());
    const std::uint32_t result = r ? r->result : 0;
    const std::uint32_t wrong = order ? 16 : 14, locked = order ? 17 : 15;
    std::wstring text;
    if (result == 1)
        text = L"비밀번호변경 성공하였습니다.";
    else if (result == 2)
        text = L"비밀번호변경 실패하였습니다.";
    else if (result == 4)
        text = kNoPermission;
    else if (result == wrong)
        text = L"비밀번호 오류 : " + std::to_wstring(r->errors) + L"회";
    else if (result == locked)
        text = L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!";
    else
        text = kBadAccess;
    CDialog& page = order ? static_cast<CDialog&>(m_Page2) : static_cast<CDialog&>(m_Page1);
    ::EnableWindow(::GetDlgItem(page.GetSafeHwnd(), kChangeButton), TRUE);
    Tell(text.c_str());
    if (result != 1)
        (order ? m_Page2.m_Fields : m_Page1.m_Fields).Clear();
}
