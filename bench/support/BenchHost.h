#pragma once
// What the screen benchmarks share: a host that opens screens as the menu window does, without
// the menu; the start of a screen bench (sockets, common controls, a session of the test server's
// master codes); and the program's client connected to a loopback port.
#include <windows.h>

#include <commctrl.h>
#include <winsock2.h>

#include "bench/support/BenchClock.h"

#include "core/global/Global.h"
#include "core/global/GlobalServices.h"
#include "core/market/MasterCodeStore.h"
#include "core/screens/ScreenCatalogue.h"
#include "core/screens/ScreenHost.h"
#include "tools/testserver/StartupDownload.h"

#include <cstdint>
#include <cstdio>
#include <functional>

namespace bench {

class BenchHost : public IScreenHost {
public:
    IScreenServices& Services() override { return m_Services; }
    std::uint32_t NextRequesterKey() const override { return m_nNext; }
    int PlaceNewScreen(int screen, CDialog& dialog, int, const std::function<void(std::uint32_t)>& setKey,
                       IScreenIntake* intake) override
    {
        const std::uint32_t key = m_nNext++;
        g_pGlobal->RegisterOpenScreen(key, screen, &dialog, intake);
        setKey(key);
        if (!dialog.Create(screens::FindScreen(screen)->templateId, nullptr)) {
            g_pGlobal->RemoveOpenScreen(key);
            return 0;
        }
        dialog.ShowWindow(SW_SHOW);
        return 1;
    }
    const screen_layout_data* LayoutRow(int) const override { return nullptr; }
    bool ScreenClosing(std::uint32_t key) override
    {
        if (!g_pGlobal->FindOpenScreen(key))
            return false;
        g_pGlobal->RemoveOpenScreen(key);
        return true;
    }
    int OpenScreenCount() const override { return static_cast<int>(g_pGlobal->GetOpenScreenCount()); }
    void SetUpdateRecord(std::uint32_t, const wchar_t*, const char*) override {}
    void BroadcastUpdate(int) override {}
    void BroadcastAccountVerified(const char*) override {}

private:
    CGlobalServices m_Services{*g_pGlobal};
    std::uint32_t m_nNext = 1;
};

// Unbuffered output, sockets and the common controls; a session of `loginKind` (54 customer, 55
// administrator) with the test server's master codes. False when the codes are refused.
inline bool StartScreenBench(int loginKind, const wchar_t* user)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = loginKind;
    g.m_strUserId = user;
    const auto codes = testserver::MasterCodeReply(0, testserver::StartupScale{});
    auto* store = new CMasterCodeStore();
    if (store->Build(codes.data(), codes.size()) != 1) {
        delete store;
        std::printf("the master codes were refused\n");
        return false;
    }
    g.SetMasterCodeStore(store);
    return true;
}

// The program's client, on one worker, connected to a loopback port in place of its connection.
inline bool ConnectClient(std::uint16_t port)
{
    CGlobal& g = *g_pGlobal;
    g.m_Client.Stop();
    if (!g.m_Client.Start(-1, 1, 1, 1, 100, 50, 1, 1, 1) || !g.m_Client.Connect(L"127.0.0.1", port))
        return false;
    g.m_Client.SetWorkers(1);
    return true;
}

} // namespace bench
