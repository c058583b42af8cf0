#include "screens/admin/Admin1109Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/net/RecordTexts.h"
#include "screenbase/frames/RequestLists.h"

using namespace admin;
using namespace cellkit;

namespace {

constexpr Column kColumns[] = {
    {L"번호", 0, kCentre, 0}, {L"일자", 150, kCentre, 1}, {L"제목", 420, kLeft, 0}, {L"구분", 100, kCentre, 0}};

constexpr int kTitle = IDC_NOTICE_TITLE, kBody = IDC_NOTICE_BODY, kPriority = IDC_NOTICE_PRIORITY,
              kUrgentFrame = IDC_NOTICE_URGENT_FRAME;
constexpr int kKindNotice = 9988, kKindMarket = 9989, kKindUrgent = 9953;
constexpr int kAll = IDC_AUDIENCE_ALL, kStaff = IDC_AUDIENCE_STAFF, kCustomers = IDC_AUDIENCE_CUSTOMERS;
constexpr int kInsert = IDC_NOTICE_INSERT, kUpdate = IDC_NOTICE_UPDATE, kDelete = IDC_NOTICE_DELETE;
constexpr std::uint32_t kPageRows = 10;
constexpr const wchar_t* kCaption = L"공지사항입력";

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1109Dlg, CAdmin1109)
    ON_WM_CTLCOLOR()
    ON_PACKET(UM_NOTICE_LIST_REPLY, &CAdmin1109Dlg::OnListReply)
    ON_PACKET(UM_NOTICE_DETAIL_REPLY, &CAdmin1109Dlg::OnDetailReply)
    ON_PACKET(UM_NOTICE_SAVE_REPLY, &CAdmin1109Dlg::OnSaveReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

bool CAdmin1109Dlg::Checked(int id) const
{
    return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED;
}

void CAdmin1109Dlg::Check(int id, bool on)
{
    ::CheckDlgButton(GetSafeHwnd(), id, on ? BST_CHECKED : BST_UNCHECKED);
}

void CAdmin1109Dlg::InitGrid()
{
    // The grid writes "조회중 입니다..." on its owner window when it asks for a notice: the
    // status line, not the caption.
    BindGrid(m_Grid, GetSafeHwnd(), IDC_NOTICE_LIST, {m_staticLog.GetSafeHwnd(), this, RequesterKey(), 3012},
             {.editable = true});
    SetUpGrid(m_Grid, 3012, kColumns);
}

void CAdmin1109Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, kCaption);
    SetStatusLine(&m_staticLog);
    SetDlgItemText(IDC_NOTICE_WRITER, Services().User().id.c_str());
    SetDlgItemText(kBody, L"");
    Check(IDC_KIND_ALL, true);
    Check(kKindNotice, true);
    Check(kAll, true);
    m_comboKind.ResetContent();
    m_comboKind.AddString(L"일반");
    m_comboKind.AddString(L"긴급");
    m_comboKind.SetCurSel(0);
    ::SendDlgItemMessageW(GetSafeHwnd(), kTitle, EM_LIMITTEXT, 50, 0);
    ::SendDlgItemMessageW(GetSafeHwnd(), kBody, EM_LIMITTEXT, 1000, 0);
    ShowUrgentOptions();
    OnSearchRequest();
}

void CAdmin1109Dlg::ShowUrgentOptions()
{
    const int show = Checked(kKindUrgent) ? SW_SHOW : SW_HIDE;
    for (int id : {kPriority, kUrgentFrame, kAll, kStaff, kCustomers})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(show);
    if (CWnd* body = GetDlgItem(kBody))
        body->Invalidate();
}

void CAdmin1109Dlg::SendList()
{
    SYSTEMTIME t{};
    if (m_dtpNotice.GetSafeHwnd() && m_dtpNotice.GetTime(&t) == GDT_VALID) {
        CTime day(t);
        m_tmNotice = day.GetTime();
    } else {
        m_tmNotice = CTime::GetCurrentTime().GetTime();
    }
    MyIOCPC& client = Services().Client();
    client.Send(NoticeListRequest(RequesterKey(), m_tmNotice, m_nNoticeKind, m_nPage,
                                  static_cast<std::uint32_t>(client.GetLoginKind())));
    m_Frame.SetStatus(kQuerying);
}

void CAdmin1109Dlg::OnSearchRequest()
{
    UpdateData(TRUE);
    m_nTotal = 0;
    m_nPage = 1;
    SendList();
}

void CAdmin1109Dlg::OnNextRequest()
{
    UpdateData(TRUE);
    ++m_nPage;
    SendList();
}

void CAdmin1109Dlg::OnListReply(const ReceivedPacket& reply)
{
    auto list = m_Frame.ListRows<tag_pk_notice_list_data>(reply, false);
    if (!list)
        return;
    const auto count = static_cast<std::uint32_t>(list->rows.size());
    if (CWnd* next = GetDlgItem(IDC_NEXT))
        next->EnableWindow(count >= kPageRows);
    if (m_nPage == 1) {
        m_Grid.HighlightRow(-1, kRowHighlight);
        m_Grid.SetRowCount(1);
        m_nTotal = 0;
        m_Notices.clear();
    }
    const int first = static_cast<int>(m_nTotal) + 1;
    m_nTotal += count;
    m_Grid.SetRowCount(static_cast<int>(m_nTotal) + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        const tag_pk_notice_list_data n = list->rows[i];
        const int row = first + static_cast<int>(i);
        m_Grid.SetRowHeight(row, 20);
        const std::wstring number = std::to_wstring(n.number);
        m_Notices[number] = n;
        FillRow(m_Grid, row, kColumns, {number, Wide(n.date), Wide(n.title), NoticeKindText(n.kind)});
        m_Grid.SetCellFormat(row, 2, kLeft);
    }
    m_Grid.SortByColumn(1, FALSE);
    m_Grid.SetColumnWidth(2, m_nTotal > 10 ? 402 : 420);
    m_Grid.ResetScrollBars();
    m_Grid.Refresh();
    m_Frame.SetStatus(kQueryDone);
}

bool CAdmin1109Dlg::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != 3012 || action != GridAction::RowChosen)
        return false;
    ShowSelectedNotice(cell.row);
    return true;
}

void CAdmin1109Dlg::ShowSelectedNotice(int row)
{
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    auto it = m_Notices.find(m_Grid.GetCellText(row, 0));
    if (it == m_Notices.end())
        return;
    SetDlgItemText(kTitle, Wide(it->second.title).c_str());
    const char kind = it->second.kind;
    Check(kKindNotice, kind != 'I' && kind != 'J');
    Check(kKindMarket, kind == 'I');
    Check(kKindUrgent, kind == 'J');
    ShowUrgentOptions();
}

void CAdmin1109Dlg::OnDetailReply(const ReceivedPacket& reply)
{
    if (auto d = ReadAdminRecord<notice_detail_reply>(reply.data(), reply.size()))
        SetDlgItemText(kBody, Wide(d->body).c_str());
    if (CWnd* body = GetDlgItem(kBody))
        body->Invalidate();
    NoticeInput now;
    if (CollectNoticeInput(27, now))
        m_Snapshot = now;
    m_Frame.SetStatus(kQueryDone);
}

bool CAdmin1109Dlg::CollectNoticeInput(int operation, NoticeInput& out)
{
    out = {};
    out.kind = Checked(kKindNotice) ? 'H' : Checked(kKindMarket) ? 'I' : 'J';
    if (out.kind == 'J') {
        out.priority = m_comboKind.GetCurSel() == 1 ? 'L' : 'K';
        out.audience = Checked(kAll) ? 4 : Checked(kStaff) ? 55 : 54;
    }
    const CWnd* title = GetDlgItem(kTitle);
    const CWnd* body = GetDlgItem(kBody);
    out.title = title ? Trimmed(WindowText(*title)) : std::wstring();
    out.body = body ? Trimmed(WindowText(*body)) : std::wstring();
    if (operation == 26)
        return true;
    if (operation != 27 && operation != 28) {
        m_Frame.Report(L"잘못된 접근입니다.");
        return false;
    }
    const int row = m_Grid.GetHighlightedRow();
    if (row < 1 || row >= m_Grid.GetRowCount()) {
        m_Frame.Report(operation == 27 ? L"정정할 공지사항을 선택하세요." : L"삭제할 공지사항을 선택하세요.");
        return false;
    }
    out.number = _wtoi(m_Grid.GetCellText(row, 0).c_str());
    return true;
}

bool CAdmin1109Dlg::ValidateNoticeText(const NoticeInput& input)
{
    // The trimmed texts are checked, as they are sent: blanks alone would save an empty notice.
    if (input.title.empty()) {
        m_Frame.Report(L"공지사항 제목을 작성하세요.");
        if (CWnd* w = GetDlgItem(kTitle))
            w->SetFocus();
        return false;
    }
    if (input.body.empty()) {
        m_Frame.Report(L"공지사항 본문을 작성하세요.");
        if (CWnd* w = GetDlgItem(kBody))
            w->SetFocus();
        return false;
    }
    return true;
}

void CAdmin1109Dlg::Save(int operation, const NoticeInput& input, const wchar_t* question, const wchar_t* status,
                         int button)
{
    if (!m_Frame.Confirm(question))
        return;
    const auto positive = [](int v) { return v > 0 ? static_cast<std::uint32_t>(v) : 0u; };
    m_Frame.LogAction(PKT_NOTICE_SAVE_REQ, std::wstring(operation == 26   ? L"공지등록"
                                                        : operation == 27 ? L"공지정정"
                                                                          : L"공지삭제") +
                                               L" 번호 " + std::to_wstring(positive(input.number)) + L" 구분 " +
                                               std::wstring(1, static_cast<wchar_t>(input.kind)));
    auto save = KeyedRequest<notice_save_req>(RequesterKey());
    save.value[0] = static_cast<std::uint32_t>(operation);
    save.value[1] = positive(input.number);
    save.value[2] = input.kind;
    save.value[3] = positive(input.priority);
    save.value[4] = positive(input.audience);
    if (operation != 28) { // a deletion sends no texts
        PutText(save.title, ProtocolText(input.title).bytes());
        PutText(save.body, ProtocolText(input.body).bytes());
    }
    Services().Client().Send(save);
    m_Frame.SetStatus(status);
    if (CWnd* b = GetDlgItem(button))
        b->EnableWindow(FALSE);
}

void CAdmin1109Dlg::OnButtonInsert()
{
    NoticeInput input;
    if (!CollectNoticeInput(26, input) || !ValidateNoticeText(input))
        return;
    Save(26, input, L"공지사항을 등록하시겠습니까?", L"공지사항 등록중 입니다...", kInsert);
}

void CAdmin1109Dlg::OnButtonUpdate()
{
    NoticeInput input;
    if (!CollectNoticeInput(27, input) || !ValidateNoticeText(input))
        return;
    if (input == m_Snapshot)
        return;
    Save(27, input, L"공지사항을 정정하시겠습니까?", L"공지사항 정정중 입니다...", kUpdate);
}

void CAdmin1109Dlg::OnButtonDelete()
{
    NoticeInput input;
    if (!CollectNoticeInput(28, input))
        return;
    Save(28, input, L"공지사항을 삭제하시겠습니까?", L"공지사항 삭제중 입니다...", kDelete);
}

void CAdmin1109Dlg::ClearEntry()
{
    SetDlgItemText(kTitle, L"");
    SetDlgItemText(kBody, L"");
    m_Grid.HighlightRow(-1, kRowHighlight);
}

void CAdmin1109Dlg::OnButtonClear()
{
    ClearEntry();
    if (CWnd* w = GetDlgItem(kTitle))
        w->SetFocus();
    if (CWnd* body = GetDlgItem(kBody))
        body->Invalidate();
}

void CAdmin1109Dlg::OnSaveReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<notice_save_reply>(reply.data(), reply.size());
    for (int id : {kInsert, kUpdate, kDelete})
        if (CWnd* b = GetDlgItem(id))
            b->EnableWindow(TRUE);
    if (!r)
        return;
    m_Frame.LogResult(PKT_NOTICE_SAVE_RES, L"공지 " + std::to_wstring(r->operation), r->result);
    const std::uint32_t op = r->operation;
    if (r->result == 1) {
        if (op == 26 || op == 28) {
            m_Frame.Report(op == 26 ? L"공지사항 등록 성공하였습니다." : L"공지사항 삭제 성공하였습니다.");
            ClearEntry();
        } else if (op == 27) {
            m_Frame.Report(L"공지사항 정정 성공하였습니다.");
            NoticeInput now;
            if (CollectNoticeInput(27, now))
                m_Snapshot = now;
        }
        OnSearchRequest();
    } else if (r->result == 2) {
        if (op == 26)
            m_Frame.Report(L"공지사항 등록 실패하였습니다.");
        else if (op == 27)
            m_Frame.Report(L"공지사항 정정 실패하였습니다.");
        else if (op == 28)
            m_Frame.Report(L"공지사항 삭제 실패하였습니다.");
    } else if (r->result == 4) {
        m_Frame.Report(kNoRight);
    }
}

HBRUSH CAdmin1109Dlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    if (!wnd || wnd->GetDlgCtrlID() != kBody) {
        Decline(); // the frame's status line, or the default
        return nullptr;
    }
    HBRUSH fallback = CAdmin1109::OnCtlColor(dc, wnd, kind);
    // The body is drawn on the panel: transparent, black text.
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    return m_Frame.PanelBrush() ? m_Frame.PanelBrush() : fallback;
}

BOOL CAdmin1109Dlg::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {kBody, IDC_QUERY, IDC_NEXT, kInsert, kUpdate, kDelete, IDC_NOTICE_CLEAR, IDCANCEL}))
        return TRUE;
    return CAdmin1109::PreTranslateMessage(msg);
}
