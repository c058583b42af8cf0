#pragma once
// A logged-in session with the ladder screens registered and the order confirmation off, as
// the panel tests that open 1201 and 2101 from the menu need it.
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderPlugins.h"

#include "core/global/Global.h"

namespace ladder_panel_test {

class LadderSession : public windows_test::WindowsSession {
protected:
    void SetUp() override
    {
        WindowsSession::SetUp();
        ClearLadderPlugins();
        RegisterLadderScreens();
        g_pGlobal->m_Settings.orderConfirm = 0;
    }
    void TearDown() override
    {
        WindowsSession::TearDown();
        ClearLadderPlugins();
    }
};

} // namespace ladder_panel_test
