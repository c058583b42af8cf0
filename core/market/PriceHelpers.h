#pragma once
// Amounts with thousands separators, prices scaled to integers with one rounding rule, price
// comparison, and the money values of a position (profit or loss, return rate, contract value).
#include <cstdint>
#include <string>

// Whole-number text grouped by three with "," and a leading "-" for negative values (the
// system number format of the Korean locale). The value is first rounded as "%.0lf" rounds.
std::wstring FormatWithCommas(double value);
std::wstring FormatIntWithCommas(int32_t value);
std::wstring FormatInt64WithCommas(int64_t value);

// Every "," removed, then the leading decimal integer (0 when there is none; saturated at the
// 32-bit limits).
int32_t ParseGroupedInt(const std::wstring& text);
// The same reading for amounts, saturated at the 64-bit limits.
int64_t ParseGroupedInt64(const std::wstring& text);
// Trimmed, every "," removed, then read as a decimal number; 0 for a text that is no number.
double ParseNumberText(const std::wstring& text);

// sign x trunc(|x| x 100 + 0.5) and the like. Out-of-range values saturate; NaN gives 0.
int32_t PriceToHundredths(double price);
int32_t ScalePriceToInt(double price, int32_t decimals);
int32_t TruncToHundredths(double price);
int32_t TruncToDecimals(double price, int32_t decimals);
int64_t RoundHalfAway64(double value);
// The value truncated toward zero, saturated at the 32-bit limits; NaN gives 0.
int32_t TruncToInt32(double value);
// 10 to the power d; 0 for d below 0; saturated at the 32-bit limit from d = 10.
int32_t PowerOfTen(int32_t d);
double IntPower(double x, int32_t n);

// -1, 0 or 1 after turning both prices into integers: with a code by its decimals, without
// one (null) in hundredths.
int ComparePrices(const char* code, double a, double b);

// Won per point of price and per contract, the exchange rate included for overseas kinds;
// 0 for a kind without one.
double ContractMultiplier(int productKind);

// Side 61 (sold) gains when the price falls below the average, 62 (bought) when it rises.
int64_t ProfitLoss(int productKind, int side, int32_t quantity, double currentPrice, double averagePrice);
double CalcReturnRate(int productKind, int32_t quantity, int64_t profit, double price);
int64_t CalcContractAmount(int productKind, int32_t quantity, double price);
// As CalcContractAmount, but 0 for mini futures and mini options.
int64_t CalcContractAmountNoMini(int productKind, int32_t quantity, double price);
