#include "screens/admin/Admin1107Dlg.h"

#include "core/net/MyIOCPC.h"

using namespace admin;

namespace {

constexpr const wchar_t* kTooShort = L"접속비밀번호는 8자 이상 입니다.";
constexpr std::size_t kMinLength = 8;

// Overwrites an 8-bit copy of a password before it is freed.
void Scrub(std::string& s)
{
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1107Dlg, CAdmin1107)
    ON_PACKET(UM_ADMIN_PASSWORD_CHANGE_REPLY, &CAdmin1107Dlg::OnReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

void CAdmin1107Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, L"비밀번호변경");
    SetStatusLine(&m_staticLog);
    for (int id : {kCurrent, kNew, kConfirm}) {
        ::SendDlgItemMessageW(GetSafeHwnd(), id, EM_SETPASSWORDCHAR, 0x25CF, 0);
        ::SendDlgItemMessageW(GetSafeHwnd(), id, EM_LIMITTEXT, 20, 0);
    }
    m_editAdminId.SetWindowText(Services().User().id.c_str());
    m_Frame.SetStatus(kQueryDone);
}

std::wstring CAdmin1107Dlg::Text(int id) const
{
    const CWnd* edit = GetDlgItem(id);
    return edit ? WindowText(*edit) : std::wstring();
}

bool CAdmin1107Dlg::Fail(const wchar_t* text, int focus)
{
    m_Frame.Report(text);
    if (CWnd* w = GetDlgItem(focus))
        w->SetFocus();
    return false;
}

bool CAdmin1107Dlg::ValidatePasswords()
{
    const std::wstring current = Text(kCurrent), fresh = Text(kNew), confirm = Text(kConfirm);
    if (current.empty())
        return Fail(L"기존비밀번호를 입력하세요.", kCurrent);
    if (current.size() < kMinLength)
        return Fail(kTooShort, kCurrent);
    if (fresh.empty())
        return Fail(L"신규비밀번호를 입력하세요.", kNew);
    if (fresh.size() < kMinLength)
        return Fail(kTooShort, kNew);
    if (confirm.empty())
        return Fail(L"비밀번호확인을 입력하세요.", kConfirm);
    if (confirm.size() < kMinLength)
        return Fail(kTooShort, kConfirm);
    const wchar_t* mismatch = fresh != confirm   ? L"신규비밀번호와 비밀번호확인이 서로 다릅니다."
                              : fresh == current ? L"기존비밀번호와 신규비밀번호가 서로 같습니다."
                                                 : nullptr;
    if (mismatch) {
        SetDlgItemText(kNew, L"");
        SetDlgItemText(kConfirm, L"");
        return Fail(mismatch, kNew);
    }
    return true;
}

void CAdmin1107Dlg::ClearPasswordEdits()
{
    for (int id : {kCurrent, kNew, kConfirm})
        SetDlgItemText(id, L"");
    if (CWnd* w = GetDlgItem(kCurrent))
        w->SetFocus();
}

void CAdmin1107Dlg::OnModifyRequest()
{
    if (!ValidatePasswords())
        return;
    std::string current = Narrow(Text(kCurrent)), confirm = Narrow(Text(kConfirm));
    m_Frame.LogAction(PKT_ADMIN_PASSWORD_CHANGE_REQ, L"비밀번호변경");
    auto change = KeyedRequest<admin_password_change_req>(RequesterKey());
    PutText(change.password1, current);
    PutText(change.password2, confirm);
    Services().Client().SendWiped(change);
    Scrub(current);
    Scrub(confirm);
    ClearPasswordEdits();
    m_Frame.SetStatus(L"관리자 비밀번호 변경 요청중 입니다...");
}

void CAdmin1107Dlg::OnReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<admin_password_change_reply>(reply.data(), reply.size());
    const std::uint32_t result = r ? r->result : 0;
    m_Frame.LogResult(PKT_ADMIN_PASSWORD_CHANGE_RES, L"비밀번호변경", result);
    switch (result) {
    case 1:
        m_Frame.Report(L"비밀번호변경 성공하였습니다.");
        return;
    case 2:
        m_Frame.Report(L"비밀번호변경 실패하였습니다.");
        break;
    case 4:
        m_Frame.Report(kNoRight);
        break;
    case 14:
        m_Frame.Report(L"비밀번호 오류 : " + std::to_wstring(r->errors) + L"회");
        break;
    case 15:
        m_Frame.Report(L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!");
        break;
    default:
        m_Frame.Report(L"잘못된 접근입니다.");
        break;
    }
    ClearPasswordEdits();
}

BOOL CAdmin1107Dlg::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_MODIFY, IDCANCEL}, true))
        return TRUE;
    return CAdmin1107::PreTranslateMessage(msg);
}
