// Stands in for Tavrin in a scratch installation: it shows a window titled "Tavrin", writes
// every start to "launches.txt" and the server record it is handed to "received.bin" beside
// itself, and ends once it has the record.
#include "core/handoff/HandOff.h"
#include "core/handoff/PeerWindow.h"

#include <windows.h>

#include <string>

namespace {

std::wstring Beside(const wchar_t* name)
{
    return handoff::FolderOf(handoff::OwnProgramPath()) + name;
}

void Append(const wchar_t* name, const void* data, DWORD size, bool replace)
{
    HANDLE f = ::CreateFileW(Beside(name).c_str(), replace ? GENERIC_WRITE : FILE_APPEND_DATA, 0, nullptr,
                             replace ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(f, data, size, &written, nullptr);
    ::CloseHandle(f);
}

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lp);
        if (cds->dwData == handoff::COPYDATA_UPDATE)
            Append(L"launches.txt", "UPDATE\r\n", 8, false);
        if (cds->dwData == handoff::COPYDATA_SERVER_INFO) {
            Append(L"received.bin", cds->lpData, cds->cbData, true);
            ::SetTimer(wnd, 1, 300, nullptr);
        }
        return TRUE;
    }
    if (msg == WM_TIMER) {
        ::DestroyWindow(wnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    Append(L"launches.txt", "START\r\n", 7, false);
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = L"TavrinRecorder";
    ::RegisterClassW(&wc);
    HWND wnd = ::CreateWindowExW(0, wc.lpszClassName, handoff::kMainWindowTitle, WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, instance, nullptr);
    if (!wnd)
        return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    return 0;
}
