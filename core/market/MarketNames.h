#pragma once
// Price texts per product, display names of codes, product captions, account product group
// names, board positions of a code, and the own-orders row conversion.
#include <cstdint>
#include <string>

#include "core/market/MarketRecords.h"
#include "core/market/OrderData.h"

// One signature for the order screens' price formatters: (code, output, price in units).
void FormatHundredths(const char* code, std::wstring& output, int32_t units);
void FormatInt(const char* code, std::wstring& output, int32_t units);
void FormatUnitsWithDecimals(const char* code, std::wstring& output, int32_t units);

// These leave the output unchanged for a code the store does not know.
void FormatPrice(const char* code, std::wstring& output, int32_t units);
void FormatPriceFixedWidth(const char* code, std::wstring& output, int32_t units);
void FormatPriceChange(const char* code, std::wstring& output, int32_t oldUnits, int32_t newUnits);
void FormatTrimmedDecimal(std::wstring& output, double value);

std::wstring ProductKindCaption(const char* code);
std::wstring MasterRecordShortName(const tag_pk_mastercode& record);
std::wstring CodeShortName(const char* code);
std::wstring CodeDisplayName(const char* code);
std::wstring CodeLongName(const tag_pk_mastercode& record);
std::wstring ShortCode(const char* code);
// "A" 10, "B" 11, "C" 12, a digit its value, anything else 0.
int CodeLetterToMonth(char letter);
std::wstring ProductGroupName(int32_t groupCode);

// Expiry month of a code: from its text for a domestic code, else from its record; 0 when
// the store does not know it.
int GetExpiryMonth(const char* code);

// Where a code stands on its board: the strike row counted from the highest strike, and 0
// for a call or 1 for a put (stock futures: the row in the month group).
struct BoardPosition {
    int row = -1;
    int put = -1;
};

int FindIndexOptionMonthIndex(const char* code);
int FindMiniOptionMonthIndex(const char* code);
int FindStockFuturesMonthIndex(const char* code);
int FindIndexOptionStrikeIndex(const char* code, BoardPosition& position);
int FindMiniOptionStrikeIndex(const char* code, BoardPosition& position);
int FindStockFuturesRowIndex(const char* code, int& row);
int LocateCodeInBoard(const char* code, BoardPosition& position);

void UpdateMasterRecordPrice(const tag_pk_mastercode& record);
// The order record must be zeroed before; its state becomes 18.
void CopyOwnOrderRecord(const tag_pk_my_order& row, order_data& order);
