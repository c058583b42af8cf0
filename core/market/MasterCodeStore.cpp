#include "core/market/MasterCodeStore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <cwctype>
#include <stdexcept>

#include "core/market/FieldText.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/PriceHelpers.h"

namespace {

const CMasterCodeStore::RecordList kNoRecords;
const std::vector<double> kNoStrikes;

constexpr std::size_t kHeaderSize = sizeof(tag_pk_startup_list_header);
constexpr std::size_t kRecordSize = sizeof(tag_pk_mastercode);

const wchar_t kCountError[] = L"종목 코드 수신에 에러가 발생하였습니다.";
const wchar_t kIndexOptionError[] = L"지수옵션 종목 코드에 에러가 발생하였습니다.";
const wchar_t kMiniOptionError[] = L"미니옵션 종목 코드에 에러가 발생하였습니다.";
const wchar_t kOverseasError[] = L"해외선물 코드에 에러가 발생하였습니다.";

char RightOf(const tag_pk_mastercode& r)
{
    return FieldText(r.code).size() > 3 ? r.code[3] : '\0';
}

bool ByMonthOrder(const tag_pk_mastercode& a, const tag_pk_mastercode& b)
{
    return a.month_order < b.month_order;
}
bool ByCode(const tag_pk_mastercode& a, const tag_pk_mastercode& b)
{
    return FieldText(a.code) < FieldText(b.code);
}
bool ByName(const tag_pk_mastercode& a, const tag_pk_mastercode& b)
{
    return FieldText(a.name) < FieldText(b.name);
}

void SortBy(CMasterCodeStore::RecordList& list, bool (*less)(const tag_pk_mastercode&, const tag_pk_mastercode&))
{
    std::stable_sort(list.begin(), list.end(), less);
}

void AppendMonthOnce(std::vector<int32_t>& months, int month)
{
    if (std::find(months.begin(), months.end(), month) == months.end())
        months.push_back(month);
}

bool SameCode(const tag_pk_mastercode& r, std::string_view code)
{
    return FieldText(r.code) == code;
}

} // namespace

CMasterCodeStore::CMasterCodeStore() = default;
CMasterCodeStore::~CMasterCodeStore() = default;

void CMasterCodeStore::Clear()
{
    m_indexFuturesCount = m_stockFuturesCount = m_indexOptionsCount = m_miniOptionsCount = 0;
    m_miniFuturesCount = m_crudeOilCount = m_goldCount = m_eminiSp500Count = m_euroFxCount = 0;
    for (RecordList* list : {&m_indexFutures, &m_miniFutures, &m_crudeOil, &m_gold, &m_eminiSp500, &m_euroFx})
        list->clear();
    for (int k = 0; k < kMonthGroups; ++k) {
        m_stockFutures[k].clear();
        m_indexOptions[k].clear();
        m_miniOptions[k].clear();
        m_indexOptionStrikes[k].clear();
        m_miniOptionStrikes[k].clear();
    }
    m_indexKeys.clear();
    m_indexRecords.clear();
    for (auto* months : {&m_indexFuturesMonths, &m_miniFuturesMonths, &m_stockFuturesMonths, &m_indexOptionMonths,
                         &m_miniOptionMonths})
        months->clear();
}

int CMasterCodeStore::Reject(const wchar_t* message)
{
    Clear();
    m_lastError = message;
    ShowMarketMessage(m_lastError);
    return 0;
}

int CMasterCodeStore::Build(const void* payload, std::size_t length)
{
    m_lastError.clear();
    Clear();
    if (!payload || length < kHeaderSize)
        return Reject(kCountError);

    const auto* bytes = static_cast<const unsigned char*>(payload);
    tag_pk_startup_list_header header;
    std::memcpy(&header, bytes, kHeaderSize);
    if (header.count == 0)
        return 0;
    // The count is trusted only as far as the payload holds whole records.
    if (header.count < 0 || static_cast<std::size_t>(header.count) > (length - kHeaderSize) / kRecordSize)
        return Reject(kCountError);

    for (int32_t i = 0; i < header.count; ++i) {
        tag_pk_mastercode r;
        std::memcpy(&r, bytes + kHeaderSize + static_cast<std::size_t>(i) * kRecordSize, kRecordSize);
        // A month group outside 1 to 4 has no place in the store: such a record is left
        // uncounted, so the count check below rejects the list.
        const bool groupOk = r.month_order >= 1 && r.month_order <= kMonthGroups;
        const int g = groupOk ? r.month_order - 1 : 0;
        switch (r.product_kind) {
        case PRODUCT_INDEX_FUTURES:
            m_indexFutures.push_back(r);
            ++m_indexFuturesCount;
            break;
        case PRODUCT_MINI_FUTURES:
            m_miniFutures.push_back(r);
            ++m_miniFuturesCount;
            break;
        case PRODUCT_STOCK_FUTURES:
            if (groupOk) {
                m_stockFutures[g].push_back(r);
                ++m_stockFuturesCount;
            }
            break;
        case PRODUCT_INDEX_OPTIONS:
            if (groupOk) {
                m_indexOptions[g].push_back(r);
                ++m_indexOptionsCount;
            }
            break;
        case PRODUCT_MINI_OPTIONS:
            if (groupOk) {
                m_miniOptions[g].push_back(r);
                ++m_miniOptionsCount;
            }
            break;
        case PRODUCT_CRUDE_OIL:
            m_crudeOil.push_back(r);
            ++m_crudeOilCount;
            break;
        case PRODUCT_GOLD:
            m_gold.push_back(r);
            ++m_goldCount;
            break;
        case PRODUCT_EMINI_SP500:
            m_eminiSp500.push_back(r);
            ++m_eminiSp500Count;
            break;
        case PRODUCT_EURO_FX:
            m_euroFx.push_back(r);
            ++m_euroFxCount;
            break;
        default:
            break;
        }
    }

    const int64_t sum = int64_t{m_indexFuturesCount} + m_stockFuturesCount + m_indexOptionsCount + m_miniOptionsCount +
                        m_miniFuturesCount + m_crudeOilCount + m_goldCount + m_eminiSp500Count + m_euroFxCount;
    if (sum != header.count)
        return Reject(kCountError);
    if (m_indexOptionsCount % 2 != 0)
        return Reject(kIndexOptionError);
    if (m_miniOptionsCount % 2 != 0)
        return Reject(kMiniOptionError);
    if (m_crudeOilCount == 0 || m_eminiSp500Count == 0 || m_goldCount == 0 || m_euroFxCount == 0)
        return Reject(kOverseasError);

    SortBy(m_indexFutures, ByMonthOrder);
    for (int k = 0; k < kMonthGroups; ++k)
        SortBy(m_indexOptions[k], ByCode);
    for (int k = 0; k < kMonthGroups; ++k)
        SortBy(m_miniOptions[k], ByCode);
    for (int k = 0; k < kMonthGroups; ++k)
        SortBy(m_stockFutures[k], ByName);
    for (RecordList* list : {&m_miniFutures, &m_crudeOil, &m_gold, &m_eminiSp500, &m_euroFx})
        SortBy(*list, ByMonthOrder);

    for (const auto& r : m_indexFutures)
        AppendMonthOnce(m_indexFuturesMonths, GetCodeMonth(r.code));
    for (const auto& r : m_miniFutures)
        AppendMonthOnce(m_miniFuturesMonths, GetCodeMonth(r.code));
    for (int k = 0; k < kMonthGroups; ++k) {
        if (!m_stockFutures[k].empty())
            m_stockFuturesMonths.push_back(GetCodeMonth(m_stockFutures[k].front().code));
        if (!m_indexOptions[k].empty())
            m_indexOptionMonths.push_back(GetCodeMonth(m_indexOptions[k].front().code));
        if (!m_miniOptions[k].empty())
            m_miniOptionMonths.push_back(GetCodeMonth(m_miniOptions[k].front().code));
    }

    for (int k = 0; k < kMonthGroups; ++k) {
        for (const auto& r : m_indexOptions[k])
            if (RightOf(r) == '2')
                m_indexOptionStrikes[k].push_back(double{r.strike}); // a copy: the packed field is unaligned
        for (const auto& r : m_miniOptions[k])
            if (RightOf(r) == '2')
                m_miniOptionStrikes[k].push_back(double{r.strike});
    }

    // Code index in the fixed insertion order; when a code occurs twice the first copy stays.
    std::vector<std::pair<IndexKey, const tag_pk_mastercode*>> order;
    order.reserve(static_cast<std::size_t>(header.count));
    auto add = [&order](const RecordList& list) {
        for (const auto& r : list)
            order.emplace_back(MakeIndexKey(r.code), &r);
    };
    add(m_indexFutures);
    for (const auto& g : m_indexOptions)
        add(g);
    for (const auto& g : m_stockFutures)
        add(g);
    add(m_miniFutures);
    for (const auto& g : m_miniOptions)
        add(g);
    add(m_crudeOil);
    add(m_gold);
    add(m_eminiSp500);
    add(m_euroFx);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_indexKeys.reserve(order.size());
    m_indexRecords.reserve(order.size());
    for (const auto& [key, r] : order) {
        if (!m_indexKeys.empty() && m_indexKeys.back() == key)
            continue;
        m_indexKeys.push_back(key);
        m_indexRecords.push_back(*r);
    }
    return 1;
}

CMasterCodeStore::IndexKey CMasterCodeStore::MakeIndexKey(const char* code)
{
    unsigned char bytes[16] = {};
    const std::string_view text = CodeKey(code);
    std::memcpy(bytes, text.data(), text.size());
    IndexKey key{0, 0};
    std::memcpy(&key.high, bytes, 8);
    std::memcpy(&key.low, bytes + 8, 8);
    if constexpr (std::endian::native == std::endian::little) {
        key.high = __builtin_bswap64(key.high);
        key.low = __builtin_bswap64(key.low);
    }
    return key;
}

std::ptrdiff_t CMasterCodeStore::IndexPosition(const char* code) const
{
    if (!code)
        return -1;
    const IndexKey key = MakeIndexKey(code);
    std::size_t first = 0;
    std::size_t count = m_indexKeys.size();
    while (count > 0) {
        const std::size_t half = count / 2;
        if (m_indexKeys[first + half] < key) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (first == m_indexKeys.size() || m_indexKeys[first] != key)
        return -1;
    return static_cast<std::ptrdiff_t>(first);
}

const tag_pk_mastercode* CMasterCodeStore::FindRecord(const char* code) const
{
    const std::ptrdiff_t i = IndexPosition(code);
    return i < 0 ? nullptr : &m_indexRecords[static_cast<std::size_t>(i)];
}

int CMasterCodeStore::GetMasterCode(const char* code, tag_pk_mastercode* out) const
{
    const tag_pk_mastercode* r = FindRecord(code);
    if (!r)
        return 0;
    if (out)
        *out = *r;
    return 1;
}

int CMasterCodeStore::GetProductKind(const char* code) const
{
    const tag_pk_mastercode* r = FindRecord(code);
    return r ? r->product_kind : -1;
}

int CMasterCodeStore::GetMarketKind(const char* code) const
{
    const tag_pk_mastercode* r = FindRecord(code);
    return r ? r->market_kind : -1;
}

int CMasterCodeStore::GetPriceDecimals(const char* code) const
{
    const tag_pk_mastercode* r = FindRecord(code);
    if (!r)
        return -1;
    if (r->price_decimals > 0)
        return r->price_decimals;
    switch (r->product_kind) {
    case PRODUCT_CRUDE_OIL:
        return 2;
    case PRODUCT_EURO_FX:
        return 5;
    case PRODUCT_GOLD:
        return 1;
    case PRODUCT_EMINI_SP500:
        return 2;
    default:
        return -1;
    }
}

double CMasterCodeStore::GetTickSize(const char* code) const
{
    const tag_pk_mastercode* r = FindRecord(code);
    return r ? r->tick_size : -1.0;
}

int CMasterCodeStore::FindIndexA(const char* code) const
{
    if (!code)
        return -1;
    const std::string_view key = CodeKey(code);
    for (std::size_t i = 0; i < m_indexFutures.size(); ++i)
        if (SameCode(m_indexFutures[i], key))
            return static_cast<int>(i);
    return -1;
}

int CMasterCodeStore::FindIndexB(const char* code) const
{
    if (!code)
        return -1;
    const std::string_view key = CodeKey(code);
    for (std::size_t i = 0; i < m_miniFutures.size(); ++i)
        if (SameCode(m_miniFutures[i], key))
            return static_cast<int>(i);
    return -1;
}

int CMasterCodeStore::MonthAtA(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_indexFutures.size())
        throw std::invalid_argument("MonthAtA: position outside the index futures list");
    return GetCodeMonth(m_indexFutures[static_cast<std::size_t>(i)].code);
}

int CMasterCodeStore::MonthAtB(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_miniFutures.size())
        throw std::invalid_argument("MonthAtB: position outside the mini futures list");
    return GetCodeMonth(m_miniFutures[static_cast<std::size_t>(i)].code);
}

const tag_pk_mastercode* CMasterCodeStore::FindByMonth(const RecordList& list, const std::vector<int32_t>& months,
                                                       int k) const
{
    if (list.empty())
        return nullptr;
    if (k < 0 || static_cast<std::size_t>(k) >= months.size())
        throw std::invalid_argument("FindByMonth: position outside the month list");
    for (const auto& r : list)
        if (GetCodeMonth(r.code) == months[static_cast<std::size_t>(k)])
            return &r;
    return nullptr;
}

const tag_pk_mastercode* CMasterCodeStore::FindByMonthA(int k) const
{
    return FindByMonth(m_indexFutures, m_indexFuturesMonths, k);
}

const tag_pk_mastercode* CMasterCodeStore::FindByMonthB(int k) const
{
    return FindByMonth(m_miniFutures, m_miniFuturesMonths, k);
}

const tag_pk_mastercode* CMasterCodeStore::FindOption(const RecordList* groups, int right, int k, double strike) const
{
    if (k < 0 || k >= kMonthGroups || (right != 0 && right != 1))
        return nullptr;
    const char wanted = right == 0 ? '2' : '3';
    for (const auto& r : groups[k])
        if (RightOf(r) == wanted && r.strike == strike)
            return &r;
    return nullptr;
}

const tag_pk_mastercode* CMasterCodeStore::FindOptionByStrike(int right, int k, double strike) const
{
    return FindOption(m_indexOptions, right, k, strike);
}

const tag_pk_mastercode* CMasterCodeStore::FindMiniOptionByStrike(int right, int k, double strike) const
{
    return FindOption(m_miniOptions, right, k, strike);
}

const tag_pk_mastercode* CMasterCodeStore::FindOppositeOption(const char* code) const
{
    if (!code || GetProductKind(code) == PRODUCT_INDEX_FUTURES)
        return nullptr;
    const std::string_view key = CodeKey(code);
    for (int k = 0; k < kMonthGroups; ++k) {
        const RecordList& group = m_indexOptions[k];
        auto found = std::find_if(group.begin(), group.end(), [key](const auto& r) { return SameCode(r, key); });
        if (found == group.end())
            continue;
        if (GetProductKind(code) != PRODUCT_INDEX_OPTIONS)
            return nullptr;
        const char right = RightOf(*found);
        const char other = right == '2' ? '3' : right == '3' ? '2' : '\0';
        if (!other)
            return nullptr;
        for (const auto& r : group)
            if (RightOf(r) == other && r.strike == found->strike)
                return &r;
        return nullptr;
    }
    return nullptr;
}

double CMasterCodeStore::FindNearestStrike(double price) const
{
    if (!(price > 0.0))
        return 0.0;
    if (m_indexOptionMonths.empty() || m_indexOptionStrikes[0].empty())
        return 0.0;
    int32_t best = 999999;
    double kept = 0.0;
    for (double strike : m_indexOptionStrikes[0]) {
        const int32_t distance = PriceToHundredths(std::fabs(price - strike));
        if (distance < best) {
            best = distance;
            kept = strike;
        }
    }
    return kept;
}

const std::vector<std::wstring>& CMasterCodeStore::GetNameList()
{
    m_nameList.clear();
    for (const auto& r : m_indexFutures) {
        std::wstring name = ProtocolToWide(FieldText(r.name));
        std::size_t first = 0;
        while (first < name.size() && std::iswspace(name[first]))
            ++first;
        std::size_t last = name.size();
        while (last > first && std::iswspace(name[last - 1]))
            --last;
        m_nameList.push_back(name.substr(first, last - first));
    }
    return m_nameList;
}

void CMasterCodeStore::UpdateRecordValue(const tag_pk_mastercode& record)
{
    const std::ptrdiff_t i = IndexPosition(record.code);
    if (i >= 0)
        m_indexRecords[static_cast<std::size_t>(i)].current_price = record.current_price;
    RecordList* list = nullptr;
    switch (GetProductKind(record.code)) {
    case PRODUCT_CRUDE_OIL:
        list = &m_crudeOil;
        break;
    case PRODUCT_EURO_FX:
        list = &m_euroFx;
        break;
    case PRODUCT_GOLD:
        list = &m_gold;
        break;
    case PRODUCT_EMINI_SP500:
        list = &m_eminiSp500;
        break;
    default:
        return;
    }
    const std::string_view key = FieldText(record.code);
    for (auto& r : *list)
        if (SameCode(r, key))
            r.current_price = record.current_price;
}

void CMasterCodeStore::SetCodeText(const char* code, const char* text)
{
    if (!code)
        return;
    const std::string_view key = CodeKey(code);
    std::wstring wideCode = ProtocolToWide(key);
    std::wstring wideText = text ? ProtocolToWide(std::string_view(text)) : std::wstring();
    {
        std::lock_guard<std::mutex> guard(m_codeTextLock);
        m_codeText[wideCode] = std::move(wideText);
    }
    NotifyCodeTextChanged(std::string(key));
}

std::wstring CMasterCodeStore::GetCodeText(const char* code) const
{
    if (!code)
        return {};
    const std::wstring wideCode = ProtocolToWide(CodeKey(code));
    std::lock_guard<std::mutex> guard(m_codeTextLock);
    auto it = m_codeText.find(wideCode);
    return it == m_codeText.end() ? std::wstring() : it->second;
}

int CMasterCodeStore::GetCount(int productKind) const
{
    switch (productKind) {
    case PRODUCT_INDEX_FUTURES:
        return m_indexFuturesCount;
    case PRODUCT_STOCK_FUTURES:
        return m_stockFuturesCount;
    case PRODUCT_INDEX_OPTIONS:
        return m_indexOptionsCount;
    case PRODUCT_MINI_OPTIONS:
        return m_miniOptionsCount;
    case PRODUCT_MINI_FUTURES:
        return m_miniFuturesCount;
    case PRODUCT_CRUDE_OIL:
        return m_crudeOilCount;
    case PRODUCT_GOLD:
        return m_goldCount;
    case PRODUCT_EMINI_SP500:
        return m_eminiSp500Count;
    case PRODUCT_EURO_FX:
        return m_euroFxCount;
    default:
        return 0;
    }
}

std::string CMasterCodeStore::GetDefaultDomesticCode() const
{
    return m_indexFutures.empty() ? std::string() : std::string(FieldText(m_indexFutures.front().code));
}

std::string CMasterCodeStore::GetDefaultOverseasCode() const
{
    return m_crudeOil.empty() ? std::string() : std::string(FieldText(m_crudeOil.front().code));
}

const CMasterCodeStore::RecordList& CMasterCodeStore::StockFuturesGroup(int k) const
{
    return k >= 0 && k < kMonthGroups ? m_stockFutures[k] : kNoRecords;
}

const CMasterCodeStore::RecordList& CMasterCodeStore::IndexOptionGroup(int k) const
{
    return k >= 0 && k < kMonthGroups ? m_indexOptions[k] : kNoRecords;
}

const CMasterCodeStore::RecordList& CMasterCodeStore::MiniOptionGroup(int k) const
{
    return k >= 0 && k < kMonthGroups ? m_miniOptions[k] : kNoRecords;
}

const CMasterCodeStore::RecordList& CMasterCodeStore::OverseasList(int productKind) const
{
    switch (productKind) {
    case PRODUCT_CRUDE_OIL:
        return m_crudeOil;
    case PRODUCT_EURO_FX:
        return m_euroFx;
    case PRODUCT_GOLD:
        return m_gold;
    case PRODUCT_EMINI_SP500:
        return m_eminiSp500;
    default:
        return kNoRecords;
    }
}

const std::vector<double>& CMasterCodeStore::IndexOptionStrikes(int k) const
{
    return k >= 0 && k < kMonthGroups ? m_indexOptionStrikes[k] : kNoStrikes;
}

const std::vector<double>& CMasterCodeStore::MiniOptionStrikes(int k) const
{
    return k >= 0 && k < kMonthGroups ? m_miniOptionStrikes[k] : kNoStrikes;
}

int FindCodeIndex(const CMasterCodeStore* store, const char* code)
{
    if (!store || !code)
        return -1;
    const int i = store->FindIndexA(code);
    return i < store->GetCount(PRODUCT_INDEX_FUTURES) ? i : -1;
}

int GetCodeMonth(const char* code)
{
    const std::string_view key = CodeKey(code);
    return key.size() > 7 ? CodeLetterToMonth(key[7]) : 0;
}
