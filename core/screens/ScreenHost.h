#pragma once
// What a numbered screen sees of the program that opens it, and what it offers back. Screens
// live in libraries below the shell (trading/, screens/); the menu window implements the host,
// so a screen never names the menu. No windows.h: the framework's classes are only named here.
#include <cstdint>
#include <functional>

class CDialog;
class IScreenIntake;
class IScreenServices;
struct screen_layout_data;

// Update kinds of the broadcast to open screens.
enum ScreenUpdateKind {
    UPDATE_ACCOUNT_VERIFIED = 1,
    UPDATE_ORDERS = 2,
    UPDATE_POSITIONS = 3,
    UPDATE_ACCOUNT_LIST = 4,
    UPDATE_ORDER_CONFIRM = 5,
    UPDATE_CODE_HISTORY = 6,
};

class IScreenHost {
public:
    virtual ~IScreenHost() = default;
    // The session's services (ScreenServices.h): the client, the accounts, the code tables.
    virtual IScreenServices& Services() = 0;
    // The requester key the next screen registers under; keys are never reused.
    virtual std::uint32_t NextRequesterKey() const = 0;
    // Registers `dialog` under the next key, hands the key over through `setKey` before the
    // window exists, creates it from the catalogue's template, places it (cascade, or the saved
    // layout row `layoutIndex`) and shows it. 1, or 0 when the window could not be made: the
    // entry is gone again and the object is the caller's to free.
    virtual int PlaceNewScreen(int screen, CDialog& dialog, int layoutIndex,
                               const std::function<void(std::uint32_t key)>& setKey,
                               IScreenIntake* intake = nullptr) = 0;
    // A row of the layout read at start, or null for -1 or an index past its end.
    virtual const screen_layout_data* LayoutRow(int layoutIndex) const = 0;
    // A screen closes itself: its registry entry goes (which destroys its window when it still
    // exists) and the menu's open count falls by one. False, and nothing done, when no entry has
    // the key (a second close, or a screen that was never registered).
    virtual bool ScreenClosing(std::uint32_t key) = 0;
    // How many numbered screens the menu counts as open.
    virtual int OpenScreenCount() const = 0;
    // The account and code the screen with `key` shows now (code null: keep the last one), by
    // which the broadcasts choose their screens.
    virtual void SetUpdateRecord(std::uint32_t key, const wchar_t* account, const char* code) = 0;
    // Tells every screen with an update record that implements IScreenUpdate.
    virtual void BroadcastUpdate(int kind) = 0;
    // Tells UPDATE_ACCOUNT_VERIFIED to every screen whose shown account is `account` (8-bit).
    virtual void BroadcastAccountVerified(const char* account) = 0;
};

// (host, layout index or -1, administrator mode) -> nonzero when the screen opened.
using ScreenCreator = std::function<int(IScreenHost& host, int layoutIndex, int adminMode)>;

// The creators by screen number. Each screen library adds its own in one function the shell
// calls at start (RegisterCustomerScreens and its siblings): a static registering object in a
// static library is dropped by the linker when nothing else refers to its file.
void RegisterScreenCreator(int screen, ScreenCreator creator);
ScreenCreator FindScreenCreator(int screen);
void ClearScreenCreators(); // tests

// What the update broadcast calls on an open screen.
class IScreenUpdate {
public:
    virtual ~IScreenUpdate() = default;
    virtual void OnScreenUpdate(int kind) = 0;
};

// A screen's own close path (stop the live feed, release, remove its registry entry); the menu
// calls it when it closes every screen.
class IScreenClose {
public:
    virtual ~IScreenClose() = default;
    virtual void StopRealtime() {}
    virtual void CloseScreen() = 0;
};
