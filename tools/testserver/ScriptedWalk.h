#pragma once
// The scripted market walk of the demo: every traded code steps through one fixed, repeating
// table of tick moves in place of the random walk. In each cycle the market rises, falls back
// six ticks, rises again and returns to where it began, so a trailing stop of three ticks fires
// within the first cycle (some seconds at the demo's quote rate) and the prices stay in limits.
#include "tools/testserver/TradingDay.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

class CScriptedWalk {
public:
    // The moves of one cycle, in ticks per market step (their sum is 0).
    static const std::vector<int>& Table();
    // The next move of a code (each code keeps its own place in the table).
    int Next(const std::string& code);
    // Makes the day walk by this table.
    void Install(CTradingDay& day);

private:
    std::mutex m_Lock;
    std::map<std::string, std::size_t> m_Place;
};

} // namespace testserver
