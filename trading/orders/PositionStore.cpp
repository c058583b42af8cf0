#include "trading/orders/PositionStore.h"

#include "core/market/MarketRecords.h"
#include "trading/orders/OrderStore.h"

#include <algorithm>
#include <set>

namespace {

// Requests whose replies never came are forgotten past this many (a lost connection).
constexpr std::size_t kMaxQueued = 64;

template <std::size_t N> std::string Text(const char (&field)[N])
{
    return std::string(field, std::find(field, field + N, '\0'));
}

} // namespace

void PositionStore::RecordQuery(const std::string& account)
{
    std::lock_guard lock(m_Lock);
    m_Queried.push_back(account);
    while (m_Queried.size() > kMaxQueued)
        m_Queried.pop_front();
}

void PositionStore::ForgetQuery(const std::string& account)
{
    std::lock_guard lock(m_Lock);
    auto it = std::find(m_Queried.rbegin(), m_Queried.rend(), account);
    if (it != m_Queried.rend())
        m_Queried.erase(std::next(it).base());
}

bool PositionStore::IsQueryOutstanding(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    return std::find(m_Queried.begin(), m_Queried.end(), account) != m_Queried.end();
}

void PositionStore::ClearAccount(const std::string& account)
{
    const std::string prefix = account + "|";
    for (auto it = m_Positions.lower_bound(prefix); it != m_Positions.end() && it->first.starts_with(prefix); ++it) {
        it->second.present = false;
        it->second.rows.clear();
    }
}

void PositionStore::OnPositionReply(const position_reply& reply)
{
    {
        std::lock_guard lock(m_Lock);
        std::string asked;
        if (!m_Queried.empty()) {
            asked = m_Queried.front();
            m_Queried.pop_front();
        }
        if (reply.kind == POSITION_REPLY_SNAPSHOT) {
            m_Positions.clear();
        } else {
            std::set<std::string> accounts;
            if (!asked.empty())
                accounts.insert(asked);
            for (const auto& row : reply.rows)
                if (row.account[0])
                    accounts.insert(Text(row.account));
            for (const std::string& account : accounts)
                ClearAccount(account);
        }
        for (const auto& row : reply.rows) {
            const std::string account = row.account[0] ? Text(row.account) : asked;
            if (account.empty() || !row.code[0])
                continue;
            position_data& p = m_Positions[CodeTotalsKey(account, Text(row.code))];
            p.present = true;
            p.rows.push_back(row);
        }
    }
    if (m_ChangedHook)
        m_ChangedHook();
}

void PositionStore::RemoveAll()
{
    std::lock_guard lock(m_Lock);
    m_Positions.clear();
    m_Queried.clear();
}

std::optional<position_data> PositionStore::Lookup(const std::string& account, const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto it = m_Positions.find(CodeTotalsKey(account, code));
    if (it == m_Positions.end() || !it->second.present)
        return std::nullopt;
    return it->second;
}

std::vector<tag_pk_myposition_list> PositionStore::RowsOfAccount(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    std::vector<tag_pk_myposition_list> rows;
    const std::string prefix = account + "|";
    for (auto it = m_Positions.lower_bound(prefix); it != m_Positions.end() && it->first.starts_with(prefix); ++it)
        if (it->second.present)
            rows.insert(rows.end(), it->second.rows.begin(), it->second.rows.end());
    return rows;
}

int PositionStore::NetQuantity(const std::string& account, const std::string& code) const
{
    int net = 0;
    if (auto p = Lookup(account, code))
        for (const auto& row : p->rows)
            if (row.quantity > 0)
                net += row.side == SIDE_SELL ? -row.quantity : row.quantity;
    return net;
}
