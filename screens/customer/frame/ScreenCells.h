#pragma once
// What the customer screens' grids share: binding a template's grid to its screen, the colours
// of a signed amount, the cell formats, and the day a date picker shows.
#include "controls/grid/GridCtrl.h"
#include "platform/framework/Framework.h"
#include "platform/tamolib/Tamo.h"
#include "screenbase/common/ScreenMixin.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace customer {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr DWORD kLeftCell = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kCentreCell = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
inline constexpr DWORD kRightCell = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// Red above zero, blue below, black at zero.
inline COLORREF SignColour(std::int64_t value)
{
    return value > 0 ? kRed : value < 0 ? kBlue : kBlack;
}

// An 8-bit text field of a reply (terminated or filling its width) as wide text.
template <std::size_t N> std::wstring TextOf(const char (&field)[N])
{
    return CTamo::CharToString(field, strnlen(field, N));
}

// A list grid's columns: the heading, the width, the format of the data cells and how a click
// on the heading sorts (0 not at all, 1 as text, 2 as numbers).
struct ListColumn {
    const wchar_t* heading;
    int width;
    DWORD format;
    int sortKind = 0;
};
// One fixed heading row of `height` over `columns`, the headings centred, with their sort kinds.
void SetHeadingRow(CGridCtrl& grid, std::span<const ListColumn> columns, int height = 20);
// Every cell of data row `row` in its column's format.
void FormatRow(CGridCtrl& grid, int row, std::span<const ListColumn> columns);

// The template's grid `control` bound to the screen: owner, requester key, grid id, the export
// menu (for the ids that have it), no selection, nothing editable, columns not dragged wider.
void BindScreenGrid(CGridCtrl& grid, CWnd& dialog, CScreenMixin& screen, int control, int gridId);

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
