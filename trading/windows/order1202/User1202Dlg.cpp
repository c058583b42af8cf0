#include "trading/windows/order1202/User1202Dlg.h"

#include "core/net/ReplyRecords.h"

#include <string>

namespace {

const wchar_t* const kCaption = L"지수선옵 주문";

CustomerFrameSpec Spec1202()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::Domestic;
    s.caption = kCaption;
    s.updates = kTakeVerified | kTakeAccountList;
    s.queryButton = 0; // no query button: Enter is swallowed everywhere but the password box
    return s;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1202Dlg, CCustomerScreen<CUser1202>)
    ON_PACKET(UM_CODE_ACCOUNT_QUERY_REPLY, &CUser1202Dlg::OnLegQuoteReply)
    ON_PACKET(UM_MINI_ORDER_QUERY_REPLY, &CUser1202Dlg::OnMiniQueryReply)
    ON_PACKET(UM_LADDER_CODE_QUERY_REPLY, &CUser1202Dlg::OnLadderCodeReply)
    ON_MESSAGE(WM_MOUSEACTIVATE, &CUser1202Dlg::OnMouseActivateMessage)
END_MESSAGE_MAP()

CUser1202Dlg::CUser1202Dlg() : CCustomerScreen(Spec1202()) {}

void CUser1202Dlg::InitControls()
{
    InitFrame();
    CreateOrderWindow();
    SetShownAccount(Account().c_str(), m_wndOrder.m_strCode.c_str());
    ShowQuantityPresets();
    ShowStatus(customer::kQueryDone);
}

void CUser1202Dlg::CreateOrderWindow()
{
    m_wndOrder.m_pHost = this;
    m_wndOrder.m_nHostKey = RequesterKey();
    m_wndOrder.m_nHostScreen = 1202;
    m_wndOrder.m_nWindowNumber = 0;
    m_wndOrder.m_pszHostAccount = AccountField();
    m_wndOrder.SetIdText(GetDlgItemText(customer::kNameLabel));
    m_wndOrder.SetCaptionText(kCaption);
    m_wndOrder.CreateInPlaceholder(this, IDC_ORDER_WINDOW_PLACE);
    // The window keeps its own default tab; the dialog grows to hold it.
    RECT window{}, place{};
    m_wndOrder.GetWindowRect(&window);
    ScreenToClient(&window);
    RECT client{};
    GetClientRect(&client);
    if (window.right + 6 > client.right || window.bottom + 30 > client.bottom) {
        RECT frame{};
        GetWindowRect(&frame);
        const int width = (frame.right - frame.left) + std::max<int>(0, window.right + 6 - client.right);
        const int extra = std::max<int>(0, window.bottom + 30 - client.bottom);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, (frame.bottom - frame.top) + extra,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_staticLog.GetSafeHwnd()) {
            m_staticLog.GetWindowRect(&place);
            ScreenToClient(&place);
            m_staticLog.MoveWindow(place.left, window.bottom + 6, window.right - place.left, place.bottom - place.top);
        }
    }
}

void CUser1202Dlg::ShowQuantityPresets()
{
    const screen_layout_data* row = LayoutRow();
    CGridCtrl& presets = m_wndOrder.m_page1.m_gridPresets;
    if (!row || !presets.GetSafeHwnd())
        return;
    for (int c = 0; c < 6; ++c)
        presets.SetCellText(0, c, std::to_wstring(row->quantities[c]));
    presets.Refresh();
}

void CUser1202Dlg::OnAccountChanged()
{
    ChangeAccount();
    SetShownAccount(Account().c_str(), m_wndOrder.m_strCode.c_str());
}

void CUser1202Dlg::OnAccountPasswordChanged()
{
    // The fourth character checks at once: the server counts the wrong tries and locks the
    // account after its limit, which bounds guessing.
    if (m_pPassword && m_pPassword->GetWindowTextLength() == 4)
        SearchWithPasswordCheck();
}

bool CUser1202Dlg::CheckPasswordEntered()
{
    if (PasswordKnown())
        return true;
    ShowStatus(L"비밀번호를 입력하세요.");
    ShowScreenBox(L"비밀번호를 입력하세요.");
    if (m_pPassword)
        m_pPassword->SetFocus();
    return false;
}

void CUser1202Dlg::SetStatusText(const CString& text)
{
    if (m_staticLog.GetSafeHwnd())
        m_staticLog.SetWindowText(text);
}

void CUser1202Dlg::OnCodeSet(COrderMiniDlg&, const std::string& code)
{
    SetShownAccount(Account().c_str(), code.c_str());
}

void CUser1202Dlg::OnScreenUpdate(int kind)
{
    if (kind == UPDATE_CODE_HISTORY) {
        if (m_wndOrder.m_page1.GetSafeHwnd())
            m_wndOrder.m_page1.FillCodeCombo();
        return;
    }
    CCustomerFrame::OnScreenUpdate(kind);
}

// Each reply is the mini window's own query's; a reply shorter than its record is no reply.
void CUser1202Dlg::OnLegQuoteReply(const ReceivedPacket& reply)
{
    if (reply.size() >= sizeof(code_price_reply))
        m_wndOrder.UpdateHogaPrice(reply.data(), reply.size());
}

void CUser1202Dlg::OnMiniQueryReply(const ReceivedPacket& reply)
{
    if (reply.size() >= sizeof(mini_order_query_reply))
        m_wndOrder.OnMiniQueryReply(reply.data(), reply.size());
}

void CUser1202Dlg::OnLadderCodeReply(const ReceivedPacket& reply)
{
    if (reply.size() >= sizeof(ladder_code_query_reply))
        m_wndOrder.SetPriceFromQuote(reply.data(), reply.size());
}

LRESULT CUser1202Dlg::OnMouseActivateMessage(WPARAM, LPARAM)
{
    m_wndOrder.HidePickers();
    return Default();
}
