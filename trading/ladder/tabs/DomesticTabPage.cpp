#include "trading/ladder/tabs/LadderTabs.h"

#include "controls/grid/CellKit.h"
#include "core/global/ProgramWindows.h"
#include "core/market/MarketCode.h"
#include "core/screens/ScreenLayout.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderModule.h"
#include "trading/ladder/tabs/TabText.h"

BEGIN_MESSAGE_MAP(CDomesticTabPage, CVEXAL1201Page1Child)
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
    ON_MESSAGE(UM_LADDER_RESIZED_1201, &CDomesticTabPage::OnResizedMessage)
END_MESSAGE_MAP()

BOOL CDomesticTabPage::PreTranslateMessage(MSG* msg)
{
    // The month lists never change from the keyboard, and Escape or Enter never end a page.
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN)
            return TRUE;
        const HWND focus = ::GetFocus();
        for (CComboBox* list : MonthLists())
            if (focus && list->GetSafeHwnd() && (focus == list->m_hWnd || ::IsChild(list->m_hWnd, focus)))
                return TRUE;
    }
    return CVEXAL1201Page1Child::PreTranslateMessage(msg);
}

BOOL CDomesticTabPage::OnEraseBkgnd(CDC* dc)
{
    // The grid paints itself: erasing under it would only flicker.
    if (dc && MainGrid().GetSafeHwnd()) {
        RECT rect{};
        MainGrid().GetWindowRect(&rect);
        ScreenToClient(&rect);
        ::ExcludeClipRect(dc->GetSafeHdc(), rect.left, rect.top, rect.right, rect.bottom);
    }
    return static_cast<BOOL>(Default());
}

LRESULT CDomesticTabPage::OnResizedMessage(WPARAM grown, LPARAM)
{
    OnLadderResized(static_cast<int>(grown));
    return 0;
}

bool CDomesticTabPage::ConfirmCodeChange(const std::string& next)
{
    CLadderFrame* frame = m_pOwnerFrame;
    if (!frame || next == frame->GetCurrentCode() || !frame->HoldsStopOrders())
        return true;
    DisableMainWindow();
    const int answer = AfxShowMessageBox(m_hWnd, L"종목을 변경하면 스톱주문은 초기화됩니다.\n종목을 변경하시겠습니까?",
                                         L"호가클릭 주문", MB_YESNO);
    if (answer == IDYES) {
        StopOrderBook& book = frame->Panel()->StopBook();
        book.WriteLog(L"종목정보변경: " + tabtext::Wide(frame->GetCurrentCode()) + L" → " + tabtext::Wide(next));
        // The stops were placed on the old code's prices; left in the book they would fire
        // on the new code's.
        book.RemoveAll();
    }
    EnableMainWindowIfAlone();
    return answer == IDYES;
}

void CDomesticTabPage::FinishSelection(const std::string& code, const Selection& s,
                                       const std::function<void()>& highlight)
{
    CLadderFrame* frame = m_pOwnerFrame;
    if (!frame)
        return;
    frame->ChangeCode(code);
    if (CLadderPanel* panel = frame->Panel(); panel && panel->GetSafeHwnd()) {
        panel->ShowCode(code);
        panel->EnableMarketOrderButton(s.marketOrders);
    }
    if (s.futuresOrder)
        BroadcastPositions();
    highlight();
    frame->SetWindowText(s.title);
    frame->MarkTab(s.tab);
    if (!s.futuresOrder)
        BroadcastPositions();
}

void CDomesticTabPage::BroadcastPositions()
{
    if (m_pOwnerFrame)
        m_pOwnerFrame->ShowPositionsOnTabs(COrderModule::Instance().Positions());
}

void CDomesticTabPage::RebuildOrderMarks()
{
    OrderStore& orders = COrderModule::Instance().Orders();
    orders.RebuildCodeTotals();
    if (m_pOwnerFrame && m_pOwnerFrame->IsAccountPasswordKnown())
        m_pOwnerFrame->NotifyTabsOrdersChanged(orders);
}

std::string CDomesticTabPage::StartCode() const
{
    return tabtext::StartCode(m_pOwnerFrame);
}

void CDomesticTabPage::TakeStartCode(const std::string& code)
{
    if (m_pOwnerFrame)
        m_pOwnerFrame->SetStartCode(code);
}

void CDomesticTabPage::SetUpGrid(CGridCtrl& grid, UINT control, int id, COLORREF lines)
{
    const HWND owner = m_pOwnerFrame ? m_pOwnerFrame->GetSafeHwnd() : nullptr;
    cellkit::BindGrid(grid, m_hWnd, control,
                      {.owner = owner, .requesterKey = static_cast<std::uint32_t>(m_nOwnerKey), .gridId = id});
    tabtext::SetTabLook(grid, lines);
}
