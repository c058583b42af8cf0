#include "core/global/ScreenSets.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool In(int screen, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), screen) != set.end();
}

void Append(std::vector<int>& out, std::initializer_list<int> set)
{
    out.insert(out.end(), set.begin(), set.end());
}

} // namespace

void screen_sets::AppendOrderRelated(std::vector<int>& out)
{
    Append(out, {1201, 1209, 1302, 1203, 2101, 2103});
}

void screen_sets::AppendOrderEntry(std::vector<int>& out)
{
    Append(out, {1201, 1209, 1302, 2101});
}

void screen_sets::AppendRealtime(std::vector<int>& out)
{
    Append(out, {1201, 1203, 1208, 1301, 1209, 1302, 2101, 2103});
}

bool IsDomesticTradeScreen(int screen)
{
    return In(screen, {1104, 1201, 1202, 1203, 1204, 1205, 1206, 1208, 1209});
}

bool IsOverseasScreen(int screen)
{
    return In(screen, {2101, 2103, 2104, 2105, 2106, 2107, 2108, 2401, 2504, 2505});
}

bool IsAccountServiceScreen(int screen)
{
    return In(screen, {1102, 1103, 1401, 1402, 1403, 1404, 1407, 1408, 1501, 1502, 1111});
}
