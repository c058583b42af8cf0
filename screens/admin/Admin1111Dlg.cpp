#include "screens/admin/Admin1111Dlg.h"

#include "core/net/MyIOCPC.h"
#include "core/market/MarketCode.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"

#include <cstdio>
#include <cwchar>

using namespace admin;

namespace {

constexpr const wchar_t* kCaption = L"계좌정보 조회 및 변경";
constexpr const wchar_t* kEmptyDay = L"\x3000\x3000/\x3000/\x3000";
// The labels of the nine commission edits, in the order of the request's doubles (RateEdit):
// each label is enabled and disabled with its edit.
constexpr int kRateLabelIds[9] = {IDC_FEE_LABEL_INDEX_FUTURES, IDC_FEE_LABEL_INDEX_OPTIONS, IDC_FEE_LABEL_STOCK_FUTURES,
                                  IDC_FEE_LABEL_MINI_FUTURES,  IDC_FEE_LABEL_MINI_OPTIONS,  IDC_FEE_LABEL_CRUDE_OIL,
                                  IDC_FEE_LABEL_EURO_FX,       IDC_FEE_LABEL_GOLD,          IDC_FEE_LABEL_EMINI_SP500};

void FillCombo(CComboBox& combo, std::initializer_list<const wchar_t*> items)
{
    combo.ResetContent();
    for (const wchar_t* item : items)
        combo.AddString(item);
    combo.SetCurSel(0);
}

std::wstring Rate(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.5lf", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1111Dlg, CAdmin1111)
    ON_PACKET(UM_ACCOUNT_INFO_QUERY_REPLY, &CAdmin1111Dlg::OnInfoReply)
    ON_PACKET(UM_ACCOUNT_INFO_UPDATE_REPLY, &CAdmin1111Dlg::OnUpdateReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

CEdit* CAdmin1111Dlg::RateEdit(int index)
{
    CEdit* edits[9] = {&m_edit10045, &m_edit10052, &m_edit10046, &m_edit10047, &m_edit10055,
                       &m_edit10081, &m_edit10082, &m_edit10083, &m_edit10084};
    return index >= 0 && index < 9 ? edits[index] : nullptr;
}

void CAdmin1111Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, kCaption);
    SetStatusLine(&m_staticLog);
    m_comboAccount.SubclassDlgItem(IDC_ACCOUNT, this);
    m_editLosscutAmount.SubclassDlgItem(IDC_LOSSCUT_AMOUNT, this);
    if (m_tab.GetSafeHwnd())
        m_tab.ShowWindow(SW_HIDE);
    ::SendDlgItemMessageW(GetSafeHwnd(), IDC_LOSSCUT_AMOUNT, EM_LIMITTEXT, 15, 0);
    FillCombo(m_comboFeeUsage, {L"Y", L"N"});
    FillCombo(m_comboAutoLosscut, {L"Y", L"N"});
    FillCombo(m_comboLosscut, {L"정상", L"로스컷됨"});
    FillCombo(m_comboRestriction, {L"제한없음", L"매매정지"});
    m_comboAutoLosscut.ShowWindow(SW_HIDE);
    FillAccountCombo();
    TakeChosenAccount();
    EmptyFields();
    OnSearchRequest();
}

void CAdmin1111Dlg::FillAccountCombo()
{
    m_comboAccount.ResetContent();
    const CVirtualAccount* accounts = Services().Accounts();
    const bool admin = Services().User().admin;
    int chosen = -1, current = -1;
    const int count = accounts ? accounts->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const std::wstring number = accounts->GetAccountNumber(i);
        // Administrators see whose account it is beside the number.
        const std::wstring text = admin ? number + L"  " + accounts->GetAccountName(i) : number;
        const int item = m_comboAccount.AddString(text.c_str());
        m_comboAccount.SetItemData(item, static_cast<DWORD_PTR>(i));
        if (number == m_strAccount)
            chosen = item;
        if (number == accounts->GetCurrentAccount())
            current = item;
    }
    m_comboAccount.SetCurSel(chosen >= 0 ? chosen : current >= 0 ? current : 0);
}

void CAdmin1111Dlg::TakeChosenAccount()
{
    const CVirtualAccount* accounts = Services().Accounts();
    const int item = m_comboAccount.GetCurSel();
    m_strAccount.clear();
    std::wstring owner;
    if (accounts && item >= 0) {
        const int position = static_cast<int>(m_comboAccount.GetItemData(item));
        m_strAccount = accounts->GetAccountNumber(position);
        owner = accounts->GetAccountName(position);
    }
    SetShownAccount(m_strAccount.c_str());
    // Static 60720 names whose account is shown; with none chosen, the user.
    SetDlgItemText(IDC_HOLDER_NAME, m_strAccount.empty() ? Services().User().id.c_str() : owner.c_str());
}

void CAdmin1111Dlg::EmptyFields()
{
    for (CEdit* e : {&m_edit1016, &m_edit10079, &m_edit10054, &m_edit10077, &m_edit10053})
        e->SetWindowText(L"");
    for (CEdit* e : {&m_edit10040, &m_edit10031, &m_edit10050})
        e->SetWindowText(kEmptyDay);
    SetDlgItemText(IDC_LOSSCUT_AMOUNT, L"");
    for (int i = 0; i < 9; ++i)
        RateEdit(i)->SetWindowText(L"");
    m_comboFeeUsage.SetCurSel(0);
    OnComboFeeUsageChanged();
    for (CComboBox* c : {&m_comboLosscut, &m_comboAutoLosscut, &m_comboRestriction})
        c->SetCurSel(0);
}

void CAdmin1111Dlg::OnAccountChanged()
{
    TakeChosenAccount();
    if (!m_strAccount.empty() && Services().Accounts())
        Services().Accounts()->SelectAccount(m_strAccount);
    OnSearchRequest();
}

void CAdmin1111Dlg::OnSearchRequest()
{
    Services().Client().SendReported(
        AccountRequest<account_info_query_req>(RequesterKey(), ProtocolText(m_strAccount).bytes()));
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1111Dlg::OnComboFeeUsageChanged()
{
    const bool inUse = m_comboFeeUsage.GetCurSel() != 1;
    const bool domestic = IsDomesticAccount(m_strAccount);
    for (int i = 0; i < 9; ++i) {
        const bool rate = i < 5; // the first five are the domestic rates in percent
        const BOOL on = inUse && rate == domestic;
        RateEdit(i)->EnableWindow(on);
        if (CWnd* label = GetDlgItem(kRateLabelIds[i]))
            label->EnableWindow(on);
    }
    if (inUse && ::IsWindowVisible(GetSafeHwnd())) {
        CEdit* first = domestic ? &m_edit10045 : &m_edit10081;
        first->SetFocus();
        first->SetSel(0, -1);
    }
}

void CAdmin1111Dlg::OnInfoReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<admin_account_info_reply>(reply.data(), reply.size());
    EmptyFields();
    if (!r) {
        m_Frame.SetStatus(kRequestFailed);
        return;
    }
    auto day = [](const std::wstring& text) { return text.empty() ? std::wstring(kEmptyDay) : text; };
    m_edit1016.SetWindowText(Wide(r->owner_id).c_str());
    m_edit10079.SetWindowText(Wide(r->owner_name).c_str());
    m_edit10054.SetWindowText(r->first_order == 11 ? L"N" : L"Y");
    m_edit10040.SetWindowText(day(Wide(r->last_trade_day)).c_str());
    m_edit10031.SetWindowText(day(Wide(r->opened_day)).c_str());
    m_edit10050.SetWindowText(day(Wide(r->closed_day)).c_str());
    m_comboFeeUsage.SetCurSel(r->fee_in_use == 11 ? 1 : 0);
    OnComboFeeUsageChanged();
    for (int i = 0; i < 9; ++i)
        RateEdit(i)->SetWindowText(Rate(r->rates[i]).c_str());
    m_comboLosscut.SetCurSel(r->losscut_state == 47 ? 1 : 0);
    m_comboAutoLosscut.SetCurSel(r->losscut_auto == 11 ? 1 : 0);
    m_comboRestriction.SetCurSel(r->restriction == 42 ? 1 : 0);
    SetDlgItemText(IDC_LOSSCUT_AMOUNT, FormatInt64WithCommas(r->losscut_amount).c_str());
    m_edit10077.SetWindowText(Wide(r->losscut_time).c_str());
    m_edit10053.SetWindowText(Wide(r->losscut_order_time).c_str());
    m_Snapshot = CollectAccountInput();
    m_Frame.SetStatus(kQueryDone);
}

CAdmin1111Dlg::AccountInput CAdmin1111Dlg::CollectAccountInput()
{
    AccountInput in;
    in.feeInUse = m_comboFeeUsage.GetCurSel() == 1 ? 11 : 10;
    for (int i = 0; i < 9; ++i)
        in.rates[static_cast<std::size_t>(i)] = _wtof(WindowText(*RateEdit(i)).c_str());
    in.losscutState = m_comboLosscut.GetCurSel() == 1 ? 47 : 48;
    in.losscutAuto = m_comboAutoLosscut.GetCurSel() == 1 ? 11 : 10;
    const CWnd* amount = GetDlgItem(IDC_LOSSCUT_AMOUNT);
    in.losscutAmount = amount ? ParseAmount(WindowText(*amount)).value_or(0) : 0;
    in.restriction = m_comboRestriction.GetCurSel() == 1 ? 42 : 43;
    return in;
}

bool CAdmin1111Dlg::ValidateAccountInput()
{
    auto empty = [&](int id) {
        const CWnd* w = GetDlgItem(id);
        return !w || WindowText(*w).empty();
    };
    auto fail = [&](const wchar_t* text, int id) {
        m_Frame.Report(text);
        if (CWnd* w = GetDlgItem(id))
            w->SetFocus();
        return false;
    };
    if (m_comboFeeUsage.GetCurSel() != 1) {
        if (empty(10045))
            return fail(L"선물수수료율(%)을 입력하세요.", 10045);
        if (empty(10052))
            return fail(L"옵션수수료율(%)을 입력하세요.", 10052);
    }
    if (empty(10051))
        return fail(L"로스컷금액을 입력하세요.", 10051);
    return true;
}

void CAdmin1111Dlg::OnModifyRequest()
{
    const AccountInput in = CollectAccountInput();
    if (in == m_Snapshot)
        return;
    if (!ValidateAccountInput())
        return;
    if (!m_Frame.Confirm(L"계좌정보를 변경하시겠습니까?"))
        return;
    m_Frame.LogAction(PKT_ACCOUNT_INFO_UPDATE_REQ, L"계좌정보변경 계좌 " + m_strAccount + L" 로스컷금액 " +
                                                       std::to_wstring(in.losscutAmount) + L" 거래제한 " +
                                                       std::to_wstring(in.restriction));
    auto update = KeyedRequest<account_info_update_req>(RequesterKey());
    PutText(update.account, ProtocolText(m_strAccount).bytes());
    update.value1 = in.feeInUse;
    for (std::size_t i = 0; i < in.rates.size(); ++i)
        update.amounts[i] = in.rates[i];
    update.value2 = in.losscutState;
    update.value3 = in.losscutAmount;
    update.value4 = in.restriction;
    Services().Client().Send(update);
    m_Frame.SetStatus(L"계좌정보 변경 요청중입니다...");
    if (CWnd* b = GetDlgItem(IDC_MODIFY))
        b->EnableWindow(FALSE);
}

void CAdmin1111Dlg::OnUpdateReply(const ReceivedPacket& reply)
{
    if (CWnd* b = GetDlgItem(IDC_MODIFY))
        b->EnableWindow(TRUE);
    auto r = ReadAdminRecord<admin_change_reply>(reply.data(), reply.size());
    if (!r)
        return;
    m_Frame.LogResult(PKT_ACCOUNT_INFO_UPDATE_RES, L"계좌정보변경 계좌 " + m_strAccount, r->result);
    if (r->result == 1) {
        m_Frame.Report(L"계좌정보 변경 성공하였습니다.");
        OnSearchRequest();
    } else if (r->result == 2) {
        m_Frame.Report(L"계좌정보 변경 실패하였습니다.");
    } else if (r->result == 4) {
        m_Frame.Report(kNoRight);
    }
}

void CAdmin1111Dlg::OnScreenUpdate(int kind)
{
    if (kind != UPDATE_ACCOUNT_LIST)
        return;
    FillAccountCombo();
    m_Frame.SetStatus(L"계좌정보가 업데이트 되었습니다.");
    OnAccountChanged();
}

BOOL CAdmin1111Dlg::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_MODIFY, IDC_QUERY, IDCANCEL}))
        return TRUE;
    return CAdmin1111::PreTranslateMessage(msg);
}
