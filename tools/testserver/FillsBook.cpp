#include "tools/testserver/FillsBook.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testserver {

namespace {

constexpr std::uint32_t kMaxRows = 100;
constexpr std::uint32_t kNoRight = 4;

} // namespace

CFillsBook::CFillsBook(CTestServer& server, CTradingDay& day) : m_Server(server), m_Day(day) {}

void CFillsBook::Install()
{
    m_Server.SetSessionResponder(PKT_FILLS_QUERY_REQ, [this](ConnectionId, const std::optional<Login>& login,
                                                             const Packet& p) { return AnswerFills(login, p); });
}

std::vector<Bytes> CFillsBook::AnswerFills(const std::optional<Login>& login, const Packet& request)
{
    const auto in = ReadAt<fills_query_request>(request.bytes.data(), request.bytes.size(), 0);
    if (!in)
        return {};
    const std::string account =
        ReadText(request.bytes.data(), request.bytes.size(), offsetof(fills_query_request, account), 14);
    list_reply_header h{PKT_FILLS_QUERY_RES, in->key, 1, 0};
    Bytes rows;
    if (!m_Day.MayUseAccount(login, account)) {
        h.result = kNoRight;
    } else {
        const std::uint32_t want = std::min(in->rows ? in->rows : kMaxRows, kMaxRows);
        std::uint32_t index = 0;
        const std::optional<CTradingDay::Book> book = m_Day.BookOf(account);
        for (const auto& f : book ? book->fills : std::vector<CTradingDay::DayFill>{}) {
            if (index++ < in->start)
                continue;
            if (static_cast<std::uint32_t>(h.count) >= want)
                break;
            fills_list_row row{};
            char number[16];
            std::snprintf(number, sizeof number, "%010d", f.order);
            PutText(row.order_number, number);
            PutText(row.account, f.account);
            PutText(row.code, f.code);
            row.side = f.side;
            row.quantity = f.quantity;
            row.price = f.price;
            std::snprintf(row.time, sizeof row.time, "%.2s:%.2s:%.2s", f.time, f.time + 2, f.time + 4);
            const auto* b = reinterpret_cast<const std::uint8_t*>(&row);
            rows.insert(rows.end(), b, b + sizeof row);
            ++h.count;
        }
    }
    const auto* b = reinterpret_cast<const std::uint8_t*>(&h);
    Bytes out(b, b + sizeof h);
    out.insert(out.end(), rows.begin(), rows.end());
    return {out};
}

} // namespace testserver
