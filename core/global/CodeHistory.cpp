#include "core/global/CodeHistory.h"

#include <cstring>

exp_history::exp_history(const char* c, std::wstring t1, std::wstring t2) : text1(std::move(t1)), text2(std::move(t2))
{
    if (c)
        std::strncpy(code, c, sizeof code - 1);
}

void CCodeHistories::AddTo(std::vector<exp_history>& list, const exp_history& entry)
{
    for (auto it = list.size(); it-- > 0;)
        if (std::strncmp(list[it].code, entry.code, sizeof entry.code) == 0)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(it));
    list.push_back(entry);
    if (list.size() > kMaxEntries)
        list.erase(list.begin());
}

void CCodeHistories::Add(const exp_history& entry, int productKind)
{
    AddTo(m_All, entry);
    if (productKind != kIndexOptions)
        return;
    if (entry.code[3] == '2')
        AddTo(m_Calls, entry);
    else if (entry.code[3] == '3')
        AddTo(m_Puts, entry);
}
