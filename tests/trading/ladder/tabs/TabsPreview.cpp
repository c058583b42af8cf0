// tabs_preview.exe SCREEN TAB: screen 1201 or 2101 on the test server's day with the frame
// tests' panel, showing tab TAB, with the sample positions and resting orders marked, for
// screenshots; with "real" the program's own panel stands beside the tabs.
#include "tests/trading/ladder/frame/TestFramePanel.h"
#include "trading/ladder/tabs/LadderTabs.h"

#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/orders/OrderStore.h"
#include "trading/orders/PositionStore.h"

#include <cstring>
#include <cwchar>

namespace {

class CPreviewApp : public CWinApp {
public:
    CPreviewApp() : CWinApp(L"Tavrin") {}
    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
        ::InitCommonControlsEx(&icc);
        int screen = 1201, tab = 0;
        if (__argc > 1)
            screen = _wtoi(__wargv[1]);
        if (__argc > 2)
            tab = _wtoi(__wargv[2]);
        CGlobal& g = *g_pGlobal;
        g.m_nLoginKind = 54;
        g.m_strUserId = L"preview";
        g.SetUserPaths(L"preview");
        CGlobal::CreateFolderIfMissing(g.Paths().usersFolder);
        CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
        g.LoadSkinBitmaps();
        auto codes = testserver::MasterCodeReply(0, {});
        auto* store = new CMasterCodeStore();
        store->Build(codes.data(), codes.size());
        g.SetMasterCodeStore(store);
        std::vector<tag_pk_virtual_account_list> rows;
        auto list = testserver::AccountListReply(8, {});
        CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows);
        auto* accounts = new CVirtualAccount();
        accounts->AppendAccounts(rows);
        g.m_pVirtualAccount = accounts;
        // "real" as a third argument: the program's own panels beside the tabs.
        if (__argc > 3 && std::wcscmp(__wargv[3], L"real") == 0) {
            RegisterLadderScreens();
        } else {
            RegisterLadderScreen(1201, LadderPanelClass<ladder_test::TestFramePanel>());
            RegisterLadderScreen(2101, LadderPanelClass<ladder_test::TestFramePanel>());
            RegisterLadderTabPages();
        }
        m_menu.m_bRunStartup = false;
        m_menu.CreateMenuWindow();
        m_menu.ShowWindow(SW_HIDE);
        m_menu.OpenTypedNumber(std::to_wstring(screen).c_str());
        const auto keys = g.GetScreenKeys(screen);
        CProcessControl* entry = keys.empty() ? nullptr : g.FindOpenScreen(keys.back());
        auto* frame = entry ? dynamic_cast<CLadderFrame*>(entry->m_pDialog) : nullptr;
        if (!frame)
            return FALSE;

        // The sample day's positions and resting orders of the first account of the screen.
        const char* account = screen == 2101 ? "100031000001" : "100051000000";
        position_reply reply;
        for (const auto& p : testserver::SamplePositions()) {
            if (std::strcmp(p.account, account) != 0)
                continue;
            tag_pk_myposition_list r{};
            std::strcpy(r.account, p.account);
            std::strcpy(r.code, p.code);
            r.side = p.quantity < 0 ? SIDE_SELL : SIDE_BUY;
            r.quantity = p.quantity < 0 ? -p.quantity : p.quantity;
            reply.rows.push_back(r);
        }
        m_positions.OnPositionReply(reply);
        std::vector<order_data> orders;
        int number = 1;
        for (const auto& o : testserver::SampleOrders()) {
            if (std::strcmp(o.account, account) != 0)
                continue;
            order_data d{};
            std::strcpy(d.account, o.account);
            std::strcpy(d.code, o.code);
            std::snprintf(d.order_number, sizeof d.order_number, "%010d", number++);
            d.side = o.side;
            d.quantity = d.order_quantity = o.quantity;
            d.price = o.price;
            orders.push_back(d);
        }
        m_orders.LoadOwnOrders(orders);
        m_orders.RebuildCodeTotals();
        auto* tabs = static_cast<CTabCtrl*>(frame->GetDlgItem(screen == 2101 ? 61055 : 61050));
        if (tabs && tab > 0) {
            tabs->SetCurSel(tab);
            NMHDR n{tabs->m_hWnd, static_cast<UINT_PTR>(::GetDlgCtrlID(tabs->m_hWnd)),
                    static_cast<UINT>(TCN_SELCHANGE)};
            frame->SendMessageW(WM_NOTIFY, n.idFrom, reinterpret_cast<LPARAM>(&n));
        }
        for (int t = 0; t < frame->GetTabCount(); ++t) {
            frame->GetTabPage(t)->ShowPositions(account, m_positions);
            frame->GetTabPage(t)->UpdateUnfilledMarks(account, m_orders);
        }
        frame->MarkNearestStrikeOnTabs(352.45);
        m_pMainWnd = frame;
        return TRUE;
    }
    CVEXALMenuDlg m_menu;
    PositionStore m_positions;
    OrderStore m_orders;
};

CPreviewApp theApp;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow)
{
    return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
