// One quote ladder (screen 1201 with its own panel, CVEXAL1201Page2) on one code, fed by the test trading
// server in its own process over loopback at 10,000 and 50,000 pushes a second. Per 50 ms tick:
// the drain's time and the paints of the ladder and tick grids; CPU per push; private bytes over
// a longer run. Limits from the same run: a bare intake beside the screen on the same code,
// whose drain only copies the slots and splices the list, and a run with that bare intake alone
// (filled, never drained) for the CPU.
#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPlugins.h"
#include "trading/ladder/panel/LadderPage.h"

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double ProcessCpu()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto s = [](const FILETIME& f) {
        return static_cast<double>((static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 1e-7;
    };
    return s(kernel) + s(user);
}

// As the receive bench counts it: this process and the prefix's wineserver (scripts/bench.sh).
double WineserverCpu()
{
    const char* pid = std::getenv("TAVRIN_WINESERVER_PID");
    if (!pid || !*pid)
        return 0;
    const std::string path = std::string("Z:\\proc\\") + pid + "\\schedstat";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return 0;
    unsigned long long ns = 0;
    const int got = std::fscanf(f, "%llu", &ns);
    std::fclose(f);
    return got == 1 ? static_cast<double>(ns) * 1e-9 : 0;
}

double MachineCpu()
{
    return ProcessCpu() + WineserverCpu();
}

std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    K32GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof pmc);
    return pmc.PagefileUsage;
}

void Pump(double seconds)
{
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
}

// The screens' host, as small as the frame needs: register, create, show; unregister, destroy.
class BenchHost : public IScreenHost {
public:
    std::uint32_t NextRequesterKey() const override { return m_nNext; }
    int PlaceNewScreen(int screen, CDialog& dialog, int, const std::function<void(std::uint32_t)>& setKey,
                       IScreenIntake* intake) override
    {
        const std::uint32_t key = m_nNext++;
        setKey(key);
        g_pGlobal->RegisterOpenScreen(key, screen, &dialog, intake);
        if (!dialog.Create(screens::FindScreen(screen)->templateId, nullptr)) {
            g_pGlobal->RemoveOpenScreen(key);
            return 0;
        }
        dialog.ShowWindow(SW_SHOWNA);
        return 1;
    }
    const screen_layout_data* LayoutRow(int) const override { return nullptr; }
    bool ScreenClosing(std::uint32_t key) override
    {
        CProcessControl* entry = g_pGlobal->FindOpenScreen(key);
        if (!entry)
            return false;
        HWND wnd = entry->GetScreenHwnd();
        g_pGlobal->RemoveOpenScreen(key);
        if (wnd && ::IsWindow(wnd))
            ::DestroyWindow(wnd);
        return true;
    }
    int OpenScreenCount() const override { return static_cast<int>(g_pGlobal->GetOpenScreenCount()); }
    void SetUpdateRecord(std::uint32_t, const wchar_t*, const char*) override {}
    void BroadcastUpdate(int) override {}

private:
    std::uint32_t m_nNext = 100;
};

// An intake that counts what reaches it; its drain copies and splices only.
class CountingIntake : public CLadderIntake {
public:
    std::atomic<std::size_t> pushes{0};
    void PutLatestJob(int k, const std::uint8_t* b, std::uint32_t n) override
    {
        ++pushes;
        CLadderIntake::PutLatestJob(k, b, n);
    }
    void PutLatestJob2(int k, const std::uint8_t* b, std::uint32_t n) override
    {
        ++pushes;
        CLadderIntake::PutLatestJob2(k, b, n);
    }
    void EnqueueJob(int k, const std::uint8_t* b, std::uint32_t n) override
    {
        ++pushes;
        CLadderIntake::EnqueueJob(k, b, n);
    }
};

class NullSink : public ILadderJobSink {
public:
    bool IsReadyToShowDepth() const override { return true; }
    void DispatchJob(int, const std::uint8_t*, std::uint32_t) override {}
    void OnJobListDrained() override {}
};

// What one run measures, hooked into the screen's windows.
struct Probe {
    CountingIntake* bare = nullptr;
    NullSink sink;
    UINT_PTR timer = 0;
    std::vector<double> drains, bareDrains; // seconds per tick
    int ladderPaints = 0, tickPaints = 0, maxLadder = 0, maxTicks = 0;
    bool measuring = false;
};
Probe g_probe;

LRESULT CALLBACK FrameHook(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR)
{
    if (msg == WM_TIMER && w == g_probe.timer && g_probe.measuring) {
        // Paints since the last tick belong to it.
        g_probe.maxLadder = std::max(g_probe.maxLadder, g_probe.ladderPaints);
        g_probe.maxTicks = std::max(g_probe.maxTicks, g_probe.tickPaints);
        g_probe.ladderPaints = g_probe.tickPaints = 0;
        const auto t0 = Clock::now();
        const LRESULT r = ::DefSubclassProc(wnd, msg, w, l);
        const auto t1 = Clock::now();
        if (g_probe.bare)
            g_probe.bare->DrainJobQueue(g_probe.sink);
        g_probe.drains.push_back(Seconds(t1 - t0));
        g_probe.bareDrains.push_back(Seconds(Clock::now() - t1));
        return r;
    }
    return ::DefSubclassProc(wnd, msg, w, l);
}

LRESULT CALLBACK GridHook(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR)
{
    if (msg == WM_PAINT && g_probe.measuring)
        ++(id == 1 ? g_probe.ladderPaints : g_probe.tickPaints);
    return ::DefSubclassProc(wnd, msg, w, l);
}

// The test server in its own process, streaming at `rate` pushes a second.
class ServerProcess {
public:
    explicit ServerProcess(unsigned rate)
    {
        wchar_t exe[MAX_PATH];
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring path(exe);
        path = path.substr(0, path.find_last_of(L'\\') + 1) + L"testserver.exe";
        std::wstring cmd = L"\"" + path + L"\" --port 0 --quote-rate " + std::to_wstring(rate);
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        HANDLE readEnd = nullptr, writeEnd = nullptr;
        ::CreatePipe(&readEnd, &writeEnd, &sa, 0);
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = writeEnd;
        si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        if (!::CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &m_pi))
            m_pi = {};
        ::CloseHandle(writeEnd);
        std::string text;
        char c;
        DWORD got = 0;
        while (m_pi.hProcess && ::ReadFile(readEnd, &c, 1, &got, nullptr) && got == 1 && c != '\n')
            text += c;
        ::CloseHandle(readEnd);
        const auto colon = text.rfind(':');
        port = colon == std::string::npos ? 0 : static_cast<std::uint16_t>(std::atoi(text.c_str() + colon + 1));
    }
    ~ServerProcess()
    {
        if (m_pi.hProcess) {
            ::TerminateProcess(m_pi.hProcess, 0);
            ::WaitForSingleObject(m_pi.hProcess, 5000);
            ::CloseHandle(m_pi.hProcess);
            ::CloseHandle(m_pi.hThread);
        }
    }
    std::uint16_t port = 0;

private:
    PROCESS_INFORMATION m_pi{};
};

bool ConnectTo(std::uint16_t port)
{
    CGlobal& g = *g_pGlobal;
    g.m_Client.Stop();
    if (!g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1) || !g.m_Client.Connect(L"127.0.0.1", port))
        return false;
    g.m_Client.SetWorkers(1);
    Pump(0.3);
    return true;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void Figure(const char* what, double value, const char* unit, double limit, const char* target)
{
    char v[64], lim[64];
    std::snprintf(v, sizeof v, "%.1f %s", value, unit);
    std::snprintf(lim, sizeof lim, "%.1f %s", limit, unit);
    std::printf("FIGURE\t%s\t%s\t%s\t%.2f\t%s\n", what, v, lim, limit > 0 ? value / limit : NAN, target);
}

const std::string& Code()
{
    static const std::string code = g_pGlobal->m_pMasterCode->GetDefaultDomesticCode();
    return code;
}

// CPU per push with only the bare intake on the code: the receive path's own cost.
double BareCpuPerPush(unsigned rate, double seconds)
{
    ServerProcess server(rate);
    if (!server.port || !ConnectTo(server.port))
        return NAN;
    CountingIntake bare;
    g_pGlobal->RegisterOpenScreen(90, 1201, HWND(nullptr), &bare);
    g_pGlobal->SetScreenCode(90, CodeRole::Current, Code());
    for (std::uint32_t kind : {19u, 17u, 18u})
        g_pGlobal->m_Client.SendQuoteSubscribeRequest(90, Text(Code()), PRODUCT_INDEX_FUTURES, kind, 5);
    Pump(1.0);
    const std::size_t p0 = bare.pushes;
    const double c0 = MachineCpu();
    Pump(seconds);
    const double cpu = MachineCpu() - c0;
    const std::size_t n = bare.pushes - p0;
    g_pGlobal->RemoveOpenScreen(90);
    g_pGlobal->m_Client.Stop();
    std::printf("bare receive at %u/s: %zu pushes in %.1f s\n", rate, n, seconds);
    return n ? cpu / static_cast<double>(n) : NAN;
}

struct LadderRun {
    double cpuPerPush = NAN;
    std::size_t pushes = 0;
    std::size_t bytesStart = 0, bytesEnd = 0;
};

LadderRun RunLadder(BenchHost& host, unsigned rate, double seconds, bool memory)
{
    LadderRun out;
    ServerProcess server(rate);
    if (!server.port || !ConnectTo(server.port))
        return out;
    if (!CScreenMixin::Open<CVEXAL1201Dlg>(host, 1201, -1))
        return out;
    const auto keys = g_pGlobal->GetScreenKeys(1201);
    auto* frame = dynamic_cast<CVEXAL1201Dlg*>(g_pGlobal->FindOpenScreen(keys.back())->m_pDialog);
    auto& panel = dynamic_cast<CLadderPage&>(*frame->Panel());
    CountingIntake bare;
    g_pGlobal->RegisterOpenScreen(91, 1201, HWND(nullptr), &bare);
    g_pGlobal->SetScreenCode(91, CodeRole::Current, frame->GetCurrentCode());
    g_probe = {};
    g_probe.bare = &bare;
    g_probe.timer = frame->Traits().timerId;
    ::SetWindowSubclass(frame->GetSafeHwnd(), FrameHook, 1, 0);
    ::SetWindowSubclass(panel.m_gridLadder.GetSafeHwnd(), GridHook, 1, 0);
    ::SetWindowSubclass(panel.m_gridTicks.GetSafeHwnd(), GridHook, 2, 0);
    Pump(1.0); // the snapshot and the first ladder
    g_probe.measuring = true;
    const std::size_t p0 = bare.pushes;
    const double c0 = MachineCpu();
    out.bytesStart = PrivateBytes();
    Pump(seconds);
    out.bytesEnd = PrivateBytes();
    out.cpuPerPush = (MachineCpu() - c0) / std::max<double>(1, static_cast<double>(bare.pushes - p0));
    out.pushes = bare.pushes - p0;
    g_probe.measuring = false;
    ::RemoveWindowSubclass(panel.m_gridLadder.GetSafeHwnd(), GridHook, 1);
    ::RemoveWindowSubclass(panel.m_gridTicks.GetSafeHwnd(), GridHook, 2);
    ::RemoveWindowSubclass(frame->GetSafeHwnd(), FrameHook, 1);
    g_pGlobal->RemoveOpenScreen(91);
    frame->SendMessageW(WM_CLOSE);
    Pump(0.2);
    g_pGlobal->m_Client.Stop();
    (void)memory;
    return out;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    AfxSetMessageBoxHook([](const MessageBoxRequest&) { return IDOK; });

    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = 54;
    g.m_strUserId = L"demo01";
    testserver::StartupScale scale;
    auto* store = new CMasterCodeStore();
    const auto codes = testserver::MasterCodeReply(0, scale);
    if (store->Build(codes.data(), codes.size()) != 1) {
        std::printf("no master codes\n");
        return 1;
    }
    g.SetMasterCodeStore(store);
    // The panel fills its account combo from the login's accounts, as in the program.
    std::vector<tag_pk_virtual_account_list> rows;
    const auto list = testserver::AccountListReply(8, scale);
    if (CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows)) {
        auto* accounts = new CVirtualAccount();
        accounts->AppendAccounts(rows);
        delete g.m_pVirtualAccount;
        g.m_pVirtualAccount = accounts;
    }
    RegisterLadderScreen(1201, LadderPanelClass<CVEXAL1201Page2>());
    BenchHost host;

    // --show S: the ladder streaming for S seconds at a calm rate, to be looked at; no figures.
    if (argc == 3 && std::wstring(argv[1]) == L"--show") {
        ServerProcess server(60);
        if (!server.port || !ConnectTo(server.port) || !CScreenMixin::Open<CVEXAL1201Dlg>(host, 1201, -1))
            return 1;
        Pump(_wtof(argv[2]));
        g_pGlobal->CloseAllScreens();
        return 0;
    }

    constexpr double kSeconds = 4.0;
    std::printf("one ladder (1201, its own panel, full ladder) on %s; the test server streams 171/172/173\n", Code().c_str());
    for (unsigned rate : {10000u, 50000u}) {
        const double bareCpu = BareCpuPerPush(rate, kSeconds);
        const LadderRun run = RunLadder(host, rate, kSeconds, false);
        const double med = Percentile(g_probe.drains, 0.5) * 1e6, p99 = Percentile(g_probe.drains, 0.99) * 1e6;
        const double mx = Percentile(g_probe.drains, 1.0) * 1e6;
        const double bmed = Percentile(g_probe.bareDrains, 0.5) * 1e6, bp99 = Percentile(g_probe.bareDrains, 0.99) * 1e6;
        const double bmx = Percentile(g_probe.bareDrains, 1.0) * 1e6;
        std::printf("%u/s: %zu pushes reached the screen in %.0f s (%.0f/s), %zu ticks; drain us median %.1f p99 %.1f "
                    "max %.1f (copy-and-splice %.1f / %.1f / %.1f); paints per tick at most: ladder %d, ticks %d; "
                    "CPU per push %.2f us (bare receive %.2f us)\n",
                    rate, run.pushes, kSeconds, static_cast<double>(run.pushes) / kSeconds, g_probe.drains.size(), med, p99,
                    mx, bmed, bp99, bmx, g_probe.maxLadder, g_probe.maxTicks, run.cpuPerPush * 1e6, bareCpu * 1e6);
        char what[96];
        std::snprintf(what, sizeof what, "ladder drain per tick at %u/s, median", rate);
        Figure(what, med, "us", bmed, "as measured");
        std::snprintf(what, sizeof what, "ladder drain per tick at %u/s, 99th percentile", rate);
        Figure(what, p99, "us", bp99, "as measured");
        std::snprintf(what, sizeof what, "ladder drain per tick at %u/s, max", rate);
        Figure(what, mx, "us", bmx, "as measured");
        std::snprintf(what, sizeof what, "ladder and tick grid paints per tick at %u/s, max", rate);
        Figure(what, std::max(g_probe.maxLadder, g_probe.maxTicks), "", 1, "<= 1");
        std::snprintf(what, sizeof what, "CPU per push, ladder at %u/s", rate);
        Figure(what, run.cpuPerPush * 1e6, "us", bareCpu * 1e6, "as measured");
    }
    // Private bytes: a run four times longer at the lower rate stays flat after its first quarter.
    const LadderRun longRun = RunLadder(host, 10000, 4 * kSeconds, true);
    std::printf("private bytes over %.0f s at 10,000/s: %zu KB at the start, %zu KB at the end\n", 4 * kSeconds,
                longRun.bytesStart / 1024, longRun.bytesEnd / 1024);
    Figure("private bytes after a run 4x longer (10,000/s)", static_cast<double>(longRun.bytesEnd) / 1024.0, "KB",
           static_cast<double>(longRun.bytesStart) / 1024.0, "flat (~1.00)");
    std::printf("ratios: the ladder against, in the same run, a bare intake on the same code (drain: copy slots "
                "and splice the list only; CPU: filled, never drained)\n");
    return 0;
}
