#include "tools/testserver/OrderWindowQueries.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/SampleData.h"

#include <cstring>
#include <set>

namespace testserver {

namespace {

template <class T> std::vector<std::uint8_t> RecordBytes(const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return std::vector<std::uint8_t>(p, p + sizeof record);
}

} // namespace

std::vector<std::uint8_t> MiniOrderQueryReply(const CTradingDay& day, const Packet& request)
{
    mini_order_query_reply r{};
    r.type = PKT_MINI_ORDER_QUERY_RES;
    r.key = request.Key();
    const SampleInstrument& front = SampleInstruments().front();
    const auto market = day.ViewMarket(front.code);
    r.price = market ? market->last : front.price;
    std::set<int> months;
    for (const auto& s : SampleInstruments())
        if (s.productKind == PRODUCT_INDEX_OPTIONS && std::strlen(s.code) > 7)
            months.insert(s.code[7]);
    r.option_months = static_cast<std::uint32_t>(months.size());
    r.strike_step = 250;
    return RecordBytes(r);
}

std::vector<std::uint8_t> CodePriceReply(const CTradingDay& day, const Packet& request)
{
    code_price_reply r{};
    r.type = PKT_CODE_ACCOUNT_QUERY_RES;
    r.key = request.Key();
    const std::string code = ReadText(request.bytes.data(), request.bytes.size(), 8, 13);
    PutText(r.code, code);
    // An unknown code is answered with its text and no prices, so the window can tell.
    if (const SampleInstrument* s = FindSampleInstrument(code)) {
        r.upper_limit = s->upperLimit;
        r.lower_limit = s->lowerLimit;
        r.base_price = s->price;
        r.price = s->price;
        if (const auto m = day.ViewMarket(code)) {
            r.price = m->last;
            r.high = m->high;
            r.low = m->low;
            r.volume = m->volume;
        }
    }
    return RecordBytes(r);
}

void InstallOrderWindowQueries(CTestServer& server, const CTradingDay& day)
{
    server.SetResponder(PKT_MINI_ORDER_QUERY_REQ, [&day](const Packet& p) {
        return std::vector<std::vector<std::uint8_t>>{MiniOrderQueryReply(day, p)};
    });
    server.SetResponder(PKT_CODE_ACCOUNT_QUERY_REQ, [&day](const Packet& p) {
        return std::vector<std::vector<std::uint8_t>>{CodePriceReply(day, p)};
    });
}

} // namespace testserver
