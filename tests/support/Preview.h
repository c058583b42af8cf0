#pragma once
// The start the preview programs share: they show one screen of the program against an
// in-process test server in a real window, for a look under Xvfb (scripts/screenshot.sh).
#include "platform/framework/Framework.h"

#include <cstdint>

class CVEXALMenuDlg;

namespace preview {

// The common controls and the skin; `user` logged in as `loginKind` (54 customer, 55
// administrator) with its own folders, the sample start-up download in the global stores and
// the program's services installed.
void StartSession(int loginKind, const wchar_t* user);
// The global client connected to the server on `port`, `user` logged in over it.
void Login(std::uint16_t port, const char* user, const char* password, int loginKind);
// Handles the messages that arrive within `ms`.
void Pump(DWORD ms);
// The menu window without its start-up screens.
void CreateMenu(CVEXALMenuDlg& menu);
// `number` opened as a typed screen number is, given `settleMs` for its first replies; the
// screen's window, or null when none opened.
CWnd* OpenScreen(CVEXALMenuDlg& menu, int number, DWORD settleMs = 1500);
// The message loop until the program is ended from outside.
int RunMessageLoop();

} // namespace preview
