// The menu window and its dialogs, driven as a user would under Wine.
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/ini/SafeFile.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "platform/browser/Explorer_argee.h"
#include "shell/menu/ScreenLauncher.h"
#include "shell/menu/VEXALLogoutDlg.h"
#include "shell/menu/VEXAL1002Res.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "shell/menu/resource.h"
#include "tests/support/UiTest.h"
#include "shell/app/VEXALLoginDlg.h"
#include "shell/app/resource.h"
#include "tools/testserver/HostileModes.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using testserver::StartupScale;

void PostCopy(HWND wnd, UINT message, const std::vector<std::uint8_t>& bytes)
{
    std::uint8_t* copy = MakePacketCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ::PostMessageW(wnd, message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(bytes.size()));
}

// The download without a server: the replies are posted as the network client would post them.
class ScriptedInitDlg : public CVEXALInitDlg {
public:
    std::vector<std::pair<UINT, std::vector<std::uint8_t>>> replies;

protected:
    void SendRequests() override
    {
        for (auto& [message, bytes] : replies)
            PostCopy(m_hWnd, message, bytes);
    }
};

std::vector<std::pair<UINT, std::vector<std::uint8_t>>> GoodReplies(const StartupScale& s = {})
{
    return {{UM_ADMIN_ACCOUNT_LIST_REPLY, testserver::AdminAccountListReply(0, s)},
            {UM_ACCOUNT_LIST_REPLY, testserver::AccountListReply(8, s)},
            {UM_MY_ORDERS_REPLY, testserver::MyOrdersReply(0, s)},
            {UM_MASTER_CODE_REPLY, testserver::MasterCodeReply(0, s)}};
}

std::string ReadAll(const CString& path)
{
    std::ifstream in(std::wstring(path.GetString()).c_str() == nullptr ? "" : AfxToNarrow(path, CP_ACP).GetString(),
                     std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CGlobal& g = *g_pGlobal;
        g.m_nLoginKind = 54;
        g.m_strUserId = L"menutest";
        g.m_LockPassword.Set(L"pw1234");
        g.SetUserPaths(L"menutest");
        CGlobal::CreateFolderIfMissing(g.Paths().usersFolder);
        CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
        for (const CString& f : {g.UserFiles().settingIni, g.UserFiles().toolbarIni, g.UserFiles().screenIni,
                                 g.UserFiles().historyDat, g.UserFiles().shareInfoDat})
            ::DeleteFileW(f);
        ::RemoveDirectoryW(g.UserFiles().historyDat + L".new");
        ScreenLayouts().clear();
    }

    void InstallStores(int accounts = 4)
    {
        StartupScale s;
        s.accounts = accounts;
        auto* store = new CMasterCodeStore();
        auto bytes = testserver::MasterCodeReply(0, s);
        ASSERT_EQ(store->Build(bytes.data(), bytes.size()), 1);
        g_pGlobal->SetMasterCodeStore(store);
        std::vector<tag_pk_virtual_account_list> rows;
        auto list = testserver::AccountListReply(8, s);
        ASSERT_TRUE(CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows));
        auto* va = new CVirtualAccount();
        va->AppendAccounts(rows);
        delete g_pGlobal->m_pVirtualAccount;
        g_pGlobal->m_pVirtualAccount = va;
    }
};

// ---------------------------------------------------------------- start-up download

TEST_F(MenuTest, DownloadInstallsEverythingAndEnds)
{
    ScriptedInitDlg dlg;
    dlg.replies = GoodReplies();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nReceived, 4);
    EXPECT_EQ(dlg.m_nSucceeded, 4);
    EXPECT_DOUBLE_EQ(GetExchangeRate(), 1325.5);
    ASSERT_TRUE(g_pGlobal->m_pAdminAccounts);
    EXPECT_EQ(g_pGlobal->m_pAdminAccounts->size(), 3u);
    // The goods of the sample accounts' product groups, with their smallest deposits.
    tag_pk_svc_goods_list goods{};
    EXPECT_EQ(g_pGlobal->m_SvcGoods.size(), 3u);
    ASSERT_TRUE(g_pGlobal->FindSvcGoods(115, &goods));
    EXPECT_EQ(goods.min_deposit, 300000);
    EXPECT_TRUE(g_pGlobal->FindSvcGoods(41, nullptr) && g_pGlobal->FindSvcGoods(112, nullptr));
    const tag_pk_admin_account_list& first = (*g_pGlobal->m_pAdminAccounts)[0];
    EXPECT_TRUE(first.account[0] && first.text2[0] && first.bank[0]) << "every operator text is there";
    ASSERT_TRUE(g_pGlobal->m_pVirtualAccount);
    EXPECT_EQ(g_pGlobal->m_pVirtualAccount->GetCount(), 4);
    EXPECT_EQ(dlg.m_OwnOrders.size(), 3u);
    EXPECT_GT(CurrentMasterCodeStore()->GetCodeCount(), 0u);
}

TEST_F(MenuTest, DownloadFailureStaysOpenUntilClosed)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> masterCodes;
    };
    std::vector<std::uint8_t> empty = testserver::MasterCodeReply(0, {});
    std::memset(empty.data() + 8, 0, 4); // no codes
    std::vector<std::uint8_t> overlong = testserver::MasterCodeReply(0, {});
    overlong.resize(overlong.size() / 2); // the count runs past the end
    for (auto& c : std::vector<Case>{{"empty", empty}, {"truncated", overlong}}) {
        // A store from an earlier test must not count as this download's codes.
        g_pGlobal->SetMasterCodeStore(nullptr);
        ScriptedInitDlg dlg;
        dlg.replies = GoodReplies();
        dlg.replies[3].second = c.masterCodes;
        const INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
            ASSERT_TRUE(test::PumpUntil([&] { return dlg.HasFailed(); })) << c.what;
            EXPECT_EQ(d.GetDlgItemText(IDC_INIT_STATUS), L"초기화 작업이 실패되었습니다.");
            EXPECT_EQ(dlg.m_nReceived, 4);
            EXPECT_EQ(dlg.m_nSucceeded, 3);
            d.PostMessage(WM_CLOSE);
        });
        EXPECT_EQ(result, IDCANCEL) << c.what;
    }
}

TEST_F(MenuTest, DownloadWithAMissingReplyFailsAfterTheBound)
{
    ScriptedInitDlg dlg;
    dlg.replies = GoodReplies();
    dlg.replies.pop_back(); // the master codes never come
    dlg.m_nTimeoutMs = 300;
    const INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
        // Before the bound the window cannot be closed.
        d.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_FALSE(dlg.HasFailed());
        ASSERT_TRUE(test::PumpUntil([&] { return dlg.HasTimedOut(); }));
        EXPECT_EQ(d.GetDlgItemText(IDC_INIT_STATUS), L"초기화 작업이 실패되었습니다.");
        d.PostMessage(WM_CLOSE);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// ---------------------------------------------------------------- logout

TEST_F(MenuTest, LogoutShowsWholeHoursAndKeepsTheLogoutTime)
{
    CGlobal& g = *g_pGlobal;
    const std::int64_t login = 1800000000;
    g.m_nState[0] = static_cast<int>(login & 0xFFFFFFFF);
    g.m_nState[1] = static_cast<int>(login >> 32);
    g.m_ServerTime.SetTime(login + 25 * 3600 + 3 * 60 + 4);
    CVEXALLogoutDlg dlg;
    const INT_PTR result = test::RunModal(dlg, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(IDC_CONNECTED_TIME), L"25: 03: 04");
        EXPECT_EQ(d.GetDlgItemText(IDC_LOGIN_TIME), CVEXALLogoutDlg::TimeText(1800000000));
        test::Click(d.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(g.m_nState[2], static_cast<int>((login + 90184) & 0xFFFFFFFF));
}

// ---------------------------------------------------------------- lock 1003

TEST_F(MenuTest, LockLeavesOnlyWithThePassword)
{
    test::MessageBoxCapture boxes;
    CVEXAL1003Dlg dlg;
    const INT_PTR result = test::RunModal(dlg, [&](CDialog& d) {
        CWnd* edit = d.GetDlgItem(IDC_LOCK_PASSWORD);
        test::PressKey(edit, VK_RETURN);
        EXPECT_EQ(boxes.LastText(), L"비밀번호를 입력하세요.");
        test::PressKey(edit, VK_ESCAPE);
        EXPECT_TRUE(d.IsWindowVisible());
        edit->SetWindowText(L"wrong");
        test::Click(d.GetDlgItem(IDCANCEL));
        EXPECT_EQ(boxes.LastText(), L"비밀번호가 맞지 않습니다.");
        EXPECT_EQ(edit->GetWindowText(), L"");
        EXPECT_EQ(boxes.Count(), 2);
        edit->SetWindowText(L"pw1234");
        test::Click(d.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(result, IDCANCEL);
}

// ---------------------------------------------------------------- notices

TEST_F(MenuTest, NoticesQueueAndEmergencySkin)
{
    CVEXALAlramDlg dlg;
    ASSERT_TRUE(dlg.Create(CVEXALAlramDlg::IDD, nullptr));
    auto notice = [](std::uint32_t kind, const char* title) {
        std::vector<std::uint8_t> bytes(sizeof(tag_pk_notice_alram_sc));
        auto* r = reinterpret_cast<tag_pk_notice_alram_sc*>(bytes.data());
        r->type = PKT_NOTICE_ALARM_PUSH;
        r->kind = kind;
        std::strcpy(r->title, title);
        std::memset(r->content, 'x', sizeof r->content); // no terminator from the sender
        return bytes;
    };
    EXPECT_FALSE(dlg.AppendNotice(notice(1, "short").data(), 100));
    for (auto [kind, title] : {std::pair{1u, "one"}, {76u, "two"}, {1u, "three"}})
        ASSERT_TRUE(dlg.AppendNotice(notice(kind, title).data(), sizeof(tag_pk_notice_alram_sc)));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ALARM_COUNT), L"수신메시지: 3개");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ALARM_TITLE), L"one");
    test::PressKey(dlg.GetDlgItem(IDC_ALARM_CONTENT), VK_RETURN);
    EXPECT_EQ(dlg.QueuedCount(), 3u);
    test::Click(dlg.GetDlgItem(IDC_ALARM_OK));
    EXPECT_EQ(dlg.ShownKind(), 76u);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ALARM_COUNT), L"수신메시지: 2개");
    test::Click(dlg.GetDlgItem(IDC_ALARM_OK));
    EXPECT_EQ(dlg.ShownKind(), 1u);
    test::Click(dlg.GetDlgItem(IDC_ALARM_OK));
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(MenuTest, AFloodOfNoticesKeepsOnlyTheNewest)
{
    CVEXALAlramDlg dlg;
    ASSERT_TRUE(dlg.Create(CVEXALAlramDlg::IDD, nullptr));
    std::vector<std::uint8_t> bytes(sizeof(tag_pk_notice_alram_sc));
    auto* r = reinterpret_cast<tag_pk_notice_alram_sc*>(bytes.data());
    r->type = PKT_NOTICE_ALARM_PUSH;
    const std::size_t pushed = CVEXALAlramDlg::kMaxQueued + 700;
    for (std::size_t i = 1; i <= pushed; ++i) {
        std::snprintf(r->title, sizeof r->title, "n%zu", i);
        ASSERT_TRUE(dlg.AppendNotice(bytes.data(), bytes.size()));
    }
    EXPECT_EQ(dlg.QueuedCount(), CVEXALAlramDlg::kMaxQueued);
    // The oldest kept is shown first: the ones before it gave way.
    CString oldestKept;
    oldestKept.Format(L"n%d", static_cast<int>(pushed - CVEXALAlramDlg::kMaxQueued + 1));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ALARM_TITLE), oldestKept);
    dlg.DestroyWindow();
}

TEST_F(MenuTest, FillNotifierHonoursTheCentre)
{
    CTaskbarNotifier n;
    ASSERT_TRUE(n.Create(nullptr));
    ASSERT_TRUE(n.SetSkin(IDB_NOTIFIER_SELL));
    EXPECT_EQ(n.GetSkinSize(), CSize(170, 110));
    n.Show(L"체결", 60000, 4);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect r;
    n.GetWindowRect(&r);
    EXPECT_EQ(n.GetState(), CTaskbarNotifier::Waiting);
    EXPECT_EQ(r.left, work.left + (work.right - work.left - 170) / 2);
    EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 110) / 2);
    n.Hide();

    n.Show(L"체결", 60000, 3);
    EXPECT_EQ(n.GetPlacement(), 4);
    ASSERT_TRUE(test::PumpUntil([&] { return n.GetState() == CTaskbarNotifier::Waiting; }));
    n.GetWindowRect(&r);
    EXPECT_EQ(r.bottom, work.bottom);
    n.Hide();
    n.DestroyWindow();
}

// ---------------------------------------------------------------- the page view

TEST_F(MenuTest, PageViewShowsOurPageAndHandsWebAddressesOn)
{
    std::vector<std::wstring> opened;
    CExplorer_argee::SetExternalOpener([&](HWND, const std::wstring& a) { opened.push_back(a); });
    CExplorer_argee::SetPageFolder(g_pGlobal->Paths().htmlFolder);
    for (int run = 0; run < 2; ++run) {
        CVEXALVaAtnd dlg;
        test::RunModal(dlg, [&](CDialog& d) {
            auto& page = static_cast<CVEXALVaAtnd&>(d);
            EXPECT_EQ(page.m_Browser.GetShownTitle(), L"계좌개설 안내");
            EXPECT_NE(page.m_Browser.GetShownText().Find(L"개설 절차"), -1);
            EXPECT_TRUE(page.m_Browser.Navigate(L"https://www.example.com/join"));
            EXPECT_FALSE(page.m_Browser.Navigate(L"C:\\Windows\\win.ini"));
            d.EndDialog(IDCANCEL);
        });
    }
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://www.example.com/join", L"https://www.example.com/join"}));
    CExplorer_argee::SetExternalOpener({});
}

// ---------------------------------------------------------------- the menu window

class TestScreen : public CDialog {
public:
    std::uint32_t key = 0;
};

int CreateTestScreen(IScreenHost& host, int screen, int layoutIndex)
{
    auto* dlg = new TestScreen();
    if (!host.PlaceNewScreen(screen, *dlg, layoutIndex, [dlg](std::uint32_t k) { dlg->key = k; })) {
        delete dlg;
        return 0;
    }
    return 1;
}

class MenuWindowTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ClearScreenCreators();
        for (int s : {1201, 1204, 1105})
            RegisterScreenCreator(
                s, [s](IScreenHost& host, int layout, int) { return CreateTestScreen(host, s, layout); });
        InstallStores();
    }
    void TearDown() override
    {
        if (menuWnd.GetSafeHwnd()) {
            g_pGlobal->CloseAllScreens();
            menuWnd.DestroyWindow();
        }
        ClearScreenCreators();
    }
    void Open()
    {
        menuWnd.m_bRunStartup = false;
        ASSERT_TRUE(menuWnd.CreateMenuWindow());
    }
    CVEXALMenuDlg menuWnd;
};

TEST_F(MenuWindowTest, TypedNumbersOpenScreensWithinTheirLimit)
{
    test::MessageBoxCapture boxes;
    Open();
    menuWnd.OpenTypedNumber(L"120");
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
    for (int i = 0; i < 4; ++i)
        menuWnd.OpenTypedNumber(L"1201");
    EXPECT_EQ(g_pGlobal->GetScreenKeys(1201).size(), 4u);
    EXPECT_EQ(menuWnd.m_nOpenCount, 4);
    // The fifth brings the first to the front and creates nothing.
    menuWnd.OpenTypedNumber(L"1201");
    EXPECT_EQ(menuWnd.m_nOpenCount, 4);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(menuWnd.m_History, (std::vector<int>{1201}));
    // Keys 0 and 10 would share a cascade place; the first window sits at row 0's, moved down
    // from under the menu bar.
    CRect r, bar;
    ::GetWindowRect(g_pGlobal->FindOpenScreen(0)->GetScreenHwnd(), &r);
    menuWnd.GetWindowRect(&bar);
    ASSERT_GT(bar.bottom, 50);
    EXPECT_EQ(r.TopLeft(), CPoint(20, bar.bottom));

    menuWnd.OpenTypedNumber(L"9999");
    EXPECT_EQ(boxes.LastText(), L"9999 화면을 찾을 수 없습니다.");
    menuWnd.OpenTypedNumber(L"2401");
    EXPECT_EQ(boxes.LastText(), L"2401 화면을 찾을 수 없습니다.");
}

TEST_F(MenuWindowTest, TypingInTheNumberBoxReplacesTheOldNumber)
{
    test::MessageBoxCapture boxes;
    Open();
    HWND edit = ::GetWindow(menuWnd.m_cbScreen.m_hWnd, GW_CHILD);
    ASSERT_TRUE(edit != nullptr);
    // 1204 was typed before, and a screen took the focus since.
    test::TypeText(edit, L"1204");
    EXPECT_EQ(g_pGlobal->GetScreenKeys(1204).size(), 1u);
    ::SetFocus(menuWnd.m_hWnd);
    test::PumpPending();

    // A click into the box, as the user comes back to it: the old number goes as the new is typed.
    ASSERT_TRUE(test::Click(edit));
    test::TypeText(edit, L"1201");
    EXPECT_EQ(menuWnd.m_cbScreen.GetWindowText(), CString(L"1201"));
    EXPECT_EQ(g_pGlobal->GetScreenKeys(1201).size(), 1u);
    EXPECT_EQ(g_pGlobal->GetScreenKeys(1204).size(), 1u);

    // Focus by the keyboard selects the number as well.
    ::SetFocus(menuWnd.m_hWnd);
    test::TypeText(edit, L"1105");
    EXPECT_EQ(menuWnd.m_cbScreen.GetWindowText(), CString(L"1105"));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(MenuWindowTest, AScreenThatClosesAsItOpensLeavesTheCountAlone)
{
    // As a screen does that refuses in its start-up (a box, then its close path).
    RegisterScreenCreator(1204, [](IScreenHost& host, int layout, int) {
        auto* dlg = new TestScreen();
        if (!host.PlaceNewScreen(1204, *dlg, layout, [dlg](std::uint32_t k) { dlg->key = k; })) {
            delete dlg;
            return 0;
        }
        host.ScreenClosing(dlg->key);
        if (dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        delete dlg;
        return 1;
    });
    Open();
    for (int open : {0, 1}) {
        if (open)
            menuWnd.OpenTypedNumber(L"1201");
        for (int i = 0; i < 2; ++i) {
            menuWnd.OpenTypedNumber(L"1204");
            EXPECT_EQ(menuWnd.m_nOpenCount, open) << i;
        }
    }
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 1u);
}

TEST_F(MenuWindowTest, CustomerWithoutDomesticAccountIsAskedOnlyWhenOpeningByHand)
{
    InstallStores(0);
    test::MessageBoxCapture boxes;
    boxes.Answer(IDNO);
    Open();
    menuWnd.SendMessage(WM_COMMAND, ID_SCREEN_BASE + 1201);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Shown()[0].caption, L"국내파생상품 계좌개설");
    EXPECT_EQ(menuWnd.OpenCustomerScreen(1201, 0), 0);
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(MenuWindowTest, LayoutSavesBesideTheOldFilesAndReadsBack)
{
    CGlobal& g = *g_pGlobal;
    Open();
    for (const wchar_t* n : {L"1201", L"1204", L"1201"})
        menuWnd.OpenTypedNumber(n);
    ASSERT_TRUE(menuWnd.SaveLayout());
    EXPECT_EQ(ReadAll(g.UserFiles().historyDat), "3\n1201 ? ?\n1204 ? ?\n1201 ? ?\n");
    const std::string ini = ReadAll(g.UserFiles().screenIni);
    EXPECT_NE(ini.find("00_1201_POSITION"), std::string::npos);
    EXPECT_NE(ini.find("02_1201_POSITION"), std::string::npos);
    EXPECT_NE(ini.find("01_1204_USEACCT"), std::string::npos);

    // A disk that fills up while either file is written leaves the saved pair as it was.
    g.CloseAllScreens();
    menuWnd.OpenTypedNumber(L"1204");
    for (unsigned long long failAt : {0ull, 5ull, 60ull}) {
        safefile::SetDiskRoomForTest(failAt);
        EXPECT_FALSE(menuWnd.SaveLayout()) << failAt;
        EXPECT_EQ(ReadAll(g.UserFiles().historyDat), "3\n1201 ? ?\n1204 ? ?\n1201 ? ?\n") << failAt;
        EXPECT_EQ(ReadAll(g.UserFiles().screenIni), ini) << failAt;
    }
    safefile::SetDiskRoomForTest(std::nullopt);

    menuWnd.LoadLayout();
    ASSERT_EQ(ScreenLayouts().size(), 3u);
    EXPECT_EQ(ScreenLayouts()[1].screen, 1204);
    EXPECT_EQ(ScreenLayouts()[0].rect[0], 20);
}

TEST_F(MenuWindowTest, SettingsSurviveAndAlwaysNoticeStaysOn)
{
    CGlobal& g = *g_pGlobal;
    {
        std::ofstream f(AfxToNarrow(g.UserFiles().settingIni, CP_ACP).GetString());
        f << "[GENERNAL]\r\nALWAYS_NOTICE=0\r\nUNKNOWN_KEY=7\r\n";
    }
    Open();
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page1.m_nRunScreenCount, 20);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page1.m_nAlwaysNotice, 1);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page2.m_nMsgPosition, 3);
    EXPECT_EQ(menuWnd.m_ToolbarItems.size(), 5u);
    EXPECT_EQ(g.m_nMaxOpenScreens, 20);

    // Through screen 1001 as the user changes it. A long sound path shows shortened in the middle
    // and stays whole; a path typed over another is taken as typed.
    const CString longPath =
        L"C:\\Program Files\\Tavrin Trading Terminal\\Installed Program Folder\\Sound\\Sell fill.wav";
    menuWnd.m_Dlg1001.m_Page2.m_strFillPath[0] = longPath;
    const INT_PTR result = test::RunModal(menuWnd.m_Dlg1001, [&](CDialog& d) {
        auto& s = static_cast<CVEXAL1001Dlg&>(d);
        const CString shown = s.m_Page2.GetDlgItemText(IDC_FILL_EDIT1);
        EXPECT_LT(shown.GetLength(), longPath.GetLength());
        EXPECT_EQ(shown.Left(3), CString(L"C:\\"));
        EXPECT_NE(shown.Find(L"..."), -1);
        EXPECT_EQ(shown.Right(13), CString(L"Sell fill.wav"));
        s.m_Page2.SetDlgItemText(IDC_FILL_EDIT1 + 1, L"D:\\buy.wav");
        s.m_Page1.SetDlgItemText(IDC_RUN_COUNT, L"45");
        s.m_Page2.CheckRadioButton(1058, 1062, IDC_POS_CENTRE);
        s.m_Page2.SetDlgItemText(IDC_MSG_TIME, L"0");
        test::Click(d.GetDlgItem(IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page1.m_nRunScreenCount, 30);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page2.m_nMsgPosition, 4);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page2.m_nMsgTime, 1);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page2.m_strFillPath[0], longPath);
    EXPECT_EQ(menuWnd.m_Dlg1001.m_Page2.m_strFillPath[1], CString(L"D:\\buy.wav"));
    menuWnd.DestroyWindow();

    CVEXALMenuDlg again;
    again.m_bRunStartup = false;
    ASSERT_TRUE(again.CreateMenuWindow());
    EXPECT_EQ(again.m_Dlg1001.m_Page1.m_nRunScreenCount, 30);
    EXPECT_EQ(again.m_Dlg1001.m_Page2.m_nMsgPosition, 4);
    EXPECT_NE(ReadAll(g.UserFiles().settingIni).find("UNKNOWN_KEY=7"), std::string::npos);
    again.DestroyWindow();
}

TEST_F(MenuWindowTest, ToolbarSetupFromTheMenuLabelsTheButtonsAndSurvivesARestart)
{
    Open();
    const auto before = menuWnd.m_ToolbarItems;
    // Cancel after changes: the toolbar keeps its buttons.
    test::RunLater([&] {
        ASSERT_TRUE(test::PumpUntil([&] { return menuWnd.m_Dlg1002.IsWindowVisible() != FALSE; }));
        test::Click(menuWnd.m_Dlg1002.GetDlgItem(IDC_1002_DELETE_ALL));
        test::Click(menuWnd.m_Dlg1002.GetDlgItem(IDCANCEL));
    });
    menuWnd.SendMessage(WM_COMMAND, ID_SETTINGS_1002);
    EXPECT_EQ(menuWnd.m_ToolbarItems.size(), before.size());
    EXPECT_TRUE(menuWnd.GetDlgItem(IDC_TOOLBAR_FIRST + 4)->IsWindowVisible());

    // Delete all, add one screen from the left list, OK: one button with its name.
    test::RunLater([&] {
        ASSERT_TRUE(test::PumpUntil([&] { return menuWnd.m_Dlg1002.IsWindowVisible() != FALSE; }));
        CVEXAL1002Dlg& d = menuWnd.m_Dlg1002;
        test::Click(d.GetDlgItem(IDC_1002_DELETE_ALL));
        MyCug& left = *d.GetMenuGrid();
        for (long r = 0; r < left.GetNumberRows(); ++r)
            if (std::wstring(left.QuickGetText(1, r)) == L"[1204] 고객담보금 및 잔고현황")
                left.SetHighlightRow(static_cast<int>(r));
        test::Click(d.GetDlgItem(IDC_1002_ADD));
        test::Click(d.GetDlgItem(IDOK));
    });
    menuWnd.SendMessage(WM_COMMAND, ID_SETTINGS_1002);
    ASSERT_EQ(menuWnd.m_ToolbarItems.size(), 1u);
    EXPECT_EQ(menuWnd.GetDlgItem(IDC_TOOLBAR_FIRST)->GetWindowText(), L"고객담보금 및 잔고현황");
    EXPECT_FALSE(menuWnd.GetDlgItem(IDC_TOOLBAR_FIRST + 1)->IsWindowVisible());
    menuWnd.SendMessage(WM_COMMAND, IDC_TOOLBAR_FIRST);
    EXPECT_EQ(g_pGlobal->GetScreenKeys(1204).size(), 1u);
    g_pGlobal->CloseAllScreens();
    menuWnd.DestroyWindow();

    CVEXALMenuDlg again;
    again.m_bRunStartup = false;
    ASSERT_TRUE(again.CreateMenuWindow());
    ASSERT_EQ(again.m_ToolbarItems.size(), 1u);
    EXPECT_EQ(again.m_ToolbarItems[0].number, L"1204");
    EXPECT_EQ(again.GetDlgItem(IDC_TOOLBAR_FIRST)->GetWindowText(), L"고객담보금 및 잔고현황");
    again.DestroyWindow();
}

TEST_F(MenuWindowTest, LostConnectionTellsSavesAndEnds)
{
    test::MessageBoxCapture boxes;
    Open();
    menuWnd.OpenTypedNumber(L"1204");
    HWND screen = g_pGlobal->FindOpenScreen(0)->GetScreenHwnd();
    menuWnd.PostMessage(UM_DISCONNECTED);
    ASSERT_TRUE(test::PumpUntil([&] { return !menuWnd.GetSafeHwnd(); }));
    EXPECT_EQ(boxes.LastText(),
              L"통신상태가 불량하여 서버와의 접속이 끊어졌습니다.\nHTS 종료 후 재접속 하시기 바랍니다.");
    EXPECT_FALSE(::IsWindow(screen));
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
    EXPECT_EQ(ReadAll(g_pGlobal->UserFiles().historyDat), "1\n1204 ? ?\n");
}

TEST_F(MenuWindowTest, BarKeysSnapToolbarAndClock)
{
    test::MessageBoxCapture boxes;
    Open();
    // Alt+F4 asks to log out; cancelling leaves everything open.
    test::RunLater([] {
        ASSERT_TRUE(test::PumpUntil([] { return ::FindWindowW(nullptr, L"로그아웃") != nullptr; }));
        ::PostMessageW(::FindWindowW(nullptr, L"로그아웃"), WM_COMMAND, IDCANCEL, 0);
    });
    MSG msg{menuWnd.m_hWnd, WM_SYSKEYDOWN, VK_F4, 0, 0, {}};
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_TRUE(menuWnd.GetSafeHwnd() != nullptr);

    // Within 20 pixels of the work area's corner the bar lands on it.
    menuWnd.MoveWindow(15, 12, 400, 40);
    CRect r;
    menuWnd.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(0, 0));

    // A toolbar item without a number does nothing; one with a number opens it.
    menuWnd.m_ToolbarItems = {{L"", L"빈칸"}, {L"1204", L"고객담보금"}};
    menuWnd.ApplyToolbar();
    menuWnd.SendMessage(WM_COMMAND, IDC_TOOLBAR_FIRST);
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
    EXPECT_FALSE(menuWnd.GetDlgItem(IDC_TOOLBAR_FIRST + 2)->IsWindowVisible());
    menuWnd.SendMessage(WM_COMMAND, IDC_TOOLBAR_FIRST + 1);
    EXPECT_EQ(g_pGlobal->GetScreenKeys(1204).size(), 1u);
    EXPECT_EQ(menuWnd.m_History, (std::vector<int>{1204}));

    // The clock command shows and hides the clock; the menu text follows.
    EXPECT_FALSE(menuWnd.m_ClockDlg.IsWindowVisible());
    menuWnd.SendMessage(WM_COMMAND, ID_CLOCK_TOGGLE);
    EXPECT_TRUE(menuWnd.m_ClockDlg.IsWindowVisible());
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_MENU_CUSTOMER));
    EXPECT_GE(CVEXALMenuDlg::FindMenuItem(bar.GetSubMenu(0), L"시계보기"), 0);
    EXPECT_EQ(CVEXALMenuDlg::FindMenuItem(bar.GetSubMenu(0), L"시계닫기"), -1);
    menuWnd.SendMessage(WM_COMMAND, ID_CLOCK_TOGGLE);
    EXPECT_FALSE(menuWnd.m_ClockDlg.IsWindowVisible());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(MenuWindowTest, ConfirmedLogoutSavesTheLayoutAndEnds)
{
    Open();
    menuWnd.OpenTypedNumber(L"1201");
    menuWnd.OpenTypedNumber(L"1204");
    test::RunLater([] {
        ASSERT_TRUE(test::PumpUntil([] { return ::FindWindowW(nullptr, L"로그아웃") != nullptr; }));
        HWND logout = ::FindWindowW(nullptr, L"로그아웃");
        wchar_t shown[64] = {};
        ::GetDlgItemTextW(logout, IDC_LOGOUT_TIME, shown, 64);
        EXPECT_NE(shown[0], 0);
        ::PostMessageW(logout, WM_COMMAND, IDOK, 0);
    });
    menuWnd.SendMessage(WM_COMMAND, IDC_LOGOUT);
    EXPECT_FALSE(menuWnd.GetSafeHwnd());
    EXPECT_EQ(g_pGlobal->GetOpenScreenCount(), 0u);
    EXPECT_EQ(ReadAll(g_pGlobal->UserFiles().historyDat), "2\n1201 ? ?\n1204 ? ?\n");
    // setting.ini and toolbar.ini go out with the window.
    EXPECT_NE(ReadAll(g_pGlobal->UserFiles().toolbarIni).find("ITEM_COUNT=5"), std::string::npos);
}

TEST_F(MenuWindowTest, LockFromTheMenuUnlocksWithThePassword)
{
    Open();
    menuWnd.OpenTypedNumber(L"1204");
    CProcessControl* screen = g_pGlobal->FindOpenScreen(0);
    ASSERT_TRUE(screen && screen->GetScreenHwnd());
    // The user was typing in the bar's screen-number box.
    HWND box = ::GetWindow(menuWnd.m_cbScreen.m_hWnd, GW_CHILD);
    ASSERT_NE(box, nullptr);
    ::SetActiveWindow(menuWnd.m_hWnd);
    ::SetFocus(box);
    bool barOff = false, screenOff = false;
    test::RunLater([&] {
        ASSERT_TRUE(test::PumpUntil([] { return ::FindWindowW(nullptr, L"화면잠금해지") != nullptr; }));
        HWND lock = ::FindWindowW(nullptr, L"화면잠금해지");
        // Behind the lock nothing takes a click or a key: the bar and the screens are off.
        barOff = !::IsWindowEnabled(menuWnd.m_hWnd);
        screenOff = !::IsWindowEnabled(screen->GetScreenHwnd());
        ::SetDlgItemTextW(lock, IDC_LOCK_PASSWORD, L"pw1234");
        ::PostMessageW(lock, WM_COMMAND, IDOK, 0);
    });
    menuWnd.SendMessage(WM_COMMAND, ID_SETTINGS_1003);
    EXPECT_TRUE(barOff);
    EXPECT_TRUE(screenOff);
    // Unlocked: the session goes on, and what is typed next reaches the bar's box.
    EXPECT_TRUE(menuWnd.GetSafeHwnd() != nullptr);
    EXPECT_FALSE(::FindWindowW(nullptr, L"화면잠금해지"));
    EXPECT_TRUE(menuWnd.IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), box);
    test::TypeText(box, L"1201");
    EXPECT_EQ(menuWnd.m_cbScreen.GetWindowText(), L"1201");
}

// ---------------------------------------------------------------- end to end

// Login against the test server, the download with its progress, the saved layout reopened,
// then the server closing the socket.
class EndToEnd : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        g_pGlobal->SetMasterCodeStore(nullptr);
        testserver::LoadSampleData(server);
        testserver::InstallStartupDownload(server);
        ASSERT_TRUE(server.Start());
        std::memset(&g_pGlobal->m_ServerInfo, 0, sizeof g_pGlobal->m_ServerInfo);
        std::ofstream ini(AfxToNarrow(g_pGlobal->Paths().serverIni, CP_ACP).GetString(), std::ios::trunc);
        ini << "[CONNECT]\r\nSERVER_IP1=127.0.0.1\r\nSERVER_IP2=127.0.0.1\r\nSERVER_PORT=" << server.GetPort()
            << "\r\n";
    }
    void TearDown() override
    {
        if (CVEXALMenuDlg* m = Menu()) {
            g_pGlobal->CloseAllScreens();
            delete m;
        }
        if (login && login->GetSafeHwnd())
            login->DestroyWindow();
        g_pGlobal->m_Client.DisconnectAll();
        g_pGlobal->m_ServerTime.Timer().Stop();
        server.Stop();
        MenuWindowTest::TearDown();
    }
    static CVEXALMenuDlg* Menu()
    {
        return dynamic_cast<CVEXALMenuDlg*>(CWnd::FromHandlePermanent(g_pGlobal->GetMenuWindow()));
    }
    // Opens the login window and types the id and password, without pressing the button.
    void TypeLogin(const wchar_t* id, const wchar_t* password)
    {
        InstallMenuWindow();
        login = std::make_unique<CVEXALLoginDlg>(nullptr);
        login->m_nProbeDelayMs = 0;
        ASSERT_TRUE(login->Create(CVEXALLoginDlg::IDD));
        login->ShowWindow(SW_SHOW);
        ASSERT_TRUE(
            test::PumpUntil([&] { return login->GetDlgItem(IDC_PASSWORD)->IsWindowEnabled() != FALSE; }, 15000));
        login->GetDlgItem(IDC_USER_ID)->SetWindowText(id);
        login->GetDlgItem(IDC_PASSWORD)->SetWindowText(password);
    }
    void LogIn(const wchar_t* id, const wchar_t* password)
    {
        TypeLogin(id, password);
        if (::testing::Test::HasFatalFailure())
            return;
        test::Click(login->GetDlgItem(IDOK));
        ASSERT_TRUE(test::PumpUntil([&] { return Menu() != nullptr; }, 15000));
    }
    testserver::CTestServer server;
    std::unique_ptr<CVEXALLoginDlg> login;
};

TEST_F(EndToEnd, LoginDownloadsAndReopensTheSavedLayout)
{
    CGlobal& g = *g_pGlobal;
    g.SetUserPaths(L"demo01");
    CGlobal::CreateFolderIfMissing(g.UserFiles().userFolder);
    {
        std::ofstream h(AfxToNarrow(g.UserFiles().historyDat, CP_ACP).GetString(), std::ios::trunc);
        h << "3\n1201 ? ?\n1105 ? ?\n1204 _ ?\n";
        std::ofstream s(AfxToNarrow(g.UserFiles().screenIni, CP_ACP).GetString(), std::ios::trunc);
        s << "[1201]\r\n00_1201_POSITION=000100 000120 000500 000420\r\n[1204]\r\n"
             "02_1204_POSITION=000300 000200 000301 000201\r\n";
    }
    ::DeleteFileW(g.UserFiles().settingIni);
    test::MessageBoxCapture boxes;
    LogIn(L"demo01", L"demo1234");
    // The download runs, then the layout reopens, 1105 last at its default place.
    ASSERT_TRUE(test::PumpUntil([&] { return g.GetOpenScreenCount() == 3; }, 20000));
    EXPECT_EQ(boxes.Count(), 0) << AfxToNarrow(boxes.LastText(), CP_UTF8).GetString();
    EXPECT_EQ(g.m_pVirtualAccount->GetCount(), 4);
    EXPECT_EQ(Menu()->m_InitDlg.m_nSucceeded, 4);
    CProcessControl* first = g.FindOpenScreen(0);
    CProcessControl* second = g.FindOpenScreen(1);
    CProcessControl* notice = g.FindOpenScreen(2);
    ASSERT_TRUE(first && second && notice);
    EXPECT_EQ(first->m_nScreenNo, 1201);
    EXPECT_EQ(second->m_nScreenNo, 1204);
    EXPECT_EQ(notice->m_nScreenNo, 1105);
    CRect r;
    ::GetWindowRect(first->GetScreenHwnd(), &r);
    EXPECT_EQ(r, CRect(100, 120, 500, 420)); // 1201 takes its saved size
    EXPECT_TRUE(::IsIconic(second->GetScreenHwnd()));
    ::GetWindowRect(notice->GetScreenHwnd(), &r);
    EXPECT_EQ(r.TopLeft(), CPoint(60, 110)); // cascade row 2

    // A notice pushed by the server pops up (the menu takes the main window's pushes here).
    g.SetMainWindow(Menu()->GetSafeHwnd());
    std::vector<std::uint8_t> push(sizeof(tag_pk_notice_alram_sc));
    auto* pushed = reinterpret_cast<tag_pk_notice_alram_sc*>(push.data());
    pushed->type = PKT_NOTICE_ALARM_PUSH;
    pushed->kind = 76;
    std::strcpy(pushed->title, "SYSTEM");
    std::strcpy(pushed->content, "maintenance at 17:00");
    ASSERT_EQ(server.Broadcast(push), 1u);
    ASSERT_TRUE(test::PumpUntil([&] { return Menu()->m_AlarmDlg.IsWindowVisible() != FALSE; }, 10000));
    EXPECT_EQ(Menu()->m_AlarmDlg.GetDlgItemText(IDC_ALARM_TITLE), L"SYSTEM");
    EXPECT_EQ(Menu()->m_AlarmDlg.ShownKind(), 76u);
    g.SetMainWindow(nullptr);

    // The server goes away: the user is told, the layout saved and the menu ends.
    server.DisconnectClients();
    ASSERT_TRUE(test::PumpUntil([&] { return Menu() == nullptr; }, 15000));
    EXPECT_EQ(boxes.LastText(),
              L"통신상태가 불량하여 서버와의 접속이 끊어졌습니다.\nHTS 종료 후 재접속 하시기 바랍니다.");
    EXPECT_EQ(g.GetOpenScreenCount(), 0u);
    EXPECT_EQ(ReadAll(g.UserFiles().historyDat), "3\n1201 ? ?\n1204 ? ?\n1105 ? ?\n");
}

TEST_F(EndToEnd, ARefusedStartUpReplyFailsTheDownloadAtOnce)
{
    // The account list's count runs past its end: the download says so without waiting its
    // 30 s bound, and lets the user leave.
    testserver::OverrunReplies(server, PKT_ACCOUNT_LIST_REQ);
    test::MessageBoxCapture boxes;
    bool failed = false, timedOut = true, done = false;
    CString status;
    DWORD took = 0;
    TypeLogin(L"demo01", L"demo1234");
    ASSERT_FALSE(HasFatalFailure());
    // The download runs modally after the login's press: the user's part is played from inside
    // its loop, by a check that comes back every 50 ms and never pumps itself.
    const DWORD start = ::GetTickCount();
    std::function<void()> watch = [&] {
        CVEXALInitDlg* download = Menu() ? &Menu()->m_InitDlg : nullptr;
        if (!(download && download->GetSafeHwnd() && download->HasFailed()) && ::GetTickCount() - start < 20000) {
            test::RunLater(watch, 50);
            return;
        }
        took = ::GetTickCount() - start;
        done = true;
        if (!download || !download->GetSafeHwnd())
            return;
        failed = download->HasFailed();
        timedOut = download->HasTimedOut();
        status = download->GetDlgItemText(IDC_INIT_STATUS);
        download->PostMessage(WM_COMMAND, IDCANCEL);
    };
    test::RunLater(watch, 50);
    test::Click(login->GetDlgItem(IDOK));
    ASSERT_TRUE(test::PumpUntil([&] { return done; }, 30000));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(timedOut);
    EXPECT_LT(took, 10000u);
    EXPECT_EQ(status, L"초기화 작업이 실패되었습니다.");
}

TEST_F(EndToEnd, AServerThatFallsSilentIsTakenAsLost)
{
    test::MessageBoxCapture boxes;
    LogIn(L"demo01", L"demo1234");
    ASSERT_TRUE(test::PumpUntil([&] { return Menu()->m_InitDlg.GetSafeHwnd() == nullptr; }, 20000));
    // Keep-alives every second: two silent seconds are two periods.
    g_pGlobal->m_ServerTime.SetKeepAliveTicks(1);
    server.SetSilent(true);
    const bool ended = test::PumpUntil([&] { return Menu() == nullptr; }, 15000);
    server.SetSilent(false);
    g_pGlobal->m_ServerTime.SetKeepAliveTicks(CServerTime::kKeepAliveTicks);
    ASSERT_TRUE(ended) << "the menu ends as for a closed socket";
    EXPECT_EQ(boxes.LastText(),
              L"통신상태가 불량하여 서버와의 접속이 끊어졌습니다.\nHTS 종료 후 재접속 하시기 바랍니다.");
}

} // namespace
