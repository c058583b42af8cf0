#pragma once
// The program's window helpers every screen uses: titles, the menu window's enabling around a
// box, and the boxes themselves.
#include <windows.h>

// Sets a window's text to one space followed by the text; every screen title goes through it.
void SetWindowTitle(HWND window, LPCWSTR text);
// How many of the program's top-level window titles exist.
int CountOpenWindows();
void DisableMainWindow();
void EnableMainWindowIfAlone();
// A message box with the menu window disabled while it shows.
int ScreenMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// A box ("Tavrin", OK) told from a reply handler. A box's own loop dispatches the replies
// queued behind it: while a box with the same text is up, another is not stacked on it and
// this returns false at once; true once the box was shown and answered.
bool ShowReplyMessageOnce(LPCWSTR text, UINT type = MB_OK);
