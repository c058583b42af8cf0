#include "core/market/PriceHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <limits>
#include <string_view>

#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"

namespace {

// Conversions from doubles that came off the wire must not overflow: saturate, NaN gives 0.
int32_t SaturateInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t SaturateInt64(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

int32_t SignedScaled(double x, double scale, double bias)
{
    const int32_t magnitude = SaturateInt32(std::fabs(x) * scale + bias);
    return x < 0 ? -magnitude : magnitude;
}

// Groups the digits of "-1234567" style text as the Korean locale does: "-1,234,567".
std::wstring GroupDigits(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.find_first_not_of('0') == std::string_view::npos)
        negative = false; // "-0" reads as 0
    std::wstring out;
    if (negative)
        out.push_back(L'-');
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && (text.size() - i) % 3 == 0)
            out.push_back(L',');
        out.push_back(static_cast<wchar_t>(text[i]));
    }
    return out;
}

bool IsOverseasKind(int kind)
{
    return kind >= PRODUCT_CRUDE_OIL && kind <= PRODUCT_EMINI_SP500;
}

double BaseMultiplier(int kind)
{
    switch (kind) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
        return 250000.0;
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
        return 50000.0;
    case PRODUCT_STOCK_FUTURES:
        return 10.0;
    case PRODUCT_CRUDE_OIL:
        return 1000.0;
    case PRODUCT_EURO_FX:
        return 125000.0;
    case PRODUCT_GOLD:
        return 100.0;
    case PRODUCT_EMINI_SP500:
        return 50.0;
    default:
        return 0.0;
    }
}

// The exchange rate is applied last, as its own multiplication.
double ApplyRate(int kind, double value)
{
    return IsOverseasKind(kind) ? value * GetExchangeRate() : value;
}

std::wstring StripCommas(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text)
        if (c != L',')
            out.push_back(c);
    return out;
}

} // namespace

std::wstring FormatWithCommas(double value)
{
    if (!std::isfinite(value))
        return {};
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, "%.0f", value);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer)
        return {};
    return GroupDigits(std::string_view(buffer, static_cast<std::size_t>(n)));
}

std::wstring FormatIntWithCommas(int32_t value)
{
    return FormatInt64WithCommas(value);
}

std::wstring FormatInt64WithCommas(int64_t value)
{
    // Formatted from the integer itself, so amounts beyond a double's 53 bits stay exact.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return GroupDigits(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

int64_t ParseGroupedInt64(const std::wstring& text)
{
    const std::wstring s = StripCommas(text);
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) {
        negative = s[i] == L'-';
        ++i;
    }
    // The magnitude stops at 2^63, which is the lowest value's and one past the highest.
    constexpr uint64_t kLimit = uint64_t{1} << 63;
    uint64_t magnitude = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) {
        const auto digit = static_cast<uint64_t>(s[i] - L'0');
        magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;
    }
    if (negative)
        return magnitude >= kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    return magnitude >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
}

int32_t ParseGroupedInt(const std::wstring& text)
{
    const int64_t value = ParseGroupedInt64(text);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double ParseNumberText(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : StripCommas(text)) {
        if (c > 0x7f)
            break;
        narrow.push_back(static_cast<char>(c));
    }
    std::size_t first = narrow.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos)
        return 0.0;
    const char* p = narrow.data() + first;
    const char* end = narrow.data() + narrow.size();
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.'))
        return 0.0;
    double value = 0.0;
    auto result = std::from_chars(p, end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

int32_t PriceToHundredths(double price)
{
    return SignedScaled(price, 100.0, 0.5);
}

int32_t ScalePriceToInt(double price, int32_t decimals)
{
    return SignedScaled(price, static_cast<double>(PowerOfTen(decimals)), 0.5);
}

int32_t TruncToHundredths(double price)
{
    return SignedScaled(price, 100.0, 0.000001);
}

int32_t TruncToDecimals(double price, int32_t decimals)
{
    return SignedScaled(price, static_cast<double>(PowerOfTen(decimals)), 0.000001);
}

int64_t RoundHalfAway64(double value)
{
    return SaturateInt64(value >= 0 ? value + 0.5 : value - 0.5);
}

int32_t TruncToInt32(double value)
{
    return SaturateInt32(value);
}

int32_t PowerOfTen(int32_t d)
{
    if (d < 0)
        return 0;
    // A record's decimals may be any number: stop at the 32-bit limit (10 to the 10 is past it).
    if (d > 9)
        return std::numeric_limits<int32_t>::max();
    int32_t result = 1;
    int32_t base = 10;
    while (d > 0) {
        if (d & 1)
            result *= base;
        d >>= 1;
        if (d > 0)
            base *= base;
    }
    return result;
}

double IntPower(double x, int32_t n)
{
    int64_t e = n;
    const bool invert = e < 0;
    if (invert)
        e = -e;
    double result = 1.0;
    double base = x;
    while (e > 0) {
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return invert ? 1.0 / result : result;
}

int ComparePrices(const char* code, double a, double b)
{
    int32_t ia;
    int32_t ib;
    const std::shared_ptr<CMasterCodeStore> store = code ? CurrentMasterCodeStore() : nullptr;
    const int decimals = store ? store->GetPriceDecimals(code) : -1;
    if (decimals >= 0) {
        ia = ScalePriceToInt(a, decimals);
        ib = ScalePriceToInt(b, decimals);
    } else {
        // Without decimals the scale would be 0 and every price would compare equal.
        ia = PriceToHundredths(a);
        ib = PriceToHundredths(b);
    }
    return ia > ib ? 1 : ia == ib ? 0 : -1;
}

double ContractMultiplier(int productKind)
{
    return ApplyRate(productKind, BaseMultiplier(productKind));
}

int64_t ProfitLoss(int productKind, int side, int32_t quantity, double currentPrice, double averagePrice)
{
    if (PriceToHundredths(currentPrice) == 0)
        return 0;
    const double multiplier = BaseMultiplier(productKind);
    if (multiplier == 0.0)
        return 0;
    double difference;
    if (side == SIDE_SELL)
        difference = averagePrice - currentPrice;
    else if (side == SIDE_BUY)
        difference = currentPrice - averagePrice;
    else
        return 0;
    return RoundHalfAway64(ApplyRate(productKind, difference * quantity * multiplier));
}

double CalcReturnRate(int productKind, int32_t quantity, int64_t profit, double price)
{
    const double multiplier = BaseMultiplier(productKind);
    if (multiplier == 0.0)
        return 0.0;
    const double base = ApplyRate(productKind, quantity * price * multiplier);
    if (base == 0.0)
        return 0.0;
    return static_cast<double>(profit) * 100.0 / base;
}

int64_t CalcContractAmount(int productKind, int32_t quantity, double price)
{
    const double multiplier = BaseMultiplier(productKind);
    if (multiplier == 0.0)
        return 0;
    return RoundHalfAway64(ApplyRate(productKind, price * multiplier * quantity));
}

int64_t CalcContractAmountNoMini(int productKind, int32_t quantity, double price)
{
    if (productKind == PRODUCT_MINI_FUTURES || productKind == PRODUCT_MINI_OPTIONS)
        return 0;
    return CalcContractAmount(productKind, quantity, price);
}
