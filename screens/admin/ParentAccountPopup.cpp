#include "screens/admin/ParentAccountPopup.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/RequestLists.h"
#include "screens/admin/Holdings.h"

using namespace admin;
using namespace cellkit;

namespace {

constexpr const wchar_t* kCaption = L"모계좌조회 ";
constexpr Column kColumns[] = {{L"종목코드", 100, kCentre, 1},
                               {L"종목명", 100, kCentre, 0},
                               {L"구분", 100, kCentre, 0},
                               {L"수량", 72, kCentre, 0}};

} // namespace

BEGIN_MESSAGE_MAP(CSCADlg, CSCA)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

CSCADlg::~CSCADlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CSCADlg::Open(CWnd& owner, CScreenMixin& ownerScreen, int ownerScreenNumber)
{
    m_pOwner = &owner;
    m_pGridOwner = &ownerScreen;
    m_pServices = &ownerScreen.Services();
    m_nOwnerScreen = ownerScreenNumber;
    owner.GetWindowRect(&m_rcOwner);
    if (!GetSafeHwnd() && !Create(IDD, nullptr))
        return;
    CentreOverOwner();
    m_Grid.SetOwnerScreen(&ownerScreen);
    m_Grid.SetRequesterKey(static_cast<int>(m_nProcessID));
    m_pServices->Client().Send(KeyedRequest<parent_account_req>(m_nProcessID));
    m_Frame.SetStatus(kQuerying);
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

void CSCADlg::InitControls()
{
    m_Frame.Attach(*this, *m_pServices, m_nProcessID, m_nOwnerScreen, m_staticLog, kCaption);
    m_staticContent.SetWindowText(L"");
}

void CSCADlg::InitGrid()
{
    BindGrid(m_Grid, GetSafeHwnd(), IDC_SCA_GRID, {GetSafeHwnd(), m_pGridOwner, m_nProcessID, 1003}, kAdminList);
    SetUpGrid(m_Grid, 1003, kColumns);
    m_Grid.SortByColumn(0, TRUE);
}

void CSCADlg::CentreOverOwner()
{
    RECT self{};
    GetWindowRect(&self);
    const int width = self.right - self.left, height = self.bottom - self.top;
    const int left = m_rcOwner.left + ((m_rcOwner.right - m_rcOwner.left) - width) / 2;
    const int top = m_rcOwner.top + ((m_rcOwner.bottom - m_rcOwner.top) - height) / 2;
    MoveWindow(left, top, width, height, TRUE);
}

void CSCADlg::OnParentAccounts(const ReceivedPacket& reply)
{
    auto list = ReadAdminList<tag_pkscalistdata>(reply.data(), reply.size());
    if (!list || list->result == 2) {
        m_Frame.SetStatus(L"모계좌 정보를 가져오는데 실패하였습니다.");
        return;
    }
    ClearParentAccounts();
    for (std::size_t i = 0; i < list->rows.size(); ++i)
        AddParentAccount(list->rows[i]);
    // The market list is only the way to the positions: the owner's own market's are asked for
    // at once, and done is said when they come.
    if (FillMarketCombo())
        OnSearchRequest();
    else
        m_Frame.SetStatus(kQueryDone);
}

void CSCADlg::AddParentAccount(const tag_pkscalistdata& row)
{
    const std::wstring name = row.market == MARKET_DOMESTIC ? kDomestic : kOverseas;
    for (Market& m : m_Markets)
        if (m.first == name) {
            m.second.push_back(row);
            return;
        }
    m_Markets.push_back({name, {row}});
}

void CSCADlg::ShowHeading(const tag_pkscalistdata& row)
{
    m_staticContent.SetWindowText(
        (L"모계좌 : " + Wide(row.heading1) + L"  " + Wide(row.heading2) + L"  " + Wide(row.heading3)).c_str());
}

std::wstring CSCADlg::Heading() const
{
    return WindowText(m_staticContent);
}

bool CSCADlg::FillMarketCombo()
{
    m_staticContent.SetWindowText(L"");
    m_comboStock.ResetContent();
    // The owner's own market first: 1505 the domestic parent account, 2505 the overseas one.
    const wchar_t* own = m_nOwnerScreen == 2505 ? kOverseas : kDomestic;
    int chosen = -1;
    for (std::size_t i = 0; i < m_Markets.size(); ++i) {
        m_comboStock.AddString(m_Markets[i].first.c_str());
        if (chosen < 0 && m_Markets[i].first == own) {
            chosen = static_cast<int>(i);
            ShowHeading(m_Markets[i].second.front());
        }
    }
    m_comboStock.SetCurSel(chosen < 0 ? 0 : chosen);
    return chosen >= 0;
}

void CSCADlg::OnSearchRequest()
{
    UpdateData(TRUE);
    m_Grid.HighlightRow(-1, kRowHighlight);
    if (m_Markets.empty()) {
        m_Frame.Report(L"증권사를 찾을 수 없습니다.");
        return;
    }
    const int sel = m_comboStock.GetCurSel();
    const std::wstring name = sel >= 0 ? std::wstring(m_comboStock.GetLBText(sel).GetString()) : std::wstring();
    const Market* market = nullptr;
    for (const Market& m : m_Markets)
        if (m.first == name)
            market = &m;
    if (!market) {
        m_Frame.Report(L"모계좌를 찾을 수 없습니다.");
        return;
    }
    // Only the market's first parent account is asked for.
    const tag_pkscalistdata& first = market->second.front();
    ShowHeading(first);
    auto ask = KeyedRequest<parent_account_positions_req>(m_nProcessID);
    ask.value = static_cast<std::uint32_t>(first.market);
    PutText(ask.text, ProtocolText(AdminText(first.account)).bytes());
    m_pServices->Client().Send(ask);
    m_Frame.SetStatus(kQuerying);
}

void CSCADlg::OnPositions(const ReceivedPacket& reply)
{
    auto list = ReadAdminList<parent_position_row>(reply.data(), reply.size());
    if (!list || list->result == 2) {
        m_Frame.Report(kRequestFailed);
        return;
    }
    if (list->result == 4) {
        m_Frame.Report(kNoRight);
        return;
    }
    const int count = static_cast<int>(list->rows.size());
    m_Grid.SetRowCount(count + 1);
    BlankRows(m_Grid, 1);
    for (int i = 0; i < count; ++i) {
        parent_position_row p = list->rows[static_cast<std::size_t>(i)];
        p.code[sizeof p.code - 1] = '\0';
        const int r = i + 1;
        m_Grid.SetRowHeight(r, 20);
        const std::wstring name = CodeDisplayName(p.code);
        m_Grid.SetCellText(r, 0, ShortCode(p.code));
        m_Grid.SetCellAuxText(r, 0, name);
        m_Grid.SetCellText(r, 1, Trimmed(name));
        m_Grid.SetCellText(r, 2, SideText(p.side));
        m_Grid.SetCellTextColour(r, 2, SideColour(p.side));
        m_Grid.SetCellText(r, 3, FormatIntWithCommas(p.quantity));
        for (int c = 0; c < 3; ++c)
            m_Grid.SetCellFormat(r, c, kCentre);
        m_Grid.SetCellFormat(r, 3, kRight);
    }
    const bool narrow = count > 14; // room for the vertical scroll bar
    const int widths[2][4] = {{90, 130, 80, 72}, {86, 126, 76, 68}};
    for (int c = 0; c < 4; ++c)
        m_Grid.SetColumnWidth(c, widths[narrow][c]);
    m_Grid.SortByColumn(0, TRUE);
    m_Grid.HighlightRow(count > 0 ? 1 : -1, kRowHighlight);
    m_Grid.ResetScrollBars();
    m_Grid.Refresh();
    m_Grid.SetFocus();
    m_Frame.SetStatus(kQueryDone);
}

void CSCADlg::OnScreenClose()
{
    ClearParentAccounts();
    m_Frame.Release();
    DestroyWindow();
}

void CSCADlg::CloseWithOwner()
{
    if (GetSafeHwnd())
        OnScreenClose();
}

BOOL CSCADlg::PreTranslateMessage(MSG* msg)
{
    // Only the close box closes the popup; no key presses a button.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN))
        return TRUE;
    return CSCA::PreTranslateMessage(msg);
}
