#include "tests/screens/admin/AdminFixture.h"
#include "tests/support/SampleSession.h"

#include "controls/grid/GridText.h"
#include "core/net/PacketFields.h"
#include "screenbase/frames/AdminFrame.h"
#include "screens/admin/AdminScreens.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/ScreenLauncher.h"
#include "tools/testserver/LosscutAnswers.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"

#include <cstdio>
#include <thread>

namespace admintest {

std::string TextAt(const testserver::Packet& p, std::size_t offset, std::size_t width)
{
    return ReadText(p.bytes.data(), p.bytes.size(), offset, width);
}

void ClickCheckBox(CGridCtrl& grid, int row, int col)
{
    ::UpdateWindow(grid.GetSafeHwnd());
    const auto& boxes = grid.GetCheckBoxes();
    auto it = boxes.find(gridtext::MakeCellKey(row, col));
    ASSERT_NE(it, boxes.end()) << "no box at " << row << "," << col;
    const RECT& b = it->second.box;
    const LPARAM at = MAKELPARAM((b.left + b.right) / 2, (b.top + b.bottom) / 2);

    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
}

void ClickRow(CGridCtrl& grid, int row)
{
    RECT cell{};
    grid.GetCellRect(row, 0, cell);
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
}

void AdminScreens::SetUp()
{
    CGlobal& g = *g_pGlobal;
    ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(55, L"admin01"));
    g.m_nUserGrade = 52;
    InstallProgramServices(g);
    admin::CAdminFrame::SetLogSink([this](const std::wstring& line) {
        std::lock_guard l(lock);
        logLines.push_back(line);
    });
    admin::CAdminFrame::SetSoundSink([this](const std::wstring& path) {
        std::lock_guard l(lock);
        sounds.push_back(path);
    });

    testserver::LoadSampleData(server);
    office = std::make_unique<testserver::CAdminBackOffice>(server);
    office->Install();
    risk = std::make_unique<testserver::CAccountRisk>(*office);
    testserver::InstallLosscutAnswers(server, *risk);
    ASSERT_TRUE(server.Start(0));

    ClearScreenCreators();
    RegisterAdminScreens();
    menuWnd.m_bRunStartup = false;
    ASSERT_TRUE(menuWnd.CreateMenuWindow());

    static bool started = false;
    if (!started) {
        ASSERT_NE(g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1), 0);
        g.m_Client.SetWorkers(1);
        started = true;
    }
    g.m_Client.m_hNotifyWnd = nullptr; // the connection's notices are not needed here
}

void AdminScreens::LogIn(const char* user, const char* password)
{
    const bool admin = std::strncmp(user, "admin", 5) == 0 || std::strncmp(user, "head", 4) == 0;
    test::LogIn(server, user, password, admin ? 55 : 54);
}

void AdminScreens::TearDown()
{
    g_pGlobal->CloseAllScreens();
    menuWnd.DestroyWindow();
    ClearScreenCreators();
    g_pGlobal->m_Client.DisconnectAll();
    risk.reset();
    office.reset();
    server.Stop();
    test::PumpPending();
    RemoveProgramServices();
    admin::CAdminFrame::SetLogSink({});
    admin::CAdminFrame::SetSoundSink({});
}

std::optional<testserver::Packet> AdminScreens::WaitRequest(std::uint32_t type, std::size_t n,
                                                            std::chrono::milliseconds timeout)
{
    std::optional<testserver::Packet> found;
    test::PumpUntil(
        [&] {
            std::size_t seen = 0;
            for (const auto& p : server.Received())
                if (p.Type() == type && ++seen == n) {
                    found = p;
                    return true;
                }
            return false;
        },
        static_cast<DWORD>(timeout.count()));
    return found;
}

std::size_t AdminScreens::RequestCount(std::uint32_t type) const
{
    std::size_t n = 0;
    for (const auto& p : server.Received())
        n += p.Type() == type;
    return n;
}

std::vector<std::wstring> AdminScreens::LogLines()
{
    std::lock_guard l(lock);
    return logLines;
}

} // namespace admintest
