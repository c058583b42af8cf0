#pragma once
// Screen 1503: the user's requests to change a product kind and lots over a period, twenty a
// page, with the server's processing state of each. No account and no password: the server
// answers for the logged-in user.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/ReplyRecords.h"

class CUser1503Dlg : public CListScreen<CUser1503> {
public:
    CUser1503Dlg();

protected:
    void InitControls() override;
    void InitGrid() override;
    void OnSearchRequest() override;
    bool SendListPage(std::int64_t from, std::int64_t to, std::uint32_t page) override;
    void OnHistoryReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};
