#include "screens/admin/Admin1405Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"
#include "core/net/RecordTexts.h"

using namespace admin;
using namespace cellkit;

namespace {

constexpr Column kColumns[] = {
    {L"번호", 0, kCentre, 0},           {L"", 40, kCentre, 0},           {L"ID", 80, kCentre, 1},
    {L"이름", 80, kCentre, 1},          {L"계좌번호", 130, kCentre, 1},  {L"신청일자", 80, kCentre, 1},
    {L"입금신청구분", 100, kCentre, 1}, {L"보낸은행", 80, kCentre, 0},   {L"입금계좌번호", 120, kCentre, 0},
    {L"입금자명", 80, kCentre, 0},      {L"입금신청액", 100, kRight, 0}, {L"실 입금액", 100, kRight, 0},
    {L"처리상태", 80, kCentre, 1},      {L"처리일시", 140, kCentre, 1},  {L"", 0, kCentre, 0},
};

const wchar_t* StateText(std::uint32_t state)
{
    switch (state) {
    case 1:
        return L"처리완료";
    case 2:
        return L"신청취소";
    case 3:
        return L"처리중";
    default:
        return L"";
    }
}

constexpr StateItem kStates[] = {{L"전체", 4}, {L"처리전", 3}, {L"신청취소", 2}, {L"처리완료", 1}};

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1405Dlg, CAdmin1405Dlg::ListBase)
    ON_MESSAGE(WM_MOUSEACTIVATE, &CAdmin1405Dlg::OnMouseActivate)
    ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_DEPOSIT_REQUESTS, &CAdmin1405Dlg::OnBeginEdit)
    ON_QUERY_REPLY(UM_ADMIN_DEPOSIT_LIST_REPLY, &CAdmin1405Dlg::OnListReply)
    ON_PACKET(UM_ADMIN_DEPOSIT_UPDATE_REPLY, &CAdmin1405Dlg::OnUpdateReply)
END_MESSAGE_MAP()

void CAdmin1405Dlg::InitControls()
{
    InitList(L"입금신청현황", m_comboKind, kStates);
}

void CAdmin1405Dlg::InitGrid()
{
    InitListGrid(10079, 3004, kColumns);
    m_Grid.SetEditable(TRUE);
}

void CAdmin1405Dlg::OnListReply(const ReceivedPacket& reply)
{
    ShowListReply<tag_pk_admin_deposit_list>(reply, [this](int row, const tag_pk_admin_deposit_list& d) {
        const bool transfer = d.kind == 136;
        FillRow(m_Grid, row, kColumns,
                {std::to_wstring(d.number), L"", Wide(d.user_id), Wide(d.name), AccountWithMarket(Wide(d.account)),
                 Wide(d.applied), DepositKindText(d.kind), transfer ? L"" : Wide(d.bank),
                 transfer ? L"" : Wide(d.deposit_account), Wide(d.depositor), FormatInt64WithCommas(d.requested),
                 d.state == 3 || transfer ? L"0" : FormatInt64WithCommas(d.actual), StateText(d.state),
                 Wide(d.processed)});
        m_Grid.SetCellCheckBox(row, 1, d.state == 3 ? 0 : -1);
        m_Grid.SetCellBackColour(row, 1, RGB(255, 255, 255));
    });
}

bool CAdmin1405Dlg::SameDeposit(int a, int b)
{
    for (int c = 4; c <= 10; ++c)
        if (m_Grid.GetCellText(a, c) != m_Grid.GetCellText(b, c))
            return false;
    return true;
}

bool CAdmin1405Dlg::HasDuplicateSelectableDeposit(int)
{
    // Asked before the heading box ticks anything: any two selectable rows alike count.
    const int first = m_Grid.GetFixedRowCount(TRUE), rows = m_Grid.GetRowCount();
    for (int a = first; a < rows; ++a) {
        if (m_Grid.GetCellText(a, 1) == L"-1")
            continue;
        for (int b = a + 1; b < rows; ++b)
            if (m_Grid.GetCellText(b, 1) != L"-1" && SameDeposit(a, b))
                return true;
    }
    return false;
}

bool CAdmin1405Dlg::HasDuplicateCheckedDeposit(int row)
{
    for (int r = m_Grid.GetFixedRowCount(TRUE); r < m_Grid.GetRowCount(); ++r)
        if (r != row && m_Grid.GetCellText(r, 1) == L"1" && SameDeposit(r, row))
            return true;
    return false;
}

bool CAdmin1405Dlg::HasDuplicateProcessedDeposit(int row)
{
    for (int r = m_Grid.GetFixedRowCount(TRUE); r < m_Grid.GetRowCount(); ++r)
        if (r != row && m_Grid.GetCellText(r, 1) == L"-1" && m_Grid.GetCellText(r, 12) == L"처리완료" &&
            SameDeposit(r, row))
            return true;
    return false;
}

void CAdmin1405Dlg::OnDepositRowChecked(int row)
{

    const std::wstring state = m_Grid.GetCellText(row, 1);
    if (state == L"1")
        m_Grid.SetCellText(row, 11, m_Grid.GetCellText(row, 10));
    else if (state == L"0")
        m_Grid.SetCellText(row, 11, L"0");
    m_Grid.RedrawCell(row, 11);
}

bool CAdmin1405Dlg::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != 3004)
        return false;
    switch (action) {
    case GridAction::DuplicateBeforeSelectAll:
        return HasDuplicateSelectableDeposit(cell.row);
    case GridAction::DuplicateOnCheck:
        return HasDuplicateCheckedDeposit(cell.row);
    case GridAction::RowChecked:
        OnDepositRowChecked(cell.row);
        return true;
    default:
        return false;
    }
}

void CAdmin1405Dlg::OnBeginEdit(NMHDR* hdr, LRESULT* result)
{
    // Only the actual amount of a row with a box is edited; an unticked row is ticked first.
    const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
    const std::wstring box = m_Grid.GetCellText(view->iRow, 1);
    if (view->iColumn != 11 || (box != L"0" && box != L"1")) {
        *result = -1;
        return;
    }
    if (box == L"0") {
        m_Grid.SetCellCheckBox(view->iRow, 1, 1);
        m_Grid.RedrawCell(view->iRow, 1);
        OnDepositRowChecked(view->iRow);
    }
    *result = 0;
}

std::uint32_t CAdmin1405Dlg::KindOfRow(int row)
{
    const std::wstring kind = m_Grid.GetCellText(row, 6);
    if (kind == L"신규입금")
        return 31;
    if (kind == L"추가입금")
        return 32;
    return 0;
}

void CAdmin1405Dlg::StartBatch(TickedSent sent)
{
    m_nAwaited = sent.sent;
    m_bBatchWhole = sent.whole;
}

void CAdmin1405Dlg::OnButtonCancel()
{
    StartBatch(ProcessTickedRows(
        {L"신청취소를 하시겠습니까?", L"신청취소할 항목을 선택하세요.", 10, L"입금신청액"}, [this](int r) {
            const auto number = RowNumber(r);
            if (!number)
                return RowStep::Stop;
            const std::uint32_t kind = KindOfRow(r);
            if (!kind) {
                m_Frame.Report(L"입금신청구분이 잘못되었습니다.");
                return RowStep::Stop;
            }
            const std::uint32_t n = *number;
            m_Frame.LogAction(PKT_ADMIN_DEPOSIT_UPDATE_REQ,
                              L"신청취소 번호 " + std::to_wstring(n) + L" 계좌 " + m_Grid.GetCellText(r, 4));
            return SendUpdate(n, kind, 0, 2) ? RowStep::Sent : RowStep::Skipped;
        }));
}

void CAdmin1405Dlg::OnButtonDeposit()
{
    StartBatch(ProcessTickedRows(
        {L"입금처리를 하시겠습니까?", L"입금처리할 항목을 선택하세요.", 11, L"실 입금액"}, [this](int r) {
            const auto number = RowNumber(r);
            if (!number)
                return RowStep::Skipped;
            if (HasDuplicateProcessedDeposit(r)) {
                m_Grid.HighlightRow(r, kRowHighlight);
                if (!m_Frame.Confirm(
                        L"현재 선택된 입금정보는 동일인물의 동일금액입니다.\n입금처리를 계속 진행하시겠습니까?"))
                    return RowStep::Skipped;
            }
            const std::uint32_t kind = KindOfRow(r);
            if (!kind) {
                m_Frame.Report(L"입금신청구분이 잘못되었습니다.");
                return RowStep::Skipped;
            }
            const auto amount = ParseAmount(m_Grid.GetCellText(r, 11));
            if (!amount || *amount < 1) {
                m_Frame.Report(L"실 입금액을 기입하세요.");
                return RowStep::Skipped;
            }
            const std::uint32_t n = *number;
            const auto value = static_cast<std::uint64_t>(*amount);
            m_Frame.LogAction(PKT_ADMIN_DEPOSIT_UPDATE_REQ, L"입금처리 번호 " + std::to_wstring(n) + L" 계좌 " +
                                                                m_Grid.GetCellText(r, 4) + L" 금액 " +
                                                                std::to_wstring(*amount));
            return SendUpdate(n, kind, value, 1) ? RowStep::Sent : RowStep::Skipped;
        }));
}

bool CAdmin1405Dlg::SendUpdate(std::uint32_t number, std::uint32_t kind, std::uint64_t amount, std::uint32_t operation)
{
    auto update = KeyedRequest<admin_deposit_update_req>(RequesterKey());
    update.value[0] = number;
    update.value[1] = kind;
    update.value[2] = static_cast<std::uint32_t>(amount & 0xFFFFFFFFu); // the amount as two halves, low first
    update.value[3] = static_cast<std::uint32_t>(amount >> 32);
    update.value[4] = operation;
    return Services().Client().Send(update);
}

void CAdmin1405Dlg::OnUpdateReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<admin_deposit_update_reply>(reply.data(), reply.size());
    if (!r) {
        BatchAnswered(false, nullptr);
        m_Frame.Report(L"처리구분이 잘못되었습니다.");
        return;
    }
    m_Frame.LogResult(PKT_ADMIN_DEPOSIT_UPDATE_RES,
                      (r->action == 2 ? L"신청취소 번호 " : L"입금처리 번호 ") + std::to_wstring(r->number), r->result);
    const std::wstring message = Wide(r->message);
    const bool done = r->result == 1 && (r->action == 1 || r->action == 2);
    if (done) {
        const wchar_t* told = r->action == 1 ? L"입금처리 되었습니다." : L"신청취소 되었습니다.";
        m_Frame.SetStatus(told);
        MarkRequestDone(r->number, {{11, FormatInt64WithCommas(r->amount)},
                                    {12, r->action == 1 ? L"처리완료" : L"신청취소"},
                                    {13, Wide(r->processed)}});
        BatchAnswered(true, told);
        return;
    }
    BatchAnswered(false, nullptr);
    if (r->result != 1 && !message.empty()) {
        m_Frame.Report(message);
    } else if (r->result == 2) {
        m_Frame.SetStatus(L"신청취소 실패하였습니다.");
        m_Frame.Box(L"신청고유번호[" + std::to_wstring(r->number) + L"], 실 입금액[" +
                    FormatInt64WithCommas(r->amount) + L"]\n신청취소에 실패하였습니다.");
    } else {
        m_Frame.Report(L"처리구분이 잘못되었습니다.");
    }
}

void CAdmin1405Dlg::BatchAnswered(bool done, const wchar_t* told)
{
    if (m_nAwaited <= 0)
        return;
    m_bBatchWhole = m_bBatchWhole && done;
    if (--m_nAwaited > 0 || !m_bBatchWhole)
        return;
    // Every ticked request went through: the list is asked again under its filters, so a
    // processed request leaves a list of the requests still to do. A refused one keeps its tick
    // and its typed amount instead.
    SearchList();
    m_strAfterList = told;
}

void CAdmin1405Dlg::ShowRequestNotice()
{
    ShowNotice(kNoticeText);
    m_Frame.PlaySound(kSoundFile);
}

LRESULT CAdmin1405Dlg::OnMouseActivate(WPARAM, LPARAM)
{
    // A click elsewhere ends an open amount edit, keeping what was typed.
    m_Grid.EndEditing();
    return Default();
}
