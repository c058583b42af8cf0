#pragma once
// The launcher: opens a number through its creator (core/screens/ScreenHost.h), the open
// limits, the check of the user's accounts, the freeing of room, the menu titles, the host's
// placement of a new screen and the update broadcast to the open screens. What each number is
// comes from the screen catalogue; a number without a creator gets the not-found message.
#include "core/global/Global.h"
#include "core/screens/ScreenCatalogue.h"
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

// The path of one number to its window reads the number's catalogue row once and hands it on;
// `row` is null for a number outside the catalogue.
//
// Returns 1 when the screen was opened; otherwise shows "%d 화면을 찾을 수 없습니다.".
int OpenScreen(int screen, const screens::ScreenRow* row, IScreenHost& host, int layoutIndex, int adminMode);
int ScreenOpenLimit(int screen, const screens::ScreenRow* row);
void MakeRoomForScreen(CVEXALMenuDlg* menu, int screen);
int CheckScreenAccount(const screens::ScreenRow* row);
void MenuTitles(std::map<int, CString>& titles, int loginKind);

// What the menu's IScreenHost::PlaceNewScreen does, under the key `key`; `bar` is the menu
// window, whose rectangle no screen opens under.
int PlaceScreenWindow(std::uint32_t key, int screen, const screens::ScreenRow* row, CDialog& dialog, int layoutIndex,
                      const std::function<void(std::uint32_t key)>& setKey, IScreenIntake* intake, HWND bar);

// Update list drivers.
void SetScreenUpdateRecord(std::uint32_t key, const CString& account, const char* code);
void BroadcastToScreens(int kind);
void BroadcastToAccountScreens(const CString& account);
void BroadcastToCodeScreens(const char* code);
void BroadcastScreenUpdate(CProcessControl& entry, int kind);
