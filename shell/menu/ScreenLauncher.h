#pragma once
// The screen table and the launcher: screen number to creator, the open limits, the check of
// the user's accounts, the freeing of room, the menu titles, and the update broadcast to the
// open screens. Each screen adds its creator with RegisterScreenCreator; a number without one
// gets the not-found message.
#include "core/global/Global.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <functional>
#include <map>

class CVEXALMenuDlg;

// (menu window, layout index or -1, administrator mode) -> nonzero when the screen opened.
using ScreenCreator = std::function<int(CVEXALMenuDlg* menu, int layoutIndex, int adminMode)>;

// Update kinds of BroadcastScreenUpdate.
enum ScreenUpdateKind {
    UPDATE_ACCOUNT_VERIFIED = 1,
    UPDATE_ORDERS = 2,
    UPDATE_POSITIONS = 3,
    UPDATE_ACCOUNT_LIST = 4,
    UPDATE_ORDER_CONFIRM = 5,
    UPDATE_CODE_HISTORY = 6,
};

// What the update broadcast calls on an open screen; screens implement it beside their class.
class IScreenUpdate {
public:
    virtual ~IScreenUpdate() = default;
    virtual void OnScreenUpdate(int kind) = 0;
};

// A screen's own close path (stop the live feed, release, remove its registry entry).
class IScreenClose {
public:
    virtual ~IScreenClose() = default;
    virtual void StopRealtime() {}
    virtual void CloseScreen() = 0;
};

struct ScreenTableRow {
    int screen;
    UINT templateId;
    bool adminOnly;
    bool sizeFromLayout;
};

void RegisterScreenCreator(int screen, ScreenCreator creator);
void ClearScreenCreators(); // tests
const ScreenTableRow* FindScreenRow(int screen);

// Returns 1 when the screen was opened; otherwise shows "%d 화면을 찾을 수 없습니다.".
int OpenScreen(int screen, CVEXALMenuDlg* menu, int layoutIndex, int adminMode);
int ScreenOpenLimit(int screen);
void MakeRoomForScreen(CVEXALMenuDlg* menu, int screen);
int CheckScreenAccount(int screen);
void MenuTitles(std::map<int, CString>& titles, int loginKind);

// The common steps of a creator once its class is constructed: register under the menu's next
// key, hand over the key, create from the template, place (cascade or saved layout) and show.
// `setKey` hands the key to the screen before its window exists. Returns 1, or 0 when the
// window could not be made (the object is then the caller's to free).
int PlaceNewScreen(CVEXALMenuDlg* menu, int screen, CDialog* dialog, int layoutIndex,
                   const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake = nullptr);

// Update list drivers.
void SetScreenUpdateRecord(std::uint32_t key, const CString& account, const char* code);
void BroadcastToScreens(int kind);
void BroadcastToAccountScreens(const CString& account);
void BroadcastToCodeScreens(const char* code);
void BroadcastScreenUpdate(CProcessControl& entry, int kind);
