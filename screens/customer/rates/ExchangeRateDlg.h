#pragma once
// Screen 2107: the exchange rates of overseas trading over a period, per business day and
// currency: the rate the operator applies and the market's. No account; it opens on the year up
// to the end picker's day and queries at once. Twenty rates a page; "다음" stays enabled, as the
// server's last page is known only when it comes back short. The list is kept sorted by currency.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/ReplyRecords.h"

#include <vector>

class CUser2107Dlg : public CListScreen<CUser2107> {
public:
    CUser2107Dlg();

protected:
    void InitControls() override;
    void InitGrid() override;
    void OnSearchRequest() override;
    bool SendListPage(std::int64_t from, std::int64_t to, std::uint32_t page) override;
    void OnRateReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<exchange_rate_row> m_Rates; // every rate since page 1, as shown
};
