#include "screens/admin/Admin1406Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/market/PriceHelpers.h"

using namespace admin;
using namespace cellkit;

namespace {

constexpr Column kColumns[] = {
    {L"번호", 0, kCentre, 0},
    {L"", 40, kCentre, 0},
    {L"ID", 80, kCentre, 1},
    {L"이름", 80, kCentre, 1},
    {L"계좌번호", 130, kCentre, 1},
    {L"신청일자", 110, kCentre, 1},
    {L"적요", 120, kCentre, 1},
    {L"은행명", 80, kCentre, 1},
    {L"고객지정은행계좌", 120, kCentre, 1},
    {L"예금주명", 80, kCentre, 1},
    {L"출금신청액", 100, kRight, 2},
    {L"이체수수료", 100, kRight, 2},
    {L"처리상태", 80, kCentre, 1},
    {L"은행이체일시", 140, kCentre, 1},
    {L"", 0, kCentre, 0},
};

constexpr StateItem kStates[] = {{L"전체", 4}, {L"처리전", 3}, {L"처리완료", 1}};

constexpr const wchar_t* kTransferRemark = L"대체출금";

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1406Dlg, CAdmin1406Dlg::ListBase)
    ON_QUERY_REPLY(UM_ADMIN_WITHDRAW_LIST_REPLY, &CAdmin1406Dlg::OnListReply)
    ON_PACKET(UM_ADMIN_WITHDRAW_UPDATE_REPLY, &CAdmin1406Dlg::OnUpdateReply)
END_MESSAGE_MAP()

void CAdmin1406Dlg::InitControls()
{
    InitList(L"출금신청현황", m_comboGugun, kStates);
}

void CAdmin1406Dlg::InitGrid()
{
    InitListGrid(10085, 3005, kColumns);
}

void CAdmin1406Dlg::OnSearchRequest()
{
    // The list starts over in number order, whatever column the user sorted by.
    if (m_Grid.GetSafeHwnd() && m_Grid.GetRowCount() > 2)
        m_Grid.SortByColumn(0, TRUE);
    SearchList();
}

void CAdmin1406Dlg::OnListReply(const ReceivedPacket& reply)
{
    ShowListReply<tag_pk_admin_withdraw_list>(reply, [this](int row, const tag_pk_admin_withdraw_list& w) {
        const std::wstring remarks = Wide(w.remarks);
        const bool transfer = remarks == kTransferRemark;
        FillRow(m_Grid, row, kColumns,
                {std::to_wstring(w.number), L"", Wide(w.user_id), Wide(w.name), AccountWithMarket(Wide(w.account)),
                 Wide(w.applied), remarks, transfer ? L"" : Wide(w.bank), transfer ? L"" : Wide(w.bank_account),
                 Wide(w.holder), FormatInt64WithCommas(w.requested), FormatIntWithCommas(w.fee),
                 w.state == 1   ? L"처리완료"
                 : w.state == 3 ? L"처리중"
                                : L"",
                 Wide(w.transferred)});
        m_Grid.SetCellCheckBox(row, 1, w.state == 3 ? 0 : -1);
    });
}

void CAdmin1406Dlg::OnButtonTransfer()
{
    ProcessTickedRows({L"이체처리를 하시겠습니까?"}, [this](int r) {
        const auto number = RowNumber(r);
        if (!number)
            return RowStep::Stop;
        const std::uint32_t n = *number;
        m_Frame.LogAction(PKT_ADMIN_WITHDRAW_UPDATE_REQ, L"이체처리 번호 " + std::to_wstring(n) + L" 계좌 " +
                                                             m_Grid.GetCellText(r, 4) + L" 금액 " +
                                                             m_Grid.GetCellText(r, 10));
        auto transfer = KeyedRequest<admin_withdraw_update_req>(RequesterKey());
        transfer.value1 = n;
        transfer.value2 = 1;
        return Services().Client().Send(transfer) ? RowStep::Sent : RowStep::Skipped;
    });
}

void CAdmin1406Dlg::OnUpdateReply(const ReceivedPacket& reply)
{
    auto r = ReadAdminRecord<admin_withdraw_update_reply>(reply.data(), reply.size());
    if (!r) {
        m_Frame.Report(L"처리구분이 잘못되었습니다.");
        return;
    }
    m_Frame.LogResult(PKT_ADMIN_WITHDRAW_UPDATE_RES, L"이체처리 번호 " + std::to_wstring(r->number), r->result);
    if (r->result == 1 && r->action == 1) {
        m_Frame.SetStatus(L"이체처리 되었습니다.");
        MarkRequestDone(r->number, {{12, L"처리완료"}, {13, Wide(r->transferred)}});
    } else if (r->result == 1) {
        m_Frame.SetStatus(L"처리구분이 잘못되었습니다.");
    } else if (r->action == 1) {
        m_Frame.SetStatus(L"이체처리 실패하였습니다.");
        m_Frame.Box(L"신청고유번호[" + std::to_wstring(r->number) + L"]\n이체처리에 실패하였습니다.");
    } else {
        m_Frame.Report(L"처리구분이 잘못되었습니다.");
    }
}

void CAdmin1406Dlg::ShowRequestNotice()
{
    ShowNotice(L"출금신청 정보가 업데이트 되었습니다. 조회버튼을 눌러 확인하세요.");
}
