#pragma once
// The recent-code histories: at most 10 distinct codes each, newest last.
#include <cstddef>
#include <string>
#include <vector>

struct exp_history {
    char code[14] = {}; // 13 8-bit characters and the terminator
    std::wstring text1; // display texts the caller gives with the code
    std::wstring text2;

    exp_history() = default;
    exp_history(const char* c, std::wstring t1 = {}, std::wstring t2 = {});
    bool HasCode() const { return code[0] != '\0'; }
};

class CCodeHistories {
public:
    static constexpr std::size_t kMaxEntries = 10;
    static constexpr int kIndexOptions = 14;

    // Enters the code in the all-codes history and, for an index option (product kind 14),
    // in the calls history (fourth character '2') or the puts history ('3').
    void Add(const exp_history& entry, int productKind);
    // The newest entry of the all-codes history whose code is an index option.
    template <typename KindOf> bool FindLastOption(exp_history& out, KindOf kindOf) const
    {
        for (auto it = m_All.rbegin(); it != m_All.rend(); ++it)
            if (it->HasCode() && kindOf(it->code) == kIndexOptions) {
                out = *it;
                return true;
            }
        return false;
    }

    const std::vector<exp_history>& All() const { return m_All; }
    const std::vector<exp_history>& Calls() const { return m_Calls; }
    const std::vector<exp_history>& Puts() const { return m_Puts; }

private:
    static void AddTo(std::vector<exp_history>& list, const exp_history& entry);
    std::vector<exp_history> m_All, m_Calls, m_Puts;
};
