#pragma once
// The rules of the menu window that need no window: time texts, settings clamps, the toolbar
// and layout file formats, the history of typed numbers, the account check of a screen, the
// room-making choice and the fill notifier's placement.
#include "core/screens/ScreenCatalogue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace menu {

// ---- logout ----
// "%02d: %02d: %02d" of a duration; the hours are whole hours, days included.
std::wstring FormatDuration(std::int64_t seconds);
// The same format for a time of day; -1 in every field when the time cannot be shown.
std::wstring FormatClock(int hour, int minute, int second);

// ---- settings 1001 ----
// The number at the start of an edit's text (non-digits read as 0).
int LeadingNumber(std::wstring_view text);
int ClampRunScreenCount(int value);  // 5 to 30
int ClampFillMessageTime(int value); // 1 to 60

// A path shown in `room` pixels (as `width` measures a text): folders from its middle give way to
// "..." until it fits, the root and the file name stay; the whole path when it fits.
std::wstring ShortenPathMiddle(std::wstring_view path, int room, const std::function<int(std::wstring_view)>& width);

// ---- fixed-width number lists ("%06d %06d ...") ----
// Number i is read from characters 7i to 7i+5.
std::vector<int> ReadFixedNumbers(std::wstring_view text, int count);
std::wstring FormatFixedNumbers(const int* values, int count);

// ---- toolbar ----
struct ToolbarItem {
    std::wstring number; // at most 19 characters kept
    std::wstring name;
};
// One "NNNN,name" value: the first 4 characters and everything from the sixth on; nothing for
// an empty value.
std::optional<ToolbarItem> ParseToolbarValue(std::wstring_view value);
std::wstring FormatToolbarValue(const ToolbarItem& item);
// The defaults of a login kind (54 customer, 55 administrator) and administrator grade.
std::vector<ToolbarItem> DefaultToolbar(int loginKind, int grade);
constexpr int kMaxToolbarItems = 5;

// ---- typed-number history ----
// Moves number to the newest place (last), keeping at most 10 distinct numbers.
void AddToHistory(std::vector<int>& history, int number);
// The typed text opens a screen when it has at least 4 characters and its leading number is
// at least 1000; the number, or nothing.
std::optional<int> TypedScreenNumber(std::wstring_view text);

// ---- saved layout: history.dat ----
struct HistoryLine {
    int screen = 0;
    char marker1 = '?';
    char marker2 = '?';
};
std::string FormatHistory(const std::vector<HistoryLine>& lines);
// Only a count of 1 to 30 is used; lines are read until the count or a failed read.
std::vector<HistoryLine> ParseHistory(std::string_view text);
// The screen.ini key of entry `position` of screen `screen`: "%02d_%d_" + name.
std::wstring LayoutKey(int position, int screen, std::wstring_view name);

// ---- screen table ----
struct Cascade {
    int x, y;
};
Cascade CascadeFor(std::uint32_t key);
// 0 may open, 1 no domestic account, 2 no overseas account, -1 no account at all; a number
// outside the catalogue (null) needs none.
int CheckScreenAccount(const screens::ScreenRow* row, bool hasDomestic, bool hasOverseas, bool hasAny);

// One open screen as the room-making rule sees it.
struct OpenScreenView {
    std::uint32_t key;
    int screen;
    int openOfNumber; // how many windows of that number are open
};
// The key to close so that `screen` can open, or nothing while the count is below the maximum.
std::optional<std::uint32_t> ChooseScreenToClose(const std::vector<OpenScreenView>& open, int openCount, int maxOpen,
                                                 int closeOrder, int screen);

struct Area {
    int left, top, right, bottom;
};
// Where a screen opens: inside the work area, with its caption clear of the menu bar. A screen
// wider than the work area is narrowed to it, so its caption buttons stay on the screen; a
// caption that the bar would cover moves below the bar, or above it when the bar lies too low.
// `bar` is the menu window when it is shown; `caption` the height of a screen's caption.
Area FitScreenWindow(const Area& window, const Area& work, const std::optional<Area>& bar, int caption);

// ---- fill notifier ----
struct NotifierPlacement {
    int placement; // 1 top left, 2 bottom left, 3 top right, 4 bottom right, 5 centre
    int steps;
    int stepDelay; // ms
    int startX, startY;
};
// corner: the "CONTRACT_MSG_POSTION" code, 0 top left ... 4 centre.
NotifierPlacement PlaceNotifier(const Area& work, int screenWidth, int screenHeight, int corner, int skinWidth,
                                int skinHeight);

} // namespace menu
