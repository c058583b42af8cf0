#include "screens/admin/Admin1106Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/RequestLists.h"

#include <algorithm>

using namespace admin;
using namespace cellkit;

namespace {

constexpr const wchar_t* kCaption = L"고객정보종합변경";
constexpr const wchar_t* kMask = L"●●●●";
constexpr std::uint32_t kPageRows = 90;
constexpr std::uint32_t kUnchanged = 12;
constexpr int kLoginPassword = IDC_MEMBER_LOGIN_PASSWORD, kOrderPassword = IDC_MEMBER_ORDER_PASSWORD,
              kMaxAccounts = IDC_MEMBER_MAX_ACCOUNTS, kGrant = IDC_MEMBER_GRANT;

constexpr Column kColumns[] = {{L"아이디", 80, kCentre, 1},
                               {L"이름", 80, kCentre, 1},
                               {L"계좌번호", 120, kCentre, 1},
                               {L"주민번호", 120, kCentre, 0},
                               {L"일반전화", 120, kCentre, 0},
                               {L"휴대전화", 120, kCentre, 0},
                               {L"이메일", 160, kCentre, 0},
                               {L"우편번호", 80, kCentre, 0},
                               {L"우편주소", 280, kLeft, 0},
                               {L"상세주소", 250, kLeft, 0},
                               {L"은행명", 80, kCentre, 0},
                               {L"은행계좌번호", 120, kCentre, 0},
                               {L"예금주명", 80, kCentre, 0},
                               {L"필명", 80, kCentre, 0},
                               {L"SMS수신", 80, kCentre, 0},
                               {L"MAIL수신", 80, kCentre, 0},
                               {L"접속비번오류횟수", 120, kRight, 0},
                               {L"주문비번오류횟수", 120, kRight, 0},
                               {L"접속비번", 80, kCentre, 0},
                               {L"주문비번", 80, kCentre, 0},
                               {L"최대운용가능계좌수", 120, kRight, 0},
                               {L"공백", 0, kCentre, 0}};

struct KindItem {
    const wchar_t* text;
    int code;
};
constexpr KindItem kKinds[] = {{L"전체", 4}, {L"아이디", 20}, {L"이름/예금주", 21}, {L"전화번호", 23}, {L"필명", 22}};

const wchar_t* Consent(std::uint32_t code)
{
    return code == 10 ? L"동의" : code == 11 ? L"거부" : L"";
}

template <class Record> void Zero(Record& r)
{
    ::SecureZeroMemory(&r, sizeof r);
}

// The 8-bit text a change carries only when it differs from what was shown.
std::string IfChanged(const std::wstring& now, const std::wstring& before)
{
    return now == before ? std::string() : Narrow(now);
}

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1106Dlg, CAdmin1106)
    ON_PACKET(UM_ADMIN_CUSTOMER_LIST_REPLY, &CAdmin1106Dlg::OnBankList)
    ON_QUERY_REPLY(UM_ADMIN_CUSTOMER_QUERY_REPLY, &CAdmin1106Dlg::OnCustomerList)
    ON_PACKET(UM_ADMIN_CUSTOMER_UPDATE_REPLY, &CAdmin1106Dlg::OnUpdateReply)
    ON_PACKET(UM_ADMIN_CUSTOMER_ACTION_REPLY, &CAdmin1106Dlg::OnActionReply)
    ON_PACKET(UM_ZIPCODE_REPLY, &CAdmin1106Dlg::OnZipcodeReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

CAdmin1106Dlg::~CAdmin1106Dlg()
{
    DropCustomers();
}

std::wstring CAdmin1106Dlg::MaskResident(const std::string& number)
{
    const std::wstring n = Wide(number);
    if (n.empty())
        return {};
    const std::size_t dash = n.find(L'-');
    const std::size_t keep = dash == std::wstring::npos ? std::min<std::size_t>(n.size(), 7) : dash + 2;
    std::wstring out = n.substr(0, std::min(keep, n.size()));
    if (out.size() == 7 && dash == std::wstring::npos)
        out.insert(6, L"-");
    return out + L"******";
}

void CAdmin1106Dlg::InitGrid()
{
    m_Grid.SubclassDlgItem(IDC_MEMBER_GRID, GetSafeHwnd());
    SetUpGrid(m_Grid, 3006, kColumns);
    m_Grid.SetOwnerScreen(this);
    m_Grid.SetOwner(GetSafeHwnd());
    AttachGrid(m_Grid);
    m_Grid.EnableExcelMenu();
    DisableGridSelection(m_Grid);
}

void CAdmin1106Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, kCaption);
    SetStatusLine(&m_staticLog);
    m_comboBank.SubclassDlgItem(IDC_BANK, this);
    m_comboKind.ResetContent();
    for (const KindItem& k : kKinds)
        m_comboKind.AddString(k.text);
    m_comboKind.SetCurSel(0);
    m_nKindCode = 4;
    m_editKeyword.EnableWindow(FALSE);
    for (auto [combo, items] : {std::pair<CComboBox*, std::vector<const wchar_t*>>{&m_comboSms, {L"동의", L"거부"}},
                                {&m_comboMail, {L"동의", L"거부"}},
                                {&m_comboRestriction, {L"정상", L"매매정지"}},
                                {&m_comboState, {L"정상", L"휴식", L"폐쇄"}}}) {
        combo->ResetContent();
        for (const wchar_t* item : items)
            combo->AddString(item);
        combo->SetCurSel(0);
    }
    const std::pair<int, int> limits[] = {
        {IDC_MEMBER_KEYWORD, 10},      {IDC_MEMBER_NICKNAME, 10},       {IDC_MEMBER_EMAIL, 30}, {IDC_MEMBER_MOBILE, 15},
        {IDC_MEMBER_PHONE, 15},        {IDC_MEMBER_ADDRESS_DETAIL, 70}, {kLoginPassword, 20},   {kOrderPassword, 4},
        {IDC_MEMBER_BANK_ACCOUNT, 20}, {IDC_MEMBER_HOLDER, 10},         {kGrant, 11},           {kMaxAccounts, 2}};
    for (auto [id, limit] : limits)
        ::SendDlgItemMessageW(GetSafeHwnd(), id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    // Both passwords are typed masked (the order password too), so neither can be copied out.
    for (int id : {kLoginPassword, kOrderPassword})
        ::SendDlgItemMessageW(GetSafeHwnd(), id, EM_SETPASSWORDCHAR, 0x25CF, 0);
    Services().Client().Send(KeyedRequest<admin_customer_list_req>(RequesterKey())); // the bank list (90)
    OnSearchRequest();
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1106Dlg::FreeScreen()
{
    // An open lookup closes first, giving this window back its input.
    CloseZipcodeLookup();
    DropCustomers();
    m_Frame.Release();
}

void CAdmin1106Dlg::DropCustomers()
{
    for (auto& [key, record] : m_Customers)
        Zero(record);
    m_Customers.clear();
}

std::wstring CAdmin1106Dlg::Text(int id) const
{
    const CWnd* w = GetDlgItem(id);
    return w ? WindowText(*w) : std::wstring();
}

void CAdmin1106Dlg::OnKindChanged()
{
    const int i = m_comboKind.GetCurSel();
    m_nKindCode = i >= 0 && i < static_cast<int>(std::size(kKinds)) ? kKinds[i].code : 4;
    m_editKeyword.EnableWindow(m_nKindCode != 4);
    m_editKeyword.SetFocus();
}

void CAdmin1106Dlg::SendQuery()
{
    auto query = KeyedRequest<admin_customer_query_req>(RequesterKey());
    query.value1 = static_cast<std::uint32_t>(m_nKindCode);
    PutText(query.text, Narrow(m_strKeyword));
    query.value2 = m_Paging.page;
    query.rows = kPageRows;
    QuerySent(Services().Client().Send(query));
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1106Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    const std::wstring keyword = WindowText(m_editKeyword);
    if (m_nKindCode != 4 && keyword.empty()) {
        m_Frame.Report(L"조회 키워드를 입력하세요.");
        m_editKeyword.SetFocus();
        return;
    }
    ClearCustomerDetail();
    BeginQuery();
    m_Grid.HighlightRow(-1, kRowHighlight);
    m_Paging.Restart();
    m_strKeyword = keyword;
    SendQuery();
}

void CAdmin1106Dlg::OnNextRequest()
{
    m_Paging.Next();
    m_Grid.HighlightRow(-1, kRowHighlight);
    SendQuery();
}

void CAdmin1106Dlg::OnBankList(const ReceivedPacket& reply)
{
    auto list = ReadAdminList<tag_pk_bank_list_data>(reply.data(), reply.size());
    if (!list || list->result == 2 || list->result == 3) {
        m_Frame.SetStatus(kQueryDone);
        return;
    }
    m_Banks.clear();
    m_comboBank.ResetContent();
    for (std::size_t i = 0; i < list->rows.size(); ++i) {
        const tag_pk_bank_list_data b = list->rows[i];
        m_Banks.push_back(b);
        // The combo shows the name; the code goes with the row's index.
        const int item = m_comboBank.AddString(Trimmed(Wide(b.name)).c_str());
        m_comboBank.SetItemData(item, i);
    }
    m_Frame.SetStatus(kQueryDone);
}

void CAdmin1106Dlg::OnCustomerList(const ReceivedPacket& reply)
{
    auto list = ReadAdminList<tag_pka1106listdata>(reply.data(), reply.size());
    if (!list || list->result == 2 || list->result == 3) {
        m_Frame.SetStatus(kQueryDone);
    } else {
        const auto count = static_cast<std::uint32_t>(list->rows.size());
        if (CWnd* next = GetDlgItem(IDC_NEXT))
            next->EnableWindow(count >= kPageRows);
        if (m_Paging.page == 1) {
            m_Grid.HighlightRow(-1, kRowHighlight);
            m_Grid.SetRowCount(1);
            DropCustomers();
        }
        const int first = static_cast<int>(m_Paging.shown) + 1;
        m_Paging.Replied(count, kPageRows);
        m_Grid.SetRowCount(static_cast<int>(m_Paging.shown) + 1);
        std::wstring firstAccount;
        for (std::uint32_t i = 0; i < count; ++i) {
            tag_pka1106listdata c = list->rows[i];
            const int row = first + static_cast<int>(i);
            m_Grid.SetRowHeight(row, 20);
            const std::wstring account = Wide(c.account);
            if (i == 0)
                firstAccount = account;
            const bool customer = c.account_kind == 54;
            FillRow(m_Grid, row, kColumns,
                    {Wide(c.user_id),
                     Wide(c.name),
                     account,
                     MaskResident(AdminText(c.resident)),
                     Wide(c.phone),
                     Wide(c.mobile),
                     Wide(c.email),
                     Wide(c.post_code),
                     Wide(c.address),
                     Wide(c.address_detail),
                     Wide(c.bank_name),
                     Wide(c.bank_account),
                     Wide(c.holder),
                     Wide(c.nickname),
                     Consent(c.sms),
                     Consent(c.mail),
                     customer ? FormatIntWithCommas(static_cast<std::int32_t>(c.login_errors)) : std::wstring(),
                     customer ? FormatIntWithCommas(static_cast<std::int32_t>(c.order_errors)) : std::wstring(),
                     customer && c.login_password[0] ? kMask : L"",
                     customer && c.order_password[0] ? kMask : L"",
                     FormatIntWithCommas(static_cast<std::int32_t>(c.max_accounts))});
            if (auto old = m_Customers.find(account); old != m_Customers.end())
                Zero(old->second);
            m_Customers[account] = c;
            Zero(c);
        }
        m_Grid.SortByColumn(1, TRUE);
        m_Grid.SetFocus();
        // After the sort the highlight and the detail are one record: page 1 its top row, a later
        // page the row that now holds the page's first record.
        int shown = m_Paging.shown > 0 ? 1 : -1;
        if (m_Paging.page > 1) {
            shown = -1;
            for (int r = 1; r < m_Grid.GetRowCount() && shown < 0; ++r)
                if (m_Grid.GetCellText(r, 2) == firstAccount)
                    shown = r;
        }
        if (shown > 0) {
            m_Grid.HighlightRow(shown, kRowHighlight);
            if (m_Paging.page > 1) {
                m_Grid.ScrollToRow(shown);
                m_Grid.SetFocusCell(shown, 0);
            }
            ShowCustomerDetail(shown);
        }
        m_Frame.SetStatus(kQueryDone);
    }
    ::SecureZeroMemory(const_cast<std::uint8_t*>(reply.data()), reply.size());
    m_Grid.Refresh();
}

bool CAdmin1106Dlg::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId == zipcode::kGridId)
        return ZipcodeGridAction(gridId, action, cell);
    if (gridId != 3006 || action != GridAction::RowChosen)
        return false;
    ShowCustomerDetail(cell.row);
    return true;
}

void CAdmin1106Dlg::ClearCustomerDetail()
{
    for (CEdit* e : {&m_editUserId, &m_editName, &m_editAccount, &m_editNickname, &m_editResidentNo, &m_editPhone,
                     &m_editMobile, &m_editEmail, &m_editLoginErrors, &m_editOrderErrors, &m_editPostCode,
                     &m_editAddress, &m_editAddressDetail, &m_editBankAccount, &m_editHolder, &m_editPoints})
        e->SetWindowText(L"");
    for (int id : {kLoginPassword, kOrderPassword, kMaxAccounts})
        SetDlgItemText(id, L"");
    for (CComboBox* c : {&m_comboSms, &m_comboMail, &m_comboRestriction, &m_comboState, &m_comboBank})
        c->SetCurSel(0);
}

void CAdmin1106Dlg::ShowCustomerDetail(int row)
{
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    const std::wstring account = m_Grid.GetCellText(row, 2);
    if (account.empty())
        return;
    tag_pka1106listdata c{};
    if (auto it = m_Customers.find(account); it != m_Customers.end())
        c = it->second;
    m_editUserId.SetWindowText(Wide(c.user_id).c_str());
    m_editName.SetWindowText(Wide(c.name).c_str());
    m_editPhone.SetWindowText(Wide(c.phone).c_str());
    m_editMobile.SetWindowText(Wide(c.mobile).c_str());
    std::wstring secret = Wide(c.login_password);
    SetDlgItemText(kLoginPassword, secret.c_str());
    std::fill(secret.begin(), secret.end(), L'\0');
    secret = Wide(c.order_password);
    SetDlgItemText(kOrderPassword, secret.c_str());
    std::fill(secret.begin(), secret.end(), L'\0');
    m_editEmail.SetWindowText(Wide(c.email).c_str());
    m_editResidentNo.SetWindowText(MaskResident(AdminText(c.resident)).c_str());
    m_editLoginErrors.SetWindowText(FormatIntWithCommas(static_cast<std::int32_t>(c.login_errors)).c_str());
    m_editOrderErrors.SetWindowText(FormatIntWithCommas(static_cast<std::int32_t>(c.order_errors)).c_str());
    m_comboRestriction.SetCurSel(c.restriction == 42 ? 1 : 0);
    m_comboState.SetCurSel(c.state == 45 ? 1 : c.state == 46 ? 2 : 0);
    m_editAccount.SetWindowText(account.c_str());
    m_editNickname.SetWindowText(Wide(c.nickname).c_str());
    m_comboSms.SetCurSel(c.sms == 11 ? 1 : 0);
    m_comboMail.SetCurSel(c.mail == 11 ? 1 : 0);
    m_editPostCode.SetWindowText(Wide(c.post_code).c_str());
    m_editAddress.SetWindowText(Wide(c.address).c_str());
    m_editAddressDetail.SetWindowText(Wide(c.address_detail).c_str());
    const std::string bank = AdminText(c.bank_code);
    int bankItem = -1;
    for (int i = 0; i < m_comboBank.GetCount(); ++i) {
        const auto index = static_cast<std::size_t>(m_comboBank.GetItemData(i));
        if (index < m_Banks.size() && AdminText(m_Banks[index].code) == bank)
            bankItem = i;
    }
    m_comboBank.SetCurSel(bankItem);
    m_editBankAccount.SetWindowText(Wide(c.bank_account).c_str());
    m_editHolder.SetWindowText(Wide(c.holder).c_str());
    SetDlgItemText(kMaxAccounts, FormatIntWithCommas(static_cast<std::int32_t>(c.max_accounts)).c_str());
    m_Snapshot = ReadDetail();
    ApplyAccountKind(c.account_kind);
    m_editPoints.SetWindowText(FormatIntWithCommas(static_cast<std::int32_t>(c.points)).c_str());
    Zero(c);
}

void CAdmin1106Dlg::ApplyAccountKind(std::uint32_t kind)
{
    const bool admin = kind == 55;
    if (admin)
        for (int id : {kLoginPassword, kOrderPassword, IDC_MEMBER_LOGIN_ERRORS, IDC_MEMBER_ORDER_ERRORS})
            SetDlgItemText(id, L"");
    for (int id : {kLoginPassword, kOrderPassword, IDC_MEMBER_LOGIN_ERRORS, IDC_MEMBER_ORDER_ERRORS,
                   IDC_MEMBER_LOGIN_PASSWORD_LABEL, IDC_MEMBER_ORDER_PASSWORD_LABEL, IDC_MEMBER_LOGIN_ERRORS_LABEL,
                   IDC_MEMBER_ORDER_ERRORS_LABEL, IDC_CLEAR_LOGIN_ERRORS, IDC_CLEAR_ORDER_ERRORS})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!admin);
}

CAdmin1106Dlg::Detail CAdmin1106Dlg::ReadDetail()
{
    Detail d;
    d.userId = Trimmed(WindowText(m_editUserId));
    d.account = Trimmed(WindowText(m_editAccount));
    d.email = Trimmed(WindowText(m_editEmail));
    d.postCode = Trimmed(WindowText(m_editPostCode));
    d.address = Trimmed(WindowText(m_editAddress));
    d.addressDetail = Trimmed(WindowText(m_editAddressDetail));
    d.phone = Trimmed(WindowText(m_editPhone));
    d.mobile = Trimmed(WindowText(m_editMobile));
    d.bankAccount = Trimmed(WindowText(m_editBankAccount));
    d.holder = Trimmed(WindowText(m_editHolder));
    d.loginPassword = Trimmed(Text(kLoginPassword));
    d.orderPassword = Trimmed(Text(kOrderPassword));
    if (const int item = m_comboBank.GetCurSel(); item >= 0) {
        const auto index = static_cast<std::size_t>(m_comboBank.GetItemData(item));
        if (index < m_Banks.size())
            d.bankCode = Trimmed(Wide(m_Banks[index].code));
    }
    d.sms = m_comboSms.GetCurSel() == 1 ? 11 : 10;
    d.mail = m_comboMail.GetCurSel() == 1 ? 11 : 10;
    d.restriction = m_comboRestriction.GetCurSel() == 1 ? 42 : 43;
    const int state = m_comboState.GetCurSel();
    d.state = state == 1 ? 45 : state == 2 ? 46 : 44;
    d.loginErrors = ParseAmount(WindowText(m_editLoginErrors)).value_or(0);
    d.orderErrors = ParseAmount(WindowText(m_editOrderErrors)).value_or(0);
    d.maxAccounts = ParseAmount(Text(kMaxAccounts)).value_or(0);
    return d;
}

bool CAdmin1106Dlg::Fail(const wchar_t* text, CWnd& focus)
{
    m_Frame.Report(text);
    focus.SetFocus();
    return false;
}

bool CAdmin1106Dlg::ValidateCustomerDetail()
{
    CWnd& login = *GetDlgItem(kLoginPassword);
    CWnd& order = *GetDlgItem(kOrderPassword);
    CWnd& max = *GetDlgItem(kMaxAccounts);
    if (Trimmed(WindowText(m_editPhone)).empty())
        return Fail(L"일반전화번호를 입력하세요.", m_editPhone);
    if (Trimmed(WindowText(m_editMobile)).empty())
        return Fail(L"휴대전화번호를 입력하세요.", m_editMobile);
    if (login.IsWindowEnabled()) {
        const std::wstring pw = Trimmed(WindowText(login));
        if (pw.empty())
            return Fail(L"접속비밀번호를 입력하세요.", login);
        if (pw.size() < 8)
            return Fail(L"접속비밀번호는 8자 이상 입니다.", login);
    }
    if (order.IsWindowEnabled()) {
        const std::wstring pw = Trimmed(WindowText(order));
        if (pw.empty())
            return Fail(L"주문비밀번호를 입력하세요.", order);
        if (pw.size() < 4)
            return Fail(L"주문비밀번호는 아라비아숫자 4자리입니다.", order);
    }
    if (Trimmed(WindowText(m_editEmail)).empty())
        return Fail(L"이메일 주소를 입력하세요.", m_editEmail);
    if (Trimmed(WindowText(m_editAddressDetail)).empty())
        return Fail(L"상세주소를 입력하세요.", m_editAddressDetail);
    if (Trimmed(WindowText(m_editBankAccount)).empty())
        return Fail(L"은행계좌번호를 입력하세요.", m_editBankAccount);
    if (Trimmed(WindowText(m_editHolder)).empty())
        return Fail(L"예금주명을 입력하세요.", m_editHolder);
    const std::wstring maxText = WindowText(max);
    if (maxText.empty())
        return Fail(L"최대운용가능 계좌수를 입력하세요.", max);
    if (ParseAmount(maxText).value_or(0) > 10) {
        Fail(L"최대운용가능 계좌수는 최대 10개 입니다.", max);
        ::SendMessageW(max.GetSafeHwnd(), EM_SETSEL, 0, -1);
        return false;
    }
    return true;
}

void CAdmin1106Dlg::OnModifyRequest()
{
    if (!ValidateCustomerDetail())
        return;
    Detail now = ReadDetail();
    const Detail& was = m_Snapshot;
    if (now == was)
        return;
    const bool bankChanged = now.bankCode != was.bankCode || now.bankAccount != was.bankAccount;
    if (!bankChanged && now.holder != was.holder) {
        m_Frame.Report(L"예금주 변경이 불가능합니다.");
        return;
    }
    if (!m_Frame.Confirm(L"고객정보를 변경하시겠습니까?"))
        return;
    auto code = [](std::uint32_t a, std::uint32_t b) { return a == b ? kUnchanged : a; };
    std::string login = IfChanged(now.loginPassword, was.loginPassword);
    std::string order = IfChanged(now.orderPassword, was.orderPassword);
    m_Frame.LogAction(PKT_ADMIN_CUSTOMER_UPDATE_REQ, L"고객정보변경 " + now.userId + L" 계좌 " + now.account +
                                                         (login.empty() ? L"" : L" 접속비번변경") +
                                                         (order.empty() ? L"" : L" 주문비번변경") +
                                                         (bankChanged ? L" 은행계좌변경" : L""));
    auto update = KeyedRequest<admin_customer_update_req>(RequesterKey());
    PutText(update.text1, Narrow(now.userId));
    PutText(update.text2, Narrow(now.account));
    PutText(update.text3, IfChanged(now.email, was.email));
    PutText(update.text4, IfChanged(now.postCode, was.postCode));
    PutText(update.text5, IfChanged(now.address, was.address));
    PutText(update.text6, IfChanged(now.addressDetail, was.addressDetail));
    PutText(update.text7, IfChanged(now.phone, was.phone));
    PutText(update.text8, IfChanged(now.mobile, was.mobile));
    if (bankChanged) {
        PutText(update.text9, Narrow(now.bankCode));
        PutText(update.text10, Narrow(now.bankAccount));
        PutText(update.text11, Narrow(now.holder));
    }
    update.value1 = code(now.sms, was.sms);
    update.value2 = code(now.mail, was.mail);
    update.value3 = static_cast<std::uint32_t>(now.loginErrors);
    update.value4 = static_cast<std::uint32_t>(now.orderErrors);
    PutText(update.text12, login);
    PutText(update.text13, order);
    update.value5 = code(now.restriction, was.restriction);
    update.value6 = code(now.state, was.state);
    update.value7 = static_cast<std::uint32_t>(now.maxAccounts);
    Services().Client().Send(update);
    ::SecureZeroMemory(&update, sizeof update);
    ::SecureZeroMemory(login.data(), login.size());
    ::SecureZeroMemory(order.data(), order.size());
    std::fill(now.loginPassword.begin(), now.loginPassword.end(), L'\0');
    std::fill(now.orderPassword.begin(), now.orderPassword.end(), L'\0');
    m_Frame.SetStatus(L"고객정보변경 요청중 입니다...");
}

void CAdmin1106Dlg::OnUpdateReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<admin_change_reply>(reply.data(), reply.size());
    if (!r)
        return;
    m_Frame.LogResult(PKT_ADMIN_CUSTOMER_UPDATE_RES, L"고객정보변경 계좌 " + WindowText(m_editAccount), r->result);
    switch (r->result) {
    case 1:
        m_Frame.Report(L"고객정보변경에 성공하였습니다.");
        m_Snapshot = ReadDetail();
        break;
    case 2:
        m_Frame.Report(L"고객정보변경에 실패하였습니다.");
        break;
    case 4:
        m_Frame.Report(kNoRight);
        break;
    case 5:
        m_Frame.Report(L"고객정보변경이 불가능합니다.");
        break;
    default:
        break;
    }
}

void CAdmin1106Dlg::OnButtonClearJoin()
{
    if (ParseAmount(WindowText(m_editLoginErrors)).value_or(0) > 0)
        m_editLoginErrors.SetWindowText(L"0");
}

void CAdmin1106Dlg::OnButtonClearOrder()
{
    if (ParseAmount(WindowText(m_editOrderErrors)).value_or(0) > 0)
        m_editOrderErrors.SetWindowText(L"0");
}

void CAdmin1106Dlg::OnButtonSavePa()
{
    const std::wstring account = WindowText(m_editAccount);
    const auto points = ParseAmount(Text(kGrant));
    if (!points || *points < 1 || *points > 0xFFFFFFFFll) {
        m_Frame.Report(L"직권포인트를 입력하세요.");
        if (CWnd* w = GetDlgItem(kGrant)) {
            w->SetFocus();
            ::SendMessageW(w->GetSafeHwnd(), EM_SETSEL, 0, -1);
        }
        return;
    }
    if (!m_Frame.Confirm(L"직권적립 하시겠습니까?"))
        return;
    m_Frame.LogAction(PKT_ADMIN_CUSTOMER_ACTION_REQ,
                      L"직권적립 계좌 " + account + L" 포인트 " + std::to_wstring(*points));
    auto grant = KeyedRequest<admin_customer_action_req>(RequesterKey());
    PutText(grant.account, ProtocolText(account).bytes());
    grant.value = static_cast<std::uint32_t>(*points);
    Services().Client().Send(grant);
    SetDlgItemText(kGrant, L"0");
    m_Frame.SetStatus(L"직권적립 요청중 입니다...");
}

void CAdmin1106Dlg::OnActionReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<admin_customer_action_reply>(reply.data(), reply.size());
    if (!r)
        return;
    m_Frame.LogResult(PKT_ADMIN_CUSTOMER_ACTION_RES, L"직권적립 계좌 " + Wide(r->account), r->result);
    if (r->result == 0) {
        m_Frame.Report(L"직권적립 실패하였습니다.");
        return;
    }
    if (Wide(r->account) == WindowText(m_editAccount))
        m_editPoints.SetWindowText(FormatIntWithCommas(static_cast<std::int32_t>(r->points)).c_str());
    m_Frame.Report(L"직권적립 성공하였습니다.");
}

void CAdmin1106Dlg::OnZipcodeSearch()
{
    OpenZipcodeLookup(*this, Services(), ScreenNumber(), RequesterKey());
}

void CAdmin1106Dlg::TakePostalAddress(const std::wstring& code, const std::wstring& address)
{
    m_editPostCode.SetWindowText(code.c_str());
    m_editAddress.SetWindowText(address.c_str());
}

BOOL CAdmin1106Dlg::PreTranslateMessage(MSG* msg)
{
    // Enter in the keyword box searches.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && FocusedChildId(*this) == IDC_MEMBER_KEYWORD) {
        OnSearchRequest();
        return TRUE;
    }
    if (DropKey(*this, *msg,
                {IDC_SEARCH, IDC_NEXT, IDC_MODIFY, IDC_CLEAR_LOGIN_ERRORS, IDC_CLEAR_ORDER_ERRORS, IDC_ZIPCODE_SEARCH,
                 IDC_SAVE_POINTS}))
        return TRUE;
    return CAdmin1106::PreTranslateMessage(msg);
}
