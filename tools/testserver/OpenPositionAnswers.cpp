#include "tools/testserver/OpenPositionAnswers.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"

#include <map>
#include <tuple>

namespace testserver {

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t kPageSize = 100;

struct ParentAccount {
    std::int32_t market;
    tag_pkscalistdata row;
};

// The back office's parent accounts (reply 121), each given its market.
std::vector<ParentAccount> ParentAccounts(CAdminBackOffice& office, const Login& login)
{
    Packet ask;
    const std::uint32_t words[2] = {PKT_MASTER_ACCOUNT_LIST_REQ, 0};
    ask.bytes.assign(reinterpret_cast<const std::uint8_t*>(words), reinterpret_cast<const std::uint8_t*>(words) + 8);
    std::vector<ParentAccount> out;
    for (const Bytes& reply : office.Answer(login, ask)) {
        const auto list = ReadAdminList<tag_pka1108blistdata>(reply.data(), reply.size());
        if (!list)
            continue;
        for (std::size_t i = 0; i < list->rows.size(); ++i) {
            const tag_pka1108blistdata m = list->rows[i];
            ParentAccount p{i % 2 == 0 ? MARKET_DOMESTIC : MARKET_OVERSEAS, {}};
            p.row.market = p.market;
            PutText(p.row.heading1, AdminText(m.company));
            PutText(p.row.heading2, AdminText(m.number).substr(0, 4)); // the branch: the number's first group
            PutText(p.row.account, AdminText(m.number));
            PutText(p.row.heading3, AdminText(m.name));
            out.push_back(p);
        }
    }
    return out;
}

// The accounts of `market` held through parent account `number`: the market's accounts in book
// order, dealt over its parent accounts in turn.
std::vector<RiskAccount> CustomersOf(const std::vector<ParentAccount>& parents, const CAccountRisk& risk,
                                     std::int32_t market, const std::string& number)
{
    std::vector<std::string> own;
    for (const ParentAccount& p : parents)
        if ((p.market == MARKET_DOMESTIC) == (market == MARKET_DOMESTIC))
            own.push_back(AdminText(p.row.account));
    std::vector<RiskAccount> out;
    std::size_t next = 0;
    for (const RiskAccount& a :
         risk.Filter([&](const RiskAccount& a) { return a.overseas == (market != MARKET_DOMESTIC); })) {
        if (own.empty())
            break;
        if (own[next++ % own.size()] == number)
            out.push_back(a);
    }
    return out;
}

std::vector<parent_position_row> SummedPositions(const std::vector<RiskAccount>& accounts)
{
    std::map<std::tuple<std::string, std::int32_t>, std::int64_t> sums;
    for (const RiskAccount& a : accounts)
        for (const RiskPosition& p : a.positions)
            sums[{p.code, p.side}] += p.quantity;
    std::vector<parent_position_row> rows;
    for (const auto& [key, quantity] : sums) {
        parent_position_row r{};
        PutText(r.code, std::get<0>(key));
        r.side = std::get<1>(key);
        r.quantity = static_cast<std::int32_t>(std::min<std::int64_t>(quantity, INT32_MAX));
        rows.push_back(r);
    }
    return rows;
}

template <class Row> void AccountTexts(Row& r, const RiskAccount& a)
{
    PutText(r.user_id, a.userId);
    PutText(r.name, a.name);
    PutText(r.account, a.account);
}

bool HoldsPositions(const RiskAccount& a, bool overseas, const std::string& admin)
{
    return a.overseas == overseas && !a.positions.empty() && (admin.empty() || a.admin == admin);
}

std::vector<Bytes> OpenPositionAccounts(const CAccountRisk& risk, const Packet& request, bool overseas)
{
    const std::string admin = RequestText(request, 8, 21);
    const auto page = RiskPage(risk.Filter([&](const RiskAccount& a) { return HoldsPositions(a, overseas, admin); }),
                               RequestField<std::uint32_t>(request, 29), kPageSize);
    if (overseas) {
        std::vector<open_position_account_os_row> rows;
        for (const RiskAccount& a : page) {
            open_position_account_os_row r{};
            AccountTexts(r, a);
            r.product = a.productCode;
            r.crude_oil = a.openInterest[0];
            r.euro_fx = a.openInterest[1];
            r.gold = a.openInterest[2];
            r.emini_sp500 = a.openInterest[3];
            r.valuation = a.valuationPnl;
            r.realised = a.todayRealised;
            rows.push_back(r);
        }
        return {RiskListReply(PKT_OPEN_INTEREST_ACCOUNTS_OS_RES, request.Key(), 1, rows)};
    }
    std::vector<open_position_account_row> rows;
    for (const RiskAccount& a : page) {
        open_position_account_row r{};
        AccountTexts(r, a);
        r.product = a.productCode;
        r.futures = a.openInterest[0];
        r.options = a.openInterest[1];
        r.stock_futures = a.openInterest[2];
        r.mini_futures = a.openInterest[3];
        r.mini_options = a.openInterest[4];
        r.valuation = a.valuationPnl;
        r.realised = a.todayRealised;
        rows.push_back(r);
    }
    return {RiskListReply(PKT_OPEN_INTEREST_ACCOUNTS_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> DepositValuations(const CAccountRisk& risk, const Packet& request)
{
    const std::string admin = RequestText(request, 8, 21);
    const auto page = RiskPage(risk.Filter([&](const RiskAccount& a) { return admin.empty() || a.admin == admin; }),
                               RequestField<std::uint32_t>(request, 29), kPageSize);
    std::vector<deposit_valuation_row> rows;
    for (const RiskAccount& a : page) {
        deposit_valuation_row r{};
        AccountTexts(r, a);
        r.previous_total = a.yesterdayValuation;
        r.fees = a.todayFees;
        r.realised = a.todayRealised;
        r.valuation = a.valuationPnl;
        r.total = a.todayValuation;
        r.liquidation_fees = a.liquidationFees;
        r.after_liquidation = a.afterLiquidation;
        PutText(r.admin_id, a.admin);
        rows.push_back(r);
    }
    return {RiskListReply(PKT_DEPOSIT_VALUATION_RES, request.Key(), 1, rows)};
}

Bytes Holdings(std::uint32_t key, const std::vector<RiskPosition>& positions)
{
    const admin_account_query_header h{PKT_ADMIN_ACCOUNT_QUERY_RES, key, static_cast<std::int32_t>(positions.size())};
    Bytes out(sizeof h + positions.size() * sizeof(tag_pka1602bodydata));
    std::memcpy(out.data(), &h, sizeof h);
    std::size_t at = sizeof h;
    for (const RiskPosition& p : positions) {
        tag_pka1602bodydata r{};
        PutText(r.code, p.code);
        r.side = p.side;
        r.quantity = p.quantity;
        r.average_price = p.average;
        r.valuation = p.pnl;
        r.rate = p.returnRate;
        r.current_price = p.current;
        std::memcpy(out.data() + at, &r, sizeof r);
        at += sizeof r;
    }
    return out;
}

// The list reply a customer's connection gets: no rows, result 4.
Bytes NoRight(std::uint32_t type, std::uint32_t key)
{
    return RiskListReply(type, key, 4, std::vector<parent_position_row>{});
}

} // namespace

void InstallOpenPositionAnswers(CTestServer& server, CAdminBackOffice& office, const CAccountRisk& risk)
{
    const struct {
        std::uint32_t request, reply;
    } answers[] = {{PKT_PARENT_ACCOUNT_REQ, PKT_PARENT_ACCOUNT_RES},
                   {PKT_PARENT_ACCOUNT_POSITIONS_REQ, PKT_PARENT_ACCOUNT_POSITIONS_RES},
                   {PKT_OPEN_INTEREST_ACCOUNTS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_RES},
                   {PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ, PKT_OPEN_INTEREST_ACCOUNTS_OS_RES},
                   {PKT_DEPOSIT_VALUATION_REQ, PKT_DEPOSIT_VALUATION_RES},
                   {PKT_ADMIN_ACCOUNT_QUERY_REQ, PKT_ADMIN_ACCOUNT_QUERY_RES}};
    for (const auto& a : answers) {
        const std::uint32_t reply = a.reply;
        server.SetSessionResponder(
            a.request,
            [&office, &risk, reply](ConnectionId, const std::optional<Login>& login,
                                    const Packet& request) -> std::vector<Bytes> {
                if (request.bytes.size() < 8)
                    return {};
                const std::uint32_t key = request.Key();
                if (!login || !login->IsAdministrator())
                    return {reply == PKT_ADMIN_ACCOUNT_QUERY_RES ? Holdings(key, {}) : NoRight(reply, key)};
                switch (request.Type()) {
                case PKT_PARENT_ACCOUNT_REQ: {
                    std::vector<tag_pkscalistdata> rows;
                    for (const ParentAccount& p : ParentAccounts(office, *login))
                        rows.push_back(p.row);
                    return {RiskListReply(reply, key, 1, rows)};
                }
                case PKT_PARENT_ACCOUNT_POSITIONS_REQ: {
                    const auto market = RequestField<std::int32_t>(request, 8);
                    const auto customers =
                        CustomersOf(ParentAccounts(office, *login), risk, market, RequestText(request, 12, 21));
                    return {RiskListReply(reply, key, 1, SummedPositions(customers))};
                }
                case PKT_OPEN_INTEREST_ACCOUNTS_REQ:
                    return OpenPositionAccounts(risk, request, false);
                case PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ:
                    return OpenPositionAccounts(risk, request, true);
                case PKT_DEPOSIT_VALUATION_REQ:
                    return DepositValuations(risk, request);
                default: {
                    const auto account = risk.Account(RequestText(request, 8, 14));
                    return {Holdings(key, account ? account->positions : std::vector<RiskPosition>{})};
                }
                }
            });
    }
}

} // namespace testserver
