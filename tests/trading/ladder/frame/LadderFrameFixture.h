#pragma once
// The session the frame tests open their screens in: the sample day's instruments and accounts
// in the global state, the test panel and page classes handed to the frames, and the real menu
// window as the screens' host.
#include "TestFramePanel.h"

#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "trading/ladder/frame/LadderPlugins.h"

#include <gtest/gtest.h>

namespace ladder_test {

class LadderSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        g.m_nLoginKind = 54;
        g.m_strUserId = L"demo01";
        g.SetUserPaths(L"demo01");
        CGlobal::CreateFolderIfMissing(g.m_strUsersFolder);
        CGlobal::CreateFolderIfMissing(g.m_strUserFolder);
        ScreenLayouts().clear();
        testserver::StartupScale s;
        auto* store = new CMasterCodeStore();
        auto codes = testserver::MasterCodeReply(0, s);
        ASSERT_EQ(store->Build(codes.data(), codes.size()), 1);
        g.SetMasterCodeStore(store);
        std::vector<tag_pk_virtual_account_list> rows;
        auto list = testserver::AccountListReply(8, s);
        ASSERT_TRUE(CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows));
        auto* accounts = new CVirtualAccount();
        accounts->AppendAccounts(rows);
        delete g.m_pVirtualAccount;
        g.m_pVirtualAccount = accounts;
        g.m_strLastCode.clear();

        ClearScreenCreators();
        ClearLadderPlugins();
        RegisterLadderScreen(1201, LadderPanelClass<TestFramePanel>());
        RegisterLadderScreen(2101, LadderPanelClass<TestFramePanel>());
        SetLadderTabPages(1201, {LadderTabClass<TestFuturesPage>()});
        Log() = {};
        Pages() = {};
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
        ClearLadderPlugins();
    }

    template <class Frame> Frame* Open(int screen)
    {
        menuWnd.OpenTypedNumber(screen == 1201 ? L"1201" : L"2101");
        const auto keys = g_pGlobal->GetScreenKeys(screen);
        if (keys.empty())
            return nullptr;
        CProcessControl* entry = g_pGlobal->FindOpenScreen(keys.back());
        return entry ? dynamic_cast<Frame*>(entry->m_pDialog) : nullptr;
    }
    static TestFramePanel& PanelOf(CLadderFrame& frame) { return static_cast<TestFramePanel&>(*frame.Panel()); }

    CVEXALMenuDlg menuWnd;
};

} // namespace ladder_test
