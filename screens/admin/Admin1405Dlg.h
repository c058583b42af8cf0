#pragma once
// Screen 1405, deposit requests: customers' deposit requests of a period, an administrator and a
// state; ticked requests are cancelled or processed with the amount actually received. Push 80
// turns the status line to its alert colours and plays the deposit sound.
#include "core/net/ScreenIntake.h"
#include "screenbase/admpane/AdminRequests.h"
#include "screenbase/frames/RequestListScreen.h"

class CAdmin1405Dlg : public admin::CRequestListScreen<CAdmin1405, IDepositNoticeIntake, admin_deposit_list_req> {
public:
    CAdmin1405Dlg() = default;

    static constexpr const wchar_t* kNoticeText = L"입금신청 정보가 업데이트 되었습니다. 조회버튼을 눌러 확인하세요.";
    static constexpr const wchar_t* kSoundFile = L"Deposit(Alarm).wav";

    // Push 80 (receive worker, registry lock held): posts to the window only.
    void OnDepositRequestNotice(const std::uint8_t*, std::uint32_t) override { PostNotice(); }

    // Grid 3004's questions and the tick rule.
    bool HasDuplicateSelectableDeposit(int row);
    bool HasDuplicateCheckedDeposit(int row);
    bool HasDuplicateProcessedDeposit(int row);
    void OnDepositRowChecked(int row);
    // Request 78 for one row: its number and kind, the amount deposited and the operation (1 the
    // deposit, 2 the cancellation).
    bool SendUpdate(std::uint32_t number, std::uint32_t kind, std::uint64_t amount, std::uint32_t operation);
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnAdminChanged() override { OnSearchRequest(); }
    void OnKindChanged() override { StateChanged(); }
    void OnButtonCancel() override;
    void OnButtonDeposit() override;
    void OnSearchRequest() override
    {
        m_strAfterList.clear();
        SearchList();
    }
    void OnNextRequest() override { NextList(); }

    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    void ShowRequestNotice() override;
    void OnBeginEdit(NMHDR* hdr, LRESULT* result);
    void OnListReply(const ReceivedPacket& reply);
    void OnUpdateReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    // The update requests of one button press, and their answers.
    void StartBatch(TickedSent sent);
    void BatchAnswered(bool done, const wchar_t* told);
    int m_nAwaited = 0;
    bool m_bBatchWhole = false;

    bool SameDeposit(int a, int b);
    // Column 6's kind code for request 78, or 0.
    std::uint32_t KindOfRow(int row);
};
