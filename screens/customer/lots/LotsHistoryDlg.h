#pragma once
// Screen 1503: the user's requests to change a product kind and lots over a period, twenty a
// page, with the server's processing state of each. No account and no password: the server
// answers for the logged-in user.
#include "screenbase/custpane/UserHistory.h"
#include "screens/customer/frame/CustomerFrame.h"
#include "screens/customer/frame/PagedList.h"

#include "core/net/ReplyRecords.h"

class CUser1503Dlg : public CCustomerScreen<CUser1503> {
public:
    CUser1503Dlg();
    CGridCtrl m_Grid;
    CPagedList m_List;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnPasswordVerified() override {}
    void OnHistoryReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void Send(std::uint32_t page);
};
