#pragma once
// Which program owns a window. Tavrin and the Updater act on each other's WM_COPYDATA, kill
// and restart each other, so each first checks that the window belongs to the other program as
// installed in its own folder, not to any local process that happens to use the same title.
#include <windows.h>

#include <string>

namespace handoff {

// Full path of this process's own program file.
std::wstring OwnProgramPath();
// The folder of a path, with its trailing backslash (the path itself when it ends with one).
std::wstring FolderOf(const std::wstring& path);
// Full path of the program file of the process that owns `window`; empty when unknown.
std::wstring WindowProgramPath(HWND window);
// Same file by path: full, long form, compared without case.
bool IsSameProgramPath(const std::wstring& a, const std::wstring& b);
// True when `window` exists and belongs to a process running `programPath`.
bool IsWindowOfProgram(HWND window, const std::wstring& programPath);
// The top-level window with exactly this title that belongs to `programPath`; a window of the
// same title in any other program is passed over. Null when there is none.
HWND FindProgramWindow(const wchar_t* title, const std::wstring& programPath);
// Brings the window of an instance that already runs to the user: restored when minimised,
// else to the foreground. Nothing for a null window.
void ActivateWindow(HWND window);

// Sends one WM_COPYDATA (wParam = `from`) and waits at most `timeoutMs` for it to be handled.
// False when the call fails or times out.
bool SendCopyData(HWND to, HWND from, ULONG_PTR code, const void* data, DWORD size, UINT timeoutMs = 1000);
// A text command, sent with its terminating zero counted.
bool SendCopyText(HWND to, HWND from, ULONG_PTR code, const char* text, UINT timeoutMs = 1000);

} // namespace handoff
