#pragma once
// CGlobal: the one process-wide state object. It holds the logged-in user's data, the server
// settings, the network client, the stores, the open-screen registry (its base), the server
// clock, the sound player, the installation's paths, the shared fonts, skins and icons, and
// the quantity presets; it lives from before the application object to after it.
#include "core/global/CodeHistory.h"
#include "core/global/PasswordHash.h"
#include "core/global/ProgramPaths.h"
#include "core/global/ProgramWindows.h"
#include "core/global/SkinIndex.h"
#include "core/screens/ScreenCatalogue.h"
#include "core/screens/ScreenServices.h"
#include "core/market/MarketRecords.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/services/LogThread.h"
#include "core/services/ServerTime.h"
#include "core/services/SoundPlay.h"
#include "platform/framework/Framework.h"
#include "platform/tamolib/Tamo.h"
#include "core/handoff/HandOff.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLogThread;
class CMasterCodeStore;
class CSoundThread;
class CVirtualAccount;

#pragma pack(push, 1)
// One product of the service goods list; the first field is the product key.
struct tag_pk_svc_goods_list {
    std::int32_t goods_key;
    char name[24];
    std::int32_t min_deposit; // won
};
// One administrator account of the start-up list (three 8-bit texts).
struct tag_pk_admin_account_list {
    char account[21];
    char text2[21];
    char bank[21];
};
#pragma pack(pop)
static_assert(sizeof(tag_pk_svc_goods_list) == 32);
static_assert(sizeof(tag_pk_admin_account_list) == 63);

// One record of the update list: the account and code a screen shows (8-bit texts).
struct process_update_data {
    std::uint32_t key = 0;
    char account[14] = {};
    char code[14] = {};
};

// What the global state needs of the menu window, which owns the open screens and lives above it.
class IScreenOwner {
public:
    virtual ~IScreenOwner() = default;
    // The screen's own close path (which removes its registry entry).
    virtual void CloseScreen(CProcessControl& entry) = 0;
    // Stops the live updates of a real-time screen.
    virtual void StopRealtime(CProcessControl& entry) = 0;
    // The menu window's screen lock, taken while an entry is destroyed.
    virtual void LockScreens() {}
    virtual void UnlockScreens() {}
};

// The menu window's sound settings and its sound queue.
class ISoundEventHost {
public:
    virtual ~ISoundEventHost() = default;
    virtual bool IsFillSoundAllOn() const = 0;
    virtual bool IsEventSoundOn(int event) const = 0; // events 1 to 9
    virtual CString GetEventSoundPath(int event) const = 0;
    virtual CSoundThread* GetSoundThread() = 0;
};

class CGlobal : public CScreenRegistry, private CServerTime::Sink {
public:
    static constexpr int kQuantityPresets = ScreenSettings::kQuantityPresets;
    static constexpr int kFixedFonts = 6;
    static constexpr int kFontSlots = 3;

    struct SkinBitmap {
        HBITMAP hBitmap = nullptr;
        BITMAP bm{};
    };
    struct AppIcon {
        HICON h16 = nullptr, h24 = nullptr, h32 = nullptr;
    };

    CGlobal();
    ~CGlobal() override;

    // ---- registry (the lookups are the base's) ----
    void CloseAllScreens();
    void DisableAllScreens();
    void MinimizeOpenScreens();
    void SetScreenOwner(IScreenOwner* owner) { m_pScreenOwner = owner; }
    // The update list: the account and code each screen shows.
    void StoreScreenAccount(std::uint32_t key, const CString& account, const std::string& code);
    void RemoveScreenUpdateRecord(std::uint32_t key);
    const std::vector<process_update_data>& UpdateList() const { return m_UpdateList; }

    // ---- resources ----
    void LoadSkinBitmaps();
    void LoadAppIcons();
    CFont* MakeFont(BOOL bold, int slot, LPCWSTR face, int points);
    HBITMAP GetSkin(int index) const;
    const BITMAP* GetSkinInfo(int index) const;
    HICON GetIcon(int index, int size) const; // size 16, 24 or 32
    HFONT GetFixedFont(int n) const;          // fonts 1 to 6
    CFont* GetFontSlot(int slot) const;
    // Fixed font 2's description, for controls that build their own font from it.
    const LOGFONTW& FixedFontDescription() const { return m_lfFixedFont2; }

    // ---- session ----
    // The installation's paths, and the user folder's files (set when the login succeeds).
    const ProgramPaths& Paths() const { return m_Paths; }
    const UserPaths& UserFiles() const { return m_UserPaths; }
    void SetUserPaths(const CString& userId) { m_UserPaths = UserPaths::For(m_Paths, userId); }
    // Installs a new master-code store (owned from now on) and then empties the order and
    // position stores through the hook their module sets.
    void SetMasterCodeStore(CMasterCodeStore* store);
    void SetStoreResetHook(std::function<void()> hook) { m_StoreResetHook = std::move(hook); }
    const tag_pk_mastercode* FindOptionByStrike(int right, int monthIndex, double strike) const;
    void SetExchangeRate(double rate);

    // ---- sounds ----
    void PlaySoundFile(const CString& path);
    void PlayEventSound(int event);
    void SetSoundEventHost(ISoundEventHost* host) { m_pSoundHost = host; }

    // ---- logs ----
    void PurgeOldFiles();
    // Where the main-window log lines go; the main window sets its writer while it runs.
    void SetLogWriter(CLogThread* writer) { m_pLogWriter.store(writer); }
    // Appends "[hh:mm:ss.mmm] text\r\n" to the main log.
    void WriteLog(const std::wstring& text);
    // Appends a finished line (stamp and CR LF included) to one of the log writer's queues.
    void AppendLog(LogKind kind, const std::wstring& line);

    // ---- code histories ----
    void AddCodeHistory(const exp_history& entry);
    bool FindLastOptionInHistory(exp_history& out) const;
    const CCodeHistories& CodeHistories() const { return m_CodeHistories; }

    void GetOrderRelatedScreenNumbers(std::vector<int>& out) const { Append<screens::kOrderRelated>(out); }
    void GetOrderEntryScreenNumbers(std::vector<int>& out) const { Append<screens::kOrderEntry>(out); }
    void GetRealtimeScreenNumbers(std::vector<int>& out) const { Append<screens::kRealtime>(out); }
    // The record of a product key; false (and an all-zero record) when none has it.
    bool FindSvcGoods(std::int32_t key, tag_pk_svc_goods_list* out) const;

    static CString PathFolder(const CString& path);
    static BOOL CreateFolderIfMissing(const CString& folder);

    // ---- the receive code's services ----
    int GetProductKind(std::string_view code) const override;
    std::optional<std::uint32_t> GetAccountStatus(std::string_view account) const override;
    void SetServerTime(std::int64_t seconds) override { m_ServerTime.SetTime(seconds); }

    // ---- members, in the order of the data model ----
    int m_nConnectionId = 0;
    BYTE m_bConnected = 0;
    CString m_strUserId;
    CString m_strLoginText1;
    BYTE m_bLoggedIn = 0;
    BYTE m_bGuest = 0;
    CString m_strLoginText2;
    int m_nState[4] = {};
    CString m_strServerIP1;
    CString m_strServerIP2;
    int m_nServerPort = 0;
    // The login password as the screen lock checks it: a salted hash, never the text.
    CPasswordHash m_LockPassword;
    int m_nLoginKind = 0;
    int m_nUserGrade = 0;
    _server_info m_ServerInfo{};
    MyIOCPC m_Client;
    CVirtualAccount* m_pVirtualAccount = nullptr;
    CMasterCodeStore* m_pMasterCode = nullptr;
    std::unique_ptr<std::vector<tag_pk_admin_account_list>> m_pAdminAccounts;
    int m_nMaxOpenScreens = 0;
    ScreenSettings m_Settings; // order confirmation, quantity presets, last ladder code
    CServerTime m_ServerTime;
    std::map<int, CString> m_ScreenTitles;

    std::vector<tag_pk_svc_goods_list> m_SvcGoods;

protected:
    void OnRemovingScreen(CProcessControl& entry) override;

private:
    template <std::uint32_t Set> static void Append(std::vector<int>& out)
    {
        constexpr auto numbers = screens::ScreensIn<Set>();
        out.insert(out.end(), numbers.begin(), numbers.end());
    }
    void FreeSkins();
    void FreeIcons();
    HWND MainWindow() const;
    void PostMinuteTick() override;
    void SendKeepAlive() override;
    void CheckPeerSilence(std::uint64_t limitMs) override;

    // Data-model members only this object touches, in the model's order.
    int m_nLoginValues[3] = {}; // not written by the login; they stay 0
    BYTE m_LoginRecord[120] = {};
    CTamo m_Tamo;
    std::vector<process_update_data> m_UpdateList;
    CCodeHistories m_CodeHistories;
    CSoundPlay m_SoundPlay;
    ProgramPaths m_Paths = ProgramPaths::Under(ProgramFolder().c_str());
    UserPaths m_UserPaths;
    CFont m_FixedFont[kFixedFonts];
    LOGFONTW m_lfFixedFont2{};
    CFont* m_pFontSlot[kFontSlots] = {};
    SkinBitmap m_Skins[SKIN_COUNT];
    AppIcon m_Icons[ICON_COUNT];

    IScreenOwner* m_pScreenOwner = nullptr;
    ISoundEventHost* m_pSoundHost = nullptr;
    std::atomic<CLogThread*> m_pLogWriter{nullptr};
    std::shared_ptr<CMasterCodeStore> m_MasterCodeHolder;
    std::function<void()> m_StoreResetHook;
};

extern CGlobal* g_pGlobal;
