#pragma once
// The screen-number sets that other parts of the program test screens against.
#include <vector>

namespace screen_sets {
void AppendOrderRelated(std::vector<int>& out); // 1201, 1209, 1302, 1203, 2101, 2103
void AppendOrderEntry(std::vector<int>& out);   // 1201, 1209, 1302, 2101
void AppendRealtime(std::vector<int>& out);     // 1201, 1203, 1208, 1301, 1209, 1302, 2101, 2103
} // namespace screen_sets

bool IsDomesticTradeScreen(int screen);
bool IsOverseasScreen(int screen);
bool IsAccountServiceScreen(int screen);
