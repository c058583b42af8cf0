#include "tests/support/SampleSession.h"

#include "shell/menu/ScreenLauncher.h"
#include "tests/support/SampleStores.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/TestServer.h"

#include <chrono>

namespace test {

void LoadSampleAccounts()
{
    ASSERT_TRUE(InstallSampleAccounts());
}

void LoadSampleStores()
{
    ASSERT_TRUE(InstallSampleStores());
}

void StartSampleSession(int loginKind, const wchar_t* user, const wchar_t* folder)
{
    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = loginKind;
    g.m_strUserId = user;
    g.SetUserPaths(folder ? folder : user);
    CGlobal::CreateFolderIfMissing(g.Paths().usersFolder);
    CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
    ScreenLayouts().clear();
    LoadSampleStores();
}

void LogIn(testserver::CTestServer& server, const std::string& user, const std::string& password, int loginKind)
{
    CGlobal& g = *g_pGlobal;
    const int before = g.m_Client.GetConnectionId();
    ASSERT_NE(g.m_Client.Connect(L"127.0.0.1", server.GetPort()), 0);
    ASSERT_TRUE(server.WaitForClients(1, std::chrono::seconds(5)));
    // The client learns its connection on its own thread, a moment after the server saw it.
    ASSERT_TRUE(PumpUntil([&] { return g.m_Client.GetConnectionId() != before; }));
    g.m_Client.BuildLoginRecord(user, password, static_cast<std::uint32_t>(loginKind));
    ASSERT_TRUE(g.m_Client.SendLoginRecord());
    ASSERT_TRUE(PumpUntil([&] { return !server.LoggedInConnections().empty(); }));
}

} // namespace test
