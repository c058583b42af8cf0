#pragma once
// What the withdrawal (1403) and transfer (1408) screens share over their two bases, whose
// money controls carry the same ids: the withdrawable amount asked for once the account's
// password is verified, the amount checked against the minimum and that amount, the request
// confirmed and sent, and both replies (told apart by their type word) shown. Until the next
// good answer after a refusal the status line stays red and the money controls stay disabled.
#include "controls/edits/MyEdits.h"
#include "core/market/PriceHelpers.h"
#include "core/net/ReplyRecords.h"
#include "screenbase/frames/CustomerFrame.h"
#include "screenbase/frames/ScreenControls.h"

#include <cstring>
#include <string>

namespace customer {

inline constexpr int kWithdrawable = IDC_WITHDRAWABLE, kMoneyAmount = IDC_AMOUNT, kMoneyButton = IDC_WITHDRAW,
                     kMoneyAllButton = IDC_WITHDRAW_ALL;
inline constexpr int kMoneyQuery = IDC_MONEY_QUERY;

struct MoneyOutSpec {
    long long minimum = 1;
    const wchar_t* belowMinimum = L"";
    const wchar_t* logName = L""; // the reply's name in the log when it is dropped
    int extraControl = 0;         // opened and closed with the money controls, 0 for none
};

// The frame's spec both screens start from: Enter goes on to the query and both money buttons.
inline CustomerFrameSpec MoneyOutFrameSpec(AccountVariant variant)
{
    CustomerFrameSpec s;
    s.variant = variant;
    s.caption = L"출금신청";
    s.queryButton = kMoneyQuery;
    s.nextButton = kMoneyButton;
    s.nextButton2 = kMoneyAllButton;
    s.authMessagesInBoxOnly = true;
    return s;
}

} // namespace customer

template <class Base> class CMoneyOutScreen : public CCustomerScreen<Base> {
public:
    MyCommaEdit m_editAmount;
    bool Ready() const { return m_ReadyLine.Ready(); }

    // True when `text` may be asked for; otherwise the refusal was shown.
    bool CheckAmount(const CString& text)
    {
        CString trimmed = text;
        trimmed.Trim();
        if (trimmed.IsEmpty()) {
            this->Tell(L"출금액을 확인하세요.");
            m_editAmount.SetFocus();
            return false;
        }
        const long long amount = Amount(text);
        const wchar_t* refusal = nullptr;
        if (amount < m_Money.minimum)
            refusal = m_Money.belowMinimum;
        else if (amount > Amount(this->GetDlgItem(customer::kWithdrawable)->GetWindowText()))
            refusal = L"출금신청금액이 출금가능금액보다 큽니다.";
        if (!refusal)
            return true;
        this->Tell(refusal);
        m_editAmount.SetFocus();
        m_editAmount.SetSel(0, -1);
        return false;
    }

protected:
    CMoneyOutScreen(const CustomerFrameSpec& frame, const customer::MoneyOutSpec& money)
        : CCustomerScreen<Base>(frame), m_Money(money)
    {
    }

    static long long Amount(const CString& text) { return ParseGroupedInt64(std::wstring(text.GetString())); }

    // ---- the screen's own parts ----
    // The request of the confirmed amount; false when it could not go out.
    virtual bool SendMoneyRequest(long long amount) = 0;
    // Reply 71's fields beside the withdrawable amount.
    virtual void ShowInfoFields(const withdraw_info_reply&) {}
    // The money controls were opened by a good reply 71.
    virtual void MoneyOpened() {}
    // What an account change or a completed request empties.
    virtual void ClearShownMoney() { ::SetDlgItemTextW(this->GetSafeHwnd(), customer::kWithdrawable, L""); }

    // The base's InitGrid, after the screen's own controls.
    void InitMoney()
    {
        m_editAmount.SubclassDlgItem(customer::kMoneyAmount, this);
        this->InitFrame();
        m_editAmount.SetLimitText(14);
        this->ShowQueryDone();
    }
    void InitControls() override { m_ReadyLine.SetReady(true, this->m_pStatus); }
    void OnScreenClose() override { this->CloseScreen(); }
    void OnAccountChanged() override
    {
        ClearShownMoney();
        OpenMoney(false);
        this->ChangeAccount();
    }
    void OnSearchRequest() override
    {
        if (this->Account().empty()) {
            this->Tell(customer::kNoAccount);
            return;
        }
        this->SearchWithPasswordCheck();
    }
    void OnButtonWithdrawAll() override
    {
        m_editAmount.SetWindowText(this->GetDlgItem(customer::kWithdrawable)->GetWindowText());
    }

    void OpenMoney(bool open)
    {
        const HWND wnd = this->GetSafeHwnd();
        for (int id : {customer::kMoneyAmount, customer::kMoneyButton, customer::kMoneyAllButton, m_Money.extraControl})
            if (id)
                ::EnableWindow(::GetDlgItem(wnd, id), open ? TRUE : FALSE);
        // The amount box's grey follows the money buttons.
        ::InvalidateRect(::GetDlgItem(wnd, customer::kMoneyAmount), nullptr, TRUE);
    }
    void CloseMoney()
    {
        m_ReadyLine.SetReady(false, this->m_pStatus);
        OpenMoney(false);
        ::SetDlgItemTextW(this->GetSafeHwnd(), customer::kWithdrawable, L"0");
    }

    // The typed amount checked, confirmed and sent.
    void RequestMoney()
    {
        const CString text = m_editAmount.GetWindowText();
        if (!CheckAmount(text))
            return;
        if (this->ShowScreenBox(L"출금신청을 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const HWND wnd = this->GetSafeHwnd();
        ::EnableWindow(::GetDlgItem(wnd, customer::kMoneyButton), FALSE);
        ::EnableWindow(::GetDlgItem(wnd, customer::kMoneyAllButton), FALSE);
        if (!SendMoneyRequest(Amount(text)))
            return;
        this->ShowStatus(customer::kQuerying);
    }

    void ShowInfo(const withdraw_info_reply& r)
    {
        ShowInfoFields(r);
        ::SetDlgItemTextW(this->GetSafeHwnd(), customer::kWithdrawable, FormatInt64WithCommas(r.withdrawable).c_str());
        if (r.result == 1) {
            m_ReadyLine.SetReady(true, this->m_pStatus);
            OpenMoney(true);
            m_editAmount.SetFocus();
            m_editAmount.SetSel(0, -1);
            this->ShowQueryDone();
            MoneyOpened();
            return;
        }
        CloseMoney();
        const std::wstring message = customer::TextOf(r.message);
        if (!message.empty() || r.result == customer::kResultFailed)
            this->ShowStatus(message.c_str());
        else if (r.result == customer::kResultNoPermission)
            this->ShowStatus(customer::kNoPermission);
        else {
            OpenMoney(true);
            this->Tell(L"결과값이 잘못되었습니다.");
        }
    }

    void ShowResult(const withdraw_info_reply& r)
    {
        const std::wstring message = customer::TextOf(r.message);
        if (r.result == 1) {
            this->Tell(L"출금신청 성공하였습니다.");
            m_editAmount.SetWindowText(L"");
            ClearShownMoney();
            OnSearchRequest();
        } else if (!message.empty()) {
            this->Tell(message.c_str());
        } else if (r.result == customer::kResultFailed) {
            this->Tell(L"출금신청 실패하였습니다.");
        } else if (r.result == customer::kResultNoPermission) {
            this->Tell(customer::kNoPermission);
        } else if (r.result == 5) {
            // An administrator's screen stays as it is, but is told why nothing moved too.
            if (!this->IsAdministrator())
                CloseMoney();
            this->Tell(L"출금신청은 미체결주문 또는 미결제약정이 없어야 합니다.");
        } else if (r.result == 6) {
            CloseMoney();
            this->Tell(L"출금신청은 08:00 ~ 16:30 에만 가능합니다.");
        } else {
            this->Tell(L"결과값이 잘못되었습니다.");
        }
    }

    // Replies 71, 73 and 182 come as one message; the type word tells them apart.
    void OnMoneyReply(const ReceivedPacket& reply)
    {
        const auto view = ReadWithdrawReply(reply.data(), reply.size());
        if (!view) {
            this->Services().WriteLog(std::wstring(m_Money.logName) + L" reply dropped: " +
                                      std::to_wstring(reply.size()) + L" bytes");
            OpenMoney(m_ReadyLine.Ready());
            this->Tell(customer::kRequestFailed);
            return;
        }
        if (view->info)
            ShowInfo(view->record);
        else
            ShowResult(view->record);
    }

    HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd) override
    {
        if (HBRUSH red = m_ReadyLine.Brush(dc, wnd, this->m_pStatus))
            return red;
        return CCustomerFrame::StatusLineBrush(dc, wnd);
    }

private:
    customer::MoneyOutSpec m_Money;
    customer::CReadyStatusLine m_ReadyLine;
};
