// The ladder panels in their screens, opened through the real menu window with the test server's
// trading day: what a customer sees on opening, a double-click on the ladder that orders at its
// row, own orders in their columns and a stop refused for its quantity.
#include "core/global/Global.h"
#include "tests/support/SampleSession.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "core/market/MarketCode.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/screens/ScreenHost.h"
#include "shell/app/ProgramServices.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/UiTest.h"
#include "tests/trading/ladder/panel/LadderClicks.h"
#include "tests/trading/orders/OrdersFixture.h"
#include "tools/testserver/StartupDownload.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/orders/OrderModule.h"
#include "trading/ladder/panel/LadderPage.h"

#include <gtest/gtest.h>

using ladder_panel_test::DoubleClick;

namespace {

class PanelScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        ASSERT_NO_FATAL_FAILURE(test::StartSampleSession(54, L"panel"));
        g.m_Settings.lastCode.clear();
        SetOrderLink(&link);
        TheOrderStore().LoadOwnOrders({});
        InstallProgramServices(g);

        ClearScreenCreators();
        ClearLadderPlugins();
        RegisterLadderScreens();
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
        g.m_Settings.orderConfirm = 0; // the menu window reads the confirmation switch from the settings
    }
    void TearDown() override
    {
        g_pGlobal->CloseAllScreens();
        menuWnd.DestroyWindow();
        ClearScreenCreators();
        ClearLadderPlugins();
        RemoveProgramServices();
        TheOrderStore().LoadOwnOrders({});
        SetOrderLink(nullptr);
    }

    CLadderFrame* Open(const wchar_t* number)
    {
        menuWnd.OpenTypedNumber(number);
        return test::OpenScreenOf<CLadderFrame>(_wtoi(number));
    }

    orders_test::FakeLink link;
    CVEXALMenuDlg menuWnd;
};

TEST_F(PanelScreenTest, DomesticScreenOpensWithItsLadderAndOrdersByDoubleClick)
{
    test::MessageBoxCapture boxes;
    CLadderFrame* frame = Open(L"1201");
    ASSERT_NE(frame, nullptr);
    auto* panel = dynamic_cast<CVEXAL1201Page2*>(frame->Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(boxes.Count(), 0);

    // The account of the screen's market, the code's title and its full ladder.
    ASSERT_GT(panel->m_comboAccount.GetCount(), 0);
    EXPECT_TRUE(IsDomesticAccount(frame->GetAccountText()));
    EXPECT_FALSE(panel->m_editTitle.GetWindowText().IsEmpty());
    const std::string code = frame->GetCurrentCode();
    const tag_pk_mastercode* record = g_pGlobal->m_pMasterCode->FindRecord(code.c_str());
    ASSERT_NE(record, nullptr);
    CGridCtrl& ladder = panel->m_gridLadder;
    ASSERT_GT(ladder.GetRowCount(), 100);
    const int base = panel->FindPriceRow(record->current_price);
    ASSERT_GE(base, 1);
    EXPECT_EQ(ladder.GetCell(base, 3)->GetTextColour(), kLadderBlack);
    EXPECT_EQ(ladder.GetCell(base - 1, 3)->GetTextColour(), kLadderRed);

    // Without the account's password the double-click asks for it and sends nothing.
    DoubleClick(ladder, base, 1);
    test::PumpPending();
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(boxes.LastText(), L"비밀번호를 입력하세요.");

    // The server accepted the password: own orders show in their column, a double-click sells.
    g_pGlobal->m_pVirtualAccount->SetPasswordVerified(frame->GetAccountText());
    const double below = StepPriceByTicks(code.c_str(), -2, record->current_price);
    TheOrderStore().LoadOwnOrders({orders_test::Stored(5, 62, 3, below, frame->GetAccountNumber(), code)});
    menuWnd.BroadcastUpdate(UPDATE_ORDERS);
    EXPECT_EQ(ladder.GetCellText(panel->FindPriceRow(below), 5), L"3");
    DoubleClick(ladder, base, 1);
    ASSERT_TRUE(test::PumpUntil([&] { return !link.sent.empty(); }));
    EXPECT_EQ(link.sent[0].value2, 61u);
    EXPECT_EQ(link.sent[0].value3, 1u);
    EXPECT_DOUBLE_EQ(link.sent[0].price, record->current_price);
    EXPECT_EQ(panel->GetDlgItem(IDC_LADDER_STATUS)->GetWindowText(), L" 주문 신청을 하였습니다.");

    // A stop in column 0 waits with the order quantity: 0 is refused before the book takes it.
    panel->m_editQuantity.SetWindowText(L"0");
    frame->SendMessageW(UM_GRID2004_DBLCLK, 0, base + 3);
    EXPECT_EQ(panel->StopBook().Count(), 0);
    EXPECT_EQ(boxes.LastText(), L"주문가능한 수량이 아닙니다.");

    // No double-click opens a cell's editor, whichever column it hits (the quantity of 0 keeps
    // every order and stop from going).
    for (int column : {0, 1, 3, 5, 6}) {
        DoubleClick(ladder, base + 4, column);
        EXPECT_EQ(::GetDlgItem(ladder.GetSafeHwnd(), kInPlaceEditId), nullptr) << column;
        ladder.EndEditing();
    }
}

TEST_F(PanelScreenTest, TheTypedPasswordGoesOnceTheServerAnswered)
{
    test::MessageBoxCapture boxes;
    CLadderFrame* frame = Open(L"1201");
    ASSERT_NE(frame, nullptr);
    auto* panel = dynamic_cast<CVEXAL1201Page2*>(frame->Panel());
    ASSERT_NE(panel, nullptr);
    // Too short a password sends nothing and keeps the status line.
    test::TypeText(&panel->m_editPassword, L"12");
    test::PressKey(&panel->m_editPassword, VK_RETURN);
    EXPECT_EQ(panel->m_editPassword.GetWindowText(), L"12");

    for (std::int32_t result : {16, 1}) {
        panel->m_editPassword.SetWindowText(L"1234");
        account_auth_reply auth{};
        auth.type = 8;
        auth.key = frame->RequesterKey();
        std::memcpy(auth.account, frame->GetAccountNumber().data(), frame->GetAccountNumber().size());
        auth.result = result;
        auth.wrong_count = 1;
        std::uint8_t* copy = MakePacketCopy(reinterpret_cast<const std::uint8_t*>(&auth), sizeof auth);
        ::PostMessageW(frame->GetSafeHwnd(), UM_ACCOUNT_AUTH_REPLY, reinterpret_cast<WPARAM>(copy), sizeof auth);
        ASSERT_TRUE(test::PumpUntil([&] { return panel->m_editPassword.GetWindowTextLength() == 0; })) << result;
    }
    EXPECT_TRUE(frame->IsAccountPasswordKnown());
}

TEST_F(PanelScreenTest, OverseasScreenOpensOnItsOwnAccounts)
{
    test::MessageBoxCapture boxes;
    CLadderFrame* frame = Open(L"2101");
    ASSERT_NE(frame, nullptr);
    auto* panel = dynamic_cast<CVEXAL2101Page2*>(frame->Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(boxes.Count(), 0);
    ASSERT_GT(panel->m_comboAccount.GetCount(), 0);
    EXPECT_TRUE(IsOverseasAccount(frame->GetAccountText()));
    EXPECT_TRUE(IsOverseasCode(frame->GetCurrentCode().c_str()));
    EXPECT_FALSE(panel->m_editTitle.GetWindowText().IsEmpty());
    EXPECT_EQ(panel->m_gridSummary.GetRowCount(), 4);
}

} // namespace
