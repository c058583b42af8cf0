#pragma once
// Which replies belong to the list a screen shows now. Replies carry no query id but come in
// request order, so a new query notes how many replies are still due: exactly that many of the
// next replies belong to earlier queries and are dropped. A late page of an old query then never
// mixes into a new list.
#include <cstdint>

class QueryGeneration {
public:
    // The screen starts a new list (a new search; a "next page" is not one).
    void NewQuery() { m_nStale = m_nDue; }
    // One request of the current query went out.
    void RequestSent() { ++m_nDue; }
    // A reply came in: true when it belongs to the current query, false when it is to be dropped.
    // A reply with nothing due (one the server sends unasked) is the current query's.
    bool AcceptReply()
    {
        if (m_nDue > 0)
            --m_nDue;
        if (m_nStale == 0)
            return true;
        --m_nStale;
        return false;
    }
    // A request that could not be sent will have no reply.
    void RequestFailed()
    {
        if (m_nDue > m_nStale)
            --m_nDue;
    }
    std::uint32_t Due() const { return m_nDue; }
    std::uint32_t Stale() const { return m_nStale; }

private:
    std::uint32_t m_nDue = 0;   // replies still to come, of every query
    std::uint32_t m_nStale = 0; // of those, the ones of earlier queries (always the first to come)
};
