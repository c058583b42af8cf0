#include "shell/menu/MenuRules.h"

#include "core/screens/ScreenCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace menu {

namespace {

std::wstring Format3(long long a, long long b, long long c)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%02lld: %02lld: %02lld", a, b, c);
    return buffer;
}

} // namespace

std::wstring FormatDuration(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    return Format3(seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

std::wstring FormatClock(int hour, int minute, int second)
{
    return Format3(hour, minute, second);
}

int LeadingNumber(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == L' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > 1000000000)
            break; // far past every clamp; keeps the value inside int
    }
    return static_cast<int>(negative ? -value : value);
}

int ClampRunScreenCount(int value)
{
    return value >= 30 ? 30 : value <= 5 ? 5 : value;
}

int ClampFillMessageTime(int value)
{
    return value >= 60 ? 60 : value <= 1 ? 1 : value;
}

std::vector<int> ReadFixedNumbers(std::wstring_view text, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 7;
        out.push_back(at < text.size() ? LeadingNumber(text.substr(at, 6)) : 0);
    }
    return out;
}

std::wstring FormatFixedNumbers(const int* values, int count)
{
    std::wstring out;
    for (int i = 0; i < count; ++i) {
        wchar_t buffer[24];
        std::swprintf(buffer, 24, L"%06d", values[i]);
        if (i)
            out += L' ';
        out += buffer;
    }
    return out;
}

std::optional<ToolbarItem> ParseToolbarValue(std::wstring_view value)
{
    if (value.empty())
        return std::nullopt;
    ToolbarItem item;
    item.number = std::wstring(value.substr(0, 4));
    if (value.size() > 5)
        item.name = std::wstring(value.substr(5));
    // The toolbar record holds 19 characters and a terminator per text.
    if (item.name.size() > 19)
        item.name.resize(19);
    return item;
}

std::wstring FormatToolbarValue(const ToolbarItem& item)
{
    return item.number + L"," + item.name;
}

std::vector<ToolbarItem> DefaultToolbar(int loginKind, int grade)
{
    std::vector<const wchar_t*> values;
    if (loginKind != 55)
        values = {L"1201,호가클릭", L"1203,체결미체결", L"1204,고객담보금", L"1205,체결내역", L"1502,구좌수변경"};
    else if (grade == 52)
        values = {L"1201,호가클릭", L"1203,체결미체결", L"1502,구좌수변경", L"1601,LossCut", L"1601,LossCut"};
    else
        values = {L"1201,호가클릭", L"1203,체결미체결", L"1204,고객담보금", L"1502,구좌수변경", L"1601,LossCut"};
    std::vector<ToolbarItem> out;
    for (const wchar_t* v : values)
        out.push_back(*ParseToolbarValue(v));
    return out;
}

void AddToHistory(std::vector<int>& history, int number)
{
    history.erase(std::remove(history.begin(), history.end(), number), history.end());
    history.push_back(number);
    while (history.size() > 10)
        history.erase(history.begin());
}

std::optional<int> TypedScreenNumber(std::wstring_view text)
{
    if (text.size() < 4)
        return std::nullopt;
    const int n = LeadingNumber(text);
    if (n < 1000)
        return std::nullopt;
    return n;
}

std::string FormatHistory(const std::vector<HistoryLine>& lines)
{
    std::ostringstream out;
    out << lines.size() << '\n';
    for (const HistoryLine& l : lines)
        out << l.screen << ' ' << l.marker1 << ' ' << l.marker2 << '\n';
    return out.str();
}

std::vector<HistoryLine> ParseHistory(std::string_view text)
{
    std::istringstream in{std::string(text)};
    long long count = 0;
    std::vector<HistoryLine> out;
    if (!(in >> count) || count < 1 || count > 30)
        return out;
    for (long long i = 0; i < count; ++i) {
        HistoryLine line;
        if (!(in >> line.screen >> line.marker1 >> line.marker2))
            break;
        out.push_back(line);
    }
    return out;
}

std::wstring LayoutKey(int position, int screen, std::wstring_view name)
{
    wchar_t buffer[40];
    std::swprintf(buffer, 40, L"%02d_%d_", position, screen);
    return buffer + std::wstring(name);
}

std::wstring ShortenPathMiddle(std::wstring_view path, int room, const std::function<int(std::wstring_view)>& width)
{
    if (width(path) <= room)
        return std::wstring(path);
    // Pieces between separators; the first (drive or share) and the last (the file) stay.
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == L'\\' || path[i] == L'/') {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() < 3)
        return std::wstring(path);
    const std::size_t last = parts.size() - 1;
    // Drop folders from the middle outwards: [0 .. keepLeft) ... (keepRight .. last].
    std::size_t left = (last + 1) / 2, right = left; // the dropped run is [left, right)
    std::wstring shown;
    auto build = [&] {
        shown.clear();
        for (std::size_t i = 0; i < left; ++i)
            shown.append(parts[i]).push_back(L'\\');
        shown += L"...";
        for (std::size_t i = right; i <= last; ++i)
            shown.append(L"\\").append(parts[i]);
    };
    bool dropLeft = true;
    while (left > 1 || right < last) {
        if ((dropLeft && left > 1) || right >= last)
            --left;
        else
            ++right;
        dropLeft = !dropLeft;
        build();
        if (width(shown) <= room)
            return shown;
    }
    return shown;
}

Cascade CascadeFor(std::uint32_t key)
{
    const int row = static_cast<int>(key % 10);
    return {20 + 20 * row, 50 + 30 * row};
}

int CheckScreenAccount(const screens::ScreenRow* row, bool hasDomestic, bool hasOverseas, bool hasAny)
{
    if (!row)
        return 0;
    if (row->In(screens::kDomesticTrade))
        return hasDomestic ? 0 : 1;
    if (row->In(screens::kOverseas))
        return hasOverseas ? 0 : 2;
    if (row->In(screens::kAccountService))
        return hasAny ? 0 : -1;
    return 0;
}

std::optional<std::uint32_t> ChooseScreenToClose(const std::vector<OpenScreenView>& open, int openCount, int maxOpen,
                                                 int closeOrder, int screen)
{
    if (openCount < maxOpen || open.empty())
        return std::nullopt;
    if (closeOrder == 0)
        return open.front().key;
    std::optional<std::uint32_t> remembered;
    for (const OpenScreenView& v : open) {
        if (v.screen == screen)
            return v.key;
        if (!remembered && v.openOfNumber > 1)
            remembered = v.key;
    }
    return remembered ? remembered : open.front().key;
}

Area FitScreenWindow(const Area& window, const Area& work, const std::optional<Area>& bar, int caption)
{
    const int width = std::min(window.right - window.left, work.right - work.left);
    const int height = window.bottom - window.top;
    const int left = std::max(work.left, std::min(window.left, work.right - width));
    int top = std::max(work.top, std::min(window.top, work.bottom - height));
    if (bar && left < bar->right && left + width > bar->left && top < bar->bottom && top + caption > bar->top) {
        if (bar->bottom + caption <= work.bottom)
            top = std::max(bar->bottom, std::min(top, work.bottom - height));
        else
            top = std::max(work.top, bar->top - height);
    }
    return {left, top, left + width, top + height};
}

NotifierPlacement PlaceNotifier(const Area& work, int screenWidth, int screenHeight, int corner, int skinWidth,
                                int skinHeight)
{
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    bool right = workWidth < screenWidth && work.left == 0;
    bool left = workWidth < screenWidth && work.left != 0;
    bool top = workHeight < screenHeight && work.top != 0;
    if (corner == 0)
        top = true;
    else if (corner == 1)
        right = true;
    else if (corner == 2)
        left = true;

    NotifierPlacement p{};
    if (corner == 4) {
        // The centre of the work area: shown there at once, without sliding.
        p.placement = 5;
        p.steps = 0;
        p.stepDelay = 0;
        p.startX = work.left + (workWidth - skinWidth) / 2;
        p.startY = work.top + (workHeight - skinHeight) / 2;
        return p;
    }
    if (right) {
        p = {3, skinWidth / 2, 0, work.right - skinWidth, work.top - skinHeight};
    } else if (left) {
        p = {2, skinWidth / 2, 0, work.left, work.bottom};
    } else if (top) {
        p = {1, skinHeight / 2, 0, work.left, work.top - skinHeight};
    } else {
        p = {4, skinHeight / 2, 0, work.right - skinWidth, work.bottom};
    }
    p.stepDelay = p.steps > 0 ? 100 / p.steps : 0;
    return p;
}

} // namespace menu
