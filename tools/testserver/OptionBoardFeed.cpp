#include "tools/testserver/OptionBoardFeed.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/StartupDownload.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

namespace testserver {

namespace {

constexpr std::uint32_t kRegister = 5;
constexpr std::uint32_t kRelease = 6;
constexpr std::uint32_t kFewStrikesKind = 1;
constexpr int kWholeSideEvery = 12; // pushes: two whole sides, then ten of a few strikes

template <class T> void Append(Bytes& out, const T& value)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

double Round2(double v)
{
    return std::round(v * 100) / 100;
}

// Days from today to the second Thursday of the expiry month (0 once it has passed).
std::uint32_t DaysToExpiry(int yyyymm)
{
    std::tm expiry{};
    expiry.tm_year = yyyymm / 100 - 1900;
    expiry.tm_mon = yyyymm % 100 - 1;
    expiry.tm_mday = 1;
    expiry.tm_hour = 12;
    std::time_t first = std::mktime(&expiry);
    const int weekday = std::localtime(&first)->tm_wday;
    expiry.tm_mday = 1 + (4 - weekday + 7) % 7 + 7;
    const std::time_t at = std::mktime(&expiry);
    const double days = std::difftime(at, std::time(nullptr)) / 86400.0;
    return days > 0 ? static_cast<std::uint32_t>(std::ceil(days)) : 0;
}

} // namespace

COptionBoardFeed::COptionBoardFeed(CTestServer& server, unsigned spacingMs, const Bytes& masterCodes)
    : m_Server(server), m_Spacing(spacingMs ? spacingMs : 1)
{
    // The board shows the index options of the master codes, by their month group.
    const Bytes codes = masterCodes.empty() ? MasterCodeReply(0, StartupScale{}) : masterCodes;
    const auto reply = ReadMasterCodeReply(codes.data(), codes.size());
    if (!reply)
        return;
    for (std::size_t i = 0; i < reply->rows.size(); ++i) {
        const tag_pk_mastercode r = reply->rows[i];
        if (r.product_kind != PRODUCT_INDEX_OPTIONS || r.month_order < 1 || r.month_order > 4)
            continue;
        Option o;
        o.code.assign(r.code, strnlen(r.code, sizeof r.code));
        o.call = o.code.size() > 3 && o.code[3] == '2';
        o.strike = r.strike;
        o.reference = r.current_price;
        // The day so far: a little above or below the reference, with a range around it.
        const double moved = Round2(r.current_price * ((static_cast<int>(i) % 7) - 3) * 0.02);
        o.current = std::max(0.01, Round2(r.current_price + moved));
        o.open = r.current_price;
        o.high = std::max(o.open, o.current) + 0.05;
        o.low = std::max(0.01, std::min(o.open, o.current) - 0.05);
        o.volume = 200 + static_cast<std::uint32_t>(i * 37 % 900);
        const auto month = static_cast<std::uint32_t>(r.month_order);
        m_Months[month].push_back(o);
        m_ExpiryYearMonth[month] = r.expiry_year * 100 + r.expiry_month;
    }
    for (auto& [month, options] : m_Months)
        std::stable_sort(options.begin(), options.end(),
                         [](const Option& a, const Option& b) { return a.strike < b.strike; });
}

COptionBoardFeed::~COptionBoardFeed()
{
    {
        std::lock_guard lock(m_Lock);
        m_bStop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void COptionBoardFeed::Install()
{
    m_Server.SetSessionResponder(PKT_OPTION_BOARD_REQ,
                                 [this](ConnectionId connection, const std::optional<Login>& login, const Packet& p) {
                                     if (!login)
                                         return std::vector<Bytes>{};
                                     return AnswerBoard(connection, p);
                                 });
    if (!m_Thread.joinable())
        m_Thread = std::thread([this] { Run(); });
}

std::size_t COptionBoardFeed::RegistrationCount() const
{
    std::lock_guard lock(m_Lock);
    return m_Registrations.size();
}

std::vector<Bytes> COptionBoardFeed::AnswerBoard(ConnectionId connection, const Packet& request)
{
    if (request.bytes.size() < 16)
        return {};
    std::uint32_t month = 0, action = 0;
    std::memcpy(&month, request.bytes.data() + 8, 4);
    std::memcpy(&action, request.bytes.data() + 12, 4);
    std::lock_guard lock(m_Lock);
    const auto key = std::make_pair(connection, month);
    if (action == kRelease) {
        m_Registrations.erase(key);
        return {};
    }
    if (action != kRegister || month < 1 || month > 4)
        return {};
    option_board_reply reply{};
    reply.type = PKT_OPTION_BOARD_RES;
    reply.key = request.Key();
    reply.value8 = month;
    auto expiry = m_ExpiryYearMonth.find(month);
    reply.days_to_expiry = expiry == m_ExpiryYearMonth.end() ? 0 : DaysToExpiry(expiry->second);
    // The calls follow the reply at once, the puts a spacing later.
    m_Registrations[key] = Registration{month, 0, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)};
    m_bChanged = true;
    m_Wake.notify_all();
    Bytes out;
    Append(out, reply);
    return {out};
}

Bytes COptionBoardFeed::Push(std::uint32_t kind, std::uint32_t month, const std::vector<const Option*>& rows)
{
    option_board_push_header h{};
    h.type = PKT_PUSH_159;
    h.kind = kind;
    h.month = month;
    h.count = static_cast<std::int32_t>(rows.size());
    Bytes out;
    Append(out, h);
    for (const Option* o : rows) {
        tag_pkoptionboarddata d{};
        std::memcpy(d.code, o->code.data(), std::min(o->code.size(), sizeof d.code - 1));
        d.strike = o->strike;
        d.current = o->current;
        d.open = o->open;
        d.high = o->high;
        d.low = o->low;
        d.value53 = o->reference;
        d.volume = o->volume;
        Append(out, d);
    }
    return out;
}

Bytes COptionBoardFeed::WholeSide(std::uint32_t month, bool calls)
{
    std::lock_guard lock(m_Lock);
    auto it = m_Months.find(month);
    if (it == m_Months.end())
        return {};
    std::vector<const Option*> rows;
    for (const Option& o : it->second)
        if (o.call == calls)
            rows.push_back(&o);
    return Push(OPTION_BOARD_WHOLE_SIDE, month, rows);
}

Bytes COptionBoardFeed::FewStrikes(std::uint32_t month)
{
    std::lock_guard lock(m_Lock);
    auto it = m_Months.find(month);
    if (it == m_Months.end() || it->second.empty())
        return {};
    std::vector<Option>& options = it->second;
    std::uniform_int_distribution<std::size_t> pick(0, options.size() - 1);
    std::uniform_int_distribution<int> step(-3, 3);
    std::vector<const Option*> rows;
    for (int n = 0; n < 3; ++n) {
        Option& o = options[pick(m_Random)];
        o.current = std::max(0.01, Round2(o.current + step(m_Random) * 0.01));
        o.high = std::max(o.high, o.current);
        o.low = std::min(o.low, o.current);
        o.volume += 1 + static_cast<std::uint32_t>(pick(m_Random) % 20);
        if (std::find(rows.begin(), rows.end(), &o) == rows.end())
            rows.push_back(&o);
    }
    return Push(kFewStrikesKind, month, rows);
}

void COptionBoardFeed::Run()
{
    std::unique_lock lock(m_Lock);
    while (!m_bStop) {
        const auto now = std::chrono::steady_clock::now();
        auto next = now + std::chrono::seconds(1);
        std::vector<std::pair<ConnectionId, Registration>> due;
        for (auto& [key, r] : m_Registrations) {
            if (r.due <= now) {
                due.emplace_back(key.first, r);
                ++r.stage;
                r.due = now + m_Spacing;
            }
            next = std::min(next, r.due);
        }
        lock.unlock();
        std::vector<std::pair<ConnectionId, std::uint32_t>> gone;
        for (const auto& [connection, r] : due) {
            // A board drops a push that comes while one is still waiting, so now and then a
            // whole side comes again and mends what a busy board missed.
            const bool whole = r.stage < 2 || r.stage % kWholeSideEvery < 2;
            const Bytes push = whole ? WholeSide(r.month, r.stage % 2 == 0) : FewStrikes(r.month);
            if (!push.empty() && !m_Server.SendTo(connection, push))
                gone.emplace_back(connection, r.month);
        }
        lock.lock();
        for (const auto& key : gone)
            m_Registrations.erase(key);
        m_Wake.wait_until(lock, next, [&] { return m_bStop || m_bChanged; });
        m_bChanged = false;
    }
}

} // namespace testserver
