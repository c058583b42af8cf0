#include "tools/testserver/SampleServer.h"

#include "tools/testserver/ChartBars.h"
#include "tools/testserver/LosscutAnswers.h"
#include "tools/testserver/OpenPositionAnswers.h"
#include "tools/testserver/OrderWindowQueries.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

namespace testserver {

CSampleServer::CSampleServer()
{
    LoadSampleData(server);
    InstallStartupDownload(server);
    day.Install();
    InstallOrderWindowQueries(server, day);
    fills.Install();
    quotes.Install();
    // Today of the customer's month and of the risk book is the trading day's book.
    month.AttachDay(&day);
    month.Install();
    accountChanges.Install();
    board.Install();
    backOffice.Install();
    risk.AttachDay(&day);
    InstallLosscutAnswers(server, risk);
    riskViews.Install();
    customerRecords.Install();
    desk.Install();
    AddMonthNotices(backOffice);
    // The customer's own requests reach the back office; administrators get its account list;
    // an account the customer closes leaves every list.
    month.SetRequestSink([this](const CCustomerMonth::Filed& f) { backOffice.FileCustomerRequest(f); });
    day.SetStaffAccounts([this](const std::string& admin) { return backOffice.AccountsFor(admin); });
    month.SetClosureSink([this](const std::string& account) {
        day.CloseAccount(account);
        backOffice.CloseAccount(account);
    });
    InstallOpenPositionAnswers(server, backOffice, risk);
    InstallChartBars(server);
}

CSampleServer::~CSampleServer()
{
    server.Stop();
}

} // namespace testserver
