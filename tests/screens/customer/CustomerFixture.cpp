#include "tests/screens/customer/CustomerFixture.h"
#include "tests/support/SampleSession.h"

#include "screens/customer/CustomerScreens.h"

void CustomerScreenTest::SetUp()
{
    CGlobal& g = *g_pGlobal;
    ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(54, L"demo01", L"customertest"));
    SetLogin(54, L"demo01");
    g.m_bLoggedIn = 1;

    testserver::LoadSampleData(server);
    day = std::make_unique<testserver::CTradingDay>(server);
    day->Install();
    month = std::make_unique<testserver::CCustomerMonth>(server);
    month->Install();
    month->SetClosureSink([this](const std::string& account) { day->CloseAccount(account); });
    changes = std::make_unique<testserver::CAccountChanges>(server, *day, *month);
    changes->Install();
    ASSERT_TRUE(server.Start());
    g.m_Client.SetConnectionId(0);
    ASSERT_NO_FATAL_FAILURE(test::LogIn(server, "demo01", "demo1234", 54));

    InstallProgramServices(g);
    ClearScreenCreators();
    RegisterCustomerScreens();
    menuWnd.m_bRunStartup = false;
    ASSERT_TRUE(menuWnd.CreateMenuWindow());
    server.ClearReceived();
}

void CustomerScreenTest::TearDown()
{
    g_pGlobal->CloseAllScreens();
    menuWnd.DestroyWindow();
    ClearScreenCreators();
    RemoveProgramServices();
    g_pGlobal->m_Client.DisconnectAll();
    server.Stop();
    changes.reset();
    month.reset();
    day.reset();
    g_pGlobal->m_bLoggedIn = 0;
}

std::size_t CustomerScreenTest::RequestCount(std::uint32_t type) const
{
    std::size_t n = 0;
    for (const auto& p : server.Received())
        n += p.Type() == type ? 1 : 0;
    return n;
}
