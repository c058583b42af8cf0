// Screen 1201 streaming under the boxes, lists and menus of the program, on a real X screen: in
// each window's rectangle the screen shows what the window holds. Runs through
// on-virtual-screen.sh, which gives the comparison script.
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"

#include "controls/grid/GridMessages.h"

#include <cstdio>
#include <cstdlib>

using namespace windows_test;

namespace {

struct OnScreen {
    std::string id, geometry;
    long differ = -1; // pixels where the screen differs from the window's own contents
    long colours = 0; // colours in the window's own contents
    long xwdDiffer = -1;
};

// The Unix name of a Windows path (Wine's own export); empty outside Wine.
std::string UnixName(const std::wstring& path)
{
    using Convert = char*(CDECL*)(LPCWSTR);
    auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return {};
    char* name = convert(path.c_str());
    if (!name)
        return {};
    std::string result(name);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return result;
}

std::string XWindowOf(HWND window)
{
    const auto id = reinterpret_cast<UINT_PTR>(::GetPropW(window, L"__wine_x11_whole_window"));
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(id));
    return id ? text : "";
}

class ScreenCapture : public WindowsSession {
protected:
    // The market moves while the messages of `ms` are handled.
    void Stream(DWORD ms)
    {
        const DWORD end = ::GetTickCount() + ms;
        while (static_cast<int>(end - ::GetTickCount()) > 0) {
            StepMarketForPreview();
            test::PumpUntil([] { return false; }, 50);
        }
    }

    // The screen and the windows' own contents compared by the script, the ladder streaming.
    std::vector<OnScreen> Compare(const std::vector<HWND>& windows)
    {
        const char* script = std::getenv("TAVRIN_SCREEN_COMPARE");
        if (!script) {
            ADD_FAILURE() << "no comparison script: run through on-virtual-screen.sh";
            return {};
        }
        Stream(600);
        wchar_t dir[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, dir);
        const std::wstring result = std::wstring(dir) + L"\\screen-" + std::to_wstring(++m_nCompares) + L".txt";
        ::DeleteFileW(result.c_str());
        std::string command = std::string("/bin/sh ") + script + " " + UnixName(result);
        for (HWND w : windows) {
            const std::string id = XWindowOf(w);
            EXPECT_FALSE(id.empty()) << "a window without an X window of its own";
            command += " " + id;
        }
        std::wstring wide(command.begin(), command.end());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            ADD_FAILURE() << "the comparison script did not start: " << ::GetLastError();
            return {};
        }
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        // The script writes its result in one rename; the ladder streams meanwhile.
        const DWORD end = ::GetTickCount() + 60000;
        while (::GetFileAttributesW(result.c_str()) == INVALID_FILE_ATTRIBUTES &&
               static_cast<int>(end - ::GetTickCount()) > 0)
            Stream(100);
        std::vector<OnScreen> seen;
        if (FILE* in = _wfopen(result.c_str(), L"r")) {
            char id[32], geometry[48];
            OnScreen s;
            while (std::fscanf(in, "%31s %47s %ld %ld %ld", id, geometry, &s.differ, &s.colours, &s.xwdDiffer) == 5) {
                s.id = id;
                s.geometry = geometry;
                seen.push_back(s);
            }
            std::fclose(in);
        }
        EXPECT_EQ(seen.size(), windows.size()) << "the comparison script gave no result";
        return seen;
    }

    void ExpectShownAsHeld(const std::vector<OnScreen>& seen, const char* what)
    {
        for (const OnScreen& s : seen) {
            SCOPED_TRACE(what);
            EXPECT_EQ(s.differ, 0) << "window " << s.id << " at " << s.geometry;
            EXPECT_GT(s.colours, 1) << "window " << s.id << " is not painted";
            std::printf("%s: window %s at %s, %ld pixels differ on the screen, %ld in a root capture by xwd\n", what,
                        s.id.c_str(), s.geometry.c_str(), s.differ, s.xwdDiffer);
        }
    }

    // Brings a pop-up over the middle of the ladder, where it covers another window of ours.
    void OverLadder(HWND popup)
    {
        CRect f;
        m_pFrame->GetWindowRect(&f);
        ::SetWindowPos(popup, nullptr, f.left + 40, f.top + f.Height() / 3, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // `action` once a top-level window of `cls` (and `title`) shows, while a modal loop runs.
    void WhenShown(const wchar_t* cls, const wchar_t* title, std::function<void(HWND)> action)
    {
        test::RunLater(
            [=] {
                HWND w = nullptr;
                test::PumpUntil([&] { return (w = ::FindWindowW(cls, title)) != nullptr && ::IsWindowVisible(w); });
                EXPECT_TRUE(w != nullptr) << "no window shown";
                if (w)
                    action(w);
            },
            50);
    }

    CLadderFrame* m_pFrame = nullptr;
    int m_nCompares = 0;
};

TEST_F(ScreenCapture, BoxesListsAndMenusOverAStreamingLadderShowAsTheyAreDrawn)
{
    ClearLadderPlugins();
    RegisterLadderScreens();
    g_pGlobal->LoadSkinBitmaps();
    g_pGlobal->m_Settings.orderConfirm = 0;
    menuWnd.OpenTypedNumber(L"1201");
    m_pFrame = OpenScreenOf<CLadderFrame>(1201);
    ASSERT_NE(m_pFrame, nullptr);
    auto* panel = dynamic_cast<CLadderPage*>(m_pFrame->Panel());
    ASSERT_NE(panel, nullptr);
    test::TypeText(&panel->m_editPassword, L"1234");
    test::PressKey(&panel->m_editPassword, VK_RETURN);
    test::PumpUntil([&] { return m_pFrame->IsAccountPasswordKnown(); });
    for (int step = 0; step < 20 && !(m_pFrame->GetCurrentPrice() > 0); ++step)
        Stream(20);
    const int base = panel->FindPriceRow(m_pFrame->GetCurrentPrice());
    ASSERT_GT(base, 3);
    HWND frame = m_pFrame->m_hWnd;

    // A message box of the program over the ladder.
    WhenShown(L"#32770", L"화면 확인", [&](HWND box) {
        OverLadder(box);
        ExpectShownAsHeld(Compare({box}), "message box");
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // The real box, as the program shows it: the test programs' catch-all is set aside meanwhile.
    const MessageBoxHook previous = AfxSetMessageBoxHook(nullptr);
    ScreenMessageBox(frame, L"주문이 거부되었습니다.", L"화면 확인", MB_OK);
    AfxSetMessageBoxHook(previous);

    // The order confirmation of a double-click on the ladder.
    g_pGlobal->m_Settings.orderConfirm = 1;
    panel->m_editQuantity.SetWindowText(L"1");
    WhenShown(nullptr, L"매수확인", [&](HWND confirm) {
        OverLadder(confirm);
        ExpectShownAsHeld(Compare({confirm}), "order confirmation");
        ::PostMessageW(confirm, WM_COMMAND, IDCANCEL, 0);
    });
    ::SendMessageW(frame, UM_GRID2004_DBLCLK, 5, base + 9);
    g_pGlobal->m_Settings.orderConfirm = 0;

    // The owner-drawn list of the screen-number box, dropped over the ladder.
    menuWnd.AddToHistory(1204);
    menuWnd.AddToHistory(1201);
    menuWnd.m_cbScreen.ShowDropDown(TRUE);
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    ASSERT_TRUE(::GetComboBoxInfo(menuWnd.m_cbScreen.m_hWnd, &combo));
    ASSERT_TRUE(::IsWindowVisible(combo.hwndList));
    OverLadder(combo.hwndList);
    ExpectShownAsHeld(Compare({combo.hwndList}), "combo list");
    menuWnd.m_cbScreen.ShowDropDown(FALSE);

    // The main menu, dropped from the bar over the ladder.
    WhenShown(L"#32768", nullptr, [&](HWND menu) {
        OverLadder(menu);
        ExpectShownAsHeld(Compare({menu}), "menu");
        ::EndMenu();
    });
    menuWnd.ShowMainMenu();
}

} // namespace
