#pragma once
// The master codes of a whole trading day: four quarterly index futures, index options of four
// months around the front future's price, three mini futures and two months of mini options,
// stock futures of ten underlyings in two months, and two contracts of each overseas product
// with the exchange fields an overseas screen reads. Every code trades on the server.
//
// Domestic codes carry their kind in character 4 (1 futures, 2 call, 3 put, counted from 1),
// the underlying in characters 5 and 6, the year and month in 7 and 8, and an option's strike
// in 9 to 11 (a last digit 2 or 7 adds half a point).
#include "core/market/MarketRecords.h"
#include "tools/testserver/SampleData.h"

#include <vector>

namespace testserver {

// The instruments of the day that follow the first sample ones, as SampleInstruments lists
// them: the mini put first, then futures, then option pairs (call, then put of one strike).
const std::vector<SampleInstrument>& MoreDayInstruments();

// The master record of an instrument of the day: its limits, tick and decimals, the month
// group and expiry, the strike, and for an overseas contract the exchange fields.
tag_pk_mastercode DayMasterRecord(const SampleInstrument& s);

// Strike of a domestic option code (characters 9 to 11); 0 for any other code.
double StrikeOfCode(const char* code);

} // namespace testserver
