// The hidden main window's side of the hand-off, in this process: this test program stands in
// for the installed Updater (or for a stranger), and the Updater's files lie in a scratch folder.
#include "core/global/Global.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "shell/app/VEXALDlg.h"
#include "shell/app/VEXALLoginDlg.h"
#include "tools/testserver/StartupDownload.h"
#include "core/market/MasterCodeStore.h"
#include "tests/support/UiTest.h"
#include "trading/orders/OrderModule.h"
#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace handoff;

namespace {

struct Answers {
    int count = 0;
    ULONG_PTR code = 99;
    std::string text;
    HWND from = nullptr;
} g_answers;

LRESULT CALLBACK SenderProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lp);
        ++g_answers.count;
        g_answers.code = cds->dwData;
        g_answers.text.assign(static_cast<const char*>(cds->lpData), cds->cbData);
        g_answers.from = reinterpret_cast<HWND>(wp);
        return TRUE;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

HWND MakeSender()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = SenderProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MainWindowTestSender";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, wc.lpszClassName, L"sender", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance,
                             nullptr);
}

void WriteFile(const std::wstring& path, const char* text)
{
    std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << text;
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch = FolderOf(OwnProgramPath()) + L"mainwindow-test\\";
        ::CreateDirectoryW(scratch.c_str(), nullptr);
        ::CreateDirectoryW((scratch + L"Data").c_str(), nullptr);
        ::CreateDirectoryW((scratch + L"Data\\Updater").c_str(), nullptr);
        for (const wchar_t* f : {L"Updater.exe", L"Updater.manifest", L"Update.txt", L"Data\\Updater\\Updater.exe",
                                 L"Data\\Updater\\Updater.manifest"})
            ::DeleteFileW((scratch + f).c_str());
        std::memset(&g_pGlobal->m_ServerInfo, 0, sizeof g_pGlobal->m_ServerInfo);
        g_answers = Answers();
        sender = MakeSender();
        dlg = std::make_unique<CVEXALDlg>();
        dlg->m_Files = UpdaterFiles::InFolder(scratch);
        dlg->m_strTrustedSender = OwnProgramPath();      // this program plays the installed Updater
        dlg->m_nParentUpdater = ::GetCurrentProcessId(); // that started this Tavrin
        dlg->m_bStartLogThread = false;
    }
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
        ::DestroyWindow(sender);
    }
    // Opens the window; its start tick is left to the test.
    void Open()
    {
        ASSERT_TRUE(dlg->Create(CVEXALDlg::IDD));
        ASSERT_EQ(dlg->GetWindowText(), L"Tavrin");
    }
    void SendText(ULONG_PTR code, const char* text) { SendCopyText(dlg->m_hWnd, sender, code, text); }

    std::wstring scratch;
    HWND sender = nullptr;
    std::unique_ptr<CVEXALDlg> dlg;
    test::MessageBoxCapture boxes;
};

} // namespace

TEST_F(MainWindow, UpdateTextsMatchAsTheirLeadingParts)
{
    struct Case {
        const char* text;
        int updated;
    } cases[] = {{"UPDATE", 1}, {"UPD", 1}, {"", 1}, {"UPDATEX", 0}, {"update", 0}, {"EXIST", 0}};
    Open();
    for (const Case& c : cases) {
        dlg->m_bUpdated = 0;
        SendText(COPYDATA_UPDATE, c.text);
        EXPECT_EQ(dlg->m_bUpdated, c.updated) << c.text;
    }
    // A code's text under another code does nothing.
    dlg->m_bUpdated = 0;
    SendText(COPYDATA_EXIST, "UPDATE");
    SendText(5, "UPDATE");
    EXPECT_EQ(dlg->m_bUpdated, 0);
}

TEST_F(MainWindow, ExistIsAnsweredToTheUpdatersWindow)
{
    Open();
    SendText(COPYDATA_EXIST, "EXIST");
    test::PumpUntil([] { return g_answers.count > 0; }, 2000);
    ASSERT_EQ(g_answers.count, 1);
    EXPECT_EQ(g_answers.code, static_cast<ULONG_PTR>(COPYDATA_EXIST));
    EXPECT_EQ(g_answers.text, std::string("EXIST", 6)); // with its terminating zero
    EXPECT_EQ(g_answers.from, dlg->m_hWnd);
}

TEST_F(MainWindow, TheRecordIsTakenWholeAndAShortOneRefused)
{
    Open();
    _server_info rec{};
    std::strcpy(rec.id, "S9");
    std::strcpy(rec.ip1, "127.0.0.5");
    rec.port = 20555;
    SendCopyData(dlg->m_hWnd, sender, COPYDATA_SERVER_INFO, &rec, 100);
    EXPECT_EQ(g_pGlobal->m_ServerInfo.id[0], '\0');
    SendCopyData(dlg->m_hWnd, sender, 11, &rec, sizeof rec);
    EXPECT_EQ(g_pGlobal->m_ServerInfo.id[0], '\0');
    SendCopyData(dlg->m_hWnd, sender, COPYDATA_SERVER_INFO, &rec, sizeof rec);
    EXPECT_EQ(std::memcmp(&g_pGlobal->m_ServerInfo, &rec, sizeof rec), 0);
}

TEST_F(MainWindow, TheRecordIsTakenOnlyFromTheUpdaterThatStartedTavrinAndOnlyBeforeTheLogin)
{
    Open();
    _server_info rec{};
    std::strcpy(rec.id, "EVIL");
    std::strcpy(rec.webauth, "phish.example");
    // The installed Updater's window, but of an instance a stranger started: not our parent.
    dlg->m_nParentUpdater = ::GetCurrentProcessId() + 4;
    SendCopyData(dlg->m_hWnd, sender, COPYDATA_SERVER_INFO, &rec, sizeof rec);
    EXPECT_EQ(g_pGlobal->m_ServerInfo.id[0], '\0');
    // "EXIST" is still answered to any instance of the installed Updater.
    SendText(COPYDATA_EXIST, "EXIST");
    EXPECT_TRUE(test::PumpUntil([] { return g_answers.count > 0; }, 2000));
    // The parent, once the user has logged in.
    dlg->m_nParentUpdater = ::GetCurrentProcessId();
    g_pGlobal->m_bLoggedIn = 1;
    SendCopyData(dlg->m_hWnd, sender, COPYDATA_SERVER_INFO, &rec, sizeof rec);
    g_pGlobal->m_bLoggedIn = 0;
    EXPECT_EQ(g_pGlobal->m_ServerInfo.id[0], '\0');
}

TEST_F(MainWindow, AnotherProgramsWindowIsNotListenedTo)
{
    dlg->m_strTrustedSender = scratch + L"Updater.exe"; // the real Updater, which this test is not
    Open();
    SendText(COPYDATA_UPDATE, "UPDATE");
    SendText(COPYDATA_EXIST, "EXIST");
    _server_info rec{};
    std::strcpy(rec.id, "EVIL");
    SendCopyData(dlg->m_hWnd, sender, COPYDATA_SERVER_INFO, &rec, sizeof rec);
    test::PumpPending();
    EXPECT_EQ(dlg->m_bUpdated, 0);
    EXPECT_EQ(g_answers.count, 0);
    EXPECT_EQ(g_pGlobal->m_ServerInfo.id[0], '\0');
}

TEST_F(MainWindow, UpdateBeforeTheFirstTickOpensTheLogin)
{
    Open();
    dlg->ShowWindow(SW_SHOW);
    SendText(COPYDATA_UPDATE, "UPDATE");
    ASSERT_TRUE(test::PumpUntil([&] { return dlg->m_pLoginDlg && dlg->m_pLoginDlg->GetSafeHwnd(); }, 3000));
    EXPECT_TRUE(dlg->m_pLoginDlg->IsWindowVisible());
    EXPECT_TRUE(dlg->IsWindowVisible()); // the main window goes on
}

TEST_F(MainWindow, StartedDirectlyItRestoresAMissingUpdaterAndEnds)
{
    // A parked Updater replaces the missing one; it is no program, so starting it fails quietly.
    WriteFile(scratch + L"Data\\Updater\\Updater.exe", "parked");
    Open();
    dlg->ShowWindow(SW_SHOW);
    ASSERT_TRUE(test::PumpUntil([&] { return !dlg->IsWindowVisible(); }, 3000)) << "the main window ends";
    EXPECT_EQ(ReadFile(scratch + L"Updater.exe"), "parked");
    EXPECT_EQ(dlg->m_pLoginDlg, nullptr);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(MainWindow, ParkedUpdaterFilesReplaceTheInstalledOnes)
{
    WriteFile(scratch + L"Updater.exe", "old");
    WriteFile(scratch + L"Updater.manifest", "old");
    WriteFile(scratch + L"Update.txt", "list");
    // A parked manifest alone is not taken: it goes with its program.
    WriteFile(scratch + L"Data\\Updater\\Updater.manifest", "new");
    dlg->RestoreUpdaterFiles();
    EXPECT_EQ(ReadFile(scratch + L"Updater.manifest"), "old");
    EXPECT_TRUE(Exists(scratch + L"Update.txt"));

    WriteFile(scratch + L"Data\\Updater\\Updater.exe", "new");
    dlg->RestoreUpdaterFiles();
    EXPECT_EQ(ReadFile(scratch + L"Updater.exe"), "new");
    EXPECT_EQ(ReadFile(scratch + L"Updater.manifest"), "new");
    EXPECT_FALSE(Exists(scratch + L"Update.txt")) << "the old update list goes with the old Updater";
}

namespace {

// An account-list reply as the network client posts it: a heap copy and its length.
void PostAccountList(HWND wnd, std::uint32_t key, const std::vector<std::string>& accounts, std::uint32_t count)
{
    std::vector<std::uint8_t> bytes(12 + accounts.size() * sizeof(tag_pk_virtual_account_list));
    std::uint32_t head[3] = {10, key, count};
    std::memcpy(bytes.data(), head, sizeof head);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        tag_pk_virtual_account_list row{};
        std::strncpy(row.account, accounts[i].c_str(), sizeof row.account - 1);
        std::memcpy(bytes.data() + 12 + i * sizeof row, &row, sizeof row);
    }
    auto size = static_cast<std::uint32_t>(bytes.size());
    ::PostMessageW(wnd, UM_ACCOUNT_LIST_REPLY, reinterpret_cast<WPARAM>(MakePacketCopy(bytes.data(), size)), size);
}

} // namespace

TEST_F(MainWindow, AccountListsReplaceMergeOrRemove)
{
    Open();
    delete g_pGlobal->m_pVirtualAccount;
    g_pGlobal->m_pVirtualAccount = nullptr;
    auto count = [] { return g_pGlobal->m_pVirtualAccount ? g_pGlobal->m_pVirtualAccount->GetCount() : -1; };
    struct Step {
        std::uint32_t key;
        std::vector<std::string> accounts;
        std::uint32_t announced;
        int after;
    } steps[] = {
        {9, {"00015000001", "00015000002"}, 2, 2}, // the first list becomes current
        {7, {"00021000003"}, 1, 3},                // key 7 merges
        {135, {"00015000001"}, 1, 2},              // key 135 removes
        {9, {"00015000009"}, 5, 2},                // more rows announced than sent: dropped
        {9, {"00015000009"}, 1, 1},                // any other key replaces
    };
    for (const Step& s : steps) {
        PostAccountList(dlg->m_hWnd, s.key, s.accounts, s.announced);
        test::PumpPending();
        EXPECT_EQ(count(), s.after) << s.key;
    }
    EXPECT_EQ(boxes.Count(), 0);
    // An empty list closes every screen, with the message.
    PostAccountList(dlg->m_hWnd, 9, {}, 0);
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }, 2000));
    EXPECT_EQ(boxes.LastText(), L"보유하신 계좌가 없어 모든 창들을 종료합니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"Tavrin");
}

TEST_F(MainWindow, AMasterCodeListThatCannotBeBuiltChangesNothing)
{
    Open();
    CMasterCodeStore* before = g_pGlobal->m_pMasterCode;
    std::uint32_t empty[3] = {14, 7, 0};
    ::PostMessageW(dlg->m_hWnd, UM_MASTER_CODE_REPLY,
                   reinterpret_cast<WPARAM>(MakePacketCopy(reinterpret_cast<std::uint8_t*>(empty), sizeof empty)),
                   sizeof empty);
    test::PumpPending();
    EXPECT_EQ(g_pGlobal->m_pMasterCode, before);
    EXPECT_EQ(boxes.Count(), 0);
}

namespace {

// Message boxes that stay up a while, as a user's do: the box's own loop dispatches whatever
// is queued behind it meanwhile.
struct LingeringBoxes {
    std::vector<CString> shown;
    int depth = 0, deepest = 0;
    MessageBoxHook previous;
    LingeringBoxes()
    {
        previous = AfxSetMessageBoxHook([this](const MessageBoxRequest& r) {
            shown.push_back(r.text);
            deepest = std::max(deepest, ++depth);
            test::PumpUntil([] { return false; }, 150);
            --depth;
            return IDOK;
        });
    }
    ~LingeringBoxes() { AfxSetMessageBoxHook(previous); }
};

void PostCopy(HWND wnd, UINT msg, const std::vector<std::uint8_t>& bytes)
{
    const auto size = static_cast<std::uint32_t>(bytes.size());
    ::PostMessageW(wnd, msg, reinterpret_cast<WPARAM>(MakePacketCopy(bytes.data(), size)), size);
}

} // namespace

TEST_F(MainWindow, RepliesQueuedBehindABoxShowOneBoxAndTakeEffectOnce)
{
    Open();
    LingeringBoxes boxes;
    // Six master-code lists in a row: one box, and the newest list is the one installed.
    for (int codes : {20, 21, 22, 23, 24, 25}) {
        testserver::StartupScale scale;
        scale.codes = codes;
        PostCopy(dlg->m_hWnd, UM_MASTER_CODE_REPLY, testserver::MasterCodeReply(7, scale));
    }
    test::PumpUntil([] { return false; }, 600);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.deepest, 1);
    ASSERT_NE(g_pGlobal->m_pMasterCode, nullptr);
    EXPECT_EQ(g_pGlobal->m_pMasterCode->GetCodeCount(), 25u);

    // A thousand empty account lists: one box, not a thousand stacked ones.
    boxes.shown.clear();
    std::uint32_t empty[3] = {PKT_ACCOUNT_LIST_RES, 9, 0};
    const std::vector<std::uint8_t> list(reinterpret_cast<std::uint8_t*>(empty),
                                         reinterpret_cast<std::uint8_t*>(empty) + sizeof empty);
    for (int i = 0; i < 1000; ++i)
        PostCopy(dlg->m_hWnd, UM_ACCOUNT_LIST_REPLY, list);
    test::PumpUntil([] { return false; }, 600);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.deepest, 1);
    ASSERT_TRUE(::IsWindow(dlg->m_hWnd));
}

namespace {

template <class T> std::vector<std::uint8_t> RecordBytes(const T& record)
{
    std::vector<std::uint8_t> b(sizeof record);
    std::memcpy(b.data(), &record, sizeof record);
    return b;
}

template <std::size_t N> void PutField(char (&field)[N], const char* text)
{
    std::strncpy(field, text, N - 1);
}

} // namespace

TEST_F(MainWindow, OrderRepliesFillsAndPositionsReachTheStores)
{
    Open();
    OrderStore& orders = TheOrderStore();
    PositionStore& positions = ThePositionStore();

    // Reply 34: the own orders replace the store's.
    std::vector<std::uint8_t> list(12 + 2 * sizeof(tag_pk_my_order));
    const std::uint32_t head[3] = {PKT_MY_ORDERS_RES, 7, 2};
    std::memcpy(list.data(), head, sizeof head);
    for (int i = 0; i < 2; ++i) {
        tag_pk_my_order row{};
        PutField(row.order_number, i ? "502" : "501");
        PutField(row.account, "100051000000");
        PutField(row.code, "KR4101P30000");
        row.side = SIDE_BUY;
        row.quantity = 2;
        row.price = 340.0;
        row.price_type = PRICE_TYPE_LIMIT;
        row.action = ORDER_ACTION_NEW;
        std::memcpy(list.data() + 12 + i * sizeof row, &row, sizeof row);
    }
    PostCopy(dlg->m_hWnd, UM_MY_ORDERS_REPLY, list);
    ASSERT_TRUE(test::PumpUntil([&] { return orders.Count() == 2; }, 2000));

    // Reply 23 adds the accepted order; a short one is dropped.
    order_reply reply{};
    reply.type = PKT_ORDER_RES;
    reply.result = ORDER_RESULT_ACCEPTED;
    PutField(reply.order_number, "503");
    PutField(reply.account, "100051000000");
    PutField(reply.code, "KR4101P30000");
    reply.side = SIDE_SELL;
    reply.action = ORDER_ACTION_NEW;
    reply.quantity = 1;
    reply.price = 341.0;
    reply.price_type = PRICE_TYPE_LIMIT;
    auto bytes = RecordBytes(reply);
    PostCopy(dlg->m_hWnd, UM_ORDER_REPLY, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40));
    PostCopy(dlg->m_hWnd, UM_ORDER_REPLY, bytes);
    ASSERT_TRUE(test::PumpUntil([&] { return orders.Count() == 3; }, 2000));

    // Push 26 fills order 501 completely.
    order_event_push fill{};
    fill.type = PKT_ORDER_EVENT_PUSH;
    fill.event = ORDER_EVENT_FILL;
    PutField(fill.order_number, "0000000501");
    PutField(fill.account, "100051000000");
    PutField(fill.code, "KR4101P30000");
    fill.side = SIDE_BUY;
    fill.quantity = 2;
    fill.price = 340.0;
    PostCopy(dlg->m_hWnd, UM_ORDER_EVENT, RecordBytes(fill));
    ASSERT_TRUE(test::PumpUntil([&] { return orders.Count() == 2; }, 2000));

    // Reply 32: a snapshot of the positions.
    std::vector<std::uint8_t> held(sizeof(position_reply_header) + sizeof(tag_pk_myposition_list));
    const position_reply_header ph{PKT_POSITION_QUERY_RES, POSITION_REPLY_SNAPSHOT, 1};
    tag_pk_myposition_list row{};
    PutField(row.account, "100051000000");
    PutField(row.code, "KR4101P30000");
    row.side = SIDE_BUY;
    row.quantity = 2;
    std::memcpy(held.data(), &ph, sizeof ph);
    std::memcpy(held.data() + sizeof ph, &row, sizeof row);
    PostCopy(dlg->m_hWnd, UM_POSITION_QUERY_REPLY, held);
    ASSERT_TRUE(test::PumpUntil([&] { return positions.NetQuantity("100051000000", "KR4101P30000") == 2; }, 2000));

    // The end of the session empties both.
    dlg->DestroyWindow();
    EXPECT_EQ(orders.Count(), 0u);
    EXPECT_FALSE(positions.Lookup("100051000000", "KR4101P30000"));
    EXPECT_EQ(boxes.Count(), 0);
}
