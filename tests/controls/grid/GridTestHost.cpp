#include "GridTestHost.h"

namespace {
constexpr wchar_t kHostClass[] = L"GridTestHost";
}

GridTestHost::GridTestHost()
{
    WNDCLASSW wc{};
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    if (!::GetClassInfoW(inst, kHostClass, &wc)) {
        wc.lpfnWndProc = &GridTestHost::Proc;
        wc.hInstance = inst;
        wc.lpszClassName = kHostClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ::RegisterClassW(&wc);
    }
    m_hWnd = ::CreateWindowExW(0, kHostClass, L"그리드 시험", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                               nullptr, inst, this);
}

GridTestHost::~GridTestHost()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

int GridTestHost::Count(UINT msg, int code) const
{
    int n = 0;
    for (const auto& m : messages)
        if (m.msg == msg && (msg != WM_NOTIFY || m.code == code))
            ++n;
    return n;
}

const HostMessage* GridTestHost::Last(UINT msg, int code) const
{
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->msg == msg && (msg != WM_NOTIFY || it->code == code))
            return &*it;
    return nullptr;
}

LRESULT CALLBACK GridTestHost::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        ::SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<GridTestHost*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (self && msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lp);
        HostMessage m;
        m.msg = msg;
        m.wp = wp;
        m.lp = lp;
        m.code = static_cast<int>(hdr->code);
        if (m.code == GVN_ODCACHEHINT) {
            auto* hint = reinterpret_cast<GRID_CACHEHINT*>(lp);
            m.row = hint->range.minRow;
            m.col = hint->range.minCol;
        } else if (m.code != GVN_GETDISPINFO) {
            auto* nm = reinterpret_cast<NM_GRIDVIEW*>(lp);
            m.row = nm->iRow;
            m.col = nm->iColumn;
        }
        self->messages.push_back(m);
        return self->notifyAnswer ? self->notifyAnswer(m.code, m.row, m.col) : 0;
    }
    if (self && (msg >= WM_USER || msg == WM_COMMAND)) {
        HostMessage m;
        m.msg = msg;
        m.wp = wp;
        m.lp = lp;
        if (msg >= WM_USER) {
            m.col = static_cast<int>(wp);
            m.row = static_cast<int>(lp);
        }
        self->messages.push_back(m);
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

void PumpMessages()
{
    MSG msg;
    for (int i = 0; i < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void MakeGrid(CGridCtrl& grid, GridTestHost& host, int id, int rows, int cols, int fixedRows, int fixedCols, RECT rect)
{
    grid.Create(rect, host.hwnd(), static_cast<UINT>(id));
    grid.SetColumnCount(cols);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(fixedRows);
    grid.SetFixedColumnCount(fixedCols);
    for (int c = 0; c < cols; ++c)
        grid.SetColumnWidth(c, 60);
    for (int r = 0; r < rows; ++r)
        grid.SetRowHeight(r, 20);
}

void ClickAt(HWND wnd, int x, int y, UINT keys)
{
    ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    ::SendMessageW(wnd, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
}

void PressKey(HWND wnd, UINT vk, bool ctrl, bool shift)
{
    BYTE keys[256];
    ::GetKeyboardState(keys);
    BYTE saved[256];
    memcpy(saved, keys, 256);
    if (ctrl)
        keys[VK_CONTROL] = 0x80;
    if (shift)
        keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    ::SendMessageW(wnd, WM_KEYDOWN, vk, 1);
    ::SetKeyboardState(saved);
}

POINT CellCentre(CGridCtrl& grid, int row, int col)
{
    RECT r{};
    grid.GetCellRect(row, col, r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
