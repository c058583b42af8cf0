// Every screen the program's libraries register, opened through the real menu window as a
// customer and as an administrator, then given what a user's keyboard and the dialog manager
// give it: Enter and Escape to the focused control and to a control of each page, IDOK and
// IDCANCEL to the screen and to each page. Afterwards a screen is either still shown, its pages
// with it, or really closed: out of the open-screen registry with its window destroyed. A screen
// hidden while it stays registered cannot be opened again past its open limit.
#include "core/global/Global.h"
#include "core/screens/ScreenCatalogue.h"
#include "platform/chart/ChartView.h"
#include "screens/admin/AdminScreens.h"
#include "screens/customer/CustomerScreens.h"
#include "tests/screens/admin/AdminFixture.h"
#include "tests/support/SampleSession.h"
#include "tests/support/UiTest.h"
#include "tests/trading/windows/WindowsFixture.h"
#include "trading/ladder/LadderScreens.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/windows/TradingWindows.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <typeinfo>
#include <string>
#include <vector>

namespace {

enum class Act { Enter, Escape, Ok, Cancel };

const char* NameOf(Act act)
{
    switch (act) {
    case Act::Enter:
        return "Enter";
    case Act::Escape:
        return "Escape";
    case Act::Ok:
        return "IDOK";
    case Act::Cancel:
        return "IDCANCEL";
    }
    return "?";
}

bool Shown(HWND wnd)
{
    return ::IsWindow(wnd) && (::GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE);
}

// The dialogs shown inside a screen: its pages, panels and embedded order windows.
std::vector<HWND> ShownPages(HWND screen)
{
    std::vector<HWND> pages;
    ::EnumChildWindows(
        screen,
        [](HWND wnd, LPARAM param) -> BOOL {
            wchar_t cls[16] = {};
            ::GetClassNameW(wnd, cls, 16);
            if (std::wstring(cls) == L"#32770" && ::IsWindowVisible(wnd))
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(wnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&pages));
    return pages;
}

// A page by its class, as the fault lines name it.
std::string PageName(HWND page)
{
    CWnd* wnd = CWnd::FromHandlePermanent(page);
    if (!wnd)
        return "page id " + std::to_string(::GetDlgCtrlID(page));
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*wnd).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*wnd).name();
    std::free(name);
    return out;
}

// The first control of a page a user can tab to, or null.
HWND FirstStop(HWND page)
{
    HWND first = ::GetNextDlgTabItem(page, nullptr, FALSE);
    return first && ::GetParent(first) == page && ::IsWindowVisible(first) && ::IsWindowEnabled(first) ? first
                                                                                                       : nullptr;
}

// One action of the table: on the screen itself (the focus it has, or the screen's window for
// a command), or on its page `page` (a control of the page that takes the focus, or the page).
struct Step {
    Act act;
    int page = -1;
};

void Perform(Act act, HWND control, HWND dialog)
{
    if (act == Act::Enter || act == Act::Escape) {
        test::PressKey(control, act == Act::Enter ? VK_RETURN : VK_ESCAPE);
    } else {
        const int id = act == Act::Ok ? IDOK : IDCANCEL;
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    // The key's own posts, and what they post in turn.
    for (int i = 0; i < 5; ++i)
        test::PumpPending();
}

// Opens the number; its key and window, or false.
bool OpenNumber(CVEXALMenuDlg& menu, int number, std::uint32_t& key, HWND& wnd)
{
    menu.OpenTypedNumber(CString(std::to_wstring(number).c_str()));
    const auto keys = g_pGlobal->GetScreenKeys(number);
    if (keys.empty())
        return false;
    key = keys.back();
    CProcessControl* entry = g_pGlobal->FindOpenScreen(key);
    wnd = entry ? entry->GetScreenHwnd() : nullptr;
    test::PumpUntil([&] { return Shown(wnd); }, 2000);
    test::PumpPending();
    return wnd != nullptr;
}

// Runs every action on every screen the session has a menu title for; returns what went wrong,
// one line per screen and action.
std::vector<std::string> CheckEveryScreen(CVEXALMenuDlg& menu, int loginKind)
{
    test::MessageBoxCapture boxes; // the screens' notices are answered, not waited for
    std::vector<std::string> faults;
    for (const screens::ScreenRow& row : screens::Catalogue()) {
        if (!row.Opens() || screens::ScreenTitle(row.number, loginKind).empty())
            continue;
        const std::string number = std::to_string(row.number);
        std::uint32_t key = 0;
        HWND wnd = nullptr;
        if (!OpenNumber(menu, row.number, key, wnd)) {
            faults.push_back(number + ": does not open");
            continue;
        }
        std::vector<Step> steps;
        for (int page = -1; page < static_cast<int>(ShownPages(wnd).size()); ++page)
            for (Act act : {Act::Enter, Act::Escape, Act::Ok, Act::Cancel})
                steps.push_back({act, page});
        for (const Step& step : steps) {
            // A screen that really closed on an earlier action opens again for this one.
            if (!g_pGlobal->FindOpenScreen(key) && !OpenNumber(menu, row.number, key, wnd)) {
                faults.push_back(number + ": does not open again");
                break;
            }
            const std::vector<HWND> pages = ShownPages(wnd);
            HWND control = nullptr;
            HWND dialog = wnd;
            std::string where = "the screen";
            if (step.page >= 0) {
                if (step.page >= static_cast<int>(pages.size()))
                    continue;
                dialog = pages[static_cast<std::size_t>(step.page)];
                control = FirstStop(dialog);
                where = PageName(dialog);
                if ((step.act == Act::Enter || step.act == Act::Escape) && !control)
                    continue;
            }
            const std::string what = number + ": " + NameOf(step.act) + " on " + where;
            // A key meant for the screen's focus that would land outside the screen and its
            // popups (1208's caution page asks first) would prove nothing.
            const HWND focus = ::GetFocus();
            const HWND focusRoot = focus ? ::GetAncestor(focus, GA_ROOT) : nullptr;
            if (step.page < 0 && (step.act == Act::Enter || step.act == Act::Escape) && focusRoot != wnd &&
                !(focusRoot && ::GetWindow(focusRoot, GW_OWNER) == wnd)) {
                faults.push_back(what + ": the focus is outside the screen");
                continue;
            }
            Perform(step.act, control, dialog);
            if (!g_pGlobal->FindOpenScreen(key)) {
                if (::IsWindow(wnd))
                    faults.push_back(what + ": out of the registry, window still there");
                continue;
            }
            const std::size_t before = faults.size();
            if (!Shown(wnd))
                faults.push_back(what + ": screen hidden while still open");
            else
                for (HWND page : pages)
                    if (::IsWindow(page) && !Shown(page))
                        faults.push_back(what + ": " + PageName(page) + " hidden");
            // Closed after a fault, so that the next action finds the screen whole again.
            if (faults.size() != before)
                g_pGlobal->CloseAllScreens();
        }
        g_pGlobal->CloseAllScreens();
        test::PumpPending();
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += "  " + l + "\n";
    return out;
}

// The session of a screen library's fixture, logged in (the administrator's fixture leaves
// that to its tests), with every library's screens registered as the program registers them.
template <class Session, bool kLogsIn> class EveryScreen : public Session {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Session::SetUp());
        if constexpr (kLogsIn) {
            ASSERT_NO_FATAL_FAILURE(this->LogIn());
        }
        ASSERT_TRUE(chart::RegisterChartViewClass());
        ClearScreenCreators();
        ClearLadderPlugins();
        RegisterLadderScreens();
        RegisterTradingWindows();
        RegisterCustomerScreens();
        RegisterAdminScreens();
    }
    void TearDown() override
    {
        Session::TearDown();
        ClearLadderPlugins();
    }
};
using CustomerKeys = EveryScreen<windows_test::WindowsSession, false>;
using AdminKeys = EveryScreen<admintest::AdminScreens, true>;

// The customer session first: it starts and stops the client itself, the administrator's
// fixture starts it once for the rest of the program.
TEST_F(CustomerKeys, NoScreenIsHiddenByEnterEscapeOkOrCancel)
{
    const auto faults = CheckEveryScreen(menuWnd, LOGIN_KIND_CUSTOMER);
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s):\n" << Lines(faults);
}

TEST_F(AdminKeys, NoScreenIsHiddenByEnterEscapeOkOrCancel)
{
    const auto faults = CheckEveryScreen(menuWnd, screens::kAdminLoginKind);
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s):\n" << Lines(faults);
}

} // namespace
