#pragma once
// Screen 1407, deposit and withdrawal applications: one account's applications over a period,
// twenty a page, newest first. The account comes from the account combo as on the customers'
// account screens, and the screen takes the account broadcasts: kind 1 queries again once the
// account is verified, kind 4 fills the combo anew.
#include "core/net/ReplyRecords.h"
#include "screenbase/admpane/AdminRequests.h"
#include "screenbase/frames/CustomerFrame.h"
#include "screenbase/frames/PagedList.h"

class CAdmin1407Dlg : public CCustomerScreen<CAdmin1407> {
public:
    CAdmin1407Dlg();

    static constexpr int kPageRows = 20;
    // The grid row that shows running number `number` (column 0), or -1.
    int RowOfNumber(int number);

    CGridCtrl m_Grid;
    CPagedList m_List{kPageRows};

    // The broadcast's operations (kinds 4 and 1).
    using CCustomerFrame::FillAccountCombo;
    void OnPasswordVerified() override { CCustomerFrame::OnPasswordVerified(); }

protected:
    void InitControls() override { InitFrame(); }
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnAccountChanged() override { ChangeAccount(); }
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnCashListReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void SendPage();
};
