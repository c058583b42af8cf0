#pragma once
// The sample trading server as the demo runs it: every answer installed on one server, and one
// book per account behind them, so the trading screens, the customer service screens and the
// administrators' screens all tell the same positions, fills and profit.
#include "tools/testserver/AccountChanges.h"
#include "tools/testserver/AccountRisk.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/CustomerDesk.h"
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/CustomerRecords.h"
#include "tools/testserver/FillsBook.h"
#include "tools/testserver/OptionBoardFeed.h"
#include "tools/testserver/QuoteStream.h"
#include "tools/testserver/RiskViews.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TradingDay.h"

namespace testserver {

class CSampleServer {
public:
    // Installs everything; the server is not started.
    CSampleServer();
    // Stops the server first, so no answer runs while the parts go.
    ~CSampleServer();
    CSampleServer(const CSampleServer&) = delete;
    CSampleServer& operator=(const CSampleServer&) = delete;

    CTestServer server;
    CTradingDay day{server};
    CFillsBook fills{server, day};
    CQuoteStream quotes{server, day};
    CCustomerMonth month{server};
    CAccountChanges accountChanges{server, day, month};
    COptionBoardFeed board{server};
    CAdminBackOffice backOffice{server};
    // The risk book of the back office's accounts, for the risk screens' answers.
    CAccountRisk risk{backOffice};
    CRiskViews riskViews{server, backOffice, risk};
    CCustomerRecords customerRecords{server, &backOffice};
    CCustomerDesk desk{server, month};
};

} // namespace testserver
