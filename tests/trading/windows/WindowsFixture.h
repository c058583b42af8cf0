#pragma once
// A connected session for the trading windows' tests: the test trading server with its trading
// day and fills book, the network client logged in as the sample customer, a main window that
// feeds the order and position stores as the program's does, and the real menu window as the
// screens' host. The market moves only when a test steps it.
#include "tests/support/SampleSession.h"
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/FillsBook.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/ScriptedWalk.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TradingDay.h"
#include "trading/orders/OrderModule.h"
#include "trading/windows/TradingWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace windows_test {

inline const std::string kDomestic = testserver::SampleAccountNumber(0); // 100051000000
inline const std::string kOverseas = testserver::SampleAccountNumber(1); // 100031000001
inline const std::string kIndexFuture = "KR4101W30000";                  // long 2 in kDomestic

// The program's main window, as far as the stores go.
LRESULT CALLBACK MainWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);

using test::OpenScreenOf;

class WindowsSession : public ::testing::Test {
public:
    void StepMarketForPreview() { StepMarket(kIndexFuture); }

protected:
    void SetUp() override;
    void TearDown() override;

    // One step of the market of a code, pushed to the client.
    void StepMarket(const std::string& code);
    // The codes the client subscribed (request 20, action 5) and has not released.
    std::set<std::string> Subscribed();
    // The order requests (22) the server got.
    std::vector<testserver::Packet> Orders();
    // From now on the server refuses every order with `reason` (reply 23, result 5).
    void RefuseEveryOrder(const std::wstring& reason);

    testserver::CTestServer server;
    testserver::CTradingDay day{server};
    testserver::CFillsBook fills{server, day};
    testserver::CScriptedWalk walk;
    CVEXALMenuDlg menuWnd;
    HWND mainWnd = nullptr;
    std::mutex lock;
    std::set<std::string> subscribed;
};

} // namespace windows_test
