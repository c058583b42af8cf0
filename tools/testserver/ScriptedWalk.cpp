#include "tools/testserver/ScriptedWalk.h"

namespace testserver {

const std::vector<int>& CScriptedWalk::Table()
{
    // Every move is followed by a pause, so each stage lasts a few seconds on the screen.
    static const std::vector<int> table = [] {
        std::vector<int> t;
        auto stage = [&t](int moves, int tick) {
            for (int i = 0; i < moves; ++i) {
                t.push_back(tick);
                t.push_back(0);
            }
        };
        stage(8, +1); // rises
        stage(6, -1); // pulls back six ticks
        stage(6, +1); // rises again
        stage(8, -1); // and returns
        return t;
    }();
    return table;
}

int CScriptedWalk::Next(const std::string& code)
{
    std::lock_guard lock(m_Lock);
    std::size_t& place = m_Place[code];
    const int move = Table()[place];
    place = (place + 1) % Table().size();
    return move;
}

void CScriptedWalk::Install(CTradingDay& day)
{
    day.SetWalk([this](const std::string& code) { return Next(code); });
}

} // namespace testserver
