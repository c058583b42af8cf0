#pragma once
// The customer screens against the in-process test trading server: the sample customer logged
// in, the trading day (packet 7) and the customer month answering, the menu window as host.
#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/SampleSession.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/AccountChanges.h"
#include "tools/testserver/CustomerMonth.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TradingDay.h"

#include <gtest/gtest.h>

#include <memory>

class CustomerScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(g_pGlobal->m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0); }
    static void TearDownTestSuite() { g_pGlobal->m_Client.Stop(); }

    void SetUp() override;
    void TearDown() override;

    template <class Screen> Screen* Open(int number)
    {
        menuWnd.OpenTypedNumber(CString(std::to_wstring(number).c_str()));
        return test::OpenScreenOf<Screen>(number);
    }
    // The requests of a type the server took so far.
    std::size_t RequestCount(std::uint32_t type) const;

    testserver::CTestServer server;
    std::unique_ptr<testserver::CTradingDay> day;
    std::unique_ptr<testserver::CCustomerMonth> month;
    std::unique_ptr<testserver::CAccountChanges> changes;
    CVEXALMenuDlg menuWnd;
};
