#include "screens/customer/deposit/DepositDlg.h"

#include "core/global/AdminAccounts.h"
#include "core/global/Global.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using customer::TextOf;

constexpr const wchar_t* kCaption = L"입금신청";
constexpr int kBankCombo = IDC_BANK;
constexpr int kBankDetails = IDC_BANK_DETAILS;
constexpr int kAmountEdit = IDC_AMOUNT;
constexpr int kDepositButton = IDC_DEPOSIT;
constexpr std::int32_t kMinimumDepositState = 47;

CustomerFrameSpec DepositSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::AllTagged;
    s.caption = kCaption;
    s.updates = kTakeAccountList;
    // The wheel and keys on the combo are not filtered here; Enter presses only the deposit button.
    s.keys = kEscapeSpace | kEnterRules;
    s.queryButton = kDepositButton;
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1401Dlg, CCustomerScreen<CUser1401>)
    ON_PACKET(UM_DEPOSIT_APPLY_REPLY, &CUser1401Dlg::OnDepositReply)
END_MESSAGE_MAP()

CUser1401Dlg::CUser1401Dlg() : CCustomerScreen(DepositSpec()) {}

void CUser1401Dlg::InitGrid()
{
    // The operator's bank accounts, in list order: the row index is the record index.
    CCustomerFrame::ReplaceWithColumnCombo(*this, kBankCombo, m_comboBank);
    if (m_comboBank.GetSafeHwnd()) {
        for (int c = 0; c < 3; ++c)
            m_comboBank.AddColumn();
        m_comboBank.SetMainColumn(1);
        if (const auto* admins = Services().AdminAccounts()) {
            for (const auto& record : *admins) {
                auto* row = new CMCRow();
                row->SetCellText(0, TextOf(record.account).c_str());
                row->SetCellText(1, TextOf(record.text2).c_str());
                row->SetCellText(2, TextOf(record.bank).c_str());
                if (!m_comboBank.AddRow(row))
                    delete row;
            }
        }
        m_comboBank.FitColumnWidths();
        m_comboBank.SetCurSel(0);
    }
    ShowBankDetails();
    InitFrame();
    m_editAmount.SubclassDlgItem(kAmountEdit, this);
    m_editDepositor.SetWindowText(Services().User().loginName.c_str());
    m_editDepositor.SetLimitText(20);
    m_editAmount.SetLimitText(11);
    ShowQueryDone();
}

void CUser1401Dlg::ShowBankDetails()
{
    std::wstring text = L"[ 은행 ] [  ] [  ]";
    const int item = m_comboBank.GetSafeHwnd() ? m_comboBank.GetCurSel() : -1;
    if (CMCRow* row = item >= 0 ? m_comboBank.GetRow(item) : nullptr)
        text = L"[ " + std::wstring(row->GetCellText(2).GetString()) + L"은행 ] [ " + row->GetCellText(0).GetString() +
               L" ] [ " + row->GetCellText(1).GetString() + L" ]";
    ::SetDlgItemTextW(m_hWnd, kBankDetails, text.c_str());
}

void CUser1401Dlg::Refuse(const wchar_t* text, CWnd* focus)
{
    Tell(text);
    if (focus && focus->GetSafeHwnd())
        focus->SetFocus();
}

bool CUser1401Dlg::CheckDepositAmount(long long amount)
{
    if (amount < 1 || amount > 999999999) {
        ShowStatus(L"입금신청 가능금액을 확인하세요.");
        ShowScreenBox(L"입금신청 가능금액은 1원 부터 999,999,999원까지 입니다.");
        m_editAmount.SetFocus();
        m_editAmount.SetSel(0, -1);
        return false;
    }
    CVirtualAccount* accounts = Services().Accounts();
    const tag_pk_virtual_account_list* record = accounts ? accounts->FindAccount(AccountField()) : nullptr;
    if (!record) {
        Refuse(L"계좌번호를 찾을 수 없습니다.");
        return false;
    }
    if (record->value51 != kMinimumDepositState)
        return true;
    tag_pk_svc_goods_list goods{};
    // A product without a goods record has no minimum.
    if (!Services().FindSvcGoods(record->product_group, &goods) || amount >= goods.min_deposit)
        return true;
    CString text;
    text.Format(L"[%s]계좌는 최소 %s원부터 입금 가능합니다.", ProductGroupName(goods.goods_key).c_str(),
                FormatIntWithCommas(goods.min_deposit).c_str());
    ShowStatus(text);
    ShowScreenBox(text);
    m_editAmount.SetFocus();
    m_editAmount.SetSel(0, -1);
    return false;
}

void CUser1401Dlg::OnButtonDeposit()
{
    if (Account().empty()) {
        Refuse(customer::kNoAccount);
        return;
    }
    if (Services().User().guest) {
        ScreenMessageBox(m_hWnd, L"Guest 계정은 입금신청이 불가합니다.", L"Tavrin", MB_OK);
        return;
    }
    const int item = m_comboBank.GetSafeHwnd() ? m_comboBank.GetCurSel() : -1;
    const std::optional<std::wstring> bank = GetAdminAccountText(item);
    if (!bank || bank->empty()) {
        Refuse(L"은행계좌가 존재하지 않습니다.");
        return;
    }
    const CString depositor = m_editDepositor.GetWindowText();
    if (depositor.IsEmpty()) {
        Refuse(L"입금자명을 입력하세요.", &m_editDepositor);
        return;
    }
    const long long amount = m_editAmount.GetValue();
    if (!CheckDepositAmount(amount))
        return;
    if (ShowScreenBox(L"입금신청을 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, kDepositButton), FALSE);
    // The fields take the texts cut on a character boundary (PutText).
    auto apply = KeyedRequest<deposit_apply_req>(RequesterKey());
    PutText(apply.account, AccountBytes());
    PutText(apply.text1, ProtocolText(*bank).bytes());
    PutText(apply.text2, ProtocolText(depositor).bytes());
    apply.amount = amount;
    if (!Services().Client().Send(apply)) {
        ::EnableWindow(::GetDlgItem(m_hWnd, kDepositButton), TRUE);
        Refuse(customer::kRequestFailed);
        return;
    }
    ShowStatus(L"입금 신청중 입니다...");
}

void CUser1401Dlg::OnDepositReply(const ReceivedPacket& reply)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kDepositButton), TRUE);
    const auto result = ReadDepositApplyReply(reply.data(), reply.size());
    if (!result) {
        Services().WriteLog(L"deposit reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        Refuse(customer::kRequestFailed);
        return;
    }
    if (*result == 1) {
        Refuse(L"입금신청 성공하였습니다.");
        m_editAmount.SetNumberText(L"");
    } else {
        Refuse(L"입금신청 실패하였습니다.");
    }
}
