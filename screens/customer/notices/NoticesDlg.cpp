#include "screens/customer/notices/NoticesDlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/net/RecordTexts.h"
#include "screenbase/frames/ScreenControls.h"

namespace {

using namespace customer;
using namespace cellkit;

constexpr int kBody = IDC_NOTICE_BODY, kGridControl = IDC_NOTICE_GRID, kGridId = 2002, kTitleColumn = 2;
constexpr int kPageRows = 10;

const Column kColumns[4] = {
    {L"번호", 44, kCentre}, {L"일자", 110, kCentre}, {L"제목", 400, kLeft}, {L"구분", 66, kCentre}};

CustomerFrameSpec NoticeSpec()
{
    CustomerFrameSpec s;
    s.variant = AccountVariant::All;
    s.caption = L"공지사항조회";
    s.updates = 0;
    s.keys = kEscapeSpace | kEnterRules;
    s.queryButton = IDC_SEARCH;
    s.nextButton = kNextButton;
    s.pageRows = kPageRows;
    s.needsAccount = false;
    return s;
}

bool IsArrowKey(WPARAM key)
{
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1105Dlg, CListScreen<CUser1105>)
    ON_QUERY_REPLY(UM_NOTICE_LIST_REPLY, &CUser1105Dlg::OnListReply)
    // Bodies come for the list's first row and for every row chosen: each one is shown.
    ON_PACKET(UM_NOTICE_DETAIL_REPLY, &CUser1105Dlg::OnBodyReply)
END_MESSAGE_MAP()

CUser1105Dlg::CUser1105Dlg() : CListScreen(NoticeSpec()) {}

BOOL CUser1105Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && m_editBody.GetSafeHwnd() &&
        msg->hwnd == m_editBody.GetSafeHwnd() && !(msg->message == WM_KEYDOWN && IsArrowKey(msg->wParam)))
        return TRUE;
    return CListScreen::PreTranslateMessage(msg);
}

void CUser1105Dlg::InitControls()
{
    InitFrame();
    m_editBody.SubclassDlgItem(kBody, this);
    m_editBody.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(Services().FixedFont(2)), TRUE);
}

void CUser1105Dlg::InitGrid()
{
    CGridCtrl& g = m_Grid;
    BindGrid(g, GetSafeHwnd(), kGridControl, {GetSafeHwnd(), this, RequesterKey(), kGridId}, kCustomerList);
    // The grid says "조회중 입니다..." on its owner when a row asks for its body: the status line.
    g.SetOwner(m_staticLog.GetSafeHwnd());
    g.SetFixedColumnCount(0);
    SetHeadingRow(g, kColumns);
}

bool CUser1105Dlg::SendListPage(std::int64_t day, std::int64_t, std::uint32_t page)
{
    MyIOCPC& client = Services().Client();
    return client.Send(
        NoticeListRequest(RequesterKey(), day, m_nQueryKind, page, static_cast<std::uint32_t>(client.GetLoginKind())));
}

void CUser1105Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    // The day of this query: choosing it again in the calendar asks nothing.
    m_tmNotice = PickerTime(m_dtpNotice);
    m_nQueryKind = m_nNoticeKind;
    QueryFirstPage(m_List, m_tmNotice, m_tmNotice);
}

void CUser1105Dlg::OnListReply(const ReceivedPacket& reply)
{
    const auto list = ReadNoticeListReply(reply.data(), reply.size());
    // A failure or a refusal is told; the list stays as it was.
    if (RefuseReply(list, reply, L"notice list"))
        return;
    CGridCtrl& g = m_Grid;
    m_List.AddRows(g, list->rows, kColumns, [&](int r, const tag_pk_notice_list_data& n) {
        g.SetCellText(r, 0, std::to_wstring(n.number));
        g.SetCellText(r, 1, TextOf(n.date));
        g.SetCellText(r, 2, TextOf(n.title));
        g.SetCellText(r, 3, NoticeKindText(n.kind));
    });
    g.SortByColumn(1, FALSE);
    // The body of the page's first row, and only of a row the page brought.
    if (!list->rows.empty()) {
        const int row = g.GetFixedRowCount() + m_List.RowsShown() - m_List.LastPageRows();
        const int number = _wtoi(g.GetCellText(row, 0).c_str());
        auto detail = KeyedRequest<notice_detail_req>(RequesterKey());
        detail.notice = static_cast<std::uint32_t>(number);
        Services().Client().Send(detail);
    }
    ShowQueryDone();
    m_List.FitColumn(g, kTitleColumn, 400, 382, kPageRows);
    m_List.EndPage(g, ::GetDlgItem(m_hWnd, kNextButton));
}

void CUser1105Dlg::OnBodyReply(const ReceivedPacket& reply)
{
    const auto body = ReadNoticeDetailReply(reply.data(), reply.size());
    if (RefuseReply(body, reply, L"notice body"))
        return;
    const CString text(CTamo::CharToString(body->text.data(), body->text.size()).c_str());
    m_editBody.UpdateScrollBars(text);
    m_editBody.SetWindowText(text);
    ShowQueryDone();
}
