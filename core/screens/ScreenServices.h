#pragma once
// What a numbered screen uses of the session: the trading-server connection, the accounts, the
// code tables, who is logged in and the settings the order screens share. The screen's host
// hands it out (IScreenHost::Services), so a screen never names the program's global state.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MyIOCPC;
class CVirtualAccount;
class CMasterCodeStore;
class CScreenRegistry;
class CServerTime;
class CCodeHistories;
struct exp_history;
struct tag_pk_admin_account_list;
struct tag_pk_svc_goods_list;
enum class LogKind : int;

// Who is logged in, as the screens show and check it.
struct ScreenUser {
    std::wstring id;
    std::wstring loginName; // the name typed at login, which a deposit is made under
    bool guest = false;
    bool admin = false; // an administrator login
    bool loggedIn = false;
    bool connected = false;
};

// What the order screens share and the user's settings file keeps: a change on one screen is
// seen by the others.
struct ScreenSettings {
    static constexpr int kQuantityPresets = 15;
    int orderConfirm = 0; // ask before an order is sent
    int quantityPresets[kQuantityPresets] = {};
    std::string lastCode; // the code a new ladder opens on
};

// Folders of the installation and of the user that screens read pages and templates from.
struct ScreenFolders {
    std::wstring html, chartTemplates, sounds;
};

class IScreenServices {
public:
    virtual ~IScreenServices() = default;

    // ---- the session ----
    // The trading-server connection every request and subscription goes through.
    virtual MyIOCPC& Client() = 0;
    // The user's accounts and the code tables; null until the start-up download brought them.
    virtual CVirtualAccount* Accounts() const = 0;
    virtual CMasterCodeStore* Codes() const = 0;
    // The administrator accounts a deposit goes to (null until downloaded), and the record of a
    // service product (false and a zero record when none has the key).
    virtual const std::vector<tag_pk_admin_account_list>* AdminAccounts() const = 0;
    virtual bool FindSvcGoods(std::int32_t key, tag_pk_svc_goods_list* out) const = 0;
    virtual ScreenUser User() const = 0;
    virtual ScreenSettings& Settings() = 0;
    // The open screens: the codes each one watches, and the entry of a screen by its key.
    virtual CScreenRegistry& OpenScreens() = 0;
    virtual const CServerTime& ServerClock() const = 0;
    // The codes the user picked lately.
    virtual void AddCodeHistory(const exp_history& entry) = 0;
    virtual const CCodeHistories& CodeHistories() const = 0;
    // The title of a screen number in the menu, none when the menu has none.
    virtual std::optional<std::wstring> ScreenTitle(int screen) const = 0;

    // ---- the program ----
    virtual ScreenFolders Folders() const = 0;
    virtual void WriteLog(const std::wstring& text) = 0;
    virtual void AppendLog(LogKind kind, const std::wstring& line) = 0;
    virtual void PlayEventSound(int event) = 0;
    virtual void PlaySoundFile(const std::wstring& path) = 0;
    // The skins, icons and fonts loaded at start (SkinIndex, AppIconIndex, fonts 1 to 6).
    virtual HBITMAP Skin(int index) const = 0;
    virtual HICON Icon(int index, int size) const = 0;
    virtual HFONT FixedFont(int n) const = 0;

    // ---- the order module ----
    // Connected and logged in; a guest login. Flags only: the threads that send orders ask.
    virtual bool SessionOpen() const = 0;
    virtual bool GuestLogin() const = 0;
    // What runs when the start-up download has installed a new code store (null: nothing).
    virtual void SetStoreResetHook(std::function<void()> hook) = 0;
};

// The one background colour of every screen's panels and status lines.
inline constexpr COLORREF kScreenBackColour = RGB(230, 230, 220);
