#pragma once
// CMasterCodeStore: the instruments of the day, built once from the master-code reply into
// product groups sorted for display, month lists, option strike tables and a code index.
#include <cstddef>
#include <cstdint>
#include <compare>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/market/MarketRecords.h"

class CMasterCodeStore {
public:
    using RecordList = std::vector<tag_pk_mastercode>;

    // The four month groups of stock futures, index options and mini options.
    static constexpr int kMonthGroups = 4;

    CMasterCodeStore();
    ~CMasterCodeStore();
    CMasterCodeStore(const CMasterCodeStore&) = delete;
    CMasterCodeStore& operator=(const CMasterCodeStore&) = delete;

    // Reads the master-code reply (type, key, count, then 294-byte records). 1 when built;
    // 0 when the list is empty (silently) or rejected (the message goes to the market message
    // sink and stays readable in GetLastError).
    int Build(const void* payload, std::size_t length);
    const std::wstring& GetLastError() const { return m_lastError; }

    // Lookups by code (zero-terminated, or a record's code field).
    int GetMasterCode(const char* code, tag_pk_mastercode* out) const;
    const tag_pk_mastercode* FindRecord(const char* code) const;
    int GetProductKind(const char* code) const;
    int GetMarketKind(const char* code) const;
    int GetPriceDecimals(const char* code) const;
    double GetTickSize(const char* code) const;

    int FindIndexA(const char* code) const;
    int FindIndexB(const char* code) const;
    // Expiry month of the i-th index futures (A) or mini futures (B) record; a position
    // outside the list throws std::invalid_argument.
    int MonthAtA(int i) const;
    int MonthAtB(int i) const;
    // First record whose month equals entry k of the futures month list; null when none.
    const tag_pk_mastercode* FindByMonthA(int k) const;
    const tag_pk_mastercode* FindByMonthB(int k) const;

    // right: 0 call, 1 put; k: month group index 0 to 3. Strikes compare exactly.
    const tag_pk_mastercode* FindOptionByStrike(int right, int k, double strike) const;
    const tag_pk_mastercode* FindMiniOptionByStrike(int right, int k, double strike) const;
    const tag_pk_mastercode* FindOppositeOption(const char* code) const;
    double FindNearestStrike(double price) const;

    // Trimmed names of the index futures, in list order; each call refills the same list.
    const std::vector<std::wstring>& GetNameList();

    // Copies the record's current price into the stored copies of its code.
    void UpdateRecordValue(const tag_pk_mastercode& record);
    // Keeps a text for a code and tells the screens that show the code.
    void SetCodeText(const char* code, const char* text);
    std::wstring GetCodeText(const char* code) const;

    // Accepted records of a product kind; 0 for any other kind.
    int GetCount(int productKind) const;
    // A store holds master codes when it has at least one index future.
    bool HasMasterCodes() const { return m_indexFuturesCount > 0; }
    std::size_t GetCodeCount() const { return m_indexKeys.size(); }

    // Start codes of a new ladder screen without a saved code: the nearest index future
    // (domestic) and the nearest crude oil contract (overseas); empty when there is none.
    std::string GetDefaultDomesticCode() const;
    std::string GetDefaultOverseasCode() const;

    const RecordList& IndexFutures() const { return m_indexFutures; }
    const RecordList& MiniFutures() const { return m_miniFutures; }
    // Month group k + 1 (k from 0 to 3); an empty list for any other k.
    const RecordList& StockFuturesGroup(int k) const;
    const RecordList& IndexOptionGroup(int k) const;
    const RecordList& MiniOptionGroup(int k) const;
    // The list of an overseas product kind (120 to 123); an empty list for any other kind.
    const RecordList& OverseasList(int productKind) const;

    const std::vector<int32_t>& IndexFuturesMonths() const { return m_indexFuturesMonths; }
    const std::vector<int32_t>& MiniFuturesMonths() const { return m_miniFuturesMonths; }
    const std::vector<int32_t>& StockFuturesMonths() const { return m_stockFuturesMonths; }
    const std::vector<int32_t>& IndexOptionMonths() const { return m_indexOptionMonths; }
    const std::vector<int32_t>& MiniOptionMonths() const { return m_miniOptionMonths; }
    // Strike table of option month group k + 1, ascending; empty for any other k.
    const std::vector<double>& IndexOptionStrikes(int k) const;
    const std::vector<double>& MiniOptionStrikes(int k) const;

private:
    void Clear();
    int Reject(const wchar_t* message);
    const tag_pk_mastercode* FindOption(const RecordList* groups, int right, int k, double strike) const;
    const tag_pk_mastercode* FindByMonth(const RecordList& list, const std::vector<int32_t>& months, int k) const;
    std::ptrdiff_t IndexPosition(const char* code) const;

    int32_t m_indexFuturesCount = 0;
    int32_t m_stockFuturesCount = 0;
    int32_t m_indexOptionsCount = 0;
    int32_t m_miniOptionsCount = 0;
    int32_t m_miniFuturesCount = 0;
    int32_t m_crudeOilCount = 0;
    int32_t m_goldCount = 0;
    int32_t m_eminiSp500Count = 0;
    int32_t m_euroFxCount = 0;

    RecordList m_indexFutures;
    RecordList m_miniFutures;
    RecordList m_stockFutures[kMonthGroups];
    RecordList m_indexOptions[kMonthGroups];
    RecordList m_miniOptions[kMonthGroups];
    RecordList m_crudeOil;
    RecordList m_gold;
    RecordList m_eminiSp500;
    RecordList m_euroFx;

    // A code as two big-endian words of its zero-padded bytes: comparing the words orders the
    // codes byte by byte, unsigned, as the index must.
    struct IndexKey {
        uint64_t high;
        uint64_t low;
        auto operator<=>(const IndexKey&) const = default;
    };
    static IndexKey MakeIndexKey(const char* code);

    // The code index: keys ascending, each with its own copy of the record. Built once and
    // never resized, so a sorted array serves the logarithmic lookups.
    std::vector<IndexKey> m_indexKeys;
    RecordList m_indexRecords;

    std::vector<int32_t> m_indexFuturesMonths;
    std::vector<int32_t> m_miniFuturesMonths;
    std::vector<int32_t> m_stockFuturesMonths;
    std::vector<int32_t> m_indexOptionMonths;
    std::vector<int32_t> m_miniOptionMonths;

    std::vector<double> m_indexOptionStrikes[kMonthGroups];
    std::vector<double> m_miniOptionStrikes[kMonthGroups];

    std::vector<std::wstring> m_nameList;
    std::wstring m_lastError;

    mutable std::mutex m_codeTextLock;
    std::unordered_map<std::wstring, std::wstring> m_codeText;
};

// Position of the code in the store's index futures list, bounded by its counter; -1 when
// absent or without a store.
int FindCodeIndex(const CMasterCodeStore* store, const char* code);
// Expiry month from character 7 of a domestic code (1 to 12; 0 when there is none).
int GetCodeMonth(const char* code);
