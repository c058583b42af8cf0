// The hand-off between the real Updater.exe and Tavrin.exe of the build, and the login window
// they lead to, driven from outside as a user and a stranger program would.
#include "core/net/PacketTypes.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"
#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace handoff;

namespace {

const std::wstring& Folder()
{
    static const std::wstring folder = FolderOf(OwnProgramPath());
    return folder;
}
std::wstring TavrinPath()
{
    return Folder() + L"Tavrin.exe";
}
std::wstring UpdaterPath()
{
    return Folder() + L"Updater.exe";
}

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(20);
    }
    return true;
}

// Every process of this session running the given program file.
std::vector<DWORD> ProcessesOf(const std::wstring& path)
{
    std::vector<DWORD> ids;
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL ok = ::Process32FirstW(snap, &e); ok; ok = ::Process32NextW(snap, &e)) {
        HANDLE p = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, e.th32ProcessID);
        if (!p)
            continue;
        wchar_t buf[1024];
        DWORD size = 1024;
        if (::QueryFullProcessImageNameW(p, 0, buf, &size) && IsSameProgramPath(std::wstring(buf, size), path))
            ids.push_back(e.th32ProcessID);
        ::CloseHandle(p);
    }
    ::CloseHandle(snap);
    return ids;
}

HANDLE Start(const std::wstring& path, const std::wstring& args = L"")
{
    std::wstring cmd = L"\"" + path + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder().c_str(), &si, &pi))
        return nullptr;
    ::CloseHandle(pi.hThread);
    return pi.hProcess;
}

HWND MainWindow()
{
    return FindProgramWindow(kMainWindowTitle, TavrinPath());
}

// The login window, or a message box over it (same title; the box holds the text control).
struct LoginWindows {
    HWND login = nullptr;
    HWND box = nullptr;
};
BOOL CALLBACK CollectLogin(HWND wnd, LPARAM param)
{
    auto* w = reinterpret_cast<LoginWindows*>(param);
    wchar_t title[32];
    if (::GetWindowTextW(wnd, title, 32) && wcscmp(title, L"로그인") == 0 && IsWindowOfProgram(wnd, TavrinPath())) {
        if (::GetDlgItem(wnd, 1037))
            w->login = wnd;
        else if (::GetDlgItem(wnd, 0xFFFF))
            w->box = wnd;
    }
    return TRUE;
}
LoginWindows FindLogin()
{
    LoginWindows w;
    ::EnumWindows(CollectLogin, reinterpret_cast<LPARAM>(&w));
    return w;
}
// What Tavrin shows, for the failure message of a test.
BOOL CALLBACK DumpChild(HWND wnd, LPARAM param)
{
    auto* out = reinterpret_cast<std::wstring*>(param);
    wchar_t cls[64] = {}, text[128] = {};
    ::GetClassNameW(wnd, cls, 64);
    ::GetWindowTextW(wnd, text, 128);
    *out += L"    " + std::to_wstring(::GetDlgCtrlID(wnd)) + L" " + cls + L" '" + text + L"'\n";
    return TRUE;
}
BOOL CALLBACK DumpTop(HWND wnd, LPARAM param)
{
    if (!IsWindowOfProgram(wnd, TavrinPath()))
        return TRUE;
    auto* out = reinterpret_cast<std::wstring*>(param);
    wchar_t cls[64] = {}, text[128] = {};
    ::GetClassNameW(wnd, cls, 64);
    ::GetWindowTextW(wnd, text, 128);
    *out += std::wstring(cls) + L" '" + text + L"' visible=" + std::to_wstring(::IsWindowVisible(wnd)) + L" owner=" +
            std::to_wstring(reinterpret_cast<UINT_PTR>(::GetWindow(wnd, GW_OWNER))) + L"\n";
    ::EnumChildWindows(wnd, DumpChild, param);
    return TRUE;
}
std::string Screen()
{
    std::wstring out;
    ::EnumWindows(DumpTop, reinterpret_cast<LPARAM>(&out));
    int n = ::WideCharToMultiByte(CP_UTF8, 0, out.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(n, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, out.c_str(), -1, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// The menu and toolbar window: the visible dialog that holds the "메뉴" button.
BOOL CALLBACK CollectMenu(HWND wnd, LPARAM param)
{
    HWND button = ::GetDlgItem(wnd, 1036);
    wchar_t text[16] = {};
    if (button && ::IsWindowVisible(wnd) && ::GetWindowTextW(button, text, 16) && std::wcscmp(text, L"메뉴") == 0) {
        *reinterpret_cast<HWND*>(param) = wnd;
        return FALSE;
    }
    return TRUE;
}
HWND FindMenuWindow()
{
    HWND menu = nullptr;
    ::EnumWindows(CollectMenu, reinterpret_cast<LPARAM>(&menu));
    return menu;
}

bool LoginReady()
{
    HWND login = FindLogin().login;
    return login && ::IsWindowVisible(login) && ::IsWindowEnabled(::GetDlgItem(login, 1038));
}

// Reads the text of the message box over the login window and presses its OK button.
std::wstring AnswerBox(DWORD timeoutMs = 15000)
{
    HWND box = nullptr;
    if (!WaitFor([&] { return (box = FindLogin().box) != nullptr; }, timeoutMs))
        return L"<no box>";
    wchar_t text[256] = {};
    // Wait until the box has its text (it may still be being built).
    WaitFor([&] { return ::GetDlgItemTextW(box, 0xFFFF, text, 256) > 0; }, 2000);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !::IsWindow(box); }, 5000);
    return text;
}

void EndAll()
{
    // The programs this test started, directly or through the Updater.
    for (const std::wstring& path : {UpdaterPath(), TavrinPath()})
        for (DWORD pid : ProcessesOf(path))
            if (HANDLE p = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
                ::TerminateProcess(p, 1);
                ::WaitForSingleObject(p, 5000);
                ::CloseHandle(p);
            }
}

// A window of this test program: anything it sends to Tavrin comes from a stranger. It counts
// the WM_COPYDATA answers it gets.
int g_strangerAnswers = 0;
LRESULT CALLBACK StrangerProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COPYDATA) {
        ++g_strangerAnswers;
        return TRUE;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}
struct Stranger {
    HWND wnd;
    Stranger()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = StrangerProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"HandOffStranger";
        ::RegisterClassW(&wc);
        wnd = ::CreateWindowExW(0, wc.lpszClassName, L"stranger", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance,
                                nullptr);
        g_strangerAnswers = 0;
    }
    ~Stranger() { ::DestroyWindow(wnd); }
};

class HandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        EndAll();
        ASSERT_TRUE(server.Start());
        server.AddUser({"user01", "pass01", 54, 0, "홍길동", "A1"});
        // Tavrin reads its trading server from here when the Updater hands over no record.
        std::ofstream ini((Folder() + L"Sys\\server.ini").c_str(), std::ios::trunc);
        ini << "[CONNECT]\r\nSERVER_IP1=127.0.0.1\r\nSERVER_IP2=127.0.0.1\r\nSERVER_PORT=" << server.GetPort()
            << "\r\n";
    }
    void TearDown() override
    {
        EndAll();
        server.Stop();
    }
    // Starts the Updater as a user would, which starts Tavrin and hands over.
    void StartThroughUpdater()
    {
        HANDLE updater = Start(UpdaterPath(), L"-noupdate");
        ASSERT_NE(updater, nullptr);
        EXPECT_EQ(::WaitForSingleObject(updater, 20000), WAIT_OBJECT_0) << "the Updater ends after the hand-off";
        ::CloseHandle(updater);
        ASSERT_TRUE(WaitFor(LoginReady, 20000)) << "the login window opens\n" << Screen();
    }
    void Type(int id, const wchar_t* text)
    {
        ::SendMessageW(::GetDlgItem(FindLogin().login, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    void PressLogin() { ::PostMessageW(FindLogin().login, WM_COMMAND, IDOK, 0); }

    testserver::CTestServer server;
};

} // namespace

TEST_F(HandOff, UpdaterStartsTavrinWhichOpensTheLoginAndLogsIn)
{
    StartThroughUpdater();
    ASSERT_EQ(ProcessesOf(TavrinPath()).size(), 1u);
    testserver::InstallStartupDownload(server);
    Type(1037, L"user01");
    Type(1038, L"pass01");
    PressLogin();
    ASSERT_TRUE(server.WaitForRequest(PKT_LOGIN_REQ, std::chrono::milliseconds(5000)));
    // Success runs the start-up download and opens the menu window.
    EXPECT_TRUE(WaitFor([] { return FindMenuWindow() != nullptr; }, 30000)) << Screen();
    EXPECT_TRUE(server.WaitForRequest(PKT_MASTER_CODE_REQ, std::chrono::milliseconds(1000)));
    EXPECT_NE(::GetFileAttributesW((Folder() + L"User\\user01").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HandOff, TavrinStartedDirectlyGoesThroughTheUpdater)
{
    // Its command line goes on to the Updater, so "-noupdate" reaches it.
    HANDLE direct = Start(TavrinPath(), L"-noupdate");
    ASSERT_NE(direct, nullptr);
    DWORD first = ::GetProcessId(direct);
    EXPECT_EQ(::WaitForSingleObject(direct, 15000), WAIT_OBJECT_0) << "it hands over and ends";
    ::CloseHandle(direct);
    ASSERT_TRUE(WaitFor(LoginReady, 20000)) << Screen();
    DWORD owner = 0;
    ::GetWindowThreadProcessId(FindLogin().login, &owner);
    EXPECT_NE(owner, first) << "the login belongs to the Tavrin the Updater started";
}

TEST_F(HandOff, EachLoginResultShowsItsMessage)
{
    StartThroughUpdater();
    struct Case {
        std::uint32_t result;
        const wchar_t* message;
    } cases[] = {
        {2, L"로그인 실패하였습니다."},
        {12, L"아이디가 존재하지 않습니다."},
        {13, L"거래가능한 계좌가 없습니다."},
        {14, L"비밀번호 오류 : "},
        {15, L"비밀번호 오류회수 초과.\r\n관리자에게 문의바랍니다."},
        {11, L"프로그램 버전이 다릅니다.\r\n프로그램을 재 실행 하세요."},
    };
    for (const Case& c : cases) {
        server.SetLoginResult(c.result);
        ASSERT_TRUE(WaitFor(LoginReady, 10000)) << c.result;
        Type(1037, L"user01");
        Type(1038, L"pass01");
        PressLogin();
        std::wstring shown = AnswerBox();
        if (c.result == 14) // the count is the server's
            EXPECT_TRUE(shown.rfind(c.message, 0) == 0 && shown.back() == L'회') << c.result;
        else
            EXPECT_EQ(shown, c.message) << c.result;
    }
    // After a version mismatch the inputs stay off: the user must restart.
    HWND login = FindLogin().login;
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(login, 1037)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(login, IDOK)));
}

TEST_F(HandOff, SecondTavrinRaisesTheFirstAndEnds)
{
    StartThroughUpdater();
    std::vector<DWORD> first = ProcessesOf(TavrinPath());
    HANDLE second = Start(TavrinPath());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(::WaitForSingleObject(second, 15000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeProcess(second, &code);
    ::CloseHandle(second);
    EXPECT_EQ(ProcessesOf(TavrinPath()), first);
    EXPECT_TRUE(::IsWindow(FindLogin().login));
}

TEST_F(HandOff, UpdaterAsksTheRunningTavrinAndDoesNotStartAnother)
{
    StartThroughUpdater();
    std::vector<DWORD> first = ProcessesOf(TavrinPath());
    HANDLE updater = Start(UpdaterPath(), L"-noupdate");
    ASSERT_NE(updater, nullptr);
    // "EXIST" is answered, "FOREGROUND" follows, and the Updater ends.
    EXPECT_EQ(::WaitForSingleObject(updater, 15000), WAIT_OBJECT_0);
    ::CloseHandle(updater);
    EXPECT_EQ(ProcessesOf(TavrinPath()), first);
    EXPECT_TRUE(::IsWindow(FindLogin().login));
}

TEST_F(HandOff, UpdaterKillsAndRestartsATavrinThatDoesNotAnswer)
{
    StartThroughUpdater();
    std::vector<DWORD> first = ProcessesOf(TavrinPath());
    ASSERT_EQ(first.size(), 1u);
    // Freeze the running Tavrin's window thread: it can no longer answer "EXIST".
    DWORD thread = ::GetWindowThreadProcessId(MainWindow(), nullptr);
    HANDLE h = ::OpenThread(THREAD_SUSPEND_RESUME, FALSE, thread);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(::SuspendThread(h), static_cast<DWORD>(-1));
    ::CloseHandle(h);

    HANDLE updater = Start(UpdaterPath(), L"-noupdate");
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(::WaitForSingleObject(updater, 30000), WAIT_OBJECT_0);
    ::CloseHandle(updater);
    std::vector<DWORD> now = ProcessesOf(TavrinPath());
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], first[0]) << "a fresh Tavrin runs in place of the frozen one";
    EXPECT_TRUE(WaitFor(LoginReady, 20000)) << "and it was handed over to";
}

TEST_F(HandOff, UpdaterPassesOverAnotherProgramsWindowOfTheSameTitle)
{
    // This test program shows a window titled "Tavrin": the Updater must neither ask nor kill it.
    Stranger impostor;
    ::SetWindowTextW(impostor.wnd, kMainWindowTitle);
    HANDLE updater = Start(UpdaterPath(), L"-noupdate");
    ASSERT_NE(updater, nullptr);
    // Keep this thread answering, as a live window would.
    EXPECT_TRUE(WaitFor([&] { return ::WaitForSingleObject(updater, 0) == WAIT_OBJECT_0; }, 20000));
    ::CloseHandle(updater);
    EXPECT_TRUE(WaitFor(LoginReady, 20000)) << "the real Tavrin was started and handed over to";
    EXPECT_EQ(g_strangerAnswers, 0);
}

TEST_F(HandOff, ForgedCopyDataFromAnotherProgramIsIgnored)
{
    StartThroughUpdater();
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    Stranger stranger;
    // A stranger's "EXIST" gets no answer...
    ASSERT_TRUE(SendCopyText(main, stranger.wnd, COPYDATA_EXIST, kExistText));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(g_strangerAnswers, 0);

    // ...and a stranger started Tavrin directly: its "UPDATE" and record do not open the login.
    EndAll();
    server.SetLoginResult(std::nullopt);
    // No Updater to start: the directly started Tavrin must simply end.
    std::wstring parked = UpdaterPath() + L".away";
    ASSERT_TRUE(::MoveFileW(UpdaterPath().c_str(), parked.c_str()));
    HANDLE tavrin = Start(TavrinPath());
    ASSERT_NE(tavrin, nullptr);
    HWND target = nullptr;
    WaitFor([&] { return (target = MainWindow()) != nullptr; }, 10000);
    _server_info forged{};
    std::strcpy(forged.id, "EVIL");
    std::strcpy(forged.ip1, "203.0.113.9");
    std::strcpy(forged.webauth, "phish.example");
    if (target) {
        SendCopyText(target, stranger.wnd, COPYDATA_UPDATE, kUpdateText);
        SendCopyData(target, stranger.wnd, COPYDATA_SERVER_INFO, &forged, sizeof forged);
    }
    EXPECT_EQ(::WaitForSingleObject(tavrin, 15000), WAIT_OBJECT_0) << "Tavrin hands over to the Updater and ends";
    ::CloseHandle(tavrin);
    EXPECT_EQ(FindLogin().login, nullptr);
    ::MoveFileW(parked.c_str(), UpdaterPath().c_str());
    ASSERT_NE(::GetFileAttributesW(UpdaterPath().c_str()), INVALID_FILE_ATTRIBUTES);
}

namespace {

// A second installation with only the Updater (and what it needs), to see it fail to start Tavrin.
struct ScratchInstall {
    std::wstring dir = Folder() + L"handoff-scratch\\";
    ScratchInstall()
    {
        ::CreateDirectoryW(dir.c_str(), nullptr);
        for (const wchar_t* f :
             {L"Updater.exe", L"Framework.dll", L"libstdc++-6.dll", L"libgcc_s_seh-1.dll", L"libwinpthread-1.dll"})
            ::CopyFileW((Folder() + f).c_str(), (dir + f).c_str(), FALSE);
        ::DeleteFileW((dir + L"TAVRIN.exe").c_str());
    }
    ~ScratchInstall()
    {
        for (const wchar_t* f : {L"Updater.exe", L"Framework.dll", L"libstdc++-6.dll", L"libgcc_s_seh-1.dll",
                                 L"libwinpthread-1.dll", L"TAVRIN.exe"})
            ::DeleteFileW((dir + f).c_str());
        ::RemoveDirectoryW(dir.c_str());
    }
};

struct BoxFinder {
    std::wstring program;
    HWND box = nullptr;
};
BOOL CALLBACK FindBoxOf(HWND wnd, LPARAM param)
{
    auto* f = reinterpret_cast<BoxFinder*>(param);
    wchar_t title[32];
    if (::GetWindowTextW(wnd, title, 32) && wcscmp(title, L"업데이트") == 0 && ::GetDlgItem(wnd, 0xFFFF) &&
        IsWindowOfProgram(wnd, f->program)) {
        f->box = wnd;
        return FALSE;
    }
    return TRUE;
}

// Runs the scratch Updater and answers the one message box it shows; returns its text.
std::wstring UpdaterMessage(const ScratchInstall& install)
{
    HANDLE updater = Start(install.dir + L"Updater.exe", L"-noupdate");
    if (!updater)
        return L"<not started>";
    BoxFinder finder{install.dir + L"Updater.exe"};
    std::wstring text = L"<no box>";
    if (WaitFor([&] { return ::EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&finder)), finder.box != nullptr; },
                40000)) {
        wchar_t buf[128] = {};
        WaitFor([&] { return ::GetDlgItemTextW(finder.box, 0xFFFF, buf, 128) > 0; }, 2000);
        text = buf;
        ::PostMessageW(finder.box, WM_COMMAND, IDOK, 0);
    }
    // After the box it ends by itself, or is left open (program missing) and is ended here.
    if (::WaitForSingleObject(updater, 5000) != WAIT_OBJECT_0)
        ::TerminateProcess(updater, 1);
    ::CloseHandle(updater);
    return text;
}

} // namespace

TEST(UpdaterLaunch, TellsWhenTavrinIsMissingOrNeverShowsItsWindow)
{
    ScratchInstall install;
    EXPECT_EQ(UpdaterMessage(install), L"실행파일을 찾을 수 없습니다.");
    // A "Tavrin" that ends without a window: the wait for it is bounded and the user is told.
    ASSERT_TRUE(
        ::CopyFileW((Folder() + L"httpsfixture_trustca.exe").c_str(), (install.dir + L"TAVRIN.exe").c_str(), FALSE));
    EXPECT_EQ(UpdaterMessage(install), L"프로그램을 시작하지 못하였습니다.");
}
