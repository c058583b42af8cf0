#include "trading/windows/optionboard/User1302Panel2.h"

#include "controls/grid/CellKit.h"
#include "core/global/ProgramWindows.h"
#include "core/net/MyIOCPC.h"
#include "core/screens/ScreenServices.h"
#include "core/services/ServerTime.h"
#include "platform/tamolib/Tamo.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/net/ReplyRecords.h"
#include "trading/orders/OrderCheckDlg.h"
#include "trading/orders/OrderSender.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace cellkit;

namespace {

constexpr UINT_PTR kClockTimer = 0;
constexpr int kLadderRows = 12;
constexpr int kTotalsRow = 11;
constexpr COLORREF kAskBack = RGB(243, 246, 253);
constexpr COLORREF kBidBack = RGB(253, 243, 242);
constexpr COLORREF kMarked = RGB(255, 255, 0);
constexpr int kCallPlaceholder = -5453;
constexpr int kPutPlaceholder = IDC_BOARD_PUT_PLACE;
constexpr int kIdBox = IDC_HOLDER_NAME;
constexpr std::uint32_t kLegOrderKeyBit = 1u << 30; // the leg windows' order keys
constexpr int kLegColumn = 168;                     // a leg's title grid and ladder
const wchar_t* const kCaption = L"옵션동시 주문";
// The put of a simultaneous order could not go after its call had gone.
constexpr wchar_t kCallLegOnly[] = L"콜 주문만 전송되었습니다. 풋 주문은 전송되지 않았습니다.";

COLORREF SideBack(int row)
{
    return row <= 5 ? kAskBack : kBidBack;
}

std::wstring Wide(const char* text)
{
    return AfxToWide(text, 949).GetString();
}

void Copy(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1302Panel2, CUser1302_2)
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CUser1302Panel2::OnMouseActivateMessage)
END_MESSAGE_MAP()

CUser1302Panel2::CUser1302Panel2(CUser1302Dlg* host) : m_pHost(host) {}

CUser1302Panel2::~CUser1302Panel2() = default;

bool CUser1302Panel2::IsAdministrator() const
{
    // The login kind the account store answers IsPasswordKnown by.
    return GetLoginKind() == LOGIN_KIND_ADMIN;
}

BOOL CUser1302Panel2::OnInitDialog()
{
    CUser1302_2::OnInitDialog();
    m_btnAuth.SubclassDlgItem(IDC_BOARD_AUTH, this);
    m_btnOrder.SubclassDlgItem(IDC_BOARD_ORDER, this);
    m_btnAuth.SetBitmapStrip(ScreenServices().Skin(2));
    m_btnOrder.SetBitmapStrip(ScreenServices().Skin(5));
    m_comboAccount.SubclassDlgItem(IDC_ACCOUNT, this);
    InitGrids();
    // The password: four characters, never shown.
    m_editPassword.SetLimitText(4);
    m_editPassword.SetPasswordChar(L'\x25CF');
    const RECT idRect{0, 0, 10, 10};
    m_staticId.Create(L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, idRect, this, kIdBox);
    for (int i = 0; i < 2; ++i)
        m_placeholder[i].Create(L"", WS_CHILD | SS_LEFT, idRect, this, i == 0 ? kCallPlaceholder : kPutPlaceholder);
    if (HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
        m_staticId.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FillAccountCombo();
    TakeSelectedAccount();
    ShowAccountName();
    CreateOrderWindows();
    LayOut();
    m_pHost->SetShownAccountOf(m_strAccount.c_str());
    RequestIfAuthorized();
    ShowTime();
    SetTimer(kClockTimer, 300);
    return TRUE;
}

void CUser1302Panel2::InitGrids()
{
    const HWND host = m_pHost->GetSafeHwnd();
    const int key = static_cast<int>(m_pHost->RequesterKey());
    const UINT ladderIds[2] = {IDC_BOARD_CALL_LADDER, IDC_BOARD_PUT_LADDER},
               headerIds[2] = {IDC_BOARD_CALL_HEADER, IDC_BOARD_PUT_HEADER};
    const int gridIds[2] = {2506, 2507};
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        CGridCtrl& h = m_gridHeader[leg];
        h.SubclassDlgItem(headerIds[leg], m_hWnd);
        h.SetEditable(FALSE);
        DisableGridSelection(h);
        h.SetColumnCount(3);
        h.SetRowCount(2);
        const int headWidths[3] = {60, 50, 50};
        for (int c = 0; c < 3; ++c) {
            h.SetColumnWidth(c, headWidths[c]);
            h.SetCellFormat(1, c, kRight);
        }
        h.MergeCells(CCellRange(0, 0, 0, 2));
        h.SetCellFormat(0, 0, kLeft);

        CGridCtrl& g = m_gridLadder[leg];
        g.SubclassDlgItem(ladderIds[leg], m_hWnd);
        g.SetGridId(gridIds[leg]);
        g.SetOwner(host);
        g.SetRequesterKey(key);
        g.SetEditable(FALSE);
        DisableGridSelection(g);
        g.SetColumnCount(3);
        g.SetRowCount(kLadderRows);
        g.SetFixedRowCount(1);
        const int widths[3] = {51, 58, 51};
        for (int c = 0; c < 3; ++c)
            g.SetColumnWidth(c, widths[c]);
        for (int r = 0; r < kLadderRows; ++r)
            g.SetRowHeight(r, r == 0 || r == kTotalsRow ? 18 : 20);
        g.SetCellText(0, 0, L"잔량");
        g.SetCellText(0, 1, L"10:25:54");
        g.SetCellText(0, 2, L"잔량");
        for (int c = 0; c < 3; ++c) {
            g.SetCellFormat(0, c, kCentre);
            for (int r = 1; r < kLadderRows; ++r)
                g.SetCellFormat(r, c, kRight);
        }
        for (int r = 1; r <= 10; ++r)
            g.SetCellBackColour(r, 1, SideBack(r));
    }
}

void CUser1302Panel2::LayOut()
{
    // The template lays out a form of its own; the panel puts each leg's window beside its
    // ladder, the call on the left and the put on the right, under one line of account fields.
    auto place = [this](int id, int x, int y, int w, int h) {
        if (HWND c = ::GetDlgItem(m_hWnd, id))
            ::MoveWindow(c, x, y, w, h, TRUE);
    };
    place(kIdBox, 560, 8, 140, 20);
    const int legTop = 36;
    RECT mini{0, 0, 300, 300};
    if (m_wndOrder[kCallLeg].GetSafeHwnd())
        m_wndOrder[kCallLeg].GetWindowRect(&mini);
    const int miniWidth = mini.right - mini.left, miniHeight = mini.bottom - mini.top;
    const int half = kLegColumn + miniWidth + 8;
    m_nNeededWidth = 2 * half;
    m_nNeededHeight = legTop + std::max(miniHeight, 48 + 18 * 2 + 20 * 10 + 4) + 6;
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        const int left = leg == kCallLeg ? 4 : half + 4;
        const int gridLeft = leg == kCallLeg ? left : left + miniWidth + 4;
        const int windowLeft = leg == kCallLeg ? left + kLegColumn : left;
        m_gridHeader[leg].MoveWindow(gridLeft, legTop, 164, 44);
        m_gridLadder[leg].MoveWindow(gridLeft, legTop + 48, 164, 18 * 2 + 20 * 10 + 4);
        m_placeholder[leg].MoveWindow(windowLeft, legTop, miniWidth, miniHeight);
        if (m_wndOrder[leg].GetSafeHwnd())
            ::SetWindowPos(m_wndOrder[leg].GetSafeHwnd(), nullptr, windowLeft, legTop, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    place(IDC_BOARD_ORDER, m_nNeededWidth - 150, 4, 140, 24);
}

void CUser1302Panel2::CreateOrderWindows()
{
    const screen_layout_data* row = m_pHost->LayoutRow();
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        COrderMiniDlg& w = m_wndOrder[leg];
        w.m_pHost = this;
        w.m_nHostKey = m_pHost->RequesterKey();
        w.m_nHostScreen = m_pHost->ScreenNumber();
        // The two legs share the board's key for queries but each orders under one of its own,
        // so each window's hook outlives neither leg. Menu keys count up from 0 and never reach
        // bit 30.
        w.m_nOrderKey = kLegOrderKeyBit | (m_pHost->RequesterKey() << 1) | (leg == kCallLeg ? 0u : 1u);
        w.m_nWindowNumber = leg == kCallLeg ? 1 : 2;
        w.m_pszHostAccount = m_szAccount;
        // The call window offers calls only, the put window puts only.
        w.m_nOptionSide = leg == kCallLeg ? 1 : 2;
        w.SetIdText(m_staticId.GetWindowText());
        w.SetCaptionText(kCaption);
        w.CreateInPlaceholder(this, static_cast<UINT>(leg == kCallLeg ? kCallPlaceholder : kPutPlaceholder));
        int tab = row ? (leg == kCallLeg ? row->callTabPage : row->putTabPage) : 0;
        if (tab < 1 || tab > 4)
            tab = leg == kCallLeg ? 1 : 2;
        w.SelectTab(tab);
    }
}

// ---------------------------------------------------------------- account and password

void CUser1302Panel2::FillAccountCombo()
{
    if (!m_comboAccount.GetSafeHwnd())
        return;
    const std::wstring shown = m_strAccount;
    m_comboAccount.ResetContent();
    CVirtualAccount* accounts = ScreenServices().Accounts();
    if (!accounts)
        return;
    const bool admin = IsAdministrator();
    const screen_layout_data* row = m_pHost->LayoutRow();
    const std::wstring saved =
        row ? Wide(std::string(row->account, strnlen(row->account, sizeof row->account)).c_str()) : std::wstring();
    int select = 0, item = 0;
    for (int i = 0; i < accounts->GetCount(); ++i) {
        const std::wstring account = accounts->GetAccountNumber(i);
        if (account.empty() || !IsDomesticAccount(account))
            continue;
        std::wstring text = account;
        if (admin)
            text += L"  " + accounts->GetAccountName(i);
        m_comboAccount.AddString(text.c_str());
        // An administrator keeps the account shown; a later saved or current account wins.
        if (admin && account == shown)
            select = item;
        if (row ? account == saved : account == accounts->GetDomesticAccount())
            select = item;
        ++item;
    }
    m_comboAccount.SetCurSel(item > 0 ? select : -1);
    if (admin)
        m_editPassword.SetReadOnly(TRUE);
}

void CUser1302Panel2::TakeSelectedAccount()
{
    std::wstring account;
    int item = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : -1;
    if (m_comboAccount.GetSafeHwnd() && m_comboAccount.GetDroppedState())
        item = static_cast<int>(m_comboAccount.SendMessage(CB_GETCURSEL));
    if (item >= 0) {
        CString text;
        m_comboAccount.GetLBText(item, text);
        account = text.GetString();
        account = account.substr(0, account.find(L' '));
    }
    m_strAccount = account;
    std::memset(m_szAccount, 0, sizeof m_szAccount);
    if (!account.empty())
        Copy(m_szAccount, sizeof m_szAccount, CTamo::StringToChar(account));
}

void CUser1302Panel2::ShowAccountName()
{
    std::wstring text;
    if (m_szAccount[0]) {
        CVirtualAccount* accounts = ScreenServices().Accounts();
        if (const tag_pk_virtual_account_list* r = accounts ? accounts->FindAccount(m_szAccount) : nullptr)
            text = Wide(std::string(r->name, strnlen(r->name, sizeof r->name)).c_str());
    } else {
        text = ScreenServices().User().id;
    }
    m_staticId.SetWindowText(text.c_str());
}

void CUser1302Panel2::OnAccountChanged()
{
    TakeSelectedAccount();
    CVirtualAccount* accounts = ScreenServices().Accounts();
    if (accounts && accounts->IsPasswordKnown(m_strAccount))
        accounts->SelectAccount(m_strAccount);
    m_pHost->SetShownAccountOf(m_strAccount.c_str());
    ShowAccountName();
    RequestIfAuthorized();
}

void CUser1302Panel2::RequestIfAuthorized()
{
    // The server has the password; this program keeps only whether it was accepted, so a
    // verified account's box stays empty and an unverified one's is emptied for typing.
    CVirtualAccount* accounts = ScreenServices().Accounts();
    if (accounts && accounts->IsPasswordKnown(m_strAccount))
        return;
    if (m_editPassword.GetSafeHwnd())
        m_editPassword.SetWindowText(L"");
}

void CUser1302Panel2::SendPasswordCheck()
{
    if (m_strAccount.empty()) {
        m_pHost->ShowScreenStatus(L"계좌번호가 존재하지 않습니다.");
        return;
    }
    CVirtualAccount* accounts = ScreenServices().Accounts();
    if (accounts && accounts->IsPasswordKnown(m_strAccount))
        return;
    const CString typed = m_editPassword.GetWindowText();
    if (typed.IsEmpty())
        return;
    auto check =
        AccountAuthRequest(m_pHost->RequesterKey(), ProtocolText(m_strAccount).bytes(), ProtocolText(typed).bytes());
    ScreenServices().Client().SendAccountAuth(check);
    m_editPassword.SetFocus();
    m_editPassword.SetSel(0, -1);
    m_pHost->ShowScreenStatus(L"조회중 입니다...");
}

bool CUser1302Panel2::CheckPasswordKnown()
{
    CVirtualAccount* accounts = ScreenServices().Accounts();
    if (accounts && accounts->IsPasswordKnown(m_strAccount))
        return true;
    m_pHost->ShowScreenStatus(L"비밀번호를 입력하세요.");
    ScreenMessageBox(m_pHost->GetSafeHwnd(), L"비밀번호를 입력하세요.", kCaption, MB_OK);
    m_editPassword.SetFocus();
    return false;
}

void CUser1302Panel2::OnPasswordReply(const std::uint8_t* bytes, std::uint32_t length)
{
    const auto record = ReadAccountAuthReply(bytes, length);
    // The typed text has done its work, whatever the answer.
    if (m_editPassword.GetSafeHwnd())
        m_editPassword.SetWindowText(L"");
    if (!record)
        return;
    const std::wstring account = Wide(record->account);
    CString text;
    switch (record->result) {
    case AUTH_RESULT_ACCEPTED:
        if (CVirtualAccount* accounts = ScreenServices().Accounts()) {
            accounts->SetPasswordVerified(account);
            accounts->SelectAccount(account);
        }
        if (IScreenHost* host = m_pHost->Host())
            host->BroadcastUpdate(UPDATE_ACCOUNT_VERIFIED);
        m_pHost->ShowScreenStatus(L"조회가 완료되었습니다.");
        return;
    case AUTH_RESULT_WRONG:
        text.Format(L"비밀번호 오류 : %d회", record->wrong_count);
        break;
    case AUTH_RESULT_LOCKED:
        text = L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!";
        break;
    default:
        text = L"잘못된 접근입니다.";
        break;
    }
    m_pHost->ShowScreenStatus(text);
    ScreenMessageBox(m_pHost->GetSafeHwnd(), text, kCaption, MB_OK);
    if (record->result == AUTH_RESULT_WRONG || record->result == AUTH_RESULT_LOCKED)
        m_editPassword.SetFocus();
}

BOOL CUser1302Panel2::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
        const WPARAM key = msg->wParam;
        if (key == VK_RETURN) {
            if (msg->message == WM_KEYDOWN && msg->hwnd == m_editPassword.GetSafeHwnd())
                SendPasswordCheck();
            return TRUE;
        }
        if (key == VK_ESCAPE || key == VK_SPACE)
            return TRUE;
    }
    return CUser1302_2::PreTranslateMessage(msg);
}

LRESULT CUser1302Panel2::OnMouseActivateMessage(WPARAM, LPARAM)
{
    HidePickers();
    return Default();
}

void CUser1302Panel2::OnScreenUpdate(int kind)
{
    switch (kind) {
    case UPDATE_ACCOUNT_VERIFIED:
        RequestIfAuthorized();
        break;
    case UPDATE_ACCOUNT_LIST:
        FillAccountCombo();
        OnAccountChanged();
        m_pHost->ShowScreenStatus(L"계좌정보가 업데이트 되었습니다.");
        break;
    case UPDATE_CODE_HISTORY:
        for (COrderMiniDlg& w : m_wndOrder)
            if (w.m_page1.GetSafeHwnd())
                w.m_page1.FillCodeCombo();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- the simultaneous order

void CUser1302Panel2::Refuse(const wchar_t* text)
{
    ScreenMessageBox(m_pHost->GetSafeHwnd(), text, kCaption, MB_OK);
}

void CUser1302Panel2::OnButtonOrder()
{
    if (m_strAccount.empty()) {
        Refuse(L"계좌번호가 존재하지 않습니다.");
        return;
    }
    for (COrderMiniDlg& w : m_wndOrder)
        if (w.m_nMode != 1 && w.m_nMode != 2) {
            Refuse(L"동시주문은 매도 또는 매수가 선택된 상태에서만 가능합니다.");
            return;
        }
    if (!CheckPasswordKnown())
        return;
    order_data orders[2] = {};
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        COrderMiniDlg& w = m_wndOrder[leg];
        const bool limit = w.m_page1.IsLimit();
        const CString quantity = w.m_page1.QuantityText();
        const CString price = limit ? w.m_page1.PriceText() : CString(L"MARKET");
        if (w.CheckOrderInput(nullptr, price, quantity))
            return;
        order_data& o = orders[leg];
        o.owner_key = w.OrderKey();
        o.screen_number = m_pHost->ScreenNumber();
        Copy(o.account, sizeof o.account, m_szAccount);
        Copy(o.code, sizeof o.code, w.m_strCode);
        o.side = w.m_nMode == 1 ? SIDE_SELL : SIDE_BUY;
        o.quantity = OrderQuantityOf(std::wstring(quantity.GetString()));
        o.price = limit ? ParseNumberText(std::wstring(price.GetString())) : 0.0;
        o.price_type = limit ? PRICE_TYPE_LIMIT : PRICE_TYPE_MARKET;
        o.condition = ORDER_CONDITION_NORMAL;
        o.action = ORDER_ACTION_NEW;
    }
    // With the program-wide confirmation on, both orders are confirmed before either goes: a
    // decline sends nothing and leaves the status line as it was.
    if (ScreenServices().Settings().orderConfirm != 0)
        for (const order_data& o : orders) {
            COrderCheckDlg check(m_pHost);
            check.m_nSide = o.side == SIDE_SELL ? 1 : 2;
            check.m_nOrderKind = 1;
            check.SetOrderInfo(m_strAccount.c_str(), m_staticId.GetWindowText(), o.code, o.price_type, o.quantity,
                               o.price, 0.0);
            if (RunOrderConfirmation(check) != IDOK)
                return;
        }
    // The put goes only after the call was handed on, and the text only when both were.
    if (!SendOrder(orders[kCallLeg]))
        return;
    if (!SendOrder(orders[kPutLeg])) {
        // The call is with the server on its own: the trader must know the pair is broken.
        m_pHost->ShowScreenStatus(kCallLegOnly);
        Refuse(kCallLegOnly);
        return;
    }
    m_pHost->ShowScreenStatus(L"옵션동시 주문 신청을 하였습니다.");
}

// ---------------------------------------------------------------- the leg windows

void CUser1302Panel2::SetStatusText(const CString& text)
{
    if (HWND line = m_pHost->StatusLine())
        ::SetWindowTextW(line, text);
}

void CUser1302Panel2::ReleaseLeg(COrderMiniDlg& window, const std::string& previousCode)
{
    m_pHost->OnLegCodeChanging(LegOf(window), previousCode);
}

void CUser1302Panel2::OnCodeSet(COrderMiniDlg& window, const std::string& code)
{
    m_pHost->OnLegCodeChanged(LegOf(window), code);
}

void CUser1302Panel2::TakeLeg(BoardLeg leg, int tab, const std::string& code)
{
    COrderMiniDlg& w = m_wndOrder[leg];
    if (tab >= 1 && tab <= 4 && tab != w.m_nMode)
        w.SelectTab(tab);
    if (code.empty() || code == w.m_strCode)
        return;
    w.m_page1.SetCode(code.c_str(), 1);
}

void CUser1302Panel2::HidePickers()
{
    for (COrderMiniDlg& w : m_wndOrder)
        w.HidePickers();
}

void CUser1302Panel2::RestoreQuantities(const std::int32_t (&call)[6], const std::int32_t (&put)[6])
{
    const std::int32_t* amounts[2] = {call, put};
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        CGridCtrl& presets = m_wndOrder[leg].m_page1.m_gridPresets;
        if (!presets.GetSafeHwnd())
            continue;
        for (int c = 0; c < 6; ++c)
            presets.SetCellText(0, c, std::to_wstring(amounts[leg][c]));
        presets.Refresh();
    }
}

void CUser1302Panel2::SaveLayoutValues(screen_layout_data& row) const
{
    Copy(row.account, sizeof row.account, m_szAccount);
    for (BoardLeg leg : {kCallLeg, kPutLeg}) {
        CGridCtrl& presets = const_cast<CGridCtrl&>(m_wndOrder[leg].m_page1.m_gridPresets);
        std::int32_t* out = leg == kCallLeg ? row.callQuantities : row.putQuantities;
        if (presets.GetSafeHwnd())
            for (int c = 0; c < 6; ++c)
                out[c] = static_cast<std::int32_t>(ParseNumberText(presets.GetCellText(0, c)));
    }
}

void CUser1302Panel2::ForwardMiniQueryReply(const std::uint8_t* bytes, std::uint32_t length)
{
    for (COrderMiniDlg& w : m_wndOrder)
        w.OnMiniQueryReply(bytes, length);
}

// Replies 30 and 25 go to the window of the code's right: '2' the call, '3' the put.
static int LegOfReplyCode(const std::uint8_t* bytes, std::uint32_t length, std::size_t offset)
{
    if (length < offset + 13)
        return -1;
    const char* code = reinterpret_cast<const char*>(bytes + offset);
    const std::string text(code, strnlen(code, 13));
    if (text.size() < 4 || GetProductKind(text.c_str()) != PRODUCT_INDEX_OPTIONS)
        return -1;
    return text[3] == '2' ? kCallLeg : text[3] == '3' ? kPutLeg : -1;
}

void CUser1302Panel2::ForwardLegQuoteReply(const std::uint8_t* bytes, std::uint32_t length)
{
    if (length < sizeof(code_price_reply))
        return;
    const int leg = LegOfReplyCode(bytes, length, offsetof(code_price_reply, code));
    if (leg >= 0)
        m_wndOrder[leg].UpdateHogaPrice(bytes, length);
}

void CUser1302Panel2::ForwardLadderCodeReply(const std::uint8_t* bytes, std::uint32_t length)
{
    if (length < sizeof(ladder_code_query_reply))
        return;
    const int leg = LegOfReplyCode(bytes, length, offsetof(ladder_code_query_reply, code));
    if (leg >= 0)
        m_wndOrder[leg].SetPriceFromQuote(bytes, length);
}

// ---------------------------------------------------------------- ladders

void CUser1302Panel2::ShowTime()
{
    const std::wstring time = ScreenServices().ServerClock().GetTimeText();
    for (CGridCtrl& g : m_gridLadder) {
        if (!g.GetSafeHwnd())
            continue;
        g.SetCellText(0, 1, time);
        g.RedrawCell(0, 1);
    }
}

void CUser1302Panel2::OnTimer(UINT_PTR id)
{
    if (id == kClockTimer)
        ShowTime();
    else
        Default();
}

void CUser1302Panel2::ClearLadder(BoardLeg leg)
{
    CGridCtrl& g = m_gridLadder[leg];
    if (!g.GetSafeHwnd())
        return;
    for (int r = 1; r < g.GetRowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCellText(r, c, L"");
    CGridCtrl& h = m_gridHeader[leg];
    for (int c = 0; c < 3; ++c)
        h.SetCellText(1, c, L"");
    g.Refresh();
    h.Refresh();
}

void CUser1302Panel2::ShowSeriesTitle(const std::string& code)
{
    if (code.size() < 4 || GetProductKind(code.c_str()) != PRODUCT_INDEX_OPTIONS)
        return;
    if (code[3] != '2' && code[3] != '3')
        return;
    const BoardLeg leg = code[3] == '2' ? kCallLeg : kPutLeg;
    wchar_t title[64];
    std::swprintf(title, 64, leg == kCallLeg ? L"콜 %d월 %.2lf" : L"풋 %d월 %.2lf", GetExpiryMonth(code.c_str()),
                  GetStrikePrice(code.c_str()));
    CGridCtrl& h = m_gridHeader[leg];
    h.SetCellText(0, 0, title);
    h.RedrawCell(0, 0);
}

void CUser1302Panel2::DrawLadder(BoardLeg leg, const board::LegLadder& ladder)
{
    CGridCtrl& g = m_gridLadder[leg];
    CBoardPaint::Scope batch(m_pHost->Paint());
    for (int r = 1; r <= kTotalsRow; ++r) {
        if (!ladder.drawn[r])
            continue;
        for (int c = 0; c < 3; ++c) {
            const board::LadderCell& cell = ladder.cell[r][c];
            if (!cell.written)
                continue;
            m_pHost->Paint().SetTextAndColour(g, r, c, cell.text, ToneColour(cell.tone));
        }
    }
    MarkPriceRow(leg, ladder.baseRow, true);
}

void CUser1302Panel2::DrawLastPrice(BoardLeg leg, double price, double change)
{
    CGridCtrl& h = m_gridHeader[leg];
    const COLORREF colour = SignColour(change);
    CBoardPaint& paint = m_pHost->Paint();
    CBoardPaint::Scope batch(paint);
    paint.SetTextAndColour(h, 1, 0, Printf(L"%.2lf", price), colour);
    paint.SetTextAndColour(h, 1, 1, change > 0 ? L"▲" : change < 0 ? L"▼" : L"", colour);
    paint.SetTextAndColour(h, 1, 2, Printf(L"%.2lf", change), colour);
    MarkPriceRow(leg, FindPriceRow(leg, price), true);
}

int CUser1302Panel2::FindPriceRow(BoardLeg leg, double price)
{
    if (price == 0)
        return -1;
    CGridCtrl& g = m_gridLadder[leg];
    const std::int32_t want = PriceToHundredths(price);
    // The totals row is never a price row.
    for (int r = 1; r <= g.GetRowCount() - 2; ++r) {
        const std::wstring text = g.GetCellText(r, 1);
        if (!text.empty() && PriceToHundredths(ParseNumberText(text)) == want)
            return r;
    }
    return -1;
}

void CUser1302Panel2::MarkPriceRow(BoardLeg leg, int row, bool redraw)
{
    CGridCtrl& g = m_gridLadder[leg];
    if (row >= g.GetRowCount())
        return;
    const int previous = m_nMarkedRow[leg];
    // Redrawn through the board's paint batch; without `redraw` the caller repaints.
    auto back = [&](int r, COLORREF colour) {
        if (redraw)
            m_pHost->Paint().SetBackColour(g, r, 1, colour);
        else
            g.SetCellBackColour(r, 1, colour);
    };
    if (previous >= 1 && previous < g.GetRowCount() && previous != row)
        back(previous, SideBack(previous));
    if (row < 1) {
        m_nMarkedRow[leg] = -1;
        return;
    }
    back(row, kMarked);
    m_nMarkedRow[leg] = row;
}

void CUser1302Panel2::LadderClick(BoardLeg leg, int row, int col)
{
    CGridCtrl& g = m_gridLadder[leg];
    if (row < 1 || row >= g.GetRowCount() - 1 || col < 0 || col > 2)
        return;
    const std::wstring text = g.GetCellText(row, col);
    if (text.empty())
        return;
    const double price = ParseNumberText(text);
    if (price > 0)
        m_wndOrder[leg].m_page1.SetPrice(price);
}
