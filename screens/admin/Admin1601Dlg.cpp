#include "screens/admin/Admin1601Dlg.h"

#include "controls/grid/CellKit.h"
#include "controls/grid/GridCell.h"
#include "controls/grid/GridText.h"
#include "core/net/MyIOCPC.h"
#include "core/global/SkinIndex.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"
#include "core/net/PacketTypes.h"
#include "screenbase/frames/RequestLists.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

using namespace admin;
using namespace cellkit;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr DWORD kTwoLines = DT_CENTER | DT_VCENTER; // headings with a line break

constexpr Column kAccountColumns[] = {
    {L"ID", 70, kCentre, 1},
    {L"이름", 60, kCentre, 1},
    {L"계좌번호", 100, kCentre, 1},
    {L"평가\n예탁총액", 100, kRight, 2},
    {L"청산시\n예상수수료", 90, kRight, 2},
    {L"청산후\n평가예탁총액", 100, kRight, 2},
    {L"로스컷\n설정금액", 80, kRight, 2},
    {L"예탁액\n여유분", 85, kRight, 2},
    {L"강제\n청산", 53, kCentre, 1},
};
constexpr Column kBalanceColumns[] = {
    {L"청산후 평가예탁총액", 125, kRight, 0}, {L"로스컷 설정금액", 118, kRight, 0}, {L"예탁액 여유분", 118, kRight, 0}};
constexpr Column kPositionColumns[] = {{L"종목코드", 95, kCentre, 0},
                                       {L"구분", 58, kCentre, 0},
                                       {L"수량", 59, kRight, 0},
                                       {L"평균가", 59, kRight, 0},
                                       {L"평가손익", 90, kRight, 0}};
constexpr Column kFillColumns[] = {{L"종목코드", 95, kCentre, 0},
                                   {L"구분", 58, kCentre, 0},
                                   {L"수량", 59, kRight, 0},
                                   {L"체결가", 59, kRight, 0},
                                   {L"체결시각", 90, kCentre, 0}};
const wchar_t* const kSummaryLabels[2][6] = {
    {L"예탁총액", L"누적실현손익", L"당일누적수수료", L"당일평가손익", L"청산예상수수료", L"청산후\n평가예탁총액"},
    {L"거래개설일", L"신청상품", L"계좌상태", L"구좌수", L"거래제한구분", L"오픈담보금"},
};

const wchar_t* AccountStateName(std::int32_t code)
{
    return code == 44 ? L"정상" : code == 45 ? L"휴식" : code == 46 ? L"폐쇄" : L"";
}

const wchar_t* RestrictionName(std::int32_t code)
{
    return code == 42 ? L"매매정지" : code == 43 ? L"제한없음" : L"";
}

// Whether a text field reads as `text`: plain ASCII (an account number) is compared as it
// stands, anything else once converted.
template <std::size_t N> bool FieldReads(const char (&field)[N], const std::wstring& text)
{
    const std::size_t n = strnlen(field, N);
    if (std::any_of(field, field + n, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return Wide(field) == text;
    return n == text.size() &&
           std::equal(field, field + n, text.begin(), [](char c, wchar_t w) { return static_cast<wchar_t>(c) == w; });
}

// Code (with its display name), side and quantity of a detail row.
void SetCodeSideQuantity(CGridCtrl& grid, int row, const char* code, std::int32_t side, std::int32_t quantity)
{
    Put(grid, row, 0, ShortCode(code), kCentre);
    grid.SetCellAuxText(row, 0, CodeDisplayName(code));
    Put(grid, row, 1,
        side == 61   ? L"매도"
        : side == 62 ? L"매수"
                     : L"",
        kCentre,
        side == 61   ? kBlue
        : side == 62 ? kRed
                     : kBlack);
    Put(grid, row, 2, FormatIntWithCommas(quantity), kRight);
}

// A price of a detail row: stock futures as a whole number, the rest in the product's format.
std::wstring DetailPrice(const char* code, double price, bool truncate)
{
    if (GetProductKind(code) == 106)
        return FormatWithCommas(price);
    std::wstring text;
    FormatPrice(code, text, truncate ? PriceToUnitsTruncated(code, price) : PriceToUnits(code, price));
    return text;
}

// Empties the data rows (from `first`) and sets the row count; the rows kept are reused.
void ResetRows(CGridCtrl& grid, int first, int rows)
{
    grid.HighlightRow(-1, kRowHighlight);
    for (int r = first; r < grid.GetRowCount() && r < rows; ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            grid.SetCellText(r, c, L"");
    grid.SetRowCount(rows);
}

// Columns 1-3 narrower when more than six rows bring the scroll bar.
void FitDetailColumns(CGridCtrl& grid, std::size_t rows)
{
    const bool narrow = rows > 6;
    grid.SetColumnWidth(1, narrow ? 52 : 58);
    grid.SetColumnWidth(2, narrow ? 53 : 59);
    grid.SetColumnWidth(3, narrow ? 53 : 59);
}

// The summary's four columns are wider than the template's control: it grows to show them whole
// and the position grid beside it gives up as much.
void FitSummaryBesidePositions(CGridCtrl& summary, CGridCtrl& positions, int columns)
{
    CWnd* parent = summary.GetParent();
    if (!parent)
        return;
    RECT s{}, p{}, inner{};
    ::GetWindowRect(summary.GetSafeHwnd(), &s);
    ::GetWindowRect(positions.GetSafeHwnd(), &p);
    ::GetClientRect(summary.GetSafeHwnd(), &inner);
    const int frame = (s.right - s.left) - (inner.right - inner.left);
    const int grow = columns + frame + 1 - (s.right - s.left);
    if (grow <= 0 || grow >= p.right - p.left)
        return;
    POINT at[4] = {{s.left, s.top}, {s.right, s.bottom}, {p.left, p.top}, {p.right, p.bottom}};
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), at, 4);
    ::MoveWindow(summary.GetSafeHwnd(), at[0].x, at[0].y, at[1].x - at[0].x + grow, at[1].y - at[0].y, TRUE);
    ::MoveWindow(positions.GetSafeHwnd(), at[2].x + grow, at[2].y, at[3].x - at[2].x - grow, at[3].y - at[2].y, TRUE);
}

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1601Dlg, CAdmin1601)
    ON_PACKET(UM_LOSSCUT_LIST1_REPLY, &CAdmin1601Dlg::OnListReply)
    ON_PACKET(UM_LOSSCUT_LIST2_REPLY, &CAdmin1601Dlg::OnDetailReply)
    ON_MESSAGE(UM_LOSSCUT_LAYOUT, &CAdmin1601Dlg::OnLayout)
    ON_MESSAGE(UM_LOSSCUT_REPLIES, &CAdmin1601Dlg::OnRepliesQueued)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

void CAdmin1601Dlg::ReplyBatch::Add(std::initializer_list<admin::CCountedGrid*> grids)
{
    for (admin::CCountedGrid* g : grids) {
        if (std::any_of(m_Grids.begin(), m_Grids.end(), [g](const auto& kept) { return kept.first == g; }))
            continue;
        m_Grids.emplace_back(g, g->GetExtent());
        g->SetRedraw(FALSE);
    }
}

CAdmin1601Dlg::ReplyBatch::~ReplyBatch()
{
    bool due = false;
    for (auto& [g, before] : m_Grids) {
        g->SetRedraw(TRUE); // invalidates the whole grid, nothing more
        // Laying out scroll bars costs a trip to the window system for each: only a grid whose
        // rows or widths changed needs it.
        if (!(g->GetExtent() == before))
            g->m_bLayoutDue = due = true;
    }
    // The scroll bars are laid out once, after every reply queued before this one.
    if (due && !m_Screen.m_bLayoutPosted && m_Screen.GetSafeHwnd())
        m_Screen.m_bLayoutPosted = ::PostMessageW(m_Screen.GetSafeHwnd(), UM_LOSSCUT_LAYOUT, 0, 0) != 0;
}

LRESULT CAdmin1601Dlg::OnLayout(WPARAM, LPARAM)
{
    m_bLayoutPosted = false;
    for (admin::CCountedGrid* g : {&m_gridAccounts, &m_gridBalance, &m_gridSummary, &m_gridPositions, &m_gridFills})
        if (g->m_bLayoutDue) {
            g->m_bLayoutDue = false;
            g->ResetScrollBars();
        }
    return 0;
}

void CAdmin1601Dlg::InitGrid()
{
    CGridCtrl& a = m_gridAccounts;
    BindGrid(a, GetSafeHwnd(), IDC_LOSSCUT_ACCOUNTS, {GetSafeHwnd(), this, RequesterKey(), 3000}, {.exportMenu = true});
    SetUpGrid(a, 3000, kAccountColumns);
    ApplyToDefaultCells(&a, 21);
    a.SetRowHeight(0, 34);
    for (int c = 3; c < 9; ++c)
        a.SetCellFormat(0, c, kTwoLines);

    CGridCtrl& b = m_gridBalance;
    BindGrid(b, GetSafeHwnd(), IDC_LOSSCUT_BALANCES, {GetSafeHwnd(), this, RequesterKey(), 1000}, {.exportMenu = true});
    SetUpGrid(b, 1000, kBalanceColumns);
    b.SetRowCount(2);
    b.SetRowHeight(0, 25);
    b.SetRowHeight(1, 25);

    CGridCtrl& s = m_gridSummary;
    BindGrid(s, GetSafeHwnd(), IDC_LOSSCUT_SUMMARY, {GetSafeHwnd(), this, RequesterKey(), 1000}, {.exportMenu = true});
    s.SetColumnCount(4);
    s.SetRowCount(6);
    s.SetFixedRowCount(0);
    const int widths[] = {95, 91, 85, 90};
    for (int c = 0; c < 4; ++c)
        s.SetColumnWidth(c, widths[c]);
    for (int r = 0; r < 6; ++r) {
        s.SetRowHeight(r, r == 5 ? 27 : 25);
        for (int side = 0; side < 2; ++side) {
            Put(s, r, side * 2, kSummaryLabels[side][r], r == 5 && side == 0 ? DT_RIGHT | DT_VCENTER : kRight);
            s.SetCellBackColour(r, side * 2, kHeadingColour);
        }
    }

    CGridCtrl& p = m_gridPositions;
    BindGrid(p, GetSafeHwnd(), IDC_LOSSCUT_POSITIONS, {GetSafeHwnd(), this, RequesterKey(), 3001},
             {.exportMenu = true});
    SetUpGrid(p, 3001, kPositionColumns);
    ApplyToDefaultCells(&p, 25);
    p.SetRowHeight(0, 25);

    CGridCtrl& f = m_gridFills;
    BindGrid(f, GetSafeHwnd(), IDC_LOSSCUT_FILLS, {GetSafeHwnd(), this, RequesterKey(), 3002}, {.exportMenu = true});
    SetUpGrid(f, 3002, kFillColumns);
    ApplyToDefaultCells(&f, 25);
    // The heading row moves to row 1 under a title merged over the five columns.
    f.SetRowCount(2);
    f.SetFixedRowCount(2);
    for (int c = 0; c < 5; ++c) {
        Put(f, 1, c, kFillColumns[c].heading, kCentre);
        f.SetCellBackColour(1, c, kHeadingColour);
        f.SetCellText(0, c, L"");
    }
    f.SetCellText(0, 0, L"로스컷/반대매매 체결내역");
    f.MergeCells(CCellRange(0, 0, 0, 4));
    f.SetRowHeight(0, 25);
    f.SetRowHeight(1, 25);
    FitSummaryBesidePositions(s, p, 95 + 91 + 85 + 90);
    for (CGridCtrl* g : {&a, &b, &s, &p, &f})
        g->ResetScrollBars();
}

void CAdmin1601Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, L"Loss_Cut 모니터링");
    SetStatusLine(&m_staticLog);
    // On the update list, for the account-list broadcast; the screen shows no account of its own.
    SetShownAccount(L"");
    m_Paging = {};
    m_nSelectedRow = 1;
    m_bSelectedSeen = false;
    m_bListPending = false;
    m_nFilter = 'N';
    HBITMAP strip = Services().Skin(SKIN_BUTTON_DEFAULT);
    for (std::size_t i = 0; i < m_btnFilters.size(); ++i) {
        MyWBButton& button = m_btnFilters[i];
        button.SubclassDlgItem(static_cast<UINT>(kLosscutFilters[i].buttonId), this);
        if (strip)
            button.SetBitmapStrip(strip, 3, 3, 3, 3);
        button.SetTextFont(GetFont());
    }
    m_Frame.InitAdminCombo(m_comboAdmin);
    m_comboRange.ResetContent();
    for (const LosscutFilter& f : kLosscutFilters)
        m_comboRange.AddString(f.comboText);
    m_comboRange.SetCurSel(1);
    m_Frame.SetStatus(kQueryDone);
    OnButtonAll();
    m_Replies.SetWindow(GetSafeHwnd());
}

void CAdmin1601Dlg::ChooseFilter(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kLosscutFilters)))
        return;
    m_nFilter = kLosscutFilters[index].code;
    OnSearchRequest();
    m_comboRange.SetCurSel(index);
    m_gridAccounts.SetFocus();
    m_nActiveFilter = index;
    PaintFilterButtons();
}

void CAdmin1601Dlg::PaintFilterButtons()
{
    // A click is the one place the seven repaint at once.
    for (std::size_t i = 0; i < m_btnFilters.size(); ++i) {
        MyWBButton& button = m_btnFilters[i];
        const bool active = static_cast<int>(i) == m_nActiveFilter;
        button.SetPressedLook(active);
        button.SetTextColour(active ? kWhite : kBlack);
        if (button.GetSafeHwnd()) {
            button.Invalidate();
            button.UpdateWindow();
        }
    }
}

void CAdmin1601Dlg::OnButtonTotalAccount()
{
    EmptyDetail();
    ChooseFilter(0);
}

void CAdmin1601Dlg::OnComboRangeChanged()
{
    ChooseFilter(m_comboRange.GetCurSel());
}

void CAdmin1601Dlg::EmptyDetail()
{
    for (int c = 0; c < 3; ++c)
        m_gridBalance.SetCellText(1, c, L"");
    for (int r = 0; r < 6; ++r) {
        m_gridSummary.SetCellText(r, 1, L"");
        m_gridSummary.SetCellText(r, 3, L"");
    }
    ResetRows(m_gridPositions, 1, 1);
    ResetRows(m_gridFills, 2, 2);
    for (CGridCtrl* g : {&m_gridBalance, &m_gridSummary, &m_gridPositions, &m_gridFills})
        g->Refresh();
}

void CAdmin1601Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    m_Paging.Restart();
    m_gridAccounts.HighlightRow(-1, kRowHighlight);
    EmptyDetail();
    if (m_comboAdmin.GetSafeHwnd() && m_comboAdmin.GetCurSel() >= 0)
        m_strAdmin = m_Frame.SelectedAdmin();
    SendList();
}

void CAdmin1601Dlg::OnNextRequest()
{
    UpdateData(TRUE);
    m_Paging.Next();
    const int row = m_gridAccounts.GetHighlightedRow();
    if (row > 0 && row < m_gridAccounts.GetRowCount())
        m_strSelected = m_gridAccounts.GetCellText(row, 2);
    SendList();
}

void CAdmin1601Dlg::SendList()
{
    Services().Client().Send(AdminPageRequest<losscut_list1_req>(
        RequesterKey(), m_strAdmin, static_cast<std::uint32_t>(m_nFilter), m_Paging.page, kLosscutPageSize));
    m_bListPending = true;
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1601Dlg::SendDetail()
{
    Services().Client().Send(AccountRequest<losscut_list2_req>(RequesterKey(), ProtocolText(m_strSelected).bytes()));
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1601Dlg::HighlightSelected()
{
    CGridCtrl& a = m_gridAccounts;
    m_nSelectedRow = 0;
    if (!m_strSelected.empty())
        for (int r = 1; r < a.GetRowCount(); ++r)
            if (a.GetCellText(r, 2) == m_strSelected) {
                m_nSelectedRow = r;
                break;
            }
    a.HighlightRow(m_nSelectedRow > 0 ? m_nSelectedRow : -1, kRowHighlight);
}

void CAdmin1601Dlg::OnListReply(const ReceivedPacket& reply)
{
    DrainReplies();
    const CReplyQueue::Reply one{UM_LOSSCUT_LIST1_REPLY, reply.data(), reply.size()};
    ApplyReplies(&one, 1);
}

void CAdmin1601Dlg::OnDetailReply(const ReceivedPacket& reply)
{
    DrainReplies();
    const CReplyQueue::Reply one{UM_LOSSCUT_LIST2_REPLY, reply.data(), reply.size()};
    ApplyReplies(&one, 1);
}

LRESULT CAdmin1601Dlg::OnRepliesQueued(WPARAM, LPARAM)
{
    DrainReplies();
    return 0;
}

void CAdmin1601Dlg::DrainReplies()
{
    const std::vector<CReplyQueue::Reply>& replies = m_Replies.Take();
    if (!replies.empty())
        ApplyReplies(replies.data(), replies.size());
}

void CAdmin1601Dlg::ApplyReplies(const CReplyQueue::Reply* replies, std::size_t count)
{
    // One batch for the whole pass: each grid changed is invalidated once, at its end.
    ReplyBatch batch(*this);
    for (std::size_t i = 0; i < count;) {
        const CReplyQueue::Reply& r = replies[i];
        if (r.message != UM_LOSSCUT_LIST1_REPLY) {
            if (r.message == UM_LOSSCUT_LIST2_REPLY)
                ApplyDetail(batch, r.data, r.size);
            ++i;
            continue;
        }
        // A first page replaces the list, so the list replies in a row fold into one; a later
        // page appends, and each is applied alone.
        std::size_t end = i + 1;
        if (m_Paging.page == 1)
            while (end < count && replies[end].message == UM_LOSSCUT_LIST1_REPLY)
                ++end;
        ApplyLists(batch, replies + i, end - i);
        i = end;
    }
}

void CAdmin1601Dlg::ApplyLists(ReplyBatch& batch, const CReplyQueue::Reply* replies, std::size_t count)
{
    std::vector<AdminListReply<LosscutAccountRow>>& lists = m_Lists;
    lists.clear();
    for (std::size_t i = 0; i < count; ++i) {
        ListReplyTaken(replies[i].data, replies[i].size);
        if (auto list = ReadAdminList<LosscutAccountRow>(replies[i].data, replies[i].size))
            lists.push_back(std::move(*list));
    }
    if (lists.empty())
        return;
    batch.Add({&m_gridAccounts});
    bool asked = false;  // a reply before the last asked for the detail
    bool sorted = false; // and one was sorted
    for (std::size_t i = 0; i + 1 < lists.size(); ++i) {
        const auto& rows = lists[i].rows;
        if (rows.empty())
            continue;
        asked = true;
        sorted = sorted || (m_nFilter != 'O' && rows.size() > 1);
        bool seen = false;
        for (std::size_t r = 0; r < rows.size() && !seen && !m_strSelected.empty(); ++r)
            seen = FieldReads(rows[r].account, m_strSelected);
        if (!seen)
            m_strSelected = FirstShownAccount(rows);
    }
    WriteList(lists.back());
    // The sort's own marks (its column, no selection), as a reply before the last one left them.
    if (sorted && !(m_nFilter != 'O' && m_gridAccounts.GetRowCount() > 2))
        m_gridAccounts.SortByColumn(1, TRUE);
    FinishList(asked);
    lists.clear();
}

std::wstring CAdmin1601Dlg::FirstShownAccount(const ReplyRows<LosscutAccountRow>& rows)
{
    // Today's loss-cuts keep the server's order; the rest are sorted by name.
    if (m_nFilter == 'O' || rows.size() < 2)
        return Wide(rows[0].account);
    std::vector<std::wstring>& names = m_Names;
    names.resize(rows.size());
    names[0] = Wide(rows[0].name);
    std::size_t first = 0;
    bool tie = false;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        names[i] = Wide(rows[i].name);
        const int c = gridtext::CompareText(names[i], names[first]);
        if (c < 0) {
            first = i;
            tie = false;
        } else if (c == 0) {
            tie = true;
        }
    }
    if (!tie)
        return Wide(rows[first].account);
    // Which of the names that tie the grid's sort puts first depends on every row: the names
    // alone, in the reply's order, are sorted by the same sort, each with its row's index.
    CGridCtrl& g = m_gridNames;
    if (g.GetColumnCount() != 2) {
        g.SetColumnCount(2);
        g.SetFixedRowCount(1);
    }
    g.SetRowCount(static_cast<int>(names.size()) + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        g.SetCellText(static_cast<int>(i) + 1, 0, names[i]);
        g.SetCellText(static_cast<int>(i) + 1, 1, std::to_wstring(i));
    }
    g.SortByColumn(0, TRUE);
    return Wide(rows[std::stoul(g.GetCellText(1, 1))].account);
}

void CAdmin1601Dlg::WriteList(const AdminListReply<LosscutAccountRow>& list)
{
    CGridCtrl& a = m_gridAccounts;
    const auto count = static_cast<std::uint32_t>(list.rows.size());
    m_nLastCount = count;
    if (m_Paging.page == 1)
        m_Paging.shown = 0;
    const int first = static_cast<int>(m_Paging.shown) + 1;
    m_Paging.Replied(count, kLosscutPageSize);
    // Page 1 replaces the list; every cell of a row is written below, so the rows kept are not
    // emptied first.
    if (m_Paging.page == 1)
        a.HighlightRow(-1, kRowHighlight);
    a.SetRowCount(static_cast<int>(m_Paging.shown) + 1);
    m_bSelectedSeen = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const LosscutAccountRow row = list.rows[i];
        const int r = first + static_cast<int>(i);
        const std::wstring account = Wide(row.account);
        FillRow(a, r, kAccountColumns,
                {Wide(row.user_id), Wide(row.name), account, FormatInt64WithCommas(row.valuation),
                 FormatIntWithCommas(row.liquidation_fees), FormatInt64WithCommas(row.after_liquidation),
                 FormatInt64WithCommas(row.losscut_amount), FormatInt64WithCommas(row.margin_left),
                 row.forced_state == 10 ? L"Y" : L"N"});
        if (!m_strSelected.empty() && account == m_strSelected)
            m_bSelectedSeen = true;
    }
    // Today's loss-cuts keep the server's order; every other class reads by name.
    if (m_nFilter != 'O' && a.GetRowCount() > 2)
        a.SortByColumn(1, TRUE);
}

void CAdmin1601Dlg::FinishList(bool asked)
{
    // What every reply ends with, once for the replies taken together: the count, "다음", the
    // status, the chosen account and its detail asked, the widths and the highlight.
    CGridCtrl& a = m_gridAccounts;
    m_staticCount.SetWindowText((L"건수: " + FormatIntWithCommas(static_cast<std::int32_t>(m_nLastCount))).c_str());
    if (CWnd* next = GetDlgItem(IDC_NEXT))
        next->EnableWindow(m_nLastCount >= kLosscutPageSize);
    if (a.GetRowCount() > 1) {
        m_Frame.SetStatus(kQueryDone);
        if (!m_bSelectedSeen) {
            m_nSelectedRow = 1;
            m_strSelected = a.GetCellText(1, 2);
        }
        SendDetail();
    } else {
        // An empty last reply: the detail a reply before it asked for is still asked.
        if (asked)
            SendDetail();
        m_Frame.SetStatus(kQueryDone);
    }
    const int width = m_Paging.shown > 26 ? 91 : 100;
    a.SetColumnWidth(2, width);
    a.SetColumnWidth(3, width);
    m_bListPending = false;
    HighlightSelected();
}

void CAdmin1601Dlg::ApplyDetail(ReplyBatch& batch, const std::uint8_t* bytes, std::uint32_t length)
{
    auto detail = ReadLosscutDetailReply(bytes, length);
    if (!detail)
        return;
    batch.Add({&m_gridAccounts, &m_gridBalance, &m_gridSummary, &m_gridPositions, &m_gridFills});
    const int highlighted = m_gridAccounts.GetHighlightedRow();
    m_strSelected = highlighted > 0 && highlighted < m_gridAccounts.GetRowCount()
                        ? m_gridAccounts.GetCellText(highlighted, 2)
                        : std::wstring();
    const LosscutAccountDetail& h = detail->head;

    CGridCtrl& b = m_gridBalance;
    Put(b, 1, 0, FormatInt64WithCommas(h.after_liquidation), kRight);
    Put(b, 1, 1, FormatInt64WithCommas(h.losscut_amount), kRight);
    Put(b, 1, 2, FormatInt64WithCommas(h.margin_left), kRight);

    CGridCtrl& s = m_gridSummary;
    Put(s, 0, 1, FormatInt64WithCommas(h.deposit), kRight);
    Put(s, 1, 1, FormatInt64WithCommas(h.cumulative_realised), kRight, SignColour(h.cumulative_realised));
    Put(s, 2, 1, FormatIntWithCommas(h.today_fees), kRight);
    Put(s, 3, 1, FormatInt64WithCommas(h.today_valuation_pnl), kRight, SignColour(h.today_valuation_pnl));
    Put(s, 4, 1, FormatIntWithCommas(h.liquidation_fees), kRight);
    Put(s, 5, 1, FormatInt64WithCommas(h.after_liquidation), kRight);
    Put(s, 0, 3, Wide(h.opened), kRight);
    Put(s, 1, 3, ProductGroupName(h.product_code), kCentre);
    Put(s, 2, 3, AccountStateName(h.account_state), kCentre);
    Put(s, 3, 3, FormatIntWithCommas(h.units), kRight);
    Put(s, 4, 3, RestrictionName(h.restriction), kCentre);
    Put(s, 5, 3, FormatInt64WithCommas(h.open_collateral), kRight);

    CGridCtrl& p = m_gridPositions;
    auto positions = detail->positions;
    std::stable_sort(positions.begin(), positions.end(),
                     [](const auto& x, const auto& y) { return std::memcmp(x.code, y.code, sizeof x.code) < 0; });
    ResetRows(p, 1, static_cast<int>(positions.size()) + 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const tag_pka1601bodylist01data& row = positions[i];
        const int r = static_cast<int>(i) + 1;
        SetCodeSideQuantity(p, r, row.code, row.side, row.quantity);
        Put(p, r, 3, DetailPrice(row.code, row.average, true), kRight);
        Put(p, r, 4, FormatInt64WithCommas(row.pnl), kRight, SignColour(row.pnl));
    }
    FitDetailColumns(p, positions.size());

    CGridCtrl& f = m_gridFills;
    ResetRows(f, 2, static_cast<int>(detail->fills.size()) + 2);
    for (std::size_t i = 0; i < detail->fills.size(); ++i) {
        const tag_pka1601bodylist02data& row = detail->fills[i];
        const int r = static_cast<int>(i) + 2;
        SetCodeSideQuantity(f, r, row.code, row.side, row.quantity);
        Put(f, r, 3, DetailPrice(row.code, row.price, false), kRight);
        Put(f, r, 4, Wide(row.time), kCentre);
    }
    FitDetailColumns(f, detail->fills.size());

    HighlightSelected();
    m_Frame.SetStatus(kQueryDone);
    m_bListPending = false;
}

void CAdmin1601Dlg::OnApplyAccountInfo()
{
    Services().Client().Send(KeyedRequest<account_list_req>(9));
    m_Frame.SetStatus(L"계좌정보 적용중 입니다...");
}

void CAdmin1601Dlg::OnScreenUpdate(int kind)
{
    if (kind == UPDATE_ACCOUNT_LIST)
        m_Frame.SetStatus(kAccountInfoApplied);
}

BOOL CAdmin1601Dlg::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_APPLY_ACCOUNTS_2, IDC_SEARCH, IDC_NEXT}))
        return TRUE;
    // Enter on one of the three buttons presses it, whichever button the dialog holds as default.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        const int id = FocusedChildId(*this);
        if (CWnd* button = GetDlgItem(id)) {
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
            return TRUE;
        }
    }
    return CAdmin1601::PreTranslateMessage(msg);
}
