#include "shell/menu/MenuRules.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace menu {

namespace {

std::wstring Format3(long long a, long long b, long long c)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%02lld: %02lld: %02lld", a, b, c);
    return buffer;
}

struct TitleRow {
    int screen;
    const wchar_t* admin;
    const wchar_t* customer;
};

const TitleRow kTitles[] = {
    {1101, nullptr, L"고객정보변경"},
    {1102, nullptr, L"비밀번호변경"},
    {1103, nullptr, L"포인트환전"},
    {1104, L"고객포인트관리", L"포인트내역조회"},
    {1105, L"공지사항조회", L"공지사항조회"},
    {1106, L"고객정보종합변경", nullptr},
    {1107, L"관리자 비밀번호변경", nullptr},
    {1108, L"관리자등록 및 모계좌조회", nullptr},
    {1109, L"공지사항입력", nullptr},
    {1110, L"가상계좌 할당관리", nullptr},
    {1111, L"계좌정보 조회 및 변경", nullptr},
    {1112, L"서비스 기본값 설정", nullptr},
    {1201, L"호가클릭 주문", L"호가클릭 주문"},
    {1202, L"지수선옵 주문", L"지수선옵 주문"},
    {1203, L"체결/미체결/잔고", L"체결/미체결/잔고"},
    {1204, L"고객담보금 및 잔고현황", L"고객담보금 및 잔고현황"},
    {1205, L"전계좌 체결내역조회", L"시간대별 체결내역조회"},
    {1206, L"기간별 거래/손익현황 상세", L"기간별 거래/손익현황 상세"},
    {1207, L"시스템트레이딩", nullptr},
    {1208, L"스탑로스/트레일링스탑", L"스탑로스/트레일링스탑"},
    {1209, L"옵션동시 주문", L"옵션동시 주문"},
    {1301, L"선물종합차트", L"선물종합차트"},
    {1302, L"옵션시세전광판", L"옵션시세전광판"},
    {1401, L"입금신청", L"입금신청"},
    {1402, L"입금내역조회", L"입금내역조회"},
    {1403, L"출금신청", L"출금신청"},
    {1404, L"출금신청조회", L"출금신청조회"},
    {1405, L"입금신청현황", nullptr},
    {1406, L"출금신청현황", nullptr},
    {1407, L"입출금신청현황", nullptr},
    {1408, L"대체입출금", L"대체입출금"},
    {1501, L"계좌폐쇄신청", L"계좌폐쇄신청"},
    {1502, L"관리자 상품/구좌수변경", L"상품/구좌수변경"},
    {1503, L"상품 및 구좌수 변경현황", L"상품 및 구좌수 변경현황"},
    {1504, L"전계좌 현황조회", nullptr},
    {1505, L"미결제약정계좌 조회", nullptr},
    {1601, L"Loss_Cut 모니터링", nullptr},
    {1602, L"평가예특금 변동현황", nullptr},
    {2101, L"호가클릭 주문(해외)", L"호가클릭 주문(해외)"},
    {2103, L"체결/미체결/잔고(해외)", L"체결/미체결/잔고(해외)"},
    {2104, L"고객포인트관리(해외)", L"포인트내역조회(해외)"},
    {2105, L"전계좌 체결내역조회(해외)", L"전계좌 체결내역조회(해외)"},
    {2106, L"기간별 거래/손익현황 상세(해외)", L"기간별 거래/손익현황 상세(해외)"},
    {2107, L"환율정보", L"환율정보"},
    {2108, L"고객포인트관리(해외)", L"포인트내역조회(해외)"},
    {2401, L"입금신청", L"입금신청"},
    {2504, L"전계좌 현황조회(해외)", nullptr},
    {2505, L"미결제약정계좌 조회(해외)", nullptr},
    {9999, L"관리자뷰", nullptr},
};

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

Cascade CascadeFor(std::uint32_t key)
{
    const int row = static_cast<int>(key % 10);
    return {20 + 20 * row, 50 + 30 * row};
}

int ScreenOpenLimitFor(int screen)
{
    static const std::map<int, int> limits = {
        {1201, 4}, {1203, 3}, {1208, 1}, {1209, 1}, {1301, 3}, {1302, 1}, {1401, 1}, {1403, 1},
        {1408, 1}, {1501, 1}, {1502, 1}, {1503, 1}, {1504, 1}, {1505, 1}, {2101, 4}, {2103, 3},
        {2401, 1}, {9999, 1},
    };
    auto it = limits.find(screen);
    return it == limits.end() ? 10 : it->second;
}

std::wstring ScreenTitle(int screen, int loginKind)
{
    for (const TitleRow& row : kTitles)
        if (row.screen == screen) {
            const wchar_t* t = loginKind == 55 ? row.admin : row.customer;
            return t ? t : L"";
        }
    return L"";
}

std::vector<int> TitledScreens(int loginKind)
{
    std::vector<int> out;
    for (const TitleRow& row : kTitles)
        if (loginKind == 55 ? row.admin != nullptr : row.customer != nullptr)
            out.push_back(row.screen);
    return out;
}

bool IsDomesticTradeScreen(int s)
{
    return s == 1104 || (s >= 1201 && s <= 1206) || s == 1208 || s == 1209;
}

bool IsOverseasScreen(int s)
{
    return s == 2101 || (s >= 2103 && s <= 2108) || s == 2401 || s == 2504 || s == 2505;
}

bool IsAccountServiceScreen(int s)
{
    return s == 1102 || s == 1103 || (s >= 1401 && s <= 1404) || s == 1407 || s == 1408 || s == 1501 ||
           s == 1502 || s == 1111;
}

int CheckScreenAccount(int screen, bool hasDomestic, bool hasOverseas, bool hasAny)
{
    if (IsDomesticTradeScreen(screen))
        return hasDomestic ? 0 : 1;
    if (IsOverseasScreen(screen))
        return hasOverseas ? 0 : 2;
    if (IsAccountServiceScreen(screen))
        return hasAny ? 0 : -1;
    return 0;
}

std::optional<std::uint32_t> ChooseScreenToClose(const std::vector<OpenScreenView>& open, int openCount,
                                                  int maxOpen, int closeOrder, int screen)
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
