#pragma once
// The launcher: opens a number through its creator (core/screens/ScreenHost.h), the open
// limits, the check of the user's accounts, the freeing of room, the menu titles, the host's
// placement of a new screen and the update broadcast to the open screens. What each number is
// comes from the screen catalogue; a number without a creator gets the not-found message.
#include "core/global/Global.h"
#include "core/screens/ScreenHost.h"
#include "core/screens/ScreenLayout.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class CVEXALMenuDlg;

// The layout read at start; the index a creator receives is a position in it.
std::vector<screen_layout_data>& ScreenLayouts();

// Returns 1 when the screen was opened; otherwise shows "%d 화면을 찾을 수 없습니다.".
int OpenScreen(int screen, IScreenHost& host, int layoutIndex, int adminMode);
int ScreenOpenLimit(int screen);
void MakeRoomForScreen(CVEXALMenuDlg* menu, int screen);
int CheckScreenAccount(int screen);
void MenuTitles(std::map<int, CString>& titles, int loginKind);

// The menu's side of IScreenHost::PlaceNewScreen, under the key `key`; `bar` is the menu window,
// whose rectangle no screen opens under.
int PlaceNewScreen(std::uint32_t key, int screen, CDialog& dialog, int layoutIndex,
                   const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake, HWND bar);

// Update list drivers.
void SetScreenUpdateRecord(std::uint32_t key, const CString& account, const char* code);
void BroadcastToScreens(int kind);
void BroadcastToAccountScreens(const CString& account);
void BroadcastToCodeScreens(const char* code);
void BroadcastScreenUpdate(CProcessControl& entry, int kind);
