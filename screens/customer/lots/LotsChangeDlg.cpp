#include "screens/customer/lots/LotsChangeDlg.h"

#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "platform/matrixui/UGEditBase.h"
#include "screens/customer/lots/ProductKinds.h"

#include <cwchar>

namespace {

using namespace customer;

constexpr const wchar_t* kCaption = L"상품/구좌수변경";
constexpr int kQueryButton = IDC_SEARCH, kChangeButton = IDC_MODIFY;
constexpr UINT_PTR kRequeryTimer = 1;
constexpr COLORREF kWhite = RGB(255, 255, 255), kGrey = RGB(100, 100, 100);
constexpr short kCentred = UG_ALIGNCENTER | UG_ALIGNVCENTER, kRight = UG_ALIGNRIGHT | UG_ALIGNVCENTER;
constexpr short kBorders = UG_BDR_LEFT | UG_BDR_TOP | UG_BDR_RIGHT | UG_BDR_BOTTOM;
constexpr const wchar_t* kDomesticChoices = L"선물\n옵션\n주식선물\n선물옵션\n주선옵\n미니선물\n미니옵션\n미니선옵\n";
constexpr const wchar_t* kOverseasChoices = L"해외선물\n";
constexpr const wchar_t* kNotChangeable = L"따라서, 상품/구좌수 변경이 불가능 합니다.";

CustomerFrameSpec LotsSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = kCaption;
    // Escape goes on to the dialog ("취소"); Space is swallowed by the screen itself.
    s.keys = kComboWheel | kComboKeys | kEnterRules;
    s.queryButton = kQueryButton;
    s.nextButton = kChangeButton;
    s.nextButton2 = IDCANCEL;
    return s;
}

std::wstring CellText(const MyCug& grid, int col, long row)
{
    LPCWSTR text = grid.QuickGetText(col, row);
    return text ? text : L"";
}

// The fifth character of a domestic account number is '5'.
bool IsDomesticNumber(const std::wstring& account)
{
    return account.size() > 4 && account[4] == L'5';
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1502Dlg, CCustomerScreen<CUser1502>)
    ON_QUERY_REPLY(UM_PRODUCT_LOTS_QUERY_REPLY, &CUser1502Dlg::OnQueryReply)
    ON_PACKET(UM_PRODUCT_LOTS_CHANGE_REPLY, &CUser1502Dlg::OnChangeReply)
    ON_WM_TIMER()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CUser1502Dlg::OnMouseActivate)
END_MESSAGE_MAP()

CUser1502Dlg::CUser1502Dlg() : CCustomerScreen(LotsSpec()) {}

void CUser1502Dlg::InitControls()
{
    if (IsAdministrator())
        SetWindowText(L"[1502] 관리자 상품/구좌수변경");
    InitFrame();
    ShowQueryDone();
    SetChangeButton(false);
}

void CUser1502Dlg::InitGrid()
{
    struct Shape {
        MyCug& grid;
        int place, id;
        const wchar_t* title;
    };
    const int widths[4] = {129, 130, 129, 110};
    for (const Shape& s : {Shape{m_gridCurrent, IDC_LOTS_CURRENT, 2022, L"현재 기본 계좌정보"},
                           Shape{m_gridChange, IDC_LOTS_CHANGE, 2020, L"상품 구좌수 선택"}}) {
        MyCug& g = s.grid;
        g.AttachGrid(this, static_cast<UINT>(s.place));
        g.gridId = s.id;
        g.owner = this;
        g.ownerKey = static_cast<int>(RequesterKey());
        g.rowCount = 3;
        g.colCount = 4;
        g.SetTopHeadingHeight(0);
        g.SetSideHeadingWidth(0);
        g.SetVScrollMode(0);
        g.SetHScrollMode(0);
        g.SetNumberCols(4);
        g.SetNumberRows(3);
        for (int c = 0; c < 4; ++c)
            g.SetColWidth(c, widths[c]);
        for (long r = 0; r < 3; ++r)
            g.SetRowHeight(r, 24);
        g.JoinCells(0, 0, 3, 0);
        g.QuickSetText(0, 0, s.title);
        for (int c = 0; c < 4; ++c)
            for (long r = 0; r < 3; ++r) {
                g.QuickSetAlignment(c, r, kCentred);
                g.QuickSetBorder(c, r, kBorders);
            }
        g.QuickSetText(0, 1, L"상품계좌 종류");
        g.QuickSetAlignment(1, 2, kRight);
        // The placeholder is wider and taller than the cells: the grid takes the cells' size.
        ::SetWindowPos(g.GetSafeHwnd(), nullptr, 0, 0, 129 + 130 + 129 + 110 + 2, 3 * 24 + 2,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_gridCurrent.QuickSetText(2, 1, L"운영구좌수");
    m_gridCurrent.QuickSetText(0, 2, L"잔여담보금");
    m_gridChange.QuickSetText(2, 1, L"변경가능 구좌수 선택");
    m_gridChange.QuickSetText(0, 2, L"잔여담보금 변경");
    m_gridChange.QuickSetCellType(1, 1, UGCT_DROPLIST);
    SetKindChoices();
}

void CUser1502Dlg::SetKindChoices()
{
    if (!m_gridChange.GetSafeHwnd())
        return;
    const bool domestic = IsDomesticNumber(Account());
    m_gridChange.QuickSetLabelText(1, 1, domestic ? kDomesticChoices : kOverseasChoices);
    m_gridChange.QuickSetText(1, 1, domestic ? L"선물" : L"해외선물");
    m_gridChange.RedrawCell(1, 1);
}

void CUser1502Dlg::ClearScreenValues()
{
    m_strKind.clear();
    m_nLots = 0;
    m_nChosenLimit = 0;
    std::fill(std::begin(m_Limits), std::end(m_Limits), 0);
    if (!m_gridChange.GetSafeHwnd())
        return;
    for (auto [col, row] : {std::pair{1, 1L}, {3, 1L}, {1, 2L}})
        m_gridCurrent.QuickSetText(col, row, L"");
    m_gridCurrent.QuickSetBackColor(3, 1, kWhite);
    m_gridChange.QuickSetText(1, 1, L"선물");
    m_gridChange.QuickSetText(1, 2, L"");
    m_gridCurrent.RedrawAll();
    m_gridChange.RedrawAll();
    UpdateLotChoices();
}

void CUser1502Dlg::OnAccountChanged()
{
    ChangeAccount();
    SetKindChoices();
}

void CUser1502Dlg::SendScreenQuery()
{
    BeginQuery();
    product_lots_query_req query{};
    query.key = RequesterKey();
    PutText(query.account, AccountBytes());
    QuerySent(Services().Client().Send(query));
}

void CUser1502Dlg::SetChangeButton(bool enabled)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kChangeButton), enabled ? TRUE : FALSE);
}

void CUser1502Dlg::Tell(const wchar_t* status, const wchar_t* box)
{
    ShowStatus(status);
    ShowScreenBox(box ? box : status);
}

void CUser1502Dlg::Refuse(std::int32_t result, const std::wstring& message, bool change)
{
    const std::wstring positions = L"미결제약정 또는 미체결주문이 존재합니다.";
    const std::wstring money = L"미처리된 입·출금 신청내역이 존재합니다.";
    if (!message.empty())
        Tell(message.c_str());
    else if (result == kResultFailed)
        Tell(change ? L"변경처리 실패하였습니다." : kRequestFailed);
    else if (result == kResultNoPermission)
        Tell(kNoPermission);
    else if (change && result == 5)
        Tell(L"상품/구좌수 변경은 08:00 ~ 16:30에만 가능합니다.");
    else if (result == 6)
        Tell(positions.c_str(), (positions + L"\n" + kNotChangeable).c_str());
    else if (result == 7)
        Tell(money.c_str(), (money + L"\n" + kNotChangeable).c_str());
    else if (change && result == 8)
        Tell(L"담보금이 변경되었습니다. 다시 조회후 신청바랍니다.");
    else
        Tell(L"결과값이 잘못되었습니다."); // the user must learn that nothing was done
}

void CUser1502Dlg::OnQueryReply(const ReceivedPacket& reply)
{
    const auto r = ReadProductLotsQueryReply(reply.data(), reply.size());
    if (!r) {
        Services().WriteLog(L"product and lots reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        SetChangeButton(false);
        SetReady(false);
        Tell(kRequestFailed);
        return;
    }
    const bool ok = r->result == 1;
    SetChangeButton(ok);
    SetReady(ok);
    const bool changed = m_bChanged;
    // The grids show the reply whatever its result; the kind's lots then decide the button.
    FillGrids(*r);
    if (ok)
        ShowStatus(changed ? L"변경 처리가 완료되었습니다." : kQueryDone);
    else
        Refuse(r->result, TextOf(r->message), false);
}

void CUser1502Dlg::FillGrids(const product_lots_query_reply& r)
{
    m_bChanged = false;
    m_strKind = ProductKindName(r.kind);
    m_nLots = r.lots;
    m_nCollateral = m_nNewCollateral = r.collateral;
    for (const ProductKind& k : kProductKinds)
        if (const int slot = ProductLotsLimitSlot(k.code); slot >= 0)
            m_Limits[slot] = ProductLotsLimit(r, k.code);
    const std::wstring collateral = FormatInt64WithCommas(r.collateral);
    const bool optionBuy = r.kind == kKindOptionBuy;
    m_gridCurrent.QuickSetText(1, 1, m_strKind.c_str());
    m_gridCurrent.QuickSetText(3, 1, optionBuy ? L"" : FormatIntWithCommas(r.lots).c_str());
    m_gridCurrent.QuickSetBackColor(3, 1, optionBuy ? kGrey : kWhite);
    m_gridCurrent.QuickSetText(1, 2, collateral.c_str());
    m_gridChange.QuickSetText(1, 1, m_strKind.c_str());
    m_gridChange.QuickSetText(1, 2, collateral.c_str());
    m_gridCurrent.RedrawAll();
    m_gridChange.RedrawAll();
    UpdateLotChoices();
}

void CUser1502Dlg::UpdateLotChoices()
{
    if (!m_gridChange.GetSafeHwnd())
        return;
    const std::wstring kindText = CellText(m_gridChange, 1, 1);
    m_gridChange.QuickSetCellType(3, 1, UGCT_NORMAL);
    m_gridChange.QuickSetLabelText(3, 1, L"");
    m_gridChange.QuickSetText(3, 1, L"");
    m_gridChange.QuickSetBackColor(3, 1, kWhite);
    const ProductKind* kind = FindProductKind(kindText);
    if (!kind) {
        SetChangeButton(false);
        m_gridChange.RedrawCell(3, 1);
        return;
    }
    const std::int32_t limit = m_Limits[ProductLotsLimitSlot(kind->code)];
    m_nChosenLimit = limit;
    SetChangeButton(!(limit == 0 && !IsAdministrator()));
    if (kind->code == kKindOptionBuy) {
        m_gridChange.QuickSetBackColor(3, 1, kGrey);
    } else if (limit > 0) {
        std::wstring choices;
        for (std::int32_t n = 1; n <= limit; ++n)
            choices += std::to_wstring(n) + L"\n";
        m_gridChange.QuickSetCellType(3, 1, UGCT_DROPLIST);
        m_gridChange.QuickSetAlignment(3, 1, kCentred);
        m_gridChange.QuickSetLabelText(3, 1, choices.c_str());
        m_gridChange.QuickSetText(3, 1, L"1");
    }
    m_gridChange.RedrawCell(3, 1);
}

bool CUser1502Dlg::OnGridAction(int gridId, GridAction action, const GridActionCell&)
{
    if (gridId != 2020 || action != GridAction::ProductKindChosen)
        return false;
    UpdateLotChoices();
    return true;
}

void CUser1502Dlg::OnModifyRequest()
{
    if (Account().empty()) {
        ShowStatus(kNoAccount);
        return;
    }
    if (!PasswordKnown())
        return;
    const bool admin = IsAdministrator();
    const std::wstring kindText = CellText(m_gridChange, 1, 1);
    const std::wstring lotsText = CellText(m_gridChange, 3, 1);
    std::wstring collateralText = CellText(admin ? m_gridChange : m_gridCurrent, 1, 2);
    std::erase(collateralText, L',');
    const bool optionBuy = kindText == ProductKindName(kKindOptionBuy);
    std::int32_t lots = static_cast<std::int32_t>(std::wcstol(lotsText.c_str(), nullptr, 10));
    if (optionBuy) {
        lots = 1;
    } else if (admin && lotsText.empty()) {
        lots = 1;
        m_nChosenLimit = 1;
    }
    const std::int64_t collateral = std::wcstoll(collateralText.c_str(), nullptr, 10);
    if (kindText == m_strKind && lots == m_nLots && collateral == m_nCollateral) {
        Tell(L"변경하려는 상품/구좌수가 기존과 같습니다.");
        return;
    }
    if (admin && collateralText.empty()) {
        Tell(L"잔여담보금을 입력하세요.");
        return;
    }
    const ProductKind* kind = FindProductKind(kindText);
    if (!kind) {
        Tell(L"상품계좌 종류가 잘못되었습니다.");
        return;
    }
    if (!optionBuy && (m_nChosenLimit < 1 || lots < 1 || lots > m_nChosenLimit)) {
        Tell(L"변경 가능한 구좌수가 아닙니다.");
        return;
    }
    if (ShowScreenBox(L"상품 및 구좌수를 변경 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_nNewCollateral = collateral;
    auto change = KeyedRequest<product_lots_change_req>(RequesterKey());
    PutText(change.account, AccountBytes());
    change.value1 = kind->code;
    change.value2 = m_nCollateral;
    change.value3 = collateral;
    change.value4 = static_cast<std::uint32_t>(lots);
    Services().Client().Send(change);
    ShowStatus(L"상품/구좌수변경 요청중 입니다...");
}

void CUser1502Dlg::OnChangeReply(const ReceivedPacket& reply)
{
    const auto r = ReadProductLotsChangeReply(reply.data(), reply.size());
    m_bChanged = false;
    const bool ok = r && r->result == 1;
    SetChangeButton(ok);
    SetReady(ok);
    m_bChanged = ok;
    // The account is read again whatever the verdict; the pause lets the server settle first.
    SetTimer(kRequeryTimer, 100, nullptr);
    if (ok) {
        ShowStatus(L"변경처리가 완료되었습니다.");
    } else if (!r) {
        Services().WriteLog(L"product and lots change reply dropped: " + std::to_wstring(reply.size()) + L" bytes");
        Tell(L"변경처리 실패하였습니다.");
    } else {
        Refuse(r->result, TextOf(r->message), true);
    }
}

void CUser1502Dlg::OnTimer(UINT_PTR id)
{
    if (id != kRequeryTimer)
        return;
    KillTimer(kRequeryTimer);
    if (Account().empty())
        return;
    SendScreenQuery();
    ShowStatus(kQuerying);
}

CUGEditBase* CUser1502Dlg::OpenEditor() const
{
    CUGEditBase* edit = m_gridChange.GetSafeHwnd() ? m_gridChange.GetEditWindow() : nullptr;
    return edit && edit->GetSafeHwnd() && !edit->IsFinished() ? edit : nullptr;
}

LRESULT CUser1502Dlg::OnMouseActivate(WPARAM, LPARAM)
{
    // A click anywhere takes the typed collateral first, as Enter would.
    if (CUGEditBase* edit = OpenEditor())
        edit->Finish(false);
    return Default();
}

BOOL CUser1502Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg && msg->message == WM_KEYDOWN) {
        CUGEditBase* edit = OpenEditor();
        const bool inEditor = edit && msg->hwnd == edit->GetSafeHwnd();
        if (inEditor && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            // Escape ends the edit only: it does not close the screen in the same stroke.
            edit->Finish(msg->wParam == VK_ESCAPE);
            return TRUE;
        }
        if (msg->wParam == VK_SPACE)
            return TRUE;
    }
    return CCustomerScreen::PreTranslateMessage(msg);
}

HBRUSH CUser1502Dlg::StatusLineBrush(CDC* dc, CWnd* wnd)
{
    if (HBRUSH red = m_ReadyLine.Brush(dc, wnd, m_pStatus))
        return red;
    return CCustomerFrame::StatusLineBrush(dc, wnd);
}
