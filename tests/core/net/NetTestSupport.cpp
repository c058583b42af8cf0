#include "NetTestSupport.h"

#include <thread>

namespace {

const wchar_t* kClassName = L"TavrinNetTestWindow";

void RegisterOnce()
{
    static bool done = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClassName;
        return RegisterClassW(&wc) != 0;
    }();
    (void)done;
}

} // namespace

RecordingWindow::RecordingWindow()
{
    RegisterOnce();
    m_hWnd =
        CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingWindow::Proc));
}

RecordingWindow::~RecordingWindow()
{
    PumpPending();
    DestroyWindow(m_hWnd);
}

LRESULT CALLBACK RecordingWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && msg >= 0x7e8 && msg != WM_NCDESTROY) {
        PostedMessage m{msg, {}, lParam};
        if (msg == UM_CONNECTED) {
            auto* id = reinterpret_cast<std::uint32_t*>(lParam);
            m.bytes.assign(reinterpret_cast<const std::uint8_t*>(id), reinterpret_cast<const std::uint8_t*>(id + 1));
            delete id;
        } else if (msg == UM_RECEIVE_ERROR) {
            const std::wstring text = TakeReceiveErrorReport(lParam);
            m.bytes.assign(reinterpret_cast<const std::uint8_t*>(text.data()),
                           reinterpret_cast<const std::uint8_t*>(text.data() + text.size()));
        } else if (wParam) {
            ReceivedPacket packet(wParam, lParam);
            m.bytes.assign(packet.data(), packet.data() + packet.size());
        }
        self->messages.push_back(std::move(m));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PumpPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        PumpPending();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

std::vector<std::uint8_t> MakePacket(std::uint32_t type, std::uint32_t key, std::size_t size)
{
    std::vector<std::uint8_t> p(std::max<std::size_t>(size, 8), 0);
    std::memcpy(p.data(), &type, 4);
    std::memcpy(p.data() + 4, &key, 4);
    p.resize(size);
    return p;
}

std::vector<std::uint8_t> MakeCodePush(std::uint32_t type, const std::string& code, std::size_t size)
{
    auto p = MakePacket(type, 0, size);
    std::memcpy(p.data() + 8, code.data(), std::min<std::size_t>(code.size(), 13));
    return p;
}
