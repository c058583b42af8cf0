// The real Tavrin.exe of the build, started through its Updater and logged in, against a test
// trading server that turns hostile: floods, oversized notices, repeated and overrun replies.
#include "core/net/PacketTypes.h"
#include "tools/testserver/HostileModes.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "tools/testserver/TestServer.h"
#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

const std::wstring& Bin()
{
    static const std::wstring folder = handoff::FolderOf(handoff::OwnProgramPath());
    return folder;
}

bool Eventually(const std::function<bool()>& done, DWORD ms)
{
    for (const DWORD start = ::GetTickCount(); !done(); ::Sleep(25))
        if (::GetTickCount() - start > ms)
            return false;
    return true;
}

// The running Tavrin of this build, opened to wait for it and read its exit code.
HANDLE OpenTavrin()
{
    const std::wstring tavrin = Bin() + L"Tavrin.exe";
    HANDLE found = nullptr;
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL ok = ::Process32FirstW(snap, &e); ok && !found; ok = ::Process32NextW(snap, &e)) {
        HANDLE p = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE | PROCESS_TERMINATE, FALSE,
                                 e.th32ProcessID);
        if (!p)
            continue;
        wchar_t path[1024];
        DWORD n = 1024;
        if (::QueryFullProcessImageNameW(p, 0, path, &n) && handoff::IsSameProgramPath(std::wstring(path, n), tavrin))
            found = p;
        else
            ::CloseHandle(p);
    }
    ::CloseHandle(snap);
    return found;
}

void EndTavrin()
{
    while (HANDLE p = OpenTavrin()) {
        ::TerminateProcess(p, 1);
        ::WaitForSingleObject(p, 5000);
        ::CloseHandle(p);
    }
}

// The first visible top-level window of Tavrin that holds control `id` (with `text`, if given).
HWND TavrinWindowWith(int id, const wchar_t* text = nullptr, const wchar_t* title = nullptr)
{
    struct Search {
        int id;
        const wchar_t* text;
        const wchar_t* title;
        std::wstring program;
        HWND found = nullptr;
    } s{id, text, title, Bin() + L"Tavrin.exe"};
    ::EnumWindows(
        [](HWND w, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            HWND item = ::GetDlgItem(w, s->id);
            wchar_t buf[64] = {};
            if (!item || !::IsWindowVisible(w) || !handoff::IsWindowOfProgram(w, s->program))
                return TRUE;
            if (s->text && (::GetWindowTextW(item, buf, 64), std::wcscmp(buf, s->text) != 0))
                return TRUE;
            if (s->title && (::GetWindowTextW(w, buf, 64), std::wcscmp(buf, s->title) != 0))
                return TRUE;
            s->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::string Windows()
{
    std::string out;
    ::EnumWindows(
        [](HWND w, LPARAM param) -> BOOL {
            if (!handoff::IsWindowOfProgram(w, Bin() + L"Tavrin.exe") || !::IsWindowVisible(w))
                return TRUE;
            wchar_t t[128] = {};
            ::GetWindowTextW(w, t, 64);
            if (::GetDlgItem(w, 0xFFFF))
                ::GetDlgItemTextW(w, 0xFFFF, t, 128);
            char u[256] = {};
            ::WideCharToMultiByte(CP_UTF8, 0, t, -1, u, 256, nullptr, nullptr);
            *reinterpret_cast<std::string*>(param) +=
                std::string("'") + u + "' enabled=" + std::to_string(::IsWindowEnabled(w)) + "\n";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out;
}

HWND LoginWindow()
{
    return TavrinWindowWith(1037, nullptr, L"로그인");
}
HWND MenuWindow()
{
    return TavrinWindowWith(1036, L"메뉴");
}
HWND LogoutDialog()
{
    return TavrinWindowWith(IDOK, nullptr, L"로그아웃");
}

class HostileServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        EndTavrin();
        ASSERT_TRUE(server.Start());
        testserver::LoadSampleData(server);
        testserver::InstallStartupDownload(server);
        std::ofstream ini((Bin() + L"Sys\\server.ini").c_str(), std::ios::trunc);
        ini << "[CONNECT]\r\nSERVER_IP1=127.0.0.1\r\nSERVER_IP2=127.0.0.1\r\nSERVER_PORT=" << server.GetPort()
            << "\r\n";
    }
    void TearDown() override
    {
        EndTavrin();
        server.Stop();
    }

    // Starts Tavrin through the Updater and logs the sample customer in up to the menu window.
    HANDLE LogIn()
    {
        std::wstring cmd = L"\"" + Bin() + L"Updater.exe\" -noupdate";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, Bin().c_str(), &si, &pi))
            return nullptr;
        ::CloseHandle(pi.hThread);
        ::WaitForSingleObject(pi.hProcess, 20000);
        ::CloseHandle(pi.hProcess);
        HWND login = nullptr;
        if (!Eventually([&] { return (login = LoginWindow()) && ::IsWindowEnabled(::GetDlgItem(login, 1038)); }, 20000))
            return nullptr;
        ::SendMessageW(::GetDlgItem(login, 1037), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo01"));
        ::SendMessageW(::GetDlgItem(login, 1038), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo1234"));
        ::PostMessageW(login, WM_COMMAND, IDOK, 0);
        // Logged in once the start-up download has ended and the menu bar takes input. The notice
        // screen the menu opens at start is not in this build and says so in a box (a layout
        // saved by an earlier run reopens more): each box is answered until none has come for a
        // second.
        DWORD quietSince = ::GetTickCount();
        const bool settled = Eventually(
            [&] {
                if (HWND box = TavrinWindowWith(0xFFFF)) {
                    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                    quietSince = ::GetTickCount();
                    return false;
                }
                return ::GetTickCount() - quietSince > 1000 && MenuWindow() && ::IsWindowEnabled(MenuWindow());
            },
            40000);
        if (!settled)
            return nullptr;
        return OpenTavrin();
    }

    // Presses the menu bar's logout button and confirms the logout dialog.
    static bool LogOut()
    {
        HWND menu = MenuWindow();
        if (!menu)
            return false;
        ::PostMessageW(menu, WM_COMMAND, MAKEWPARAM(1040, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(menu, 1040)));
        HWND dlg = nullptr;
        if (!Eventually([&] { return (dlg = LogoutDialog()) != nullptr; }, 10000))
            return false;
        ::PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        return true;
    }

    testserver::CTestServer server;
};

} // namespace

TEST_F(HostileServer, LoggingOutWhileQuotesAndServerTimesStreamEndsTheProgramCleanly)
{
    const int runs = 3; // run with --gtest_repeat for more
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(run);
        HANDLE tavrin = LogIn();
        ASSERT_NE(tavrin, nullptr) << "logged in; it shows\n" << Windows();
        testserver::CPushFlood flood(
            server,
            {testserver::MakeQuotePush(testserver::SampleInstruments()[0].code), testserver::MakeServerTimeReply()},
            20000);
        ::Sleep(1000);
        ASSERT_TRUE(LogOut());
        ASSERT_EQ(::WaitForSingleObject(tavrin, 20000), WAIT_OBJECT_0) << "the program ends; it shows\n" << Windows();
        DWORD code = 0;
        ::GetExitCodeProcess(tavrin, &code);
        ::CloseHandle(tavrin);
        EXPECT_EQ(code, 0u) << std::hex << code;
        EXPECT_GT(flood.Sent(), 0u);
    }
}

TEST_F(HostileServer, FloodsOfNoticesLeaveTheMemoryBoundedAndTheProgramAnswering)
{
    HANDLE tavrin = LogIn();
    ASSERT_NE(tavrin, nullptr) << "logged in; it shows\n" << Windows();
    SIZE_T peak = 0;
    {
        // Notices of 4 MiB, far past their record, and a stream of ordinary ones behind them.
        testserver::CPushFlood big(server, {testserver::MakeNoticePush(4u << 20, 1, "공지")}, 20);
        testserver::CPushFlood small(server, {testserver::MakeNoticePush(2110, 1, "공지")}, 2000);
        for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 15000; ::Sleep(250)) {
            PROCESS_MEMORY_COUNTERS_EX m{};
            m.cb = sizeof m;
            // Wine gives the private bytes as the commit charge and leaves PrivateUsage at 0.
            if (::GetProcessMemoryInfo(tavrin, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m))
                peak = std::max({peak, m.PrivateUsage, m.PagefileUsage});
        }
        EXPECT_GT(big.Sent() + small.Sent(), 0u);
    }
    EXPECT_GT(peak, 0u);
    EXPECT_LT(peak, SIZE_T(200) << 20) << "private bytes at their peak";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(MenuWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
        << "the window thread still answers";
    ::TerminateProcess(tavrin, 0);
    ::CloseHandle(tavrin);
}
