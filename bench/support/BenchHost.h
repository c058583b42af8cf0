#pragma once
// What the screen benchmarks share: a host that opens screens as the menu window does, without
// the menu.
#include <windows.h>

#include "bench/support/BenchClock.h"

#include "core/global/Global.h"
#include "core/global/GlobalServices.h"
#include "core/screens/ScreenCatalogue.h"
#include "core/screens/ScreenHost.h"

#include <cstdint>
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

} // namespace bench
