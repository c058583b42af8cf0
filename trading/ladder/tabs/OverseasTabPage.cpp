#include "trading/ladder/tabs/LadderTabs.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridMessages.h"
#include "core/market/MasterCodeStore.h"
#include "core/global/ProgramWindows.h"
#include "core/market/MarketCode.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/orders/OrderModule.h"
#include "trading/ladder/tabs/TabText.h"

#include <algorithm>
#include <cstdio>

using namespace tabtext;

BEGIN_MESSAGE_MAP(COverseasTabPage, CVEXAL2101Page1Child)
    ON_WM_CLOSE()
    ON_MESSAGE(UM_LADDER_RESIZED_2101, &COverseasTabPage::OnLadderResized)
END_MESSAGE_MAP()

CVEXAL2101Page1_1::CVEXAL2101Page1_1()
    : COverseasTabPage({IDD_TAB_2101_INDEX, 0, PRODUCT_EMINI_SP500, IDC_TAB_PRODUCT_CELL_0, 2044, UM_GRID2044_CLICK,
                        L"[2101] 호가클릭 주문 - 지수(해외)"})
{
}
CVEXAL2101Page1_2::CVEXAL2101Page1_2()
    : COverseasTabPage({IDD_TAB_2101_CURRENCY, 1, PRODUCT_EURO_FX, IDC_TAB_PRODUCT_CELL_1, 2045, UM_GRID2045_CLICK,
                        L"[2101] 호가클릭 주문 - 통화(해외)"})
{
}
CVEXAL2101Page1_3::CVEXAL2101Page1_3()
    : COverseasTabPage({IDD_TAB_2101_METALS, 2, PRODUCT_GOLD, IDC_TAB_PRODUCT_CELL_2, 2046, UM_GRID2046_CLICK,
                        L"[2101] 호가클릭 주문 - 귀금속(해외)"})
{
}
CVEXAL2101Page1_4::CVEXAL2101Page1_4()
    : COverseasTabPage({IDD_TAB_2101_ENERGY, 3, PRODUCT_CRUDE_OIL, IDC_TAB_PRODUCT_CELL_3, 2047, UM_GRID2047_CLICK,
                        L"[2101] 호가클릭 주문 - 에너지(해외)"})
{
}

COverseasTabPage::COverseasTabPage(const Params& params) : CVEXAL2101Page1Child(params.templateId), m_Params(params)
{
    CGridCtrl::RegisterWindowClass();
}

std::string COverseasTabPage::Contract() const
{
    const CMasterCodeStore* store = Codes();
    if (!store)
        return {};
    const auto& list = store->OverseasList(m_Params.kind);
    return list.empty() ? std::string() : CodeOf(list.front());
}

BOOL COverseasTabPage::OnInitDialog()
{
    CVEXAL2101Page1Child::OnInitDialog();
    m_nSelecting = 0;
    const HWND owner = m_pOwnerFrame ? m_pOwnerFrame->GetSafeHwnd() : nullptr;
    cellkit::BindGrid(
        m_gridCell, m_hWnd, m_Params.cellControl,
        {.owner = owner, .requesterKey = static_cast<std::uint32_t>(m_nOwnerKey), .gridId = m_Params.gridId},
        {.exportMenu = true, .columnResize = false});
    SetTabLook(m_gridCell, 0xFAECF3);
    m_gridCell.SetDoubleBuffering(TRUE);
    m_gridCell.SetRowCount(1);
    m_gridCell.SetColumnCount(1);
    for (auto [r, c] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridDefaultCell* cell = m_gridCell.GetDefaultCell(r, c))
            cell->SetBackColour(0xF3EDE7);
    m_gridCell.SetRowHeight(0, 19);
    m_gridCell.SetColumnWidth(0, std::min(48, FitToPage(*this, m_gridCell) - 2));
    m_gridCell.SetCellFormat(0, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The frame fills the contract terms table of the page's contract.
    m_strSpecCode = Contract();
    CreateContractTermsGrid(RECT{0, 40, 180, 340});
    FitToPage(*this, m_SpecGrid);
    MarkStartCode();
    ShowContractMonth();
    return TRUE;
}

void COverseasTabPage::MarkStartCode()
{
    std::string code = StartCode(m_pOwnerFrame);
    if (!code.empty() && IsDomesticCode(code.c_str()))
        code = Contract();
    if (code.empty() || GetProductKind(code.c_str()) != m_Params.kind)
        return;
    Highlight();
    if (m_pOwnerFrame && code != m_pOwnerFrame->GetCurrentCode())
        m_pOwnerFrame->SetStartCode(code);
}

void COverseasTabPage::ShowContractMonth()
{
    const CMasterCodeStore* store = Codes();
    const tag_pk_mastercode* r = store ? store->FindRecord(Contract().c_str()) : nullptr;
    if (!r)
        return;
    wchar_t text[32];
    std::swprintf(text, 32, L"%02.0lf/%02.0lf", static_cast<double>(r->expiry_year),
                  static_cast<double>(r->expiry_month));
    SetDlgItemText(IDC_TAB_CONTRACT_MONTH, text);
}

void COverseasTabPage::Highlight()
{
    m_gridCell.HighlightClickedCell(0, 0);
}

void COverseasTabPage::SelectCode(const std::string& code)
{
    m_nSelecting = 1;
    if (!code.empty() && GetProductKind(code.c_str()) == m_Params.kind)
        SelectProductCode(code);
    m_nSelecting = 0;
}

namespace {

// The stop-order question of a code change; false when the user keeps the code.
bool ConfirmOverseasChange(CWnd& page, CLadderFrame* frame, const std::string& next)
{
    if (!frame || next == frame->GetCurrentCode() || !frame->HoldsStopOrders())
        return true;
    DisableMainWindow();
    const int answer = AfxShowMessageBox(
        page.m_hWnd, L"종목을 변경하면 스톱주문은 초기화됩니다.\n종목을 변경하시겠습니까?", L"호가클릭 주문", MB_YESNO);
    if (answer == IDYES) {
        StopOrderBook& book = frame->Panel()->StopBook();
        book.WriteLog(L"종목정보변경: " + Wide(frame->GetCurrentCode()) + L" → " + Wide(next));
        book.RemoveAll();
    }
    EnableMainWindowIfAlone();
    return answer == IDYES;
}

} // namespace

void COverseasTabPage::SelectProductCode(const std::string& code)
{
    CLadderFrame* frame = m_pOwnerFrame;
    if (!frame || !ConfirmOverseasChange(*this, frame, code))
        return;
    frame->ChangeCode(code);
    if (CLadderPanel* panel = frame->Panel(); panel && panel->GetSafeHwnd()) {
        panel->ShowCode(code);
        panel->EnableMarketOrderButton(true);
    }
    Highlight();
    frame->SetWindowText(m_Params.title);
    frame->MarkTab(m_Params.tab);
    frame->ShowPositionsOnTabs(COrderModule::Instance().Positions());
}

void COverseasTabPage::SelectProductCell()
{
    const std::string code = Contract();
    CLadderFrame* frame = m_pOwnerFrame;
    if (code.empty() || !frame || !ConfirmOverseasChange(*this, frame, code))
        return;
    frame->ChangeCode(code);
    if (CLadderPanel* panel = frame->Panel(); panel && panel->GetSafeHwnd()) {
        panel->ShowCode(code);
        panel->EnableMarketOrderButton(true);
    }
    frame->ShowPositionsOnTabs(COrderModule::Instance().Positions());
    Highlight();
    frame->SetWindowText(m_Params.title);
    frame->MarkTab(m_Params.tab);
}

void COverseasTabPage::ShowPositions(const std::string& account, const PositionStore& positions)
{
    m_gridCell.SetCellText(0, 0, L"");
    const auto held = HeldOfAccount(account, positions);
    if (auto it = held.find(Contract()); it != held.end())
        ShowHeld(m_gridCell, 0, 0, it->second);
    m_gridCell.RedrawCell(0, 0);
}

void COverseasTabPage::UpdateUnfilledMarks(const std::string& account, const OrderStore& orders)
{
    m_gridCell.SetHeadingMark(-1);
    const auto marks = MarksOfAccount(account, orders);
    if (auto it = marks.find(Contract()); it != marks.end())
        m_gridCell.SetHeadingMark(it->second);
    m_gridCell.RedrawCell(0, 0);
}

void COverseasTabPage::ResetSelection()
{
    if (m_gridCell.GetRowCount() > 0 && m_gridCell.GetColumnCount() > 0)
        m_gridCell.ClearClickedCell();
}

BOOL COverseasTabPage::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN))
        return TRUE;
    return CVEXAL2101Page1Child::PreTranslateMessage(msg);
}

LRESULT COverseasTabPage::OnCellClick(WPARAM, LPARAM)
{
    SelectProductCell();
    return 0;
}

LRESULT COverseasTabPage::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == m_Params.click)
        return OnCellClick(wp, lp);
    return CVEXAL2101Page1Child::WindowProc(msg, wp, lp);
}
