// soak_probe.dll: loaded into the running program by soak_inject.exe, never shipped. It samples
// the process from inside (under Wine the counters of another process read as 0) and, when its
// settings say so, drives the program as a user would: it logs in, opens the streaming screens,
// then for the length of the run opens and closes other screens and places, modifies and cancels
// an order on the ladder once a second, through the same window messages the menu and the
// ladder grid send.
//
// Settings: soak_probe.cfg beside the DLL, "key=value" lines:
//   out=Z:\...\samples.tsv   log=Z:\...\driver.log   sample=10   seconds=1800   drive=1
//   user=demo01   password=demo1234   account_password=1234
//   streaming=1201,1203,1302,1208   cycle=1104,1105,...   cycle_seconds=3
// Each sample line: seconds since the probe started, private bytes, working set, handles (the
// process's own count and the system handle list's), GDI objects (the process's handle table),
// USER objects (windows, menus, icons and cursors), threads, and the driver's counts so far.
#include "controls/grid/GridMessages.h"
#include "shell/app/resource.h"
#include "shell/menu/resource.h"
#include "trading/ladder/panel/LadderPanelIds.h"

#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

HMODULE g_Module = nullptr;
std::map<std::string, std::string> g_Cfg;
FILE* g_Log = nullptr;
DWORD g_Start = 0;

std::atomic<long> g_ScreensOpened{0}, g_ScreensClosed{0}, g_OrderMessages{0}, g_Boxes{0}, g_Confirmed{0};
// Held by an order's place, modify and cancel, and by a screen's opening: both go through the
// interface thread, whose confirmation dialogs would otherwise take the menu's keys.
std::mutex g_Turn;

// The program's own control ids and ladder messages.
constexpr int kUserId = IDC_USER_ID, kUserPassword = IDC_PASSWORD, kScreenNumber = IDC_SCREEN_NUMBER;
constexpr int kLadderPassword = IDC_LP_PASSWORD, kLadderQuery = IDC_LP_QUERY, kLadderConfirm = IDC_LP_CONFIRM;
constexpr UINT kLadderOrderClick = UM_GRID2004_DBLCLK, kLadderDropOff = UM_GRID2004_DROP_OFF,
               kLadderDropMove = UM_GRID2004_DROP_MOVE;

std::string Cfg(const char* key, const char* fallback)
{
    auto it = g_Cfg.find(key);
    return it == g_Cfg.end() ? fallback : it->second;
}
int CfgInt(const char* key, int fallback)
{
    return std::atoi(Cfg(key, std::to_string(fallback).c_str()).c_str());
}

std::vector<int> CfgList(const char* key, const char* fallback)
{
    std::vector<int> out;
    const std::string s = Cfg(key, fallback);
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t comma = s.find(',', at);
        const std::string part = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (!part.empty())
            out.push_back(std::atoi(part.c_str()));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return out;
}

void ReadSettings()
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(g_Module, path, MAX_PATH);
    std::wstring p = path;
    p = p.substr(0, p.rfind(L'.')) + L".cfg";
    FILE* f = _wfopen(p.c_str(), L"r");
    if (!f)
        return;
    char line[1024];
    while (std::fgets(line, sizeof line, f)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        const std::size_t eq = s.find('=');
        if (eq != std::string::npos)
            g_Cfg[s.substr(0, eq)] = s.substr(eq + 1);
    }
    std::fclose(f);
}

double Seconds()
{
    return (::GetTickCount() - g_Start) / 1000.0;
}

void Log(const char* fmt, ...)
{
    if (!g_Log)
        return;
    va_list args;
    va_start(args, fmt);
    std::fprintf(g_Log, "%8.1f ", Seconds());
    std::vfprintf(g_Log, fmt, args);
    std::fputc('\n', g_Log);
    std::fflush(g_Log);
    va_end(args);
}

std::wstring Wide(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

// ---- counters

struct Sample {
    unsigned long long privateBytes = 0, workingSet = 0;
    unsigned long handles = 0, systemHandles = 0, keys = 0, gdi = 0, windows = 0, menus = 0, icons = 0, threads = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<unsigned long*>(count);
    return TRUE;
}

BOOL CALLBACK CountTop(HWND hwnd, LPARAM count)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<unsigned long*>(count);
        ::EnumChildWindows(hwnd, CountChild, count);
    }
    return TRUE;
}

unsigned long CountWindows()
{
    unsigned long n = 0;
    ::EnumWindows(CountTop, reinterpret_cast<LPARAM>(&n));
    for (HWND w = ::FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = ::FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        CountTop(w, reinterpret_cast<LPARAM>(&n));
    return n;
}

// The GDI handle table the process maps (the PEB's pointer): an entry in use has a type; its
// handle is its index with its unique bits above, which GetObjectType confirms.
struct GdiEntry {
    unsigned long long object;
    unsigned long owner;
    unsigned short unique;
    unsigned char type, flags;
    unsigned long long user;
};
static_assert(sizeof(GdiEntry) == 24);

unsigned long CountGdi(std::set<ULONG_PTR>* seen = nullptr)
{
    auto* peb = reinterpret_cast<unsigned char*>(NtCurrentTeb()->ProcessEnvironmentBlock);
    auto* table = *reinterpret_cast<GdiEntry* const*>(peb + 0xF8);
    if (!table)
        return 0;
    unsigned long n = 0;
    for (unsigned i = 0; i < 0x10000; ++i) {
        const GdiEntry& e = table[i];
        if (!e.type)
            continue;
        const auto h = reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(i | (static_cast<unsigned>(e.unique) << 16)));
        if (::GetObjectType(h)) {
            ++n;
            if (seen)
                seen->insert(reinterpret_cast<ULONG_PTR>(h));
        }
    }
    return n;
}

// Menus and icons/cursors by their 16-bit handles, which the handle table takes for any generation.
void CountUserTable(unsigned long& menus, unsigned long& icons)
{
    menus = icons = 0;
    using FrameInfo = HCURSOR(WINAPI*)(HCURSOR, DWORD, DWORD, DWORD*, DWORD*);
    static const auto frameInfo = reinterpret_cast<FrameInfo>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetCursorFrameInfo")));
    for (unsigned h = 0x20; h < 0xFFF0; h += 2) {
        const auto handle = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(h));
        if (::IsMenu(static_cast<HMENU>(handle)))
            ++menus;
        else {
            DWORD rate = 0, steps = 0;
            if (frameInfo && frameInfo(static_cast<HCURSOR>(handle), 0, 0, &rate, &steps))
                ++icons;
        }
    }
}

unsigned long CountThreads()
{
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return 0;
    THREADENTRY32 t{};
    t.dwSize = sizeof t;
    unsigned long n = 0;
    for (BOOL ok = ::Thread32First(snap, &t); ok; ok = ::Thread32Next(snap, &t))
        if (t.th32OwnerProcessID == ::GetCurrentProcessId())
            ++n;
    ::CloseHandle(snap);
    return n;
}

struct SystemHandleEx {
    PVOID object;
    ULONG_PTR pid;
    ULONG_PTR value;
    ULONG access;
    USHORT backTrace, type;
    ULONG attributes, reserved;
};
struct SystemHandlesEx {
    ULONG_PTR count, reserved;
    SystemHandleEx handles[1];
};

// The process's entries of the system handle list (the extended one: full handle values).
unsigned long CountSystemHandles(std::map<int, std::vector<ULONG_PTR>>* byType = nullptr)
{
    using Query = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return 0;
    // Allocated for each query and let go after it, so it is never part of the next sample's
    // private bytes (large blocks go back to the system when freed).
    static std::atomic<std::size_t> lastSize{1 << 20};
    std::vector<unsigned char> buffer(lastSize);
    ULONG got = 0;
    LONG status;
    while ((status = query(64, buffer.data(), static_cast<ULONG>(buffer.size()), &got)) ==
           static_cast<LONG>(0xC0000004L)) // too small
        buffer.resize(buffer.size() * 2);
    if (status < 0)
        return 0;
    lastSize = buffer.size();
    const auto* list = reinterpret_cast<const SystemHandlesEx*>(buffer.data());
    unsigned long n = 0;
    for (ULONG_PTR i = 0; i < list->count; ++i)
        if (list->handles[i].pid == ::GetCurrentProcessId()) {
            ++n;
            if (byType)
                (*byType)[list->handles[i].type].push_back(list->handles[i].value);
        }
    return n;
}

// The commonest paths of a list of registry key handles, with their counts.
std::string KeyNames(const std::vector<ULONG_PTR>& values)
{
    using QueryKey = LONG(WINAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<QueryKey>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryKey")));
    // At most 4,000 of them, evenly spread; the counts are of that sample.
    std::map<std::wstring, int> names;
    const std::size_t stride = values.size() / 4000 + 1;
    for (std::size_t i = 0; i < values.size(); i += stride) {
        const ULONG_PTR v = values[i];
        alignas(8) unsigned char buffer[1024] = {};
        ULONG got = 0;
        if (query &&
            query(reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(v)), 3, buffer, sizeof buffer - 2, &got) >= 0) {
            const ULONG length = *reinterpret_cast<const ULONG*>(buffer);
            names[std::wstring(reinterpret_cast<const wchar_t*>(buffer + 4), length / 2)]++;
        }
    }
    std::vector<std::pair<int, std::wstring>> sorted;
    for (const auto& [name, n] : names)
        sorted.emplace_back(n, name);
    std::sort(sorted.rbegin(), sorted.rend());
    std::string out;
    for (std::size_t i = 0; i < sorted.size() && i < 5; ++i) {
        char narrow[600] = {};
        ::WideCharToMultiByte(CP_UTF8, 0, sorted[i].second.c_str(), -1, narrow, sizeof narrow - 1, nullptr, nullptr);
        out += (i ? "; " : "") + std::string(narrow) + " x" + std::to_string(sorted[i].first);
    }
    return out;
}

// The name of a handle's object type ("Event", "Key", ...), remembered by type number.
std::string TypeName(int type, ULONG_PTR value)
{
    static std::mutex lock;
    static std::map<int, std::string> names;
    std::lock_guard hold(lock);
    if (auto it = names.find(type); it != names.end())
        return it->second;
    using QueryObject = LONG(WINAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    alignas(8) unsigned char buffer[512] = {};
    if (!query || query(reinterpret_cast<HANDLE>(value), 2, buffer, sizeof buffer, nullptr) < 0)
        return "type " + std::to_string(type);
    const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer);
    char narrow[128] = {};
    if (text->Buffer)
        ::WideCharToMultiByte(CP_UTF8, 0, text->Buffer, text->Length / 2, narrow, sizeof narrow - 1, nullptr, nullptr);
    return names[type] = narrow[0] ? narrow : "type " + std::to_string(type);
}

// The process's handles by the name of their object type ("Event 120, Thread 14, ..."), with
// the commonest paths of the registry keys when they are many.
// The sampler and the driver's handle lists take turns, so neither's buffers are in the other's figures.
std::mutex g_Counting;

std::string HandleTypes()
{
    std::lock_guard counting(g_Counting);
    std::map<int, std::vector<ULONG_PTR>> byType;
    CountSystemHandles(&byType);
    std::string out;
    for (const auto& [type, values] : byType) {
        const std::string name = TypeName(type, values.front());
        out += (out.empty() ? "" : ", ") + name + " " + std::to_string(values.size());
        if (name == "Key" && values.size() > 100)
            out += " (" + std::string(values.size() > 4000 ? "of a sample: " : "") + KeyNames(values) + ")";
    }
    return out;
}

Sample Take()
{
    std::lock_guard counting(g_Counting);
    Sample s;
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    if (::K32GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                                  sizeof pmc)) {
        // Wine leaves PrivateUsage at 0; the commit charge is its PagefileUsage, as the benches read it.
        s.privateBytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
        s.workingSet = pmc.WorkingSetSize;
    }
    DWORD handles = 0;
    std::map<int, std::vector<ULONG_PTR>> byType;
    s.systemHandles = CountSystemHandles(&byType);
    for (const auto& [type, values] : byType)
        if (TypeName(type, values.front()) == "Key")
            s.keys = static_cast<unsigned long>(values.size());
    // Wine answers 0 for the process's own count: the system handle list's count stands in.
    s.handles = ::GetProcessHandleCount(::GetCurrentProcess(), &handles) && handles ? handles : s.systemHandles;
    s.gdi = CountGdi();
    s.windows = CountWindows();
    CountUserTable(s.menus, s.icons);
    s.threads = CountThreads();
    return s;
}

DWORD WINAPI SampleLoop(LPVOID)
{
    const std::string out = Cfg("out", "");
    FILE* f = out.empty() ? nullptr : std::fopen(out.c_str(), "w");
    if (!f)
        return 0;
    std::fprintf(
        f,
        "seconds\tprivate_bytes\tworking_set\thandles\tsystem_handles\tkey_handles\tgdi\tuser\twindows\tmenus\ticons\t"
        "threads\tgui_gdi\tgui_user\tscreens_opened\tscreens_closed\torder_messages\tconfirmed\tboxes\n");
    const int every = CfgInt("sample", 10);
    for (;;) {
        const Sample s = Take();
        std::fprintf(
            f, "%.1f\t%llu\t%llu\t%lu\t%lu\t%lu\t%lu\t%lu\t%lu\t%lu\t%lu\t%lu\t%lu\t%lu\t%ld\t%ld\t%ld\t%ld\t%ld\n",
            Seconds(), s.privateBytes, s.workingSet, s.handles, s.systemHandles, s.keys, s.gdi,
            s.windows + s.menus + s.icons, s.windows, s.menus, s.icons, s.threads,
            ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS),
            ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS), g_ScreensOpened.load(), g_ScreensClosed.load(),
            g_OrderMessages.load(), g_Confirmed.load(), g_Boxes.load());
        std::fflush(f);
        ::Sleep(static_cast<DWORD>(every) * 1000);
    }
}

// ---- finding the program's windows

std::vector<HWND> TopWindows(bool hiddenToo = false)
{
    struct List {
        bool hidden;
        std::vector<HWND> windows;
    } list{hiddenToo, {}};
    ::EnumWindows(
        [](HWND hwnd, LPARAM p) -> BOOL {
            auto* l = reinterpret_cast<List*>(p);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            if (pid == ::GetCurrentProcessId() && (l->hidden || ::IsWindowVisible(hwnd)))
                l->windows.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&list));
    return list.windows;
}

HWND FindDescendant(HWND parent, int id)
{
    struct Find {
        int id;
        HWND found;
    } find{id, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM p) -> BOOL {
            auto* f = reinterpret_cast<Find*>(p);
            if (::GetDlgCtrlID(hwnd) == f->id) {
                f->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// The first visible window of the process holding a control of this id.
HWND FindWindowWith(int id, HWND* control = nullptr)
{
    for (HWND top : TopWindows())
        if (HWND c = FindDescendant(top, id)) {
            if (control)
                *control = c;
            return top;
        }
    return nullptr;
}

std::string TitleOf(HWND hwnd)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 255);
    char out[512];
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

bool WaitFor(int seconds, HWND* found, int id, HWND* control = nullptr)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if ((*found = FindWindowWith(id, control)))
            return true;
        ::Sleep(100);
    }
    return false;
}

// A message box of the program (the system dialog class with the box's text control): answered
// with its default button, its text logged.
void AnswerBoxes(const std::set<HWND>& keep)
{
    for (HWND top : TopWindows()) {
        if (keep.count(top))
            continue;
        wchar_t cls[64] = {};
        ::GetClassNameW(top, cls, 63);
        if (std::wcscmp(cls, L"#32770") != 0)
            continue;
        HWND text = ::GetDlgItem(top, 0xFFFF);
        if (!text)
            continue;
        ++g_Boxes;
        Log("box \"%s\": %s", TitleOf(top).c_str(), TitleOf(text).c_str());
        HWND ok = ::GetDlgItem(top, IDOK) ? ::GetDlgItem(top, IDOK) : ::GetDlgItem(top, IDYES);
        const int id = ok ? ::GetDlgCtrlID(ok) : IDCANCEL;
        ::PostMessageW(top, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    }
}

// ---- the menu's screen-number box, typed on the menu's own thread

UINT g_OpenMessage = 0;
HHOOK g_Hook = nullptr;
HWND g_Menu = nullptr, g_MenuEdit = nullptr;

LRESULT CALLBACK MenuHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == g_OpenMessage && msg->hwnd == g_Menu) {
        const std::wstring number = std::to_wstring(static_cast<int>(msg->wParam));
        ::SetFocus(g_MenuEdit);
        ::SetWindowTextW(g_MenuEdit, number.c_str());
        ::PostMessageW(g_MenuEdit, WM_KEYDOWN, VK_RETURN, 1);
        ::PostMessageW(g_MenuEdit, WM_KEYUP, VK_RETURN, 0xC0000001);
        msg->message = WM_NULL;
    }
    return ::CallNextHookEx(g_Hook, code, wParam, lParam);
}

bool ConfirmBulk(DWORD waitMs);

// Opens a screen by its number and returns its new window, the one titled "[number] ..." (null
// when none came up).
HWND OpenScreen(int number)
{
    const std::vector<HWND> before = TopWindows(), beforeAll = TopWindows(true);
    const std::wstring prefix = L"[" + std::to_wstring(number) + L"]";
    std::lock_guard turn(g_Turn);
    ConfirmBulk(0); // none left standing from the last order
    ::PostMessageW(g_Menu, g_OpenMessage, static_cast<WPARAM>(number), 0);
    for (int i = 0; i < 100; ++i) {
        ::Sleep(100);
        for (HWND w : TopWindows()) {
            if (std::find(before.begin(), before.end(), w) != before.end())
                continue;
            wchar_t title[64] = {};
            ::GetWindowTextW(w, title, 63);
            if (std::wcsstr(title, prefix.c_str())) {
                ++g_ScreensOpened;
                return w;
            }
        }
    }
    std::string seen;
    for (HWND w : TopWindows(true))
        if (std::find(beforeAll.begin(), beforeAll.end(), w) == beforeAll.end())
            seen += " \"" + TitleOf(w) + (::IsWindowVisible(w) ? "\"" : "\" (hidden)");
    HWND focus = nullptr;
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(g_Menu, nullptr), &gui))
        focus = gui.hwndFocus;
    Log("screen %d: no window came up; new windows:%s; menu focus %p, box \"%s\"", number, seen.c_str(),
        static_cast<void*>(focus), TitleOf(g_MenuEdit).c_str());
    return nullptr;
}

// The ladder's confirmation of a modify or cancel, answered with its OK button as the trader
// does; false when none came within the wait.
bool ConfirmBulk(DWORD waitMs)
{
    const DWORD from = ::GetTickCount();
    do {
        for (HWND top : TopWindows()) {
            wchar_t title[64] = {};
            ::GetWindowTextW(top, title, 63);
            if (std::wcscmp(title, L"일괄정정확인") != 0 && std::wcscmp(title, L"일괄취소확인") != 0)
                continue;
            ::PostMessageW(top, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(top, IDOK)));
            for (int i = 0; i < 100 && ::IsWindow(top); ++i)
                ::Sleep(10);
            ++g_Confirmed;
            return true;
        }
        ::Sleep(20);
    } while (::GetTickCount() - from < waitMs);
    return false;
}

struct OrderDrive {
    HWND ladder;
    DWORD endAt;
    int row;
};

// Once a second: a limit sell placed on the ladder's row, moved one row up, and cancelled there.
DWORD WINAPI OrderLoop(LPVOID param)
{
    const OrderDrive d = *static_cast<OrderDrive*>(param);
    const int column = 1;
    while (static_cast<LONG>(d.endAt - ::GetTickCount()) > 0 && ::IsWindow(d.ladder)) {
        const DWORD from = ::GetTickCount();
        std::unique_lock turn(g_Turn);
        ::PostMessageW(d.ladder, kLadderOrderClick, column, d.row);
        ::Sleep(300);
        WPARAM dragColumn = 0;
        LPARAM dragRows = 0;
        if (EncodeLadderDrag(column, d.row, d.row - 1, dragColumn, dragRows))
            ::PostMessageW(d.ladder, kLadderDropMove, dragColumn, dragRows);
        ConfirmBulk(600);
        ::PostMessageW(d.ladder, kLadderDropOff, column, d.row - 1);
        ConfirmBulk(600);
        turn.unlock();
        g_OrderMessages += 3;
        const DWORD spent = ::GetTickCount() - from;
        if (spent < 1000)
            ::Sleep(1000 - spent);
    }
    // A last cancel of whatever still rests on the two rows.
    for (int row : {d.row, d.row - 1}) {
        ::PostMessageW(d.ladder, kLadderDropOff, column, row);
        ConfirmBulk(1000);
    }
    return 0;
}

void CloseScreen(HWND w)
{
    if (!::IsWindow(w)) {
        Log("a screen window had gone before its close");
        return;
    }
    // Not while an order's confirmation is up: it may be owned by this screen, which it disables.
    std::lock_guard turn(g_Turn);
    ConfirmBulk(0);
    ::PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    for (int i = 0; i < 50 && ::IsWindow(w); ++i)
        ::Sleep(100);
    if (::IsWindow(w))
        Log("a screen window stayed after its close");
    else
        ++g_ScreensClosed;
}

DWORD WINAPI DriveLoop(LPVOID)
{
    HWND login = nullptr;
    if (!WaitFor(180, &login, kUserId)) {
        Log("no login window");
        return 0;
    }
    ::Sleep(1000);
    ::SetDlgItemTextW(login, kUserId, Wide(Cfg("user", "demo01")).c_str());
    ::SetDlgItemTextW(login, kUserPassword, Wide(Cfg("password", "demo1234")).c_str());
    ::PostMessageW(login, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(login, IDOK)));
    Log("login sent");
    HWND combo = nullptr;
    for (int i = 0; i < 1200 && !g_Menu; ++i) {
        g_Menu = FindWindowWith(kScreenNumber, &combo);
        if (!g_Menu) {
            AnswerBoxes({});
            ::Sleep(100);
        }
    }
    if (!g_Menu) {
        Log("no menu window");
        return 0;
    }
    g_MenuEdit = ::FindWindowExW(combo, nullptr, L"Edit", nullptr);
    if (!g_MenuEdit)
        g_MenuEdit = combo;
    g_OpenMessage = ::RegisterWindowMessageW(L"TavrinSoakOpenScreen");
    g_Hook = ::SetWindowsHookExW(WH_GETMESSAGE, MenuHook, nullptr, ::GetWindowThreadProcessId(g_Menu, nullptr));
    Log("menu \"%s\", hook %p", TitleOf(g_Menu).c_str(), static_cast<void*>(g_Hook));
    ::Sleep(5000);
    AnswerBoxes({g_Menu});

    std::set<HWND> kept{g_Menu};
    HWND ladder = nullptr;
    for (int number : CfgList("streaming", "1201,1203,1302,1208")) {
        HWND w = OpenScreen(number);
        Log("opened %d: \"%s\" %p", number, w ? TitleOf(w).c_str() : "", static_cast<void*>(w));
        if (w)
            kept.insert(w);
        if (number == 1201)
            ladder = w;
        ::Sleep(2000);
        AnswerBoxes(kept);
    }
    HWND page = nullptr;
    if (ladder) {
        HWND password = FindDescendant(ladder, kLadderPassword);
        page = password ? ::GetParent(password) : nullptr;
        if (password) {
            ::SendMessageW(password, WM_SETTEXT, 0,
                           reinterpret_cast<LPARAM>(Wide(Cfg("account_password", "1234")).c_str()));
            ::PostMessageW(page, WM_COMMAND, MAKEWPARAM(kLadderQuery, BN_CLICKED),
                           reinterpret_cast<LPARAM>(FindDescendant(ladder, kLadderQuery)));
        }
        ::Sleep(2000);
        if (HWND confirm = FindDescendant(ladder, kLadderConfirm)) {
            if (::SendMessageW(confirm, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                ::SendMessageW(confirm, BM_SETCHECK, BST_UNCHECKED, 0);
                ::PostMessageW(::GetParent(confirm), WM_COMMAND, MAKEWPARAM(kLadderConfirm, BN_CLICKED),
                               reinterpret_cast<LPARAM>(confirm));
            }
        }
        Log("ladder password %p, page %p", static_cast<void*>(password), static_cast<void*>(page));
        ::Sleep(1000);
        AnswerBoxes(kept);
    }
    Log("drive start; handles: %s", HandleTypes().c_str());
    const std::vector<int> cycle = CfgList("cycle", "1104,1105,1202,1204,1205,1206,1301,1402,1404,1503");
    const DWORD cycleMs = static_cast<DWORD>(CfgInt("cycle_seconds", 3)) * 1000;
    const DWORD endAt = ::GetTickCount() + static_cast<DWORD>(CfgInt("seconds", 1800)) * 1000;
    static OrderDrive orders{ladder, endAt, CfgInt("place_row", 3)};
    HANDLE orderThread =
        ladder && CfgInt("orders", 1) ? ::CreateThread(nullptr, 0, OrderLoop, &orders, 0, nullptr) : nullptr;
    std::size_t next = 0;
    HWND open = nullptr;
    DWORD nextTypes = ::GetTickCount() + 60000;
    while (static_cast<LONG>(endAt - ::GetTickCount()) > 0) {
        if (static_cast<LONG>(::GetTickCount() - nextTypes) >= 0) {
            Log("handles: %s", HandleTypes().c_str());
            nextTypes += 300000;
        }
        if (open) {
            CloseScreen(open);
            open = nullptr;
        } else if (!cycle.empty()) {
            const int number = cycle[next++ % cycle.size()];
            open = OpenScreen(number);
            if (open && next <= cycle.size())
                Log("cycle screen %d \"%s\"", number, TitleOf(open).c_str());
        }
        std::set<HWND> keep = kept;
        if (open)
            keep.insert(open);
        for (DWORD waited = 0; waited < cycleMs / 2; waited += 250) {
            AnswerBoxes(keep);
            ::Sleep(250);
        }
    }
    if (orderThread) {
        ::WaitForSingleObject(orderThread, 10000);
        Log("orders done; handles: %s", HandleTypes().c_str());
        ::CloseHandle(orderThread);
    }
    if (open)
        CloseScreen(open);
    Log("drive end: screens opened %ld, closed %ld, order messages %ld, confirmations %ld, boxes %ld",
        g_ScreensOpened.load(), g_ScreensClosed.load(), g_OrderMessages.load(), g_Confirmed.load(), g_Boxes.load());
    return 0;
}

DWORD WINAPI Start(LPVOID)
{
    g_Start = ::GetTickCount();
    ReadSettings();
    const std::string log = Cfg("log", "");
    if (!log.empty())
        g_Log = std::fopen(log.c_str(), "w");
    Log("probe in process %lu", ::GetCurrentProcessId());
    // The counters' own check: objects made here are found by them, and gone once let go.
    {
        HMENU menu = ::CreatePopupMenu();
        HBRUSH brushes[10];
        for (HBRUSH& b : brushes)
            b = ::CreateSolidBrush(RGB(1, 2, 3));
        HANDLE events[10];
        for (HANDLE& e : events)
            e = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        // How many of the brushes the GDI count finds, and whether the menu count finds the menu.
        auto seen = [&] {
            std::set<ULONG_PTR> gdi;
            CountGdi(&gdi);
            int n = 0;
            for (HBRUSH b : brushes)
                n += gdi.count(reinterpret_cast<ULONG_PTR>(b)) ? 1 : 0;
            const auto small = static_cast<ULONG_PTR>(LOWORD(reinterpret_cast<ULONG_PTR>(menu)));
            return std::make_pair(n, ::IsMenu(reinterpret_cast<HMENU>(small)) != FALSE);
        };
        const auto [found, menuFound] = seen();
        const unsigned long handlesWith = CountSystemHandles();
        for (HBRUSH b : brushes)
            ::DeleteObject(b);
        for (HANDLE e : events)
            ::CloseHandle(e);
        ::DestroyMenu(menu);
        const auto [left, menuLeft] = seen();
        DWORD own = 0;
        ::GetProcessHandleCount(::GetCurrentProcess(), &own);
        Log("counter check: 10 brushes found %d, left after delete %d; menu by its 16-bit handle found %d, left %d; "
            "system handles with 10 events %lu, after %lu; GetProcessHandleCount %lu; GetGuiResources %lu/%lu",
            found, left, static_cast<int>(menuFound), static_cast<int>(menuLeft), handlesWith, CountSystemHandles(),
            own, ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS),
            ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS));
    }
    ::CreateThread(nullptr, 0, SampleLoop, nullptr, 0, nullptr);
    if (CfgInt("drive", 0))
        DriveLoop(nullptr);
    return 0;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_Module = instance;
        ::DisableThreadLibraryCalls(instance);
        if (HANDLE t = ::CreateThread(nullptr, 0, Start, nullptr, 0, nullptr))
            ::CloseHandle(t);
    }
    return TRUE;
}
