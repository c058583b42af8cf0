#include "screens/admin/Admin1110Dlg.h"

#include "core/net/MyIOCPC.h"
#include "core/global/ProgramWindows.h"

#include <cstring>

using namespace admin;

namespace {
constexpr const wchar_t* kCaption = L"가상계좌 할당관리";
} // namespace

BEGIN_MESSAGE_MAP(CAdmin1110Dlg, CAdmin1110)
    ON_PACKET(UM_ADMIN_LIST_REPLY, &CAdmin1110Dlg::OnAdminList)
    ON_PACKET(UM_VACCOUNT_QUERY_REPLY, &CAdmin1110Dlg::OnAccountList)
    ON_PACKET(UM_VACCOUNT_ASSIGN_REPLY, &CAdmin1110Dlg::OnAssignReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

void CAdmin1110Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, kCaption);
    SetStatusLine(&m_staticLog);
    m_Frame.SetStatus(kQueryDone);
}

void CAdmin1110Dlg::InitTabPages()
{
    m_tab.InsertItem(0, L"  가상계좌_관리자 할당    ");
    m_Page1.SetProcessID(RequesterKey());
    m_Page1.SetOwnerScreen(this);
    m_Page1.Create(CAdmin1110_1::IDD, &m_tab);
    RECT rc{};
    m_tab.GetClientRect(&rc);
    m_Page1.SetWindowPos(nullptr, 1, 21, rc.right - 5, rc.bottom - 25, SWP_NOZORDER);
    m_Page1.ShowWindow(SW_SHOW);
    m_pCurrent = &m_Page1;
    Services().Client().Send(KeyedRequest<admin_list_req>(RequesterKey()));
}

void CAdmin1110Dlg::OnTabChanged()
{
    if (m_pCurrent)
        m_pCurrent->ShowWindow(SW_HIDE);
    m_pCurrent = m_tab.GetCurSel() == 0 ? &m_Page1 : nullptr;
    if (m_pCurrent)
        m_pCurrent->ShowWindow(SW_SHOW);
}

void CAdmin1110Dlg::OnAdminList(const ReceivedPacket& reply)
{
    if (auto list = ReadAdminList<tag_pk_admin_list_data>(reply.data(), reply.size()))
        for (std::size_t i = 0; i < list->rows.size(); ++i)
            m_Admins.push_back(list->rows[i]);
    m_Page1.FillAdministrators(m_Admins);
    m_Frame.SetStatus(kQueryDone);
}

BOOL CAdmin1110Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    return CAdmin1110::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- page

void CAdmin1110Page1::InitControls()
{
    ::CheckDlgButton(GetSafeHwnd(), IDC_MOVE_SHOW_ALL, BST_CHECKED);
    m_comboAdmin.ResetContent();
    m_comboAdmin.InsertString(0, kAllAdmins);
    m_comboAdmin.SetCurSel(0);
    m_nFilterKind = 4;
    OnSearchRequest();
}

void CAdmin1110Page1::FillAdministrators(const std::vector<tag_pk_admin_list_data>& admins)
{
    for (std::size_t i = 0; i < admins.size(); ++i) {
        const std::wstring id = Wide(admins[i].id);
        m_comboAdmin.InsertString(static_cast<int>(i) + 1, id.c_str());
        m_comboToAdmin.InsertString(static_cast<int>(i), id.c_str());
    }
    m_comboToAdmin.SetCurSel(0);
    OnComboToAdminChanged();
}

void CAdmin1110Page1::OnComboToAdminChanged()
{
    // No administrator chosen (none received): no target, so nothing can be moved.
    const int i = m_comboToAdmin.GetCurSel();
    const auto& admins = m_pOwner->m_Admins;
    if (i < 0 || static_cast<std::size_t>(i) >= admins.size()) {
        m_strToAdminId.Empty();
        m_strToAdminName.Empty();
        return;
    }
    m_strToAdminId = Wide(admins[static_cast<std::size_t>(i)].id).c_str();
    m_strToAdminName = Wide(admins[static_cast<std::size_t>(i)].name).c_str();
}

void CAdmin1110Page1::SetFilter(std::uint32_t kind, bool adminFilter)
{
    m_nFilterKind = kind;
    m_comboAdmin.EnableWindow(adminFilter);
    OnSearchRequest();
}

void CAdmin1110Page1::OnRadioGubun2()
{
    m_comboAdmin.SetCurSel(0);
    SetFilter(29, false);
}

void CAdmin1110Page1::OnSearchRequest()
{
    UpdateData(TRUE);
    std::string admin;
    if (const int sel = m_comboAdmin.GetCurSel(); sel >= 0) {
        const std::wstring text = m_comboAdmin.GetLBText(sel).GetString();
        if (!text.empty() && text != kAllAdmins)
            admin = Narrow(text);
    }
    auto query = KeyedRequest<vaccount_query_req>(m_nProcessID);
    query.value = m_nFilterKind;
    PutText(query.text, admin);
    m_pOwner->Services().Client().Send(query);
    if (m_pOwner)
        m_pOwner->m_Frame.SetStatus(kQuerying);
}

void CAdmin1110Page1::OnAccountList(const ReceivedPacket& reply)
{
    auto list = ReadAdminList<tag_pk_vaccount_row_data>(reply.data(), reply.size());
    if (!list || list->result == 2 || list->result == 4) {
        m_pOwner->m_Frame.Report(list && list->result == 4 ? kNoRight : kRequestFailed);
        return;
    }
    m_listLeft.DeleteAllItems();
    for (std::size_t i = 0; i < list->rows.size(); ++i) {
        const tag_pk_vaccount_row_data r = list->rows[i];
        const int item = m_listLeft.InsertItem(static_cast<int>(i), Trimmed(Wide(r.account)).c_str());
        m_listLeft.SetItemText(item, 1, Trimmed(Wide(r.owner)).c_str());
        m_listLeft.SetItemText(item, 2, Trimmed(Wide(r.admin_id)).c_str());
        m_listLeft.SetItemText(item, 3, Trimmed(Wide(r.admin_name)).c_str());
    }
    m_pOwner->m_Frame.SetStatus(kQueryDone);
}

void CAdmin1110Page1::OnButtonAlloc()
{
    const int n = m_listRight.GetItemCount();
    if (n <= 0)
        return;
    if (!m_pOwner->m_Frame.Confirm(L"할당처리를 하시겠습니까?"))
        return;
    std::vector<tag_pk_vaccount_assign_data> entries(static_cast<std::size_t>(n));
    std::wstring moved;
    for (int i = 0; i < n; ++i) {
        tag_pk_vaccount_assign_data& e = entries[static_cast<std::size_t>(i)];
        std::memset(&e, 0, sizeof e);
        const std::wstring account = m_listRight.GetItemText(i, 0).GetString();
        const std::wstring admin = m_listRight.GetItemText(i, 2).GetString();
        PutText(e.account, Narrow(account));
        PutText(e.admin_id, Narrow(admin));
        moved += L" " + account + L"→" + admin;
    }
    m_pOwner->m_Frame.LogAction(PKT_VACCOUNT_ASSIGN_REQ, L"할당처리" + moved);
    m_pOwner->Services().Client().Send(KeyedRequest<vaccount_assign_req>(m_nProcessID), entries);
    m_pOwner->m_Frame.SetStatus(L"할당처리 요청중 입니다...");
    if (CWnd* b = GetDlgItem(IDC_MOVE_ASSIGN))
        b->EnableWindow(FALSE);
    EnableMainWindowIfAlone();
}

void CAdmin1110Page1::OnAssignReply(const ReceivedPacket& reply)
{
    if (CWnd* b = GetDlgItem(IDC_MOVE_ASSIGN))
        b->EnableWindow(TRUE);
    auto r = ReadAdminRecord<admin_change_reply>(reply.data(), reply.size());
    if (!r)
        return;
    m_pOwner->m_Frame.LogResult(PKT_VACCOUNT_ASSIGN_RES, L"할당처리", r->result);
    switch (r->result) {
    case 1:
        m_pOwner->m_Frame.Report(L"할당처리 성공하였습니다.");
        OnBnClickedButtonLeftAll();
        OnSearchRequest();
        break;
    case 2:
        m_pOwner->m_Frame.Report(L"할당처리 실패하였습니다.");
        break;
    case 4:
        m_pOwner->m_Frame.Report(kNoRight);
        break;
    default:
        break;
    }
}

BOOL CAdmin1110Page1::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_SEARCH, IDC_MOVE_ASSIGN}))
        return TRUE;
    return CAdmin1110_1::PreTranslateMessage(msg);
}
