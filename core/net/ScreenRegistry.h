#pragma once
// The open-screen registry: one CProcessControl per open screen, the requester keys of each
// screen number, and the fixed windows that replies go to. The global state derives from it.
#include "core/net/ScreenIntake.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CWnd;

// A product code as the router keys it: up to 15 bytes (a code has 13 at most), zero-filled,
// compared and hashed as two words. Made from a packet's bytes without building a string.
struct RoutedCode {
    std::uint64_t word[2] = {0, 0};

    static RoutedCode From(std::string_view code)
    {
        RoutedCode c;
        const std::size_t n = std::min({code.find('\0'), code.size(), sizeof c.word - 1});
        std::memcpy(c.word, code.data(), n);
        return c;
    }
    bool Empty() const { return word[0] == 0; }
    std::string Text() const
    {
        const char* p = reinterpret_cast<const char*>(word);
        return std::string(p, strnlen(p, sizeof word));
    }
    bool operator==(const RoutedCode&) const = default;
};

struct RoutedCodeHash {
    std::size_t operator()(const RoutedCode& c) const
    {
        const std::uint64_t h = (c.word[0] ^ (c.word[1] * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
        return static_cast<std::size_t>(h ^ (h >> 32));
    }
};

// How a screen shows a code, which decides the pushes it takes for it.
enum class CodeRole : std::uint8_t {
    Current = 0, // the code of a quote ladder (1201, 2101) or the chart (1301)
    Futures = 1, // the futures code of 1209 and 1302
    Option = 2,  // one of the two option codes of 1209 and 1302 (taken in option mode)
    Listed = 3,  // a code listed on the option board 1302
};
inline constexpr std::size_t kCodeRoles = 4;
inline constexpr std::uint8_t RoleBit(CodeRole r)
{
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(r));
}

// One open screen. The dialog is not owned: the window destroys itself.
class CProcessControl {
public:
    CProcessControl(std::uint32_t key, int screenNo, CWnd* dialog, IScreenIntake* intake = nullptr);

    void SetPlacement(int left, int top, int right, int bottom);
    // The dialog's window, or null when there is none or the number is not a screen's. Read at
    // each call: a reply can arrive while the dialog is still being created.
    HWND GetScreenHwnd() const;

    static bool IsScreenNumber(int screenNo);

    // The intake as one of the kinds the router feeds, or null; worked out once, at
    // registration, so no push pays for a dynamic_cast.
    template <class Intake> Intake* IntakeAs() const
    {
        if constexpr (std::is_same_v<Intake, ILadderIntake>)
            return m_pLadder;
        else if constexpr (std::is_same_v<Intake, IFillsIntake>)
            return m_pFills;
        else if constexpr (std::is_same_v<Intake, IStopLossIntake>)
            return m_pStopLoss;
        else if constexpr (std::is_same_v<Intake, IChartIntake>)
            return m_pChart;
        else if constexpr (std::is_same_v<Intake, IOptionBoardIntake>)
            return m_pBoard;
        else if constexpr (std::is_same_v<Intake, IReplyIntake>)
            return m_pReplies;
        else
            return dynamic_cast<Intake*>(m_pIntake);
    }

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

private:
    friend class CScreenRegistry;
    ILadderIntake* m_pLadder;
    IFillsIntake* m_pFills;
    IStopLossIntake* m_pStopLoss;
    IChartIntake* m_pChart;
    IOptionBoardIntake* m_pBoard;
    IReplyIntake* m_pReplies;
    std::vector<RoutedCode> m_Codes[kCodeRoles]; // what the screen told the router, per role
};

// One open screen that shows a code, and in which roles (RoleBit flags).
struct CodeWatcher {
    CProcessControl* entry;
    std::uint8_t roles;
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
        // Most pushes ask for screens that are not open (the fills and stop screens for every
        // trade): those cost one load, not the lock and a search of the key lists.
        if (!MayHaveOpen(screenNo))
            return;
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
            if (Intake* intake = e.IntakeAs<Intake>(); intake && !intake->IsRealtimeStopped())
                f(*intake);
        });
    }

    // Enters or changes the codes a screen shows in one role: they replace what it had in that
    // role, and an empty list (or empty codes) removes them. This is the one way a screen tells
    // the router its codes; it runs under the registry lock, so a push is never routed by a code
    // that a screen is half way through writing. False when no open screen has the key.
    bool SetScreenCodes(std::uint32_t key, CodeRole role, std::initializer_list<std::string_view> codes)
    {
        return EnterCodes(key, role, codes.begin(), codes.size());
    }
    // Any list of texts (a vector of strings, of views).
    template <class Texts> bool SetScreenCodes(std::uint32_t key, CodeRole role, const Texts& codes)
    {
        const std::vector<std::string_view> views(std::begin(codes), std::end(codes));
        return EnterCodes(key, role, views.data(), views.size());
    }
    bool SetScreenCode(std::uint32_t key, CodeRole role, std::string_view code)
    {
        return EnterCodes(key, role, &code, 1);
    }
    // The codes a screen has in a role, as it entered them.
    std::vector<std::string> GetScreenCodes(std::uint32_t key, CodeRole role) const;

    // Calls f(watcher) for each open screen that shows `code` in some role: one lookup, under the
    // registry lock held across the calls. An intake called from f must not enter codes or
    // remove screens.
    template <class F> void ForEachCodeWatcher(const RoutedCode& code, F&& f) const
    {
        std::lock_guard lock(m_RegistryLock);
        if (const std::vector<CodeWatcher>* list = FindWatchers(code))
            for (const CodeWatcher& w : *list)
                f(w);
    }

    // The keys of a screen number's open windows (a copy).
    std::vector<std::uint32_t> GetScreenKeys(int screenNo) const;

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
    // Open windows per screen number below kCountedNumbers, kept beside the key lists under the
    // registry lock and read without it: a screen that registers while a push is routed may or
    // may not take that push, as with the lock.
    static constexpr int kCountedNumbers = 4096;
    bool MayHaveOpen(int screenNo) const
    {
        return screenNo < 0 || screenNo >= kCountedNumbers ||
               m_OpenByNumber[static_cast<std::size_t>(screenNo)].load(std::memory_order_acquire) != 0;
    }
    void CountOpen(int screenNo, int delta);

    CProcessControl* Add(std::unique_ptr<CProcessControl> entry);
    bool EnterCodes(std::uint32_t key, CodeRole role, const std::string_view* codes, std::size_t count);
    void Watch(const RoutedCode& code, CProcessControl* entry, std::uint8_t role);
    void Unwatch(const RoutedCode& code, CProcessControl* entry, std::uint8_t role);

    // Per code, the open screens that show it (the index a push is routed by).
    std::unordered_map<RoutedCode, std::vector<CodeWatcher>, RoutedCodeHash> m_CodeWatchers;

    // The codes last looked up, by the low bits of their hash, with what they found (null: no
    // screen shows the code). A feed carries a few codes, and the map's bucket search costs a
    // division per push. Read and written under the registry lock; a change of the index clears it.
    struct CodeHit {
        RoutedCode code;
        const std::vector<CodeWatcher>* list = nullptr;
        bool valid = false;
    };
    static constexpr std::size_t kCodeHits = 64;
    mutable std::array<CodeHit, kCodeHits> m_CodeHits{};
    const std::vector<CodeWatcher>* FindWatchers(const RoutedCode& code) const
    {
        CodeHit& hit = m_CodeHits[RoutedCodeHash{}(code) % kCodeHits];
        if (!hit.valid || !(hit.code == code)) {
            auto it = m_CodeWatchers.find(code);
            hit = {code, it == m_CodeWatchers.end() ? nullptr : &it->second, true};
        }
        return hit.list;
    }
    void ForgetCodeHits() { m_CodeHits.fill(CodeHit{}); }

    std::atomic<HWND> m_hMainWnd{nullptr};
    std::atomic<HWND> m_hLoginDlg{nullptr};
    std::atomic<HWND> m_hMenuWnd{nullptr};
    std::atomic<HWND> m_hDownloadDlg{nullptr};
    std::array<std::atomic<std::uint16_t>, kCountedNumbers> m_OpenByNumber{};
};
