#include "core/market/MarketNames.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string_view>

#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"

namespace {

// printf into wide text. The formats here hold numbers only, so the text is ASCII and the
// narrow printf (whose %s and %lf mean the same on every C runtime) serves.
std::wstring Format(const char* format, ...)
{
    char small[128];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string text;
    if (n < 0) {
        va_end(again);
        return {};
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(n));
    } else {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return std::wstring(text.begin(), text.end());
}

struct Found {
    std::shared_ptr<CMasterCodeStore> store;
    const tag_pk_mastercode* record = nullptr;
};

Found Find(const char* code)
{
    Found f;
    if (!code)
        return f;
    f.store = CurrentMasterCodeStore();
    if (f.store)
        f.record = f.store->FindRecord(code);
    return f;
}

bool IsHundredthsKind(int kind)
{
    return kind == PRODUCT_INDEX_FUTURES || kind == PRODUCT_MINI_FUTURES || kind == PRODUCT_INDEX_OPTIONS ||
           kind == PRODUCT_MINI_OPTIONS;
}

// The code's decimals when they can scale a price; -1 otherwise.
int UsableDecimals(const Found& f)
{
    if (!f.record)
        return -1;
    const int d = f.store->GetPriceDecimals(f.record->code);
    return d >= 0 && d <= 9 ? d : -1;
}

double Scaled(int32_t units, int decimals)
{
    return static_cast<double>(units) / PowerOfTen(decimals);
}

std::wstring Name(const tag_pk_mastercode& r)
{
    return ProtocolToWide(FieldText(r.name));
}

std::wstring FirstSix(const std::wstring& text)
{
    return text.substr(0, std::min<std::size_t>(6, text.size()));
}

std::wstring TwoDigitMonth(int month)
{
    return Format("%s%d", month < 10 ? "0" : "", month);
}

const wchar_t kArrow[] = L"  \u2192  ";

} // namespace

void FormatHundredths(const char*, std::wstring& output, int32_t units)
{
    output = Format("%.2lf", units / 100.0);
}

void FormatInt(const char*, std::wstring& output, int32_t units)
{
    output = Format("%d", units);
}

void FormatUnitsWithDecimals(const char* code, std::wstring& output, int32_t units)
{
    const int d = UsableDecimals(Find(code));
    // Without decimals the units are shown as they are.
    output = d < 0 ? Format("%d", units) : Format("%.*lf", d, Scaled(units, d));
}

void FormatPrice(const char* code, std::wstring& output, int32_t units)
{
    const Found f = Find(code);
    if (!f.record)
        return;
    if (IsHundredthsKind(f.record->product_kind))
        output = Format("%.2lf", units / 100.0);
    else if (f.record->product_kind == PRODUCT_STOCK_FUTURES)
        output = Format("%d", units);
    else if (f.record->market_kind == MARKET_OVERSEAS)
        FormatUnitsWithDecimals(code, output, units);
}

void FormatPriceFixedWidth(const char* code, std::wstring& output, int32_t units)
{
    const Found f = Find(code);
    if (!f.record)
        return;
    if (IsHundredthsKind(f.record->product_kind)) {
        output = Format("%6.2lf", units / 100.0);
    } else if (f.record->product_kind == PRODUCT_STOCK_FUTURES) {
        output = FormatIntWithCommas(units);
    } else if (f.record->market_kind == MARKET_OVERSEAS) {
        const int d = UsableDecimals(f);
        output = d < 0 ? Format("%6d", units) : Format("%6.*lf", d, Scaled(units, d));
    }
}

void FormatPriceChange(const char* code, std::wstring& output, int32_t oldUnits, int32_t newUnits)
{
    const Found f = Find(code);
    if (!f.record)
        return;
    if (IsHundredthsKind(f.record->product_kind)) {
        output = Format("%.2lf", oldUnits / 100.0) + kArrow + Format("%.2lf", newUnits / 100.0);
    } else if (f.record->product_kind == PRODUCT_STOCK_FUTURES) {
        output = Format("%d", oldUnits) + kArrow + Format("%d", newUnits);
    } else if (f.record->market_kind == MARKET_OVERSEAS) {
        const int d = UsableDecimals(f);
        output = d < 0 ? Format("%d -> %d", oldUnits, newUnits)
                       : Format("%.*lf -> %.*lf", d, Scaled(oldUnits, d), d, Scaled(newUnits, d));
    }
}

void FormatTrimmedDecimal(std::wstring& output, double value)
{
    const std::wstring text = Format("%f", value);
    const std::size_t dot = text.rfind(L'.');
    int decimals = 0;
    if (dot != std::wstring::npos) {
        for (std::size_t i = text.size(); i > dot + 1; --i) {
            if (text[i - 1] != L'0') {
                decimals = static_cast<int>(i - 1 - dot);
                break;
            }
        }
    }
    output = Format("%.*lf", decimals, value);
}

std::wstring ProductKindCaption(const char* code)
{
    switch (GetProductKind(code)) {
    case PRODUCT_INDEX_FUTURES:
        return L"선물 ";
    case PRODUCT_INDEX_OPTIONS:
        return L"옵션 ";
    case PRODUCT_MINI_FUTURES:
        return L"미니선물 ";
    case PRODUCT_MINI_OPTIONS:
        return L"미니옵션 ";
    case PRODUCT_STOCK_FUTURES:
        return L"주식선물 ";
    case PRODUCT_CRUDE_OIL:
        return L"Crude Oil ";
    case PRODUCT_GOLD:
        return L"Gold ";
    case PRODUCT_EMINI_SP500:
        return L"E-mini S&P500 ";
    case PRODUCT_EURO_FX:
        return L"Euro FX ";
    default:
        return L"UNKWN ";
    }
}

std::wstring MasterRecordShortName(const tag_pk_mastercode& record)
{
    if (IsHundredthsKind(record.product_kind))
        return Name(record);
    if (record.product_kind == PRODUCT_STOCK_FUTURES)
        return FirstSix(Name(record));
    return {};
}

std::wstring CodeShortName(const char* code)
{
    const Found f = Find(code);
    return f.record ? MasterRecordShortName(*f.record) : std::wstring();
}

std::wstring CodeDisplayName(const char* code)
{
    const Found f = Find(code);
    return f.record ? CodeLongName(*f.record) : std::wstring();
}

std::wstring CodeLongName(const tag_pk_mastercode& record)
{
    const int month = record.market_kind == MARKET_OVERSEAS ? record.expiry_month : GetCodeMonth(record.code);
    const std::wstring mm = TwoDigitMonth(month);
    const std::wstring strike = Format("%.0f", std::floor(record.strike));
    const char right = FieldText(record.code).size() > 3 ? record.code[3] : '\0';
    switch (record.product_kind) {
    case PRODUCT_INDEX_FUTURES:
        return L"K200 F " + mm;
    case PRODUCT_INDEX_OPTIONS:
        return (right == '2' ? L"K200 C " : L"K200 P ") + mm + L" " + strike;
    case PRODUCT_MINI_FUTURES:
        return L"미니 F " + mm;
    case PRODUCT_MINI_OPTIONS:
        return (right == '2' ? L"미니 C " : L"미니 P ") + mm + L" " + strike;
    case PRODUCT_STOCK_FUTURES:
        return FirstSix(Name(record)) + L" F " + mm;
    case PRODUCT_CRUDE_OIL:
        return L"Crude Oil " + Format("%02d", record.expiry_month);
    case PRODUCT_GOLD:
        return L"Gold " + Format("%02d", record.expiry_month);
    case PRODUCT_EMINI_SP500:
        return L"E-mini S&P500 " + Format("%02d", record.expiry_month);
    case PRODUCT_EURO_FX:
        return L"Euro FX " + Format("%02d", record.expiry_month);
    default:
        return {};
    }
}

std::wstring ShortCode(const char* code)
{
    const std::string_view key = CodeKey(code);
    if (GetMarketKind(code) == MARKET_DOMESTIC)
        return key.size() > 4 ? ProtocolToWide(key.substr(3, key.size() - 4)) : std::wstring();
    return key.size() > 4 ? ProtocolToWide(key.substr(0, key.size() - 4)) : std::wstring();
}

int CodeLetterToMonth(char letter)
{
    switch (letter) {
    case 'A':
        return 10;
    case 'B':
        return 11;
    case 'C':
        return 12;
    default:
        return letter >= '0' && letter <= '9' ? letter - '0' : 0;
    }
}

std::wstring ProductGroupName(int32_t groupCode)
{
    switch (groupCode) {
    case 38:
        return L"선물";
    case 39:
        return L"옵션";
    case 40:
        return L"옵션매수";
    case 41:
        return L"선물옵션";
    case 110:
        return L"주선옵";
    case 111:
        return L"주식선물";
    case 112:
        return L"미니선물";
    case 113:
        return L"미니옵션";
    case 114:
        return L"미니선옵";
    case 115:
        return L"해외선물";
    default:
        return {};
    }
}

int GetExpiryMonth(const char* code)
{
    const Found f = Find(code);
    if (!f.record)
        return 0;
    return f.record->market_kind == MARKET_DOMESTIC ? GetCodeMonth(code) : f.record->expiry_month;
}

namespace {

int MonthIndexIn(const char* code, const std::vector<int32_t>& months)
{
    const int month = GetExpiryMonth(code);
    auto it = std::find(months.begin(), months.end(), month);
    return it == months.end() ? -1 : static_cast<int>(it - months.begin());
}

int FindStrikeRow(const char* code, BoardPosition& position, bool mini)
{
    const Found f = Find(code);
    if (!f.record)
        return 0;
    const int k = MonthIndexIn(code, mini ? f.store->MiniOptionMonths() : f.store->IndexOptionMonths());
    if (k < 0)
        return 0;
    const std::vector<double>& table = mini ? f.store->MiniOptionStrikes(k) : f.store->IndexOptionStrikes(k);
    const int32_t wanted = TruncToInt32(f.record->strike * 100 + 0.5);
    // Row 0 is the highest strike.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (TruncToInt32(table[table.size() - 1 - i] * 100 + 0.5) == wanted) {
            position.row = static_cast<int>(i);
            position.put = (mini ? IsMiniCallCode(code) : IsIndexCallCode(code)) ? 0 : 1;
            return 1;
        }
    }
    return 0;
}

} // namespace

int FindIndexOptionMonthIndex(const char* code)
{
    const Found f = Find(code);
    return f.record ? MonthIndexIn(code, f.store->IndexOptionMonths()) : -1;
}

int FindMiniOptionMonthIndex(const char* code)
{
    const Found f = Find(code);
    return f.record ? MonthIndexIn(code, f.store->MiniOptionMonths()) : -1;
}

int FindStockFuturesMonthIndex(const char* code)
{
    const Found f = Find(code);
    return f.record ? MonthIndexIn(code, f.store->StockFuturesMonths()) : -1;
}

int FindIndexOptionStrikeIndex(const char* code, BoardPosition& position)
{
    return FindStrikeRow(code, position, false);
}

int FindMiniOptionStrikeIndex(const char* code, BoardPosition& position)
{
    return FindStrikeRow(code, position, true);
}

int FindStockFuturesRowIndex(const char* code, int& row)
{
    const Found f = Find(code);
    if (!f.record)
        return 0;
    const int k = MonthIndexIn(code, f.store->StockFuturesMonths());
    if (k < 0)
        return 0;
    const auto& group = f.store->StockFuturesGroup(k);
    const std::string_view key = CodeKey(code);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (FieldText(group[i].code) == key) {
            row = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int LocateCodeInBoard(const char* code, BoardPosition& position)
{
    position.row = -1;
    position.put = -1;
    switch (GetProductKind(code)) {
    case PRODUCT_INDEX_OPTIONS:
        return FindIndexOptionStrikeIndex(code, position);
    case PRODUCT_MINI_OPTIONS:
        return FindMiniOptionStrikeIndex(code, position);
    case PRODUCT_STOCK_FUTURES:
        return FindStockFuturesRowIndex(code, position.row);
    default:
        return 0;
    }
}

void UpdateMasterRecordPrice(const tag_pk_mastercode& record)
{
    if (std::shared_ptr<CMasterCodeStore> store = CurrentMasterCodeStore())
        store->UpdateRecordValue(record);
}

void CopyOwnOrderRecord(const tag_pk_my_order& row, order_data& order)
{
    CopyToField(order.order_number, FieldText(row.order_number));
    CopyToField(order.original_order_number, FieldText(row.original_order_number));
    CopyToField(order.account, FieldText(row.account));
    CopyToField(order.code, FieldText(row.code));
    order.side = row.side;
    order.order_quantity = row.side_extra;
    order.quantity = row.quantity;
    order.price = row.price;
    order.price_type = row.price_type;
    order.condition = row.condition;
    order.action = row.action;
    order.state = ORDER_STATE_LISTED;
}
