#pragma once
// The chart view: a child window that draws a day of price bars with volume. The chart screen
// talks to it only through IChartView, so another view can take its place without the screen
// changing. The window class is registered once at start (RegisterChartViewClass); a view is
// made in a placeholder's place by CreateChartView, which gives none when it cannot be made.
#include "platform/chart/ChartBar.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace chart {

enum class Style { Bars, Candles };

inline constexpr int kMinVisibleBars = 10;
inline constexpr int kMaxVisibleBars = 5000;
inline constexpr int kDefaultVisibleBars = 70;

// The colours of a change, as the program shows changes everywhere.
inline constexpr COLORREF kRisingColour = RGB(255, 0, 0);
inline constexpr COLORREF kFallingColour = RGB(0, 0, 255);
inline constexpr COLORREF kUnchangedColour = RGB(0, 0, 0);
inline constexpr COLORREF kLastPriceColour = RGB(128, 128, 128);
inline constexpr COLORREF kBackColour = RGB(255, 255, 255);

class IChartView {
public:
    virtual ~IChartView() = default;
    virtual HWND Handle() const = 0;

    // The bars, oldest first; the view shows the newest at the right.
    virtual void SetBars(std::vector<Bar> bars) = 0;
    // A live change: the last bar replaced, or a new bar after it (none yet: the first bar).
    virtual void UpdateLastBar(const Bar& bar) = 0;
    virtual void AppendBar(const Bar& bar) = 0;
    virtual const std::vector<Bar>& Bars() const = 0;

    virtual void SetStyle(Style style) = 0;
    virtual Style GetStyle() const = 0;
    virtual void ShowVolume(bool show) = 0;
    virtual bool IsVolumeShown() const = 0;

    // Visible bars, held within 10 to 5,000. Zoom in shows fewer, zoom out more (never more
    // than there are), zoom all every bar.
    virtual void SetVisibleCount(int count) = 0;
    virtual int GetVisibleCount() const = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void ZoomAll() = 0;

    // Prices are written with the code's decimals.
    virtual void SetPriceDecimals(int decimals) = 0;
    // Index of the oldest visible bar; the scroll bar moves it.
    virtual int GetFirstVisible() const = 0;
};

// Registers the view's window class in the program's module; true when it is (or already was).
bool RegisterChartViewClass();
bool IsChartViewRegistered();
void UnregisterChartViewClass(); // tests: the program without a chart
inline constexpr const wchar_t* kChartViewClass = L"TavrinChartView";

// A view as a child of `parent` at `rect` with control id `id`; null when the class is not
// registered or the window could not be made. The object owns the window.
std::unique_ptr<IChartView> CreateChartView(HWND parent, const RECT& rect, int id);

} // namespace chart
