#include "screens/customer/info/User1101Dlg.h"

#include "core/net/MyIOCPC.h"
#include "core/global/ProgramWindows.h"
#include "core/net/ReplyRecords.h"
#include "screenbase/frames/ScreenControls.h"

#include <cstring>
#include <utility>

namespace {

using customer::TextOf;

constexpr const wchar_t* kCaption = L"고객정보변경";
constexpr int kModifyButton = IDC_MODIFY;
constexpr std::uint32_t kConsent = 10, kNoConsent = 11, kUnchanged = 12;

CustomerFrameSpec InfoSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    s.updates = 0;
    // Enter goes on to the dialog only on "우편번호찾기", "변경" and "취소"; Escape and Space are
    // filtered by the screen (a Space must still tick the consent boxes).
    s.keys = kEnterRules;
    s.queryButton = IDC_ZIPCODE_SEARCH;
    s.nextButton = kModifyButton;
    s.nextButton2 = IDCANCEL;
    return s;
}

std::wstring TrimmedText(const CWnd& wnd)
{
    CString text = wnd.GetWindowText();
    text.Trim();
    return text.GetString();
}

std::string Bytes(const std::wstring& text)
{
    return CTamo::StringToChar(text);
}

// The 8-bit text of a field that changed, else nothing (the field stays zero).
std::string IfChanged(const std::wstring& now, const std::wstring& loaded)
{
    return now == loaded ? std::string() : Bytes(now);
}

std::uint32_t ConsentCode(const CButton& box)
{
    return box.GetCheck() == BST_CHECKED ? kConsent : kNoConsent;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1101Dlg, CCustomerScreen<CUser1101>)
    ON_PACKET(UM_CUSTOMER_INFO_REPLY, &CUser1101Dlg::OnInfoReply)
    ON_PACKET(UM_CUSTOMER_INFO_UPDATE_REPLY, &CUser1101Dlg::OnUpdateReply)
    ON_PACKET(UM_ZIPCODE_REPLY, &CUser1101Dlg::OnZipcodeReply)
END_MESSAGE_MAP()

CUser1101Dlg::CUser1101Dlg() : CCustomerScreen(InfoSpec()) {}

void CUser1101Dlg::InitControls()
{
    InitFrame();
    const std::pair<CEdit*, int> limits[] = {
        {&m_editNickname, 10}, {&m_editEmail, 30}, {&m_editMobile, 15}, {&m_editPhone, 15}, {&m_editAddressDetail, 70}};
    for (auto [edit, limit] : limits)
        edit->SetLimitText(limit);
    m_editResidentNo2.SetPasswordChar(L'\x25CF');
    Services().Client().Send(KeyedRequest<customer_info_req>(RequesterKey()));
    ShowStatus(customer::kQueryDone);
}

void CUser1101Dlg::FreeScreen()
{
    CloseZipcodeLookup();
    CCustomerScreen::FreeScreen();
}

void CUser1101Dlg::OnInfoReply(const ReceivedPacket& reply)
{
    auto r = ReadCustomerInfoReply(reply.data(), reply.size());
    // The posted copy carries the resident number in the clear: it goes before the copy is freed.
    ::SecureZeroMemory(const_cast<std::uint8_t*>(reply.data()), reply.size());
    if (!r) {
        ShowStatus(customer::kRequestFailed);
        return;
    }
    const std::pair<CEdit*, std::wstring> fields[] = {
        {&m_editUserId, TextOf(r->user_id)},
        {&m_editNickname, TextOf(r->nickname)},
        {&m_editName, TextOf(r->name)},
        {&m_editResidentNo1, TextOf(r->resident1)},
        // One mark per character of the second part; the reader left no digit in it.
        {&m_editResidentNo2, std::wstring(strnlen(r->resident2, sizeof r->resident2), L'\x25CF')},
        {&m_editEmail, TextOf(r->email)},
        {&m_editMobile, TextOf(r->mobile)},
        {&m_editPhone, TextOf(r->phone)},
        {&m_editPostCode, TextOf(r->post_code)},
        {&m_editAddress, TextOf(r->address)},
        {&m_editAddressDetail, TextOf(r->address_detail)}};
    for (const auto& [edit, text] : fields)
        edit->SetWindowText(text.c_str());
    m_checkSms.SetCheck(r->sms == kConsent ? BST_CHECKED : BST_UNCHECKED);
    m_checkMail.SetCheck(r->mail == kConsent ? BST_CHECKED : BST_UNCHECKED);
    m_Loaded = Current();
    ::SecureZeroMemory(&*r, sizeof *r);
    ShowStatus(customer::kQueryDone);
}

CUser1101Dlg::Loaded CUser1101Dlg::Current() const
{
    Loaded now;
    now.userId = TrimmedText(m_editUserId);
    now.nickname = TrimmedText(m_editNickname);
    now.email = TrimmedText(m_editEmail);
    now.mobile = TrimmedText(m_editMobile);
    now.phone = TrimmedText(m_editPhone);
    now.postCode = TrimmedText(m_editPostCode);
    now.address = TrimmedText(m_editAddress);
    now.addressDetail = TrimmedText(m_editAddressDetail);
    now.sms = ConsentCode(m_checkSms);
    now.mail = ConsentCode(m_checkMail);
    return now;
}

void CUser1101Dlg::TakePostalAddress(const std::wstring& code, const std::wstring& address)
{
    m_editPostCode.SetWindowText(code.c_str());
    m_editAddress.SetWindowText(address.c_str());
}

bool CUser1101Dlg::Refuse(const wchar_t* text, CWnd* focus)
{
    Tell(text);
    if (focus && focus->GetSafeHwnd())
        focus->SetFocus();
    return false;
}

void CUser1101Dlg::OnModifyRequest()
{
    if (Services().User().guest) {
        ScreenMessageBox(GetSafeHwnd(), L"Guest 계정은 정보변경이 불가합니다.", L"Tavrin", MB_OK);
        return;
    }
    const Loaded now = Current();
    if (now.nickname.empty())
        return (void)Refuse(L"필명을 입력하세요.", &m_editNickname);
    if (now.email.empty())
        return (void)Refuse(L"이메일 주소를 입력하세요.", &m_editEmail);
    if (now.mobile.empty())
        return (void)Refuse(L"휴대전화번호를 입력하세요.", &m_editMobile);
    if (now.phone.empty())
        return (void)Refuse(L"일반전화번호를 입력하세요.", &m_editPhone);
    if (now.postCode.empty())
        return (void)Refuse(L"주소를 입력하세요.", GetDlgItem(kModifyButton));
    if (!now.address.empty() && now.addressDetail.empty())
        return (void)Refuse(L"상세주소를 입력하세요.", &m_editAddressDetail);

    const Loaded& was = m_Loaded;
    const std::string texts[] = {IfChanged(now.nickname, was.nickname),
                                 IfChanged(now.email, was.email),
                                 IfChanged(now.mobile, was.mobile),
                                 IfChanged(now.phone, was.phone),
                                 IfChanged(now.postCode, was.postCode),
                                 IfChanged(now.address, was.address),
                                 IfChanged(now.addressDetail, was.addressDetail)};
    const std::uint32_t sms = now.sms == was.sms ? kUnchanged : now.sms;
    const std::uint32_t mail = now.mail == was.mail ? kUnchanged : now.mail;
    bool changed = sms != kUnchanged || mail != kUnchanged;
    for (const std::string& t : texts)
        changed = changed || !t.empty();
    if (!changed)
        return;
    if (ShowScreenBox(L"고객정보를 변경하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CWnd* button = GetDlgItem(kModifyButton))
        button->EnableWindow(FALSE);
    // The change is the logged-in user's: the id of the login goes out, never the edit's.
    const std::wstring user = Services().User().id;
    auto update = KeyedRequest<customer_info_update_req>(RequesterKey());
    PutText(update.text1, Bytes(user));
    PutText(update.text2, texts[0]);
    PutText(update.email, texts[1]);
    PutText(update.mobile, texts[2]);
    PutText(update.phone, texts[3]);
    PutText(update.postal_code, texts[4]);
    PutText(update.address, texts[5]);
    PutText(update.address_detail, texts[6]);
    update.value1 = sms;
    update.value2 = mail;
    Services().Client().Send(update);
    ShowStatus(L"고객정보변경 요청중 입니다...");
}

void CUser1101Dlg::OnUpdateReply(const ReceivedPacket& reply)
{
    const auto r = ReadCustomerInfoUpdateReply(reply.data(), reply.size());
    switch (r ? r->result : 0) {
    case 1:
        m_Loaded = Current();
        Tell(L"고객정보변경에 성공하였습니다.");
        break;
    case 2:
        Tell(L"고객정보변경에 실패하였습니다.");
        break;
    case 4:
        Tell(customer::kNoPermission);
        break;
    case 5:
        Tell(L"고객정보변경이 불가능합니다.");
        break;
    default:
        // Neither the request's progress text nor silence: the user learns the answer was bad.
        Tell(L"결과값이 잘못되었습니다.");
        break;
    }
    if (CWnd* button = GetDlgItem(kModifyButton))
        button->EnableWindow(TRUE);
}

BOOL CUser1101Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE)
            return TRUE;
        const CWnd* button = GetDlgItem(kModifyButton);
        if (msg->wParam == VK_SPACE && button && ::GetFocus() == button->GetSafeHwnd())
            return TRUE;
    }
    return CCustomerScreen::PreTranslateMessage(msg);
}
