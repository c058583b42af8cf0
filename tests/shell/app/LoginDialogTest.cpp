// The login window in this process against the test trading server, driven as a user would.
#include "core/global/Global.h"
#include "core/ini/IniFile.h"
#include "core/net/PacketTypes.h"
#include "shell/app/VEXALLoginDlg.h"
#include "shell/app/resource.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <fstream>
#include <memory>

using namespace std::chrono_literals;

namespace {

// Whether a live heap block of this process, or the global state object, holds `text` (UTF-16).
bool MemoryHolds(std::wstring_view text)
{
    const auto* needle = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size() * sizeof(wchar_t);
    auto holds = [&](const std::uint8_t* p, std::size_t size) {
        return size >= n && std::search(p, p + size, needle, needle + n) != p + size;
    };
    if (holds(reinterpret_cast<const std::uint8_t*>(g_pGlobal), sizeof(CGlobal)))
        return true;
    HANDLE heaps[64];
    const DWORD count = ::GetProcessHeaps(64, heaps);
    for (DWORD h = 0; h < count && h < 64; ++h) {
        ::HeapLock(heaps[h]);
        PROCESS_HEAP_ENTRY e{};
        bool found = false;
        while (!found && ::HeapWalk(heaps[h], &e))
            if ((e.wFlags & PROCESS_HEAP_ENTRY_BUSY) && e.lpData)
                found = holds(static_cast<const std::uint8_t*>(e.lpData), e.cbData);
        ::HeapUnlock(heaps[h]);
        if (found)
            return true;
    }
    return false;
}

class LoginDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        server.AddUser({"user01", "pass01", 54, 0, "Hong", "A1"});
        server.AddUser({"guest", "guest1", 54, 0, "Guest", "G"});
        server.AddUser({"admin01", "admin1", 55, 52, "Admin", "M"});
        server.AddUser({"user02", "Lock-Secret-2027!", 54, 0, "Kim", "A2"});
        std::memset(&g_pGlobal->m_ServerInfo, 0, sizeof g_pGlobal->m_ServerInfo);
        WriteServerIni("127.0.0.1", "127.0.0.1", std::to_string(server.GetPort()));
        ::DeleteFileW(g_pGlobal->Paths().loginIni);
    }
    void TearDown() override
    {
        Close();
        g_pGlobal->m_Client.DisconnectAll();
        g_pGlobal->m_ServerTime.Timer().Stop();
        server.Stop();
    }
    void WriteServerIni(const std::string& ip1, const std::string& ip2, const std::string& port)
    {
        std::ofstream ini(g_pGlobal->Paths().serverIni.GetString(), std::ios::trunc);
        ini << "[CONNECT]\r\nSERVER_IP1=" << ip1 << "\r\nSERVER_IP2=" << ip2 << "\r\n";
        if (!port.empty())
            ini << "SERVER_PORT=" << port << "\r\n";
    }
    // Opens the window and waits until the start-up probe has enabled the inputs.
    void Open()
    {
        dlg = std::make_unique<CVEXALLoginDlg>(nullptr);
        dlg->m_nProbeDelayMs = 0;
        ASSERT_TRUE(dlg->Create(CVEXALLoginDlg::IDD));
        dlg->ShowWindow(SW_SHOW);
        ASSERT_TRUE(test::PumpUntil([&] { return Item(IDC_PASSWORD)->IsWindowEnabled() != FALSE; }, 15000));
    }
    void Close()
    {
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
    }
    CWnd* Item(int id) { return dlg->GetDlgItem(id); }
    bool Alive() { return dlg && dlg->GetSafeHwnd(); }
    // Types the id and password and presses the login button; waits for the next message box.
    CString Login(const wchar_t* id, const wchar_t* password, DWORD timeoutMs = 15000)
    {
        Item(IDC_USER_ID)->SetWindowText(id);
        Item(IDC_PASSWORD)->SetWindowText(password);
        const int before = boxes.Count();
        test::Click(Item(IDOK));
        if (!test::PumpUntil([&] { return boxes.Count() > before; }, timeoutMs))
            return L"<no message>";
        return boxes.LastText();
    }
    bool InputsEnabled()
    {
        return Item(IDC_USER_ID)->IsWindowEnabled() && Item(IDC_PASSWORD)->IsWindowEnabled() &&
               Item(IDOK)->IsWindowEnabled();
    }

    testserver::CTestServer server;
    test::MessageBoxCapture boxes;
    std::unique_ptr<CVEXALLoginDlg> dlg;
};

} // namespace

TEST_F(LoginDialog, MissingOrUnsafeInputIsRefusedBeforeAnythingIsSent)
{
    Open();
    EXPECT_EQ(Login(L"  ", L"pass01"), L"회원ID를 입력하세요.");
    EXPECT_EQ(Login(L"user01", L" "), L"비밀번호를 입력하세요.");
    // The id becomes a folder name: nothing that leaves the users folder is accepted.
    for (const wchar_t* id : {L"..\\Sys", L"a/b", L"C:x", L"..", L"x\ty"}) {
        EXPECT_EQ(Login(id, L"pass01"), L"아이디가 존재하지 않습니다.");
        EXPECT_TRUE(InputsEnabled());
    }
    EXPECT_EQ(::GetFileAttributesW(g_pGlobal->Paths().usersFolder + L"Sys"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(server.ClientCount(), 0u);
}

TEST_F(LoginDialog, CustomerLogsInAndTheSessionIsFilled)
{
    Open();
    EXPECT_EQ(Login(L" user01 ", L"pass01"), L"로그인되었습니다.");
    EXPECT_EQ(g_pGlobal->m_strUserId, L"user01");
    EXPECT_TRUE(g_pGlobal->m_LockPassword.Matches(L"pass01"));
    EXPECT_FALSE(g_pGlobal->m_LockPassword.Matches(L"pass0"));
    EXPECT_EQ(g_pGlobal->m_nLoginKind, 54);
    EXPECT_EQ(g_pGlobal->m_strLoginText1, L"Hong");
    EXPECT_TRUE(g_pGlobal->m_bLoggedIn);
    EXPECT_FALSE(g_pGlobal->m_bGuest);
    EXPECT_EQ(g_pGlobal->UserFiles().userFolder, g_pGlobal->Paths().usersFolder + L"user01\\");
    EXPECT_NE(::GetFileAttributesW(g_pGlobal->UserFiles().userFolder), INVALID_FILE_ATTRIBUTES);
    std::optional<testserver::Packet> login = server.WaitForRequest(PKT_LOGIN_REQ, 1000ms);
    ASSERT_TRUE(login);
    ASSERT_EQ(login->bytes.size(), sizeof(login_request));
    login_request sent;
    std::memcpy(&sent, login->bytes.data(), sizeof sent);
    EXPECT_EQ(sent.key, 56u);
    EXPECT_EQ(sent.login_kind, 54u);
    EXPECT_STREQ(sent.user_id, "user01");
    // The request record is not kept once it is sent.
    const std::uint8_t* rec = reinterpret_cast<const std::uint8_t*>(&g_pGlobal->m_Client.m_LoginRecord);
    EXPECT_TRUE(
        std::all_of(rec, rec + sizeof g_pGlobal->m_Client.m_LoginRecord, [](std::uint8_t b) { return b == 0; }));
    // "ID저장" not ticked: the id is not kept.
    IniFile ini(g_pGlobal->Paths().loginIni);
    const wchar_t* saved = ini.FindValue(L"LOGIN", L"USER_ID");
    ASSERT_NE(saved, nullptr);
    EXPECT_STREQ(saved, L"");
    EXPECT_EQ(ini.GetString(L"LOGIN", L"SAVE_USER_ID", L"?"), L"0");
    EXPECT_FALSE(Alive());
}

TEST_F(LoginDialog, GuestLoginSetsTheGuestFlagAndTheSavedIdIsKept)
{
    Open();
    static_cast<CButton*>(Item(IDC_SAVE_ID))->SetCheck(BST_CHECKED);
    EXPECT_EQ(Login(L"guest", L"guest1"), L"로그인되었습니다.");
    EXPECT_TRUE(g_pGlobal->m_bGuest);
    IniFile ini(g_pGlobal->Paths().loginIni);
    EXPECT_EQ(ini.GetString(L"LOGIN", L"USER_ID", L""), L"guest");
    EXPECT_EQ(ini.GetString(L"LOGIN", L"STAFF_CHECK", L""), L"1");
}

TEST_F(LoginDialog, WrongPasswordShowsTheCountAndReturnsToIdle)
{
    Open();
    server.SetLoginResult(14);
    CString text = Login(L"user01", L"bad");
    EXPECT_STREQ(text.Left(10).GetString(), L"비밀번호 오류 : ");
    EXPECT_STREQ(text.Right(1).GetString(), L"회");
    EXPECT_TRUE(InputsEnabled());
    EXPECT_EQ(Item(IDC_PASSWORD)->GetWindowText(), L"");
    EXPECT_FALSE(g_pGlobal->m_bLoggedIn);
    // A fresh connect follows on the next attempt.
    server.SetLoginResult(std::nullopt);
    EXPECT_EQ(Login(L"user01", L"pass01"), L"로그인되었습니다.");
}

TEST_F(LoginDialog, RefusedHelloReturnsTheDialogToItsReadyState)
{
    Open();
    server.SetHelloResult(2);
    EXPECT_EQ(Login(L"user01", L"pass01"), L"로그인 실패하였습니다.");
    EXPECT_TRUE(InputsEnabled());
    EXPECT_FALSE(g_pGlobal->m_bConnected);
    server.SetHelloResult(1);
    EXPECT_EQ(Login(L"user01", L"pass01"), L"로그인되었습니다.");
}

TEST_F(LoginDialog, SilentServerEndsTheAttemptByTheTimeOut)
{
    server.SetResponder(PKT_HELLO_REQ,
                        [](const testserver::Packet&) { return std::vector<std::vector<std::uint8_t>>{}; });
    Open();
    EXPECT_EQ(Login(L"user01", L"pass01", 20000), L"접속시간이 초과되었습니다. 다시 접속해주세요.");
    EXPECT_TRUE(InputsEnabled());
    EXPECT_EQ(dlg->m_bSendHello, 1);
}

TEST_F(LoginDialog, AddressesComeFromTheRecordOrServerIni)
{
    // No port in server.ini: the default port.
    WriteServerIni("127.0.0.1", "127.0.0.1", "");
    Open();
    EXPECT_EQ(g_pGlobal->m_nServerPort, 20010);
    Close();

    // The Updater's record wins; only its second address answers.
    _server_info& rec = g_pGlobal->m_ServerInfo;
    std::strcpy(rec.id, "S1");
    std::strcpy(rec.type, "TEST");
    std::strcpy(rec.name, "Test server");
    std::strcpy(rec.ip1, "127.0.0.2");
    std::strcpy(rec.ip2, "127.0.0.1");
    rec.port = server.GetPort();
    Open();
    EXPECT_EQ(g_pGlobal->m_strServerIP1, L"127.0.0.2");
    EXPECT_EQ(dlg->m_nServerIndex, 2);
    EXPECT_EQ(Login(L"user01", L"pass01"), L"로그인되었습니다.");
}

TEST_F(LoginDialog, NoAnsweringServerEndsTheProgramAtTheLoginPress)
{
    server.Stop();
    Open();
    EXPECT_EQ(dlg->m_nServerIndex, 0);
    EXPECT_EQ(Login(L"user01", L"pass01"), L"서버접속에 실패하였습니다. 관리자에게 문의바랍니다.");
    EXPECT_TRUE(test::PumpUntil([&] { return !Alive(); }, 5000));
}

TEST_F(LoginDialog, AServerNameThatDoesNotResolveIsToldOncePerAttemptByName)
{
    // A folder that was pointed at no server: both addresses are a name nobody resolves.
    WriteServerIni("no-such-host.invalid", "no-such-host.invalid", "20010");
    Open();
    ASSERT_EQ(boxes.Count(), 1) << "one box for the start-up probe of both addresses";
    const std::wstring text = boxes.LastText().GetString();
    EXPECT_EQ(text.rfind(L"ERROR(getaddrinfo): ", 0), 0u);
    EXPECT_NE(text.find(L"no-such-host.invalid"), std::wstring::npos) << "the box names the server";
    EXPECT_NE(text.find(L"20010"), std::wstring::npos);
    EXPECT_EQ(dlg->m_nServerIndex, 0);
}

TEST_F(LoginDialog, AnAdministratorRecordLogsInAsAdministratorWithoutTheWebCheck)
{
    _server_info& rec = g_pGlobal->m_ServerInfo;
    std::strcpy(rec.id, "S1");
    std::strcpy(rec.ip1, "127.0.0.1");
    std::strcpy(rec.ip2, "127.0.0.1");
    std::strcpy(rec.webauth, "127.0.0.1:1"); // would fail; an administrator login never asks it
    rec.port = server.GetPort();
    rec.staff_login = 1;
    Open();
    EXPECT_EQ(Login(L"admin01", L"admin1"), L"로그인되었습니다.");
    std::optional<testserver::Packet> login = server.WaitForRequest(PKT_LOGIN_REQ, 1000ms);
    ASSERT_TRUE(login);
    login_request sent;
    std::memcpy(&sent, login->bytes.data(), sizeof sent);
    EXPECT_EQ(sent.login_kind, 55u);
    EXPECT_EQ(g_pGlobal->m_nLoginKind, 55);
    EXPECT_EQ(g_pGlobal->m_nUserGrade, 52);
}

TEST_F(LoginDialog, TheLoginPasswordIsNotKeptInMemoryAsText)
{
    Open();
    // On this thread's stack, which the search does not read: the only other copies are the
    // ones the program makes.
    wchar_t secret[32];
    std::swprintf(secret, 32, L"Lock-Secret-%d!", 2027);
    ASSERT_EQ(Login(L"user02", secret), L"로그인되었습니다.");
    EXPECT_TRUE(g_pGlobal->m_LockPassword.Matches(secret)) << "the lock can still check it";
    Close();
    EXPECT_FALSE(MemoryHolds(secret));
}
