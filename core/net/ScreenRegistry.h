#pragma once
// The open-screen registry: one CProcessControl per open screen, the requester keys of each
// screen number, and the fixed windows that replies go to. The global state derives from it.
#include "core/net/ScreenIntake.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

class CWnd;

// One open screen. The dialog is not owned: the window destroys itself.
class CProcessControl {
public:
    CProcessControl(std::uint32_t key, int screenNo, CWnd* dialog, IScreenIntake* intake = nullptr);

    void SetPlacement(int left, int top, int right, int bottom);
    // The dialog's window, or null when there is none or the number is not a screen's. Read at
    // each call: a reply can arrive while the dialog is still being created.
    HWND GetScreenHwnd() const;

    static bool IsScreenNumber(int screenNo);

    std::uint32_t m_nKey;
    std::int32_t m_nScreenNo;
    CWnd* m_pDialog;
    IScreenIntake* m_pIntake;
    HWND m_hWnd = nullptr; // used when there is no dialog object (tests, plain windows)
    std::int32_t m_nCascadeX;
    std::int32_t m_nCascadeY;
    std::int32_t m_bMinimized = 0;
    struct {
        std::int32_t left, top, right, bottom;
    } m_rcRestore = {0, 0, 0, 0};
};

class CScreenRegistry {
public:
    static constexpr std::size_t kMaxKeysPerScreen = 10;

    CScreenRegistry();
    CScreenRegistry(const CScreenRegistry&) = delete;
    CScreenRegistry& operator=(const CScreenRegistry&) = delete;
    virtual ~CScreenRegistry();

    // The lock is recursive, so one registry operation may call another.
    std::recursive_mutex& GetRegistryLock() const { return m_RegistryLock; }

    // The returned entry stays valid while the registry lock is held, or on the user-interface
    // thread (the only one that removes entries). Worker threads use WithOpenScreen.
    CProcessControl* FindOpenScreen(std::uint32_t key) const;
    CProcessControl* FindOpenScreenByNumber(int screenNo) const;
    // A second registration of the same key does nothing. Returns the entry.
    CProcessControl* RegisterOpenScreen(std::uint32_t key, int screenNo, CWnd* dialog, IScreenIntake* intake = nullptr);
    CProcessControl* RegisterOpenScreen(std::uint32_t key, int screenNo, HWND window, IScreenIntake* intake = nullptr);
    void RemoveOpenScreen(std::uint32_t key);
    std::size_t GetOpenScreenCount() const;

    // Calls f(entry) under the registry lock; false when no entry has the key.
    template <class F> bool WithOpenScreen(std::uint32_t key, F&& f) const
    {
        std::lock_guard lock(m_RegistryLock);
        CProcessControl* entry = FindOpenScreen(key);
        if (!entry)
            return false;
        f(*entry);
        return true;
    }

    // Calls f(entry) for each open window of a screen number, in key order, holding the registry
    // lock across the calls so that no screen can close in between.
    template <class F> void ForEachOpenScreen(int screenNo, F&& f) const
    {
        std::lock_guard lock(m_RegistryLock);
        auto it = m_ScreenKeys.find(screenNo);
        if (it == m_ScreenKeys.end())
            return;
        // A copy, so an intake that changes the list cannot upset the walk (no allocation).
        std::uint32_t keys[kMaxKeysPerScreen];
        const std::size_t n = std::min(it->second.size(), kMaxKeysPerScreen);
        std::copy_n(it->second.begin(), n, keys);
        for (std::size_t i = 0; i < n; ++i) {
            if (CProcessControl* entry = FindOpenScreen(keys[i]))
                f(*entry);
        }
    }

    // ForEachOpenScreen over the windows whose intake is an `Intake` that takes real-time data:
    // calls f(intake).
    template <class Intake, class F> void ForEachLiveIntake(int screenNo, F&& f) const
    {
        ForEachOpenScreen(screenNo, [&](CProcessControl& e) {
            if (auto* intake = dynamic_cast<Intake*>(e.m_pIntake); intake && !intake->IsRealtimeStopped())
                f(*intake);
        });
    }

    // The keys of a screen number's open windows (a copy).
    std::vector<std::uint32_t> GetScreenKeys(int screenNo) const;

    // Push 174: the quote router.
    void RouteQuoteToScreens(const std::uint8_t* packet, std::uint32_t length);

    // Fixed targets of the receive code. Each window clears its own entry when it closes.
    void SetMainWindow(HWND wnd) { m_hMainWnd = wnd; }
    void SetLoginDialog(HWND wnd) { m_hLoginDlg = wnd; }
    void SetMenuWindow(HWND wnd) { m_hMenuWnd = wnd; }
    void SetDownloadDialog(HWND wnd) { m_hDownloadDlg = wnd; }
    HWND GetMainWindow() const { return m_hMainWnd; }
    HWND GetLoginDialog() const { return m_hLoginDlg; }
    HWND GetMenuWindow() const { return m_hMenuWnd; }
    HWND GetDownloadDialog() const { return m_hDownloadDlg; }

    // Services of the global state the receive code needs; the global state overrides them.
    virtual int GetProductKind(std::string_view /*code*/) const { return 0; }
    // The status word of one of the user's accounts (46: closed), when the account is known.
    virtual std::optional<std::uint32_t> GetAccountStatus(std::string_view /*account*/) const { return std::nullopt; }
    virtual void SetServerTime(std::int64_t /*seconds*/) {}

protected:
    // Called under the registry lock before an entry is freed (close its window, drop its
    // update record); the key has already left its screen number's key list.
    virtual void OnRemovingScreen(CProcessControl& /*entry*/) {}

    std::vector<std::unique_ptr<CProcessControl>> m_OpenScreens; // in opening order
    std::map<int, std::vector<std::uint32_t>> m_ScreenKeys;
    mutable std::recursive_mutex m_RegistryLock;

private:
    CProcessControl* Add(std::unique_ptr<CProcessControl> entry);

    std::atomic<HWND> m_hMainWnd{nullptr};
    std::atomic<HWND> m_hLoginDlg{nullptr};
    std::atomic<HWND> m_hMenuWnd{nullptr};
    std::atomic<HWND> m_hDownloadDlg{nullptr};
};
