#include "tools/testserver/QuoteStream.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"

#include <algorithm>
#include <vector>

namespace testserver {

namespace {

// Each step of a code's market sends three pushes (171, 172, 173).
constexpr unsigned kPushesPerStep = 3;
// A stream that fell behind catches up at most this many steps at once.
constexpr int kMaxCatchUp = 2000;

} // namespace

CQuoteStream::CQuoteStream(CTestServer& server, CTradingDay& day) : m_Server(server), m_Day(day) {}

CQuoteStream::~CQuoteStream()
{
    {
        std::lock_guard lock(m_Lock);
        m_bStop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void CQuoteStream::Install()
{
    m_Server.SetSessionResponder(PKT_QUOTE_SUBSCRIBE_REQ,
                                 [this](ConnectionId connection, const std::optional<Login>&, const Packet& p) {
                                     return AnswerSubscribe(connection, p);
                                 });
    m_Server.SetDisconnectHandler([this](ConnectionId connection) { Forget(connection); });
    if (!m_Thread.joinable())
        m_Thread = std::thread([this] { Run(); });
}

std::vector<Bytes> CQuoteStream::AnswerSubscribe(ConnectionId connection, const Packet& request)
{
    const auto in = ReadAt<quote_subscribe_request>(request.bytes.data(), request.bytes.size(), 0);
    if (!in)
        return {};
    const key_request reply{PKT_QUOTE_SUBSCRIBE_RES, in->key};
    const auto* p = reinterpret_cast<const std::uint8_t*>(&reply);
    const Bytes replyBytes(p, p + sizeof reply);
    const std::string code =
        ReadText(request.bytes.data(), request.bytes.size(), offsetof(quote_subscribe_request, code), 13);
    if (!m_Day.Trades(code) || (in->value3 != kSubscribeAction && in->value3 != kReleaseAction))
        return {replyBytes};
    std::unique_lock lock(m_Lock);
    if (in->value3 == kReleaseAction) {
        auto s = m_Streams.find(code);
        if (s != m_Streams.end()) {
            auto c = s->second.subscribers.find(connection);
            if (c != s->second.subscribers.end()) {
                c->second.erase(in->value2);
                if (c->second.empty())
                    s->second.subscribers.erase(c);
            }
            if (s->second.subscribers.empty())
                m_Streams.erase(s);
        }
        return {replyBytes};
    }
    auto s = m_Streams.find(code);
    if (s != m_Streams.end()) {
        auto c = s->second.subscribers.find(connection);
        if (c != s->second.subscribers.end()) {
            c->second.insert(in->value2);
            return {replyBytes};
        }
    }
    // A new subscriber: the reply and the snapshot go out before it joins the stream, so no
    // streamed push can come first. Its own requests are answered one after another, so
    // nothing else changes its subscription meanwhile.
    lock.unlock();
    m_Server.SendTo(connection, replyBytes);
    for (const auto& push : m_Day.SnapshotPushes(code))
        m_Server.SendTo(connection, push);
    lock.lock();
    Stream& stream = m_Streams[code];
    if (stream.subscribers.empty())
        stream.due = std::chrono::steady_clock::now();
    stream.subscribers[connection].insert(in->value2);
    lock.unlock();
    m_Wake.notify_all();
    return {};
}

void CQuoteStream::Forget(ConnectionId connection)
{
    std::lock_guard lock(m_Lock);
    for (auto s = m_Streams.begin(); s != m_Streams.end();) {
        s->second.subscribers.erase(connection);
        s = s->second.subscribers.empty() ? m_Streams.erase(s) : std::next(s);
    }
}

std::size_t CQuoteStream::SubscriberCount(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto s = m_Streams.find(code);
    return s == m_Streams.end() ? 0 : s->second.subscribers.size();
}

std::size_t CQuoteStream::StreamCount() const
{
    std::lock_guard lock(m_Lock);
    return m_Streams.size();
}

void CQuoteStream::Run()
{
    std::unique_lock lock(m_Lock);
    while (!m_bStop) {
        const unsigned total = m_Server.GetTotalQuoteRate();
        const unsigned rate = std::max(1u, total && !m_Streams.empty() ? total / static_cast<unsigned>(m_Streams.size())
                                                                       : m_Server.GetQuoteRate());
        const auto period = std::chrono::nanoseconds(1'000'000'000LL * kPushesPerStep / rate);
        const auto now = std::chrono::steady_clock::now();
        // The codes due now and who gets them, taken under the lock; stepped and sent without it.
        std::vector<std::pair<std::string, std::vector<ConnectionId>>> due;
        std::vector<int> steps;
        auto next = now + std::chrono::milliseconds(50);
        for (auto& [code, s] : m_Streams) {
            int n = 0;
            while (s.due <= now && n < kMaxCatchUp) {
                s.due += period;
                ++n;
            }
            if (s.due <= now)
                s.due = now + period; // too far behind: skip the rest
            if (n) {
                std::vector<ConnectionId> to;
                for (const auto& [id, kinds] : s.subscribers)
                    to.push_back(id);
                due.emplace_back(code, std::move(to));
                steps.push_back(n);
            }
            next = std::min(next, s.due);
        }
        if (due.empty()) {
            m_Wake.wait_until(lock, next);
            continue;
        }
        lock.unlock();
        // A code's steps due now go to each subscriber in one write.
        for (std::size_t i = 0; i < due.size(); ++i) {
            std::vector<Bytes> pushes;
            for (int k = 0; k < steps[i]; ++k)
                for (auto& push : m_Day.StepMarket(due[i].first))
                    pushes.push_back(std::move(push));
            for (ConnectionId id : due[i].second)
                if (m_Server.SendAllTo(id, pushes))
                    m_nPushesSent += pushes.size();
        }
        lock.lock();
    }
}

} // namespace testserver
