#include "trading/ladder/panel/LadderPage.h"

#include "core/global/CodeHistory.h"
#include "core/global/ProgramWindows.h"
#include "core/global/SkinIndex.h"
#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/net/MyIOCPC.h"
#include "core/screens/ScreenHost.h"
#include "core/screens/ScreenServices.h"
#include "trading/ladder/panel/LadderPageParts.h"
#include "trading/orders/OrderModule.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

using namespace ladderpanel;
using namespace ladderpage;

namespace {

std::wstring Percent(double rate)
{
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.2lf%%", rate);
    return text;
}

} // namespace

// ---- accounts

CVirtualAccount* CLadderPage::Accounts() const
{
    const IScreenServices* services = SessionServices();
    return services ? services->Accounts() : nullptr;
}

HBITMAP CLadderPage::Skin(int index) const
{
    const IScreenServices* services = SessionServices();
    return services ? services->Skin(index) : nullptr;
}

bool CLadderPage::IsOrderConfirmOn() const
{
    IScreenServices* services = SessionServices();
    return services && services->Settings().orderConfirm != 0;
}

bool CLadderPage::IsPasswordKnown() const
{
    const CVirtualAccount* accounts = Accounts();
    return accounts && accounts->IsPasswordKnown(m_pHost->AccountText());
}

void CLadderPage::FillAccountCombo()
{
    if (!m_comboAccount.GetSafeHwnd())
        return;
    m_comboAccount.ResetContent();
    const CVirtualAccount* accounts = Accounts();
    if (!accounts)
        return;
    const bool admin = GetLoginKind() == LOGIN_KIND_ADMIN;
    std::vector<std::wstring> kept;
    for (int i = 0; i < accounts->GetCount(); ++i) {
        const std::wstring number = accounts->GetAccountNumber(i);
        if (m_bOverseas ? !IsOverseasAccount(number) : !IsDomesticAccount(number))
            continue;
        auto* row = new CMCRow();
        row->SetCellText(0, number.c_str());
        if (admin)
            row->SetCellText(1, accounts->GetAccountName(i).c_str());
        if (!m_comboAccount.AddRow(row)) {
            delete row;
            continue;
        }
        kept.push_back(number);
    }
    m_comboAccount.FitColumnWidths();
    const int chosen = ChooseAccountRow(kept, m_pHost ? m_pHost->AccountText() : std::wstring(),
                                        m_pHost ? m_pHost->SavedLayoutAccount() : std::wstring(),
                                        m_bOverseas ? accounts->GetOverseasAccount() : accounts->GetDomesticAccount());
    if (chosen >= 0)
        m_comboAccount.SetCurSel(chosen);
    m_editPassword.LimitText(4);
    if (admin)
        m_editPassword.SetReadOnly(TRUE);
}

void CLadderPage::TakeSelectedAccount()
{
    const int sel = m_comboAccount.GetCurSel();
    CMCRow* row = sel >= 0 ? m_comboAccount.GetRow(sel) : nullptr;
    if (row && m_pHost)
        m_pHost->SetAccountText(static_cast<LPCWSTR>(row->GetCellText(0)));
}

void CLadderPage::OnAccountChanged()
{
    if (!m_pHost)
        return;
    const int sel = m_comboAccount.GetCurSel();
    CMCRow* row = sel >= 0 ? m_comboAccount.GetRow(sel) : nullptr;
    if (!row)
        return;
    const std::wstring chosen = static_cast<LPCWSTR>(row->GetCellText(0));
    const std::wstring current = m_pHost->AccountText();
    if (chosen == current)
        return;
    if (m_StopBook.Count() > 0) {
        const int answer = ScreenMessageBox(
            GetSafeHwnd(), L"계좌번호를 변경하면 스톱주문은 초기화됩니다.\n계좌번호를를 변경하시겠습니까?",
            kLadderCaption, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            for (int i = 0; i < m_comboAccount.GetCount(); ++i) {
                CMCRow* r = m_comboAccount.GetRow(i);
                if (r && current == static_cast<LPCWSTR>(r->GetCellText(0))) {
                    m_comboAccount.SetCurSel(i);
                    break;
                }
            }
            return;
        }
        m_StopBook.WriteLog(L"계좌번호변경: " + current + L" → " + chosen);
    }
    TakeSelectedAccount();
    if (IsPasswordKnown())
        Accounts()->SelectAccount(m_pHost->AccountText());
    m_pHost->RecordShownAccount();
    RefreshAccountData();
    m_StopBook.RemoveAll();
    ShowAccountName();
    QueryLadderAtPrice(m_pHost->CurrentPrice());
}

void CLadderPage::RefreshAccountData()
{
    ClearPositionRows();
    ClearLadderMarks();
    if (!m_pHost)
        return;
    if (!IsPasswordKnown()) {
        ShowCachedPassword();
    } else {
        if (m_editPassword.GetWindowTextLength() == 0)
            ShowCachedPassword();
        COrderModule::Instance().QueryPositions(m_pHost->Account());
        RefreshOrderMarks();
        {
            std::lock_guard lock(m_gridLadder.GetMarkLock());
            m_gridLadder.GetKeyedTextMap().clear();
        }
        RepaintStopMarks(m_StopBook.Marks());
        TheOrderStore().RebuildCodeTotals();
        const double price = m_pHost->CurrentPrice();
        if (price != 0)
            QueryLadderAtPrice(price);
    }
    for (CGridCtrl* grid : {&m_gridAccount, &m_gridLadder})
        if (grid->GetSafeHwnd() && grid->IsRedrawAllowed())
            grid->Invalidate(FALSE);
}

void CLadderPage::OnQueryButton()
{
    if (!m_pHost)
        return;
    const std::string account = m_pHost->Account();
    if (account.empty()) {
        SetStatusText(kNoAccount);
        return;
    }
    if (!IsPasswordKnown()) {
        const std::wstring typed = TextOf(m_editPassword);
        if (typed.size() < 4)
            return;
        auto check = AccountAuthRequest(RequesterKey(), account, ProtocolText(typed).bytes());
        m_pHost->Services().Client().SendAccountAuth(check);
        FocusAll(m_editPassword);
        SetStatusText(kQueryingText);
    }
    COrderModule::Instance().RequestOwnOrders();
}

void CLadderPage::ShowAccountName()
{
    if (!m_staticHolder.GetSafeHwnd() || !m_pHost)
        return;
    const std::string account = m_pHost->Account();
    if (account.empty()) {
        m_staticHolder.SetWindowText(L"");
        return;
    }
    const CVirtualAccount* accounts = Accounts();
    const tag_pk_virtual_account_list* record = accounts ? accounts->FindAccount(account.c_str()) : nullptr;
    m_staticHolder.SetWindowText(record ? ProtocolToWide(FieldText(record->name)).c_str() : L"");
}

void CLadderPage::ShowCachedPassword()
{
    // No password is ever kept: the edit shows what the account list has, which is nothing.
    const CVirtualAccount* accounts = Accounts();
    if (accounts && m_editPassword.GetSafeHwnd())
        m_editPassword.SetWindowText(accounts->GetPassword(m_pHost->AccountText()).c_str());
}

// ---- positions

void CLadderPage::ShowPosition()
{
    if (!m_pHost || !m_gridAccount.GetSafeHwnd())
        return;
    const std::string account = m_pHost->Account(), code = m_pHost->Code();
    const auto found = ThePositionStore().Lookup(account, code);
    m_strPositionKey = CodeTotalsKey(account, code);
    if (!found || !found->present) {
        // Nothing held: what the rows and the liquidation knew of an earlier position goes.
        m_SellPosition = {};
        m_BuyPosition = {};
        ClearPositionRows();
        if (m_gridAccount.IsRedrawAllowed())
            m_gridAccount.Invalidate(FALSE);
        m_pHost->ShowPositionsOnTabs();
        return;
    }
    SummarisePositions(found->rows, m_SellPosition, m_BuyPosition);
    const bool stockFutures = GetProductKind(code.c_str()) == PRODUCT_STOCK_FUTURES;
    for (int r = 1; r <= 2; ++r) {
        const position_summary& s = r == 1 ? m_SellPosition : m_BuyPosition;
        m_gridAccount.SetCellText(r, 2, FormatIntWithCommas(s.quantity));
        // The full 64-bit amount: won figures pass 2^31 on large positions.
        m_gridAccount.SetCellText(r, 6, FormatInt64WithCommas(s.amount));
        m_gridAccount.SetCellTextColour(r, 6, SignColour(static_cast<double>(s.amount)));
        std::wstring average;
        if (stockFutures)
            average = FormatWithCommas(s.averagePrice);
        else
            FormatPrice(code.c_str(), average, PriceToUnitsTruncated(code.c_str(), s.averagePrice));
        m_gridAccount.SetCellText(r, 7, average);
        for (int c : {2, 6, 7})
            m_gridAccount.SetCellModified(r, c);
    }
    EvaluatePosition(m_pHost->CurrentPrice());
    if (m_gridAccount.IsRedrawAllowed())
        m_gridAccount.Invalidate(FALSE);
    m_pHost->ShowPositionsOnTabs();
}

void CLadderPage::FollowShownPosition()
{
    // The account or the code changed under the rows: show what the store holds for the new pair.
    if (m_pHost && m_gridAccount.GetSafeHwnd() &&
        m_strPositionKey != CodeTotalsKey(m_pHost->Account(), m_pHost->Code()))
        ShowPosition();
}

void CLadderPage::EvaluatePosition(double price)
{
    FollowShownPosition();
    if (!m_gridAccount.GetSafeHwnd() || !IsPasswordKnown() || m_gridAccount.GetCellText(1, 2).empty())
        return;
    for (int r = 1; r <= 2; ++r) {
        const position_summary& s = r == 1 ? m_SellPosition : m_BuyPosition;
        const int kind = GetProductKind(s.code);
        // The current price first: a short position loses when the price rises.
        const std::int64_t profit = ProfitLoss(kind, s.side, s.quantity, price, s.averagePrice);
        const double rate = CalcReturnRate(kind, s.quantity, profit, s.averagePrice);
        m_gridAccount.SetCellText(r, 8, FormatInt64WithCommas(profit));
        m_gridAccount.SetCellTextColour(r, 8, SignColour(static_cast<double>(profit)));
        m_gridAccount.SetCellText(r, 9, Percent(rate));
        m_gridAccount.SetCellTextColour(r, 9, SignColour(PriceToHundredths(rate)));
    }
    RowsChanged(LadderGrid::AccountSummary, 1, 2);
}

void CLadderPage::ClearPositionRows()
{
    if (!m_gridAccount.GetSafeHwnd())
        return;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < m_gridAccount.GetColumnCount(); ++c) {
            m_gridAccount.SetCellText(r, c, L"");
            m_gridAccount.SetCellModified(r, c);
        }
}

void CLadderPage::ClearLadderMarks()
{
    if (!m_gridLadder.GetSafeHwnd())
        return;
    for (int r = 1; r < m_gridLadder.GetRowCount(); ++r)
        for (int c : {0, 1, 5, 6}) {
            m_gridLadder.SetCellText(r, c, L"");
            m_gridLadder.SetCellModified(r, c);
        }
}

void CLadderPage::QueryLadderAtPrice(double price)
{
    if (price <= 0 || !m_pHost)
        return;
    SetOrderPrice(price);
    if (IsPasswordKnown())
        m_pHost->Services().Client().Send(
            LadderCodeQueryRequest(RequesterKey(), m_pHost->Account(), m_pHost->Code(), price));
}

// ---- quote type and the caution window

void CLadderPage::SetFloating(bool floating)
{
    m_bFloating = floating;
    if (m_btnQuoteType.GetSafeHwnd()) {
        if (HBITMAP strip = Skin(floating ? SKIN_BUTTON_DEFAULT_SELECT : SKIN_BUTTON_DEFAULT))
            m_btnQuoteType.SetBitmapStrip(strip, 2, 2, 2, 2);
        m_btnQuoteType.SetWindowText(floating ? L"유동형" : L"고정형");
        m_btnQuoteType.Invalidate();
    }
}

void CLadderPage::ToggleQuoteType()
{
    if (!m_pHost)
        return;
    if (m_StopBook.Count() > 0) {
        const int answer = ScreenMessageBox(
            GetSafeHwnd(), L"호가유형을 변경하면 스톱주문은 초기화됩니다.\n호가유형을 변경하시겠습니까?",
            kLadderCaption, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES)
            return;
        m_StopBook.WriteLog(m_bFloating ? L"호가유형변경: 유동형 → 고정형" : L"호가유형변경: 고정형 → 유동형");
    }
    m_pHost->ReleaseQuotes();
    const bool wasFloating = m_bFloating;
    SetFloating(!wasFloating);
    m_pHost->RebuildForQuoteType(wasFloating);
    m_pHost->SubscribeQuotes();
}

void CLadderPage::OnCautionClicked()
{
    ToggleNoticeWindow();
}

void CLadderPage::ToggleNoticeWindow()
{
    if (!m_pNotice) {
        if (m_bOverseas)
            m_pNotice = std::make_unique<CVEXAL2101Atnd>();
        else
            m_pNotice = std::make_unique<CVEXAL1201Atnd>();
    }
    if (m_pNotice->IsShown()) {
        m_pNotice->SendMessage(WM_CLOSE);
        return;
    }
    // Beside the frame, at its top.
    HWND frame = ::GetParent(GetSafeHwnd());
    RECT rect{};
    ::GetWindowRect(frame ? frame : GetSafeHwnd(), &rect);
    const IScreenServices* services = SessionServices();
    m_pNotice->ShowNotice(CWnd::FromHandle(frame), services ? services->Folders().html : std::wstring());
    if (m_pNotice->GetSafeHwnd())
        m_pNotice->SetWindowPos(nullptr, rect.right + 2, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- codes

void CLadderPage::ShowCode(const std::string& code)
{
    if (code.empty())
        return;
    tick_info ticks;
    if (GetTickInfo(code.c_str(), ticks) && m_spinPrice.GetSafeHwnd()) {
        // Domestic prices step by the product's own ticks; overseas by plain multiples.
        m_spinPrice.SetRange(m_bOverseas, ticks.minimum, ticks.maximum, ticks.step,
                             m_bOverseas ? nullptr : code.c_str());
        m_spinPrice.SetFormatString(ticks.format.c_str());
        m_spinPrice.SetDecimals(ticks.decimals);
    }
    const code_list_item item = FormatProductTitle(code.c_str());
    AddRecentCode(item);
    if (m_comboCode.GetSafeHwnd() && m_comboCode.GetCount() > 0)
        m_comboCode.SetCurSel(0);
    if (m_editTitle.GetSafeHwnd())
        m_editTitle.SetWindowText((m_bOverseas ? SingleAmpersands(item.title) : item.title).c_str());
}

void CLadderPage::AddRecentCode(const code_list_item& item)
{
    if (IScreenServices* services = SessionServices())
        services->AddCodeHistory(exp_history(item.code, item.displayCode, item.title));
    FillCodeCombo();
    if (m_pHost)
        m_pHost->BroadcastUpdate(UPDATE_CODE_HISTORY);
}

void CLadderPage::FillCodeCombo()
{
    if (!m_comboCode.GetSafeHwnd())
        return;
    m_comboCode.ResetContent();
    const IScreenServices* services = SessionServices();
    if (!services)
        return;
    const std::string current = m_pHost->Code();
    const int market = m_bOverseas ? MARKET_OVERSEAS : MARKET_DOMESTIC;
    const auto& all = services->CodeHistories().All();
    int chosen = -1, index = 0;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!it->HasCode() || GetMarketKind(it->code) != market)
            continue;
        auto* row = new CMCRow();
        row->SetCellText(0, it->text2.c_str());
        row->SetCellText(1, it->text1.c_str());
        if (!m_comboCode.AddRow(row)) {
            delete row;
            continue;
        }
        m_comboCode.SetItemHeight(index, 18);
        if (current == it->code)
            chosen = index;
        ++index;
    }
    m_comboCode.FitColumnWidths();
    if (chosen >= 0)
        m_comboCode.SetCurSel(chosen);
}

void CLadderPage::OnCodeComboChanged()
{
    const int sel = m_comboCode.GetCurSel();
    CMCRow* row = sel >= 0 ? m_comboCode.GetRow(sel) : nullptr;
    if (!row || !m_pHost)
        return;
    const std::wstring title = static_cast<LPCWSTR>(row->GetCellText(0));
    for (const exp_history& item : m_pHost->Services().CodeHistories().All()) {
        if (item.HasCode() && item.text2 == title) {
            const std::string code = item.code;
            m_pHost->ChooseCode(code);
            // The product tabs show a code they choose; without one the panel shows it itself.
            if (m_pHost->Code() == code && GetProductKind(code.c_str()) >= 0) {
                ShowCode(code);
                EnableMarketOrderButton(GetProductKind(code.c_str()) != PRODUCT_STOCK_FUTURES);
            }
            return;
        }
    }
}

// ---- broadcasts

void CLadderPage::OnFrameUpdate(int kind)
{
    if (!GetSafeHwnd())
        return;
    switch (kind) {
    case UPDATE_ACCOUNT_VERIFIED:
        // The typed password has done its work once the server answered it.
        ClearTypedPassword();
        RefreshAccountData();
        break;
    case UPDATE_ORDERS:
        RefreshAccountData();
        break;
    case UPDATE_POSITIONS:
        ShowPosition();
        break;
    case UPDATE_ACCOUNT_LIST:
        FillAccountCombo();
        OnAccountChanged();
        break;
    case UPDATE_ORDER_CONFIRM:
        m_checkConfirm.SetCheck(IsOrderConfirmOn() ? BST_CHECKED : BST_UNCHECKED);
        break;
    case UPDATE_CODE_HISTORY:
        FillCodeCombo();
        break;
    default:
        break;
    }
}
