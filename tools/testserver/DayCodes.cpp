#include "tools/testserver/DayCodes.h"

#include "tools/testserver/PriceGrid.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <utility>

namespace testserver {

namespace {

constexpr double kIndexLimit = 28.20; // 8 % of the index: the options' daily range

// Codes and names live as long as the program; the instrument rows point into them.
struct Storage {
    std::deque<std::string> codes;
    std::deque<std::wstring> names;
};

int MonthFromLetter(char c)
{
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'C')
        return 10 + (c - 'A');
    return 0;
}

char LetterFromMonth(int month)
{
    return month < 10 ? static_cast<char>('0' + month) : static_cast<char>('A' + month - 10);
}

// The futures month letters of the overseas contracts ("CLH27": March 2027).
int MonthFromFuturesLetter(char c)
{
    static const char letters[] = "FGHJKMNQUVXZ";
    const char* p = std::strchr(letters, c);
    return p && c ? static_cast<int>(p - letters) + 1 : 0;
}

// Character 12 of a domestic code: any fixed digit serves, the server and the program only
// compare whole codes.
std::string WithCheckDigit(std::string code)
{
    int sum = 0;
    for (char c : code)
        sum += static_cast<unsigned char>(c);
    code.push_back(static_cast<char>('0' + sum % 10));
    return code;
}

// The nearest price on the instrument's grid at or below `price` (at or above when `up`).
double OnGrid(SampleInstrument s, double price, bool up)
{
    s.upperLimit = s.lowerLimit = s.price = price;
    const CPriceGrid grid(s);
    std::int64_t units = grid.ToUnits(price);
    for (int i = 0; i < 1000 && !grid.OnGrid(units); ++i)
        units += up ? 1 : -1;
    return grid.ToPrice(std::max<std::int64_t>(units, 1));
}

std::wstring PadName(const wchar_t* name)
{
    std::wstring text = name;
    while (text.size() < 6)
        text.push_back(L' ');
    return text;
}

class DayBuilder {
public:
    DayBuilder(Storage& storage, std::vector<SampleInstrument>& out) : m_Storage(storage), m_Out(out)
    {
        // The first sample instruments keep their codes; none is made again.
        for (const auto& s : FirstSampleInstruments())
            m_Known.insert(std::string(s.code).substr(0, 11));
    }

    void Add(const std::string& code, std::int32_t kind, const std::wstring& name, double price, double upper,
             double lower, double tick, std::int32_t decimals, std::int32_t tickClass = 0)
    {
        if (m_Known.count(code.substr(0, 11)))
            return;
        const char* c = m_Storage.codes.emplace_back(code).c_str();
        const wchar_t* n = m_Storage.names.emplace_back(name).c_str();
        m_Out.push_back({c, kind >= PRODUCT_CRUDE_OIL ? MARKET_OVERSEAS : MARKET_DOMESTIC, kind, n, price, upper, lower,
                         tick, decimals, tickClass});
        m_Known.insert(code.substr(0, 11));
    }

    void Futures(const char* underlying, std::int32_t kind, const wchar_t* product, int month, double price,
                 double tick, double rate)
    {
        char code[16];
        std::snprintf(code, sizeof code, "KR41%sW%c000", underlying, LetterFromMonth(month));
        wchar_t name[48];
        std::swprintf(name, 48, L"%ls F 2027%02d", product, month);
        SampleInstrument s{"", MARKET_DOMESTIC, kind, L"", price, 0, 0, tick, 2};
        Add(WithCheckDigit(code), kind, name, price, OnGrid(s, price * (1 + rate), false),
            OnGrid(s, price * (1 - rate), true), tick, 2);
    }

    void StockFutures(int underlying, const wchar_t* company, int month, double price, std::int32_t tickClass)
    {
        char code[16];
        std::snprintf(code, sizeof code, "KR41%02dW%c000", underlying, LetterFromMonth(month));
        SampleInstrument s{"", MARKET_DOMESTIC, PRODUCT_STOCK_FUTURES, L"", price, 0, 0, 1, 0, tickClass};
        price = OnGrid(s, price, false);
        wchar_t name[48];
        std::swprintf(name, 48, L"%ls F 2027%02d", PadName(company).c_str(), month);
        const double upper = OnGrid(s, price * 1.10, false), lower = OnGrid(s, price * 0.90, true);
        const CPriceGrid grid(SampleInstrument{"", 0, PRODUCT_STOCK_FUTURES, L"", price, 0, 0, 1, 0, tickClass});
        const double tick = grid.ToPrice(grid.Step(grid.ToUnits(price), -1));
        Add(WithCheckDigit(code), PRODUCT_STOCK_FUTURES, name, price, upper, lower, price - tick, 0, tickClass);
    }

    // One option month: `count` strikes 2.5 apart from `lowest`, each as a call and a put.
    void OptionMonth(bool mini, int month, int group, double lowest, int count)
    {
        const std::int32_t kind = mini ? PRODUCT_MINI_OPTIONS : PRODUCT_INDEX_OPTIONS;
        const double spot = 352.0 + 0.6 * group;
        for (int i = 0; i < count; ++i) {
            const double strike = lowest + 2.5 * i;
            for (int put = 0; put < 2; ++put) {
                char code[16];
                std::snprintf(code, sizeof code, "KR4%c%sW%c%03d", put ? '3' : '2', mini ? "05" : "01",
                              LetterFromMonth(month), static_cast<int>(std::floor(strike)));
                const double intrinsic = std::max(0.0, put ? strike - spot : spot - strike);
                const double width = 14.0 + 4.0 * group;
                const double timeValue =
                    (3.2 + 1.6 * group) * std::exp(-std::pow((strike - spot) / width, 2)) + 0.05 + 0.03 * group;
                SampleInstrument s{"", MARKET_DOMESTIC, kind, L"", 0, 0, 0, 0.01, 2};
                const double price = OnGrid(s, intrinsic + timeValue, false);
                wchar_t name[48];
                std::swprintf(name, 48, L"%ls %lc 2027%02d %.1f", mini ? L"미니코스피" : L"코스피200",
                              put ? L'P' : L'C', month, strike);
                Add(WithCheckDigit(code), kind, name, price, OnGrid(s, price + kIndexLimit, false), 0.01, 0.01, 2);
            }
        }
    }

    void Overseas(const char* code, std::int32_t kind, const wchar_t* name, double price, double tick,
                  std::int32_t decimals)
    {
        SampleInstrument s{"", MARKET_OVERSEAS, kind, L"", price, 0, 0, tick, decimals};
        Add(code, kind, name, price, OnGrid(s, price * 1.10, false), OnGrid(s, price * 0.90, true), tick, decimals);
    }

private:
    Storage& m_Storage;
    std::vector<SampleInstrument>& m_Out;
    std::set<std::string> m_Known;
};

std::vector<SampleInstrument> BuildMoreDay()
{
    static Storage storage;
    std::vector<SampleInstrument> out;
    DayBuilder day(storage, out);
    // The front mini call's put comes first: with it the first sample codes pair up.
    day.Add("KR4305W33501", PRODUCT_MINI_OPTIONS, L"미니코스피 P 202703 350.0", 4.50, 32.70, 0.01, 0.01, 2);

    day.Futures("01", PRODUCT_INDEX_FUTURES, L"코스피200", 9, 355.80, 0.05, 0.08);
    day.Futures("01", PRODUCT_INDEX_FUTURES, L"코스피200", 12, 357.35, 0.05, 0.08);
    day.Futures("05", PRODUCT_MINI_FUTURES, L"미니코스피", 4, 353.10, 0.02, 0.08);
    day.Futures("05", PRODUCT_MINI_FUTURES, L"미니코스피", 5, 353.84, 0.02, 0.08);
    day.Overseas("CLJ270001", PRODUCT_CRUDE_OIL, L"WTI 원유 2027.04", 78.61, 0.01, 2);
    day.Overseas("GCM270001", PRODUCT_GOLD, L"금 2027.06", 2065.4, 0.1, 1);
    day.Overseas("ESM270001", PRODUCT_EMINI_SP500, L"E-mini S&P500 2027.06", 5045.50, 0.25, 2);
    day.Overseas("6EM270001", PRODUCT_EURO_FX, L"유로 FX 2027.06", 1.09210, 0.00005, 5);

    struct Company {
        int underlying;
        const wchar_t* name;
        double price;
        std::int32_t tickClass;
    };
    static const Company companies[] = {
        {11, L"삼성전자", 71200, 0},   {12, L"SK하이닉스", 182500, TICK_CLASS_LARGE_STOCK},
        {13, L"한빛전자", 48350, 0},   {14, L"대성화학", 326000, TICK_CLASS_LARGE_STOCK},
        {15, L"동해중공업", 15420, 0}, {16, L"서울바이오", 8730, 0},
        {17, L"금강건설", 3285, 0},    {18, L"태평양해운", 21650, 0},
        {19, L"미래통신", 52400, 0},   {20, L"새한제철", 112500, TICK_CLASS_LARGE_STOCK},
    };
    for (int month : {3, 6})
        for (const Company& c : companies)
            day.StockFutures(c.underlying, c.name, month, c.price * (month == 3 ? 1.0 : 1.004), c.tickClass);

    // Index options of four months, the later ones a little narrower, so a strike carried over
    // from the front month can lie past a later month's highest strike.
    const int optionMonths[] = {3, 4, 5, 6};
    for (int g = 0; g < 4; ++g)
        day.OptionMonth(false, optionMonths[g], g, 315.0 + 2.5 * g, 30 - 2 * g);
    day.OptionMonth(true, 3, 0, 327.5, 20);
    day.OptionMonth(true, 4, 1, 330.0, 18);
    return out;
}

// Writes text into a record field at its byte offset, cut to the field's width.
void PutAt(tag_pk_mastercode& r, std::size_t offset, std::size_t width, const char* text)
{
    char* field = reinterpret_cast<char*>(&r) + offset;
    std::memset(field, 0, width);
    std::memcpy(field, text, std::min(width - 1, std::strlen(text)));
}

void PutAt(tag_pk_mastercode& r, std::size_t offset, double value)
{
    std::memcpy(reinterpret_cast<char*>(&r) + offset, &value, sizeof value);
}

struct OverseasFields {
    std::int32_t kind;
    const char* exchange;
    const char* underlying;
    double tickValue, margin, multiplier;
    const char* open; // Korean time
    const char* close;
};

const OverseasFields* FieldsOf(std::int32_t kind)
{
    static const OverseasFields table[] = {
        {PRODUCT_CRUDE_OIL, "NYMEX", "Crude Oil", 10.0, 6500, 1000, "0800", "0700"},
        {PRODUCT_GOLD, "COMEX", "Gold", 10.0, 8500, 100, "0800", "0700"},
        {PRODUCT_EMINI_SP500, "CME", "E-mini S&P 500", 12.5, 12500, 50, "0800", "0700"},
        {PRODUCT_EURO_FX, "CME", "Euro FX", 6.25, 2500, 125000, "0800", "0700"},
    };
    for (const auto& f : table)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

// The contract's last trading day: crude oil in the month before, gold near the month's end,
// the index and the currency near the third Friday and Wednesday.
std::string LastTradingDay(std::int32_t kind, int year, int month)
{
    int day = 19;
    switch (kind) {
    case PRODUCT_CRUDE_OIL:
        if (--month == 0) {
            month = 12;
            --year;
        }
        day = 19;
        break;
    case PRODUCT_GOLD:
        day = 28;
        break;
    case PRODUCT_EURO_FX:
        day = 15;
        break;
    default:
        break;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

// Month group of an instrument: the rank of its expiry among the months of its product.
std::pair<int, int> ExpiryOf(const SampleInstrument& s)
{
    const std::string code = s.code;
    // An overseas code is its contract and four characters more.
    if (s.marketKind == MARKET_OVERSEAS && code.size() >= 7) {
        const std::string contract = code.substr(0, code.size() - 4);
        return {2000 + std::atoi(contract.c_str() + contract.size() - 2),
                MonthFromFuturesLetter(contract[contract.size() - 3])};
    }
    if (code.size() >= 8)
        return {2020 + (code[6] - 'P'), MonthFromLetter(code[7])};
    return {0, 0};
}

} // namespace

const std::vector<SampleInstrument>& MoreDayInstruments()
{
    static const std::vector<SampleInstrument> list = BuildMoreDay();
    return list;
}

double StrikeOfCode(const char* code)
{
    const std::size_t n = std::strlen(code);
    if (n < 11 || (code[3] != '2' && code[3] != '3'))
        return 0;
    const double whole = (code[8] - '0') * 100 + (code[9] - '0') * 10 + (code[10] - '0');
    return whole + (code[10] == '2' || code[10] == '7' ? 0.5 : 0.0);
}

tag_pk_mastercode DayMasterRecord(const SampleInstrument& s)
{
    tag_pk_mastercode r{};
    std::strncpy(r.code, s.code, sizeof r.code - 1);
    r.market_kind = s.marketKind;
    r.product_kind = s.productKind;
    char name[sizeof r.name] = {};
    ::WideCharToMultiByte(949, 0, s.name, -1, name, sizeof name - 1, nullptr, nullptr);
    std::memcpy(r.name, name, sizeof r.name);
    r.current_price = s.price;
    r.upper_limit = s.upperLimit;
    r.lower_limit = s.lowerLimit;
    r.tick_size = s.tickSize;
    r.tick_class = s.tickClass;
    r.price_decimals = s.decimals;
    if (s.marketKind == MARKET_DOMESTIC)
        r.strike = StrikeOfCode(s.code);

    const auto [year, month] = ExpiryOf(s);
    r.expiry_year = year;
    r.expiry_month = month;
    std::set<std::pair<int, int>> months;
    for (const auto& other : SampleInstruments())
        if (other.productKind == s.productKind)
            months.insert(ExpiryOf(other));
    r.month_order = 1 + static_cast<int>(std::distance(months.begin(), months.find({year, month})));

    if (const OverseasFields* f = FieldsOf(s.productKind)) {
        PutAt(r, 163, 11, f->exchange);
        PutAt(r, 174, 21, f->underlying);
        PutAt(r, 195, 4, "USD");
        PutAt(r, 199, f->tickValue);
        PutAt(r, 207, f->margin);
        PutAt(r, 215, f->multiplier);
        PutAt(r, 223, 9, "20261228");
        PutAt(r, 232, 9, "20261229");
        PutAt(r, 241, 7, f->open);
        PutAt(r, 248, 7, f->close);
        char listed[16];
        std::snprintf(listed, sizeof listed, "%04d%02d01", year - 3, month);
        PutAt(r, 255, 9, listed);
        const std::string last = LastTradingDay(s.productKind, year, month);
        PutAt(r, 264, 9, last.c_str());
        PutAt(r, 273, 9, last.c_str());
    }
    return r;
}

} // namespace testserver
