#pragma once
// The session the frame tests open their screens in: the sample day's instruments and accounts
// in the global state, the test panel and page classes handed to the frames, and the real menu
// window as the screens' host.
#include "tests/support/SampleSession.h"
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
        ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(54, L"demo01"));
        g.m_Settings.lastCode.clear();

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
        return test::OpenScreenOf<Frame>(screen);
    }
    static TestFramePanel& PanelOf(CLadderFrame& frame) { return static_cast<TestFramePanel&>(*frame.Panel()); }

    CVEXALMenuDlg menuWnd;
};

} // namespace ladder_test
