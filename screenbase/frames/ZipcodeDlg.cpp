#include "screenbase/frames/ZipcodeDlg.h"

#include "core/global/ProgramWindows.h"
#include "core/net/MyIOCPC.h"
#include "core/screens/ScreenServices.h"
#include "platform/tamolib/Tamo.h"
#include "core/net/ReplyRecords.h"

#include <cstring>

using namespace zipcode;

namespace {

std::wstring FieldText(const char* field, std::size_t width)
{
    CString text(CTamo::CharToString(field, strnlen(field, width)).c_str());
    text.Trim();
    return text.GetString();
}

constexpr short kCentred = UG_ALIGNCENTER | UG_ALIGNVCENTER;
constexpr short kLeft = UG_ALIGNLEFT | UG_ALIGNVCENTER;

} // namespace

BEGIN_MESSAGE_MAP(CZipcodeDlg, CZipcode)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CZipcodeDlg::~CZipcodeDlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
    m_pGrid.reset();
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
}

void CZipcodeDlg::InitControls()
{
    m_editSearch.SetLimitText(10);
    if (!m_hBrush)
        m_hBrush = ::CreateSolidBrush(kScreenBackColour);
}

void CZipcodeDlg::InitGrid()
{
    m_pGrid = std::make_unique<MyCug>();
    if (!m_pGrid->AttachGrid(this, kGridPlace)) {
        m_pGrid.reset();
        return;
    }
    MyCug& g = *m_pGrid;
    g.gridId = kGridId;
    g.colCount = 2;
    g.rowCount = 1;
    g.SetNumberCols(2);
    g.SetNumberRows(1);
    g.SetColWidth(0, kCodeWidth);
    g.SetColWidth(1, kAddressWidth);
    PrepareHeadings();
}

void CZipcodeDlg::PrepareHeadings()
{
    if (!m_pGrid)
        return;
    MyCug& g = *m_pGrid;
    const wchar_t* titles[] = {L"우편번호", L"주소"};
    for (int c = 0; c < 2; ++c) {
        g.QuickSetText(c, -1, titles[c]);
        g.QuickSetAlignment(c, -1, kCentred);
        g.QuickSetFont(c, -1, g.GetFont(2));
    }
}

HBRUSH CZipcodeDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    HBRUSH brush = CZipcode::OnCtlColor(dc, wnd, kind);
    if (m_hBrush && wnd && wnd->GetSafeHwnd() == m_staticLog.GetSafeHwnd()) {
        dc->SetBkColor(kScreenBackColour);
        return m_hBrush;
    }
    return brush;
}

void CZipcodeDlg::ShowStatus(const wchar_t* text)
{
    if (m_staticLog.GetSafeHwnd())
        ::SetWindowTitle(m_staticLog.GetSafeHwnd(), text);
}

void CZipcodeDlg::Refuse(const wchar_t* text)
{
    ShowStatus(text);
    ScreenMessageBox(GetSafeHwnd(), text, kCaption, MB_OK);
    m_editSearch.SetFocus();
}

void CZipcodeDlg::AttachOwner(CWnd& ownerWindow, CZipcodeOwner& owner, IScreenServices& services, int ownerScreen,
                              const RECT& ownerRect)
{
    m_pOwnerWindow = &ownerWindow;
    m_pOwner = &owner;
    m_pServices = &services;
    m_nOwnerScreen = ownerScreen;
    m_rcOwner = ownerRect;
    RECT own{};
    ::GetWindowRect(GetSafeHwnd(), &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    if (ownerScreen == 1101) {
        ::SetWindowPos(GetSafeHwnd(), nullptr, ownerRect.right + 2, ownerRect.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (ownerScreen == 1106) {
        const int left = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
        const int top = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
        ::SetWindowPos(GetSafeHwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (OwnerTakesRows())
        ownerWindow.EnableWindow(FALSE);
    if (m_pGrid) {
        m_pGrid->owner = dynamic_cast<IGridOwner*>(&ownerWindow);
        m_pGrid->ownerKey = static_cast<int>(m_nProcessID);
    }
    m_editSearch.SetWindowText(L"");
    m_editSearch.SetFocus();
    ShowStatus(kDone);
}

void CZipcodeDlg::ClearResults()
{
    if (!m_pGrid)
        return;
    for (long r = 0; r < m_pGrid->GetNumberRows(); ++r)
        for (int c = 0; c < 2; ++c)
            m_pGrid->QuickSetText(c, r, L"");
}

void CZipcodeDlg::OnSearchRequest()
{
    CString text = m_editSearch.GetWindowText();
    text.Trim();
    if (text.IsEmpty()) {
        Refuse(L"동(읍/면/리)를 입력하세요.");
        return;
    }
    if (text.GetLength() < 2) {
        Refuse(L"동(읍/면/리)는 두글자 이상이어야 합니다.");
        return;
    }
    PrepareHeadings();
    if (m_pGrid)
        m_pGrid->SetHighlightRow(-1);
    if (m_pServices) {
        auto search = KeyedRequest<zipcode_req>(m_nProcessID);
        search.value = kSearchFieldSize;
        PutText(search.text, ProtocolText(text).bytes());
        m_pServices->Client().Send(search);
    }
    ShowStatus(L"조회중 입니다...");
}

void CZipcodeDlg::ShowResults(const ReceivedPacket& reply)
{
    const auto list = ReadZipcodeReply(reply.data(), reply.size());
    if (!list || list->result == 2) {
        ShowStatus(L"우편번호조회에 실패하였습니다.");
        return;
    }
    if (!m_pGrid)
        return;
    MyCug& g = *m_pGrid;
    m_Addresses.clear();
    const long rows = static_cast<long>(list->rows.size());
    g.SetNumberRows(rows);
    g.rowCount = static_cast<int>(rows);
    ClearResults();
    for (long r = 0; r < rows; ++r) {
        const tag_pk_zipcode_row& row = list->rows[static_cast<std::size_t>(r)];
        const std::wstring code = FieldText(row.post_code, sizeof row.post_code);
        const std::wstring first = FieldText(row.address, sizeof row.address);
        const std::wstring rest = FieldText(row.address_rest, sizeof row.address_rest);
        g.QuickSetText(0, r, code.c_str());
        g.QuickSetAlignment(0, r, kCentred);
        g.QuickSetText(1, r, (first + L" " + rest).c_str());
        g.QuickSetAlignment(1, r, kLeft);
        for (int c = 0; c < 2; ++c)
            g.QuickSetFont(c, r, g.GetFont(0));
        // A later row of the same code wins.
        m_Addresses[code] = first;
    }
    g.SetColWidth(1, rows > 10 ? kAddressWidthScrolled : kAddressWidth);
    g.RedrawAll();
    g.SetHighlightRow(0);
    ShowStatus(kDone);
}

std::wstring CZipcodeDlg::AddressOf(const std::wstring& code) const
{
    const auto it = m_Addresses.find(code);
    return it == m_Addresses.end() ? std::wstring() : it->second;
}

void CZipcodeDlg::ReturnSelection(int row)
{
    if (!OwnerTakesRows() || !m_pOwner)
        return;
    LPCWSTR text = m_pGrid && row >= 0 && row < m_pGrid->GetNumberRows() ? m_pGrid->QuickGetText(0, row) : nullptr;
    // The empty row before the first search holds no code: taking it would wipe the owner's.
    if (!text || !*text) {
        ScreenMessageBox(GetSafeHwnd(), L"잘못된 접근입니다.", kCaption, MB_OK);
        return;
    }
    const std::wstring code = text;
    m_pOwner->TakePostalAddress(code, AddressOf(code));
    PostMessage(WM_CLOSE);
}

void CZipcodeDlg::OnScreenClose()
{
    if (m_pOwner && OwnerTakesRows()) {
        m_pOwner->ZipcodeClosed();
        if (m_pOwnerWindow && m_pOwnerWindow->GetSafeHwnd()) {
            m_pOwnerWindow->EnableWindow(TRUE);
            ::SetForegroundWindow(m_pOwnerWindow->GetSafeHwnd());
            m_pOwnerWindow->SetFocus();
        }
        if (CWnd* box = m_pOwner->DetailAddressBox(); box && box->GetSafeHwnd()) {
            box->SetFocus();
            box->SendMessage(EM_SETSEL, 0, -1);
            box->SendMessage(EM_SCROLLCARET);
        }
        m_pOwner->ShowOwnerStatus(kDone);
    } else if (m_pOwner) {
        m_pOwner->ZipcodeClosed();
    }
    if (m_hBrush)
        ::DeleteObject(m_hBrush);
    m_hBrush = nullptr;
    m_pGrid.reset();
    m_Addresses.clear();
    DestroyWindow();
}

BOOL CZipcodeDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const HWND focus = ::GetFocus();
        const int id = focus && ::IsChild(GetSafeHwnd(), focus) ? ::GetDlgCtrlID(focus) : 0;
        switch (msg->wParam) {
        case VK_ESCAPE:
            return TRUE;
        case VK_SPACE:
            if (id == kSearchButton)
                return TRUE;
            break;
        case VK_RETURN:
            if (focus && focus == m_editSearch.GetSafeHwnd()) {
                OnSearchRequest();
                return TRUE;
            }
            if (id != kSearchButton && id != kCloseButton)
                return TRUE;
            break;
        default:
            break;
        }
    }
    return CZipcode::PreTranslateMessage(msg);
}

// ---- the owner's side ----

void CZipcodeOwner::OpenZipcodeLookup(CWnd& self, IScreenServices& services, int screenNumber, std::uint32_t key)
{
    RECT rect{};
    ::GetWindowRect(self.GetSafeHwnd(), &rect);
    if (!ZipcodeOpen()) {
        m_dlgZipcode.SetProcessID(key);
        if (!m_dlgZipcode.Create(CZipcode::IDD, nullptr))
            return;
        m_bZipcodeOpen = true;
    }
    m_dlgZipcode.AttachOwner(self, *this, services, screenNumber, rect);
    m_dlgZipcode.ShowWindow(SW_SHOW);
    ShowOwnerStatus(L"우편번호 조회중 입니다...");
}

void CZipcodeOwner::TakeZipcodeReply(const ReceivedPacket& reply)
{
    if (ZipcodeOpen() && m_dlgZipcode.HasGrid())
        m_dlgZipcode.ShowResults(reply);
}

bool CZipcodeOwner::ZipcodeGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != zipcode::kGridId)
        return false;
    if (action == GridAction::PostalLookupActive)
        return ZipcodeOpen();
    if (action == GridAction::PostalRowChosen && ZipcodeOpen()) {
        m_dlgZipcode.ReturnSelection(cell.row);
        return true;
    }
    return false;
}

void CZipcodeOwner::CloseZipcodeLookup()
{
    if (ZipcodeOpen())
        m_dlgZipcode.CloseLookup();
    m_bZipcodeOpen = false;
}
