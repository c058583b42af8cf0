#pragma once
// Screen 1406, withdrawal requests: customers' withdrawal requests of a period, an administrator
// and a state; ticked requests are marked as transferred to the customers' banks. Push 85 turns
// the status line to its alert colours.
#include "core/net/ScreenIntake.h"
#include "screenbase/admpane/AdminRequests.h"
#include "screenbase/frames/RequestListScreen.h"

class CAdmin1406Dlg : public admin::CRequestListScreen<CAdmin1406, IWithdrawNoticeIntake, admin_withdraw_list_req> {
public:
    CAdmin1406Dlg() = default;

    // Push 85 (receive worker, registry lock held): posts to the window only.
    void OnWithdrawRequestUpdated(const std::wstring&) override { PostNotice(); }

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnAdminChanged() override { OnSearchRequest(); }
    void OnComboGugunChanged() override { StateChanged(); }
    void OnButtonTransfer() override;
    void OnSearchRequest() override;
    void OnNextRequest() override { NextList(); }

    void ShowRequestNotice() override;
    void OnListReply(const ReceivedPacket& reply);
    void OnUpdateReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};
