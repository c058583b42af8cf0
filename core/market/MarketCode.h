#pragma once
// Market-code rules: kind tests on codes and account numbers, prices to integer units and
// back, the tick rules of each product, counting and stepping ticks, the tick-grid test and
// the stop-order price. Each looks the code up in the current master-code store; a code the
// store does not know gives the defined miss value of each function.
#include <cstdint>
#include <string>

#include "core/market/OrderData.h"

// Free-function forms of the store lookups on the current store (-1 when unknown).
int GetProductKind(const char* code);
int GetMarketKind(const char* code);

bool IsMiniFuturesCode(const char* code);
bool IsStockFuturesCode(const char* code);
bool IsIndexOptionsCode(const char* code);
bool IsMiniOptionsCode(const char* code);
bool IsDomesticCode(const char* code);
bool IsOverseasCode(const char* code);
bool IsIndexCallCode(const char* code);
bool IsIndexPutCode(const char* code);
bool IsMiniCallCode(const char* code);
bool IsMiniPutCode(const char* code);
bool IsCrudeOilCode(const char* code);
bool IsEuroFxCode(const char* code);
bool IsGoldCode(const char* code);
bool IsEminiSp500Code(const char* code);
bool IsIndexOrOverseasCode(const char* code);
bool UsesLargeStockTicks(const char* code);

// Characters 4 and 5 (counted from 0) of the account number are "51" or "31".
bool IsDomesticAccount(const std::wstring& account);
bool IsOverseasAccount(const std::wstring& account);

int32_t PriceToUnits(const char* code, double price);
int32_t PriceToUnitsTruncated(const char* code, double price);
double UnitsToPrice(const char* code, int32_t units);

// Tick in price units at a price in units. Moving up (direction above 0) a price on a tier
// boundary takes the upper tier; otherwise the lower one.
using TickUnitsFunction = int32_t (*)(const char* code, int32_t units, int direction);
int32_t IndexFuturesTickUnits(const char* code, int32_t units, int direction);
int32_t MiniFuturesTickUnits(const char* code, int32_t units, int direction);
int32_t IndexOptionTickUnits(const char* code, int32_t units, int direction);
int32_t MiniOptionTickUnits(const char* code, int32_t units, int direction);
int32_t StockFuturesTickUnits(const char* code, int32_t units, int direction);
int32_t OverseasTickUnits(const char* code, int32_t units, int direction);
// The tick of the code's product read downward; 1 for any other code.
int32_t GetTickUnits(const char* code, int32_t units);

// Ladder rows from low to high, both included; 1000 for the overseas products, -1 otherwise.
int32_t CountTicksInclusive(const char* code, double high, double low);
// Ticks from low to high (high at least low), in units; 0 for any other code.
int32_t TickDistanceUnits(const char* code, int32_t high, int32_t low);
// Signed ticks from b to a; 0 when either price is negative or the code is unknown.
int32_t TickDistance(const char* code, double a, double b);
// The price moved n ticks (up for n above 0); unchanged for an unknown code.
double StepPriceByTicks(const char* code, int n, double price);
double SpinStepValue(int n, const char* code, double step, double value);
double AddSteps(int n, double step, double value);
bool IsOnTickGrid(const char* code, int32_t units);
// Sets the price type and price of a stop order about to be sent.
void SetStopOrderPrice(const char* code, order_data& order, bool sells, double triggerPrice);
