// The services the program installs at start: a click in a screen's grid reaches that screen by
// its requester key (its window and its grid actions), the grids' requests go out through the
// network client, and an exception in a window procedure lands in the main log.
#include "shell/app/ProgramServices.h"

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridMessages.h"
#include "core/global/Global.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/services/LogThread.h"
#include "platform/tamolib/Tamo.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

constexpr std::uint32_t kKey = 4711;
constexpr int kScreenNo = 1106;

// A top-level test screen: it answers its grids' actions and records the grid messages it gets.
class CTestScreen : public CWnd, public IGridOwner {
public:
    struct Action {
        int grid;
        GridAction action;
        int row;
    };
    std::vector<Action> actions;
    std::vector<UINT> messages;

    CTestScreen() { CreateEx(0, nullptr, L"[1106] test", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr); }
    ~CTestScreen() override { DestroyWindow(); }

    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override
    {
        actions.push_back({gridId, action, cell.row});
        return true;
    }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_APP + 9)
            throw std::runtime_error("bad reply");
        if (msg >= WM_USER && msg < WM_APP)
            messages.push_back(msg);
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// A page inside the screen: the grids' parent and owner window, so anything that reaches the
// screen itself came by the requester key.
class CTestPage : public CWnd {
public:
    explicit CTestPage(CWnd& screen)
    {
        CreateEx(0, nullptr, L"page", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, screen.m_hWnd, nullptr);
    }
};

void MakeListGrid(CGridCtrl& grid, CWnd& page, int id)
{
    grid.Create(RECT{0, 0, 500, 300}, page.m_hWnd, static_cast<UINT>(id));
    grid.SetRequesterKey(static_cast<int>(kKey));
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetRowCount(5);
    for (int r = 1; r < 5; ++r) {
        grid.SetCellText(r, 0, std::to_wstring(900 + r));
        grid.SetCellText(r, 2, L"계좌" + std::to_wstring(r));
    }
}

void ClickCell(CGridCtrl& grid, int row, int col)
{
    RECT r;
    ASSERT_TRUE(grid.GetCellRect(row, col, r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(grid.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
}

class CapturingClient : public MyIOCPC {
public:
    int BuildPackageAndSend(int, unsigned size, const std::uint8_t* body, int) override
    {
        sent.emplace_back(body, body + size);
        return 1;
    }
    std::vector<std::vector<std::uint8_t>> sent;
};

std::uint32_t Word(const std::vector<std::uint8_t>& body, std::size_t offset)
{
    std::uint32_t v = 0;
    std::memcpy(&v, body.data() + offset, sizeof v);
    return v;
}

} // namespace

TEST(ProgramServices, AGridClickReachesItsScreenByTheRequesterKey)
{
    CGlobal& g = *g_pGlobal;
    InstallProgramServices(g);
    ASSERT_NE(nullptr, dynamic_cast<CScreenGridServices*>(&GetGridServices()));

    CTestScreen screen;
    CTestPage page(screen);
    g.RegisterOpenScreen(kKey, kScreenNo, &screen);
    CGridCtrl customers, summary;
    MakeListGrid(customers, page, 3006); // a row click is the screen's action
    MakeListGrid(summary, page, 2003);   // a row click is a message to the screen

    ClickCell(customers, 2, 1);
    ClickCell(summary, 3, 0);
    test::PumpPending();
    ASSERT_EQ(1u, screen.actions.size()) << "the grid has no owner of its own: the registered screen answers";
    EXPECT_EQ(3006, screen.actions[0].grid);
    EXPECT_EQ(GridAction::RowChosen, screen.actions[0].action);
    EXPECT_EQ(2, screen.actions[0].row);
    EXPECT_EQ(std::vector<UINT>{UM_GRID2003_CLICK}, screen.messages);

    // Under a key that no open screen has, the grids reach nothing.
    customers.SetRequesterKey(static_cast<int>(kKey) + 1);
    summary.SetRequesterKey(static_cast<int>(kKey) + 1);
    ClickCell(customers, 3, 1);
    ClickCell(summary, 1, 0);
    test::PumpPending();
    EXPECT_EQ(1u, screen.actions.size());
    EXPECT_EQ(1u, screen.messages.size());

    // An exception out of a window procedure is a line of the main log.
    CLogThread log;
    g.SetLogWriter(&log);
    screen.SendMessage(WM_APP + 9);
    EXPECT_TRUE(::IsWindow(screen.m_hWnd));
    EXPECT_EQ(1u, log.QueuedLines());
    g.SetLogWriter(nullptr);

    g.RemoveOpenScreen(kKey); // closes the screen's window, as the program's close path does
    RemoveProgramServices();
    EXPECT_EQ(nullptr, dynamic_cast<CScreenGridServices*>(&GetGridServices()));
}

TEST(ProgramServices, GridRequestsGoOutThroughTheNetworkClient)
{
    CScreenRegistry registry;
    CapturingClient client;
    CScreenGridServices services(registry, client);
    SetGridServices(&services);
    CTestScreen screen;
    CTestPage page(screen);
    registry.RegisterOpenScreen(kKey, kScreenNo, &screen);

    struct Case {
        int grid;
        std::uint32_t type;
        std::size_t textOffset; // 0: the notice number at offset 8
    } cases[] = {
        {2002, PKT_NOTICE_DETAIL_REQ, 0}, {3000, PKT_LOSSCUT_LIST2_REQ, 8}, {3003, PKT_ADMIN_ACCOUNT_QUERY_REQ, 8}};
    for (const Case& c : cases) {
        client.sent.clear();
        ::SetWindowTextW(page.m_hWnd, L"");
        CGridCtrl grid;
        MakeListGrid(grid, page, c.grid);
        ClickCell(grid, 0, 1);
        EXPECT_TRUE(client.sent.empty()) << "grid " << c.grid << ": the heading row asks nothing";
        ClickCell(grid, 3, 1);
        ASSERT_EQ(1u, client.sent.size()) << "grid " << c.grid;
        const auto& body = client.sent[0];
        EXPECT_EQ(c.type, Word(body, 0)) << "grid " << c.grid;
        EXPECT_EQ(kKey, Word(body, 4)) << "grid " << c.grid;
        if (c.textOffset == 0) {
            EXPECT_EQ(903u, Word(body, 8)) << "column 0 is the notice number";
        } else {
            const std::string account = CTamo::StringToChar(L"계좌3");
            EXPECT_EQ(0, std::memcmp(body.data() + c.textOffset, account.data(), account.size()))
                << "grid " << c.grid << ": column 2 in code page 949";
        }
        wchar_t title[64] = {};
        ::GetWindowTextW(page.m_hWnd, title, 64);
        EXPECT_STREQ(L" 조회중 입니다...", title) << "grid " << c.grid << ": the owner's status line";
    }
    EXPECT_EQ(nullptr, services.FindScreenWindow(static_cast<int>(kKey) + 1));
    EXPECT_EQ(screen.m_hWnd, services.FindScreenWindow(static_cast<int>(kKey)));
    registry.RemoveOpenScreen(kKey);
    SetGridServices(nullptr);
}
