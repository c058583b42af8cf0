#pragma once
// What the customer screens share besides their grids (those take controls/grid/CellKit.h): a
// reply's text field as wide text, the day a date picker shows, the status line of a screen that
// is not ready.
#include "platform/framework/Framework.h"
#include "platform/tamolib/Tamo.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace customer {

// An 8-bit text field of a reply (terminated or filling its width) as wide text.
template <std::size_t N> std::wstring TextOf(const char (&field)[N])
{
    return CTamo::CharToString(field, strnlen(field, N));
}

// The time a date picker shows (seconds since 1970), the current time when it shows none.
std::int64_t PickerTime(CDateTimeCtrl& picker);

// A status line that turns red, with white text, while its screen is not ready (a refused query
// or request), and takes the screen colour again once it is.
class CReadyStatusLine {
public:
    CReadyStatusLine() = default;
    ~CReadyStatusLine();
    CReadyStatusLine(const CReadyStatusLine&) = delete;
    CReadyStatusLine& operator=(const CReadyStatusLine&) = delete;

    bool Ready() const { return m_bReady; }
    // Repaints `line` when the state changes.
    void SetReady(bool ready, CWnd* line);
    // The red brush when `wnd` is `line` and the screen is not ready; null otherwise.
    HBRUSH Brush(CDC* dc, CWnd* wnd, CWnd* line);

private:
    bool m_bReady = true;
    HBRUSH m_hBrush = nullptr;
};

} // namespace customer
