#include "tools/testserver/LosscutAnswers.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"

namespace testserver {

namespace {

// The monitor asks for 2000 a page; a request for more or none gets that many.
constexpr std::uint32_t kLosscutPage = 2000;

bool Allowed(const std::optional<Login>& login)
{
    return login && login->IsAdministrator();
}

} // namespace

LosscutAccountRow LosscutRowOf(const RiskAccount& a)
{
    LosscutAccountRow r{};
    PutText(r.user_id, a.userId);
    PutText(r.name, a.name);
    PutText(r.account, a.account);
    r.valuation = a.todayValuation;
    r.liquidation_fees = a.liquidationFees;
    r.after_liquidation = a.afterLiquidation;
    r.losscut_amount = a.losscutAmount;
    r.margin_left = a.marginLeft;
    r.forced_state = a.forcedState;
    return r;
}

// Request 47: type, key, administrator id (21) at 8, class code at 29, page at 33, page size at 37.
// The classes are the book's (CAccountRisk::InLosscutClass).
std::vector<std::uint8_t> LosscutListReply(const CAccountRisk& risk, const std::optional<Login>& login,
                                           const Packet& request)
{
    const std::uint32_t key = request.Key();
    if (!Allowed(login))
        return RiskListReply<LosscutAccountRow>(PKT_LOSSCUT_LIST1_RES, key, 4, {});
    const auto code = RequestField<std::int32_t>(request, 29);
    const auto page = RequestField<std::uint32_t>(request, 33);
    auto size = RequestField<std::uint32_t>(request, 37);
    if (size == 0 || size > kLosscutPage)
        size = kLosscutPage;
    std::vector<LosscutAccountRow> rows;
    for (const RiskAccount& a : RiskPage(risk.LosscutList(code, RequestText(request, 8, 21)), page, size))
        rows.push_back(LosscutRowOf(a));
    return RiskListReply(PKT_LOSSCUT_LIST1_RES, key, 1, rows);
}

// Request 49: type, key, account number (14) at 8.
std::vector<std::uint8_t> LosscutDetailReply(const std::optional<Login>& login, const Packet& request,
                                             const std::optional<RiskAccount>& account)
{
    LosscutAccountDetail h{};
    h.type = PKT_LOSSCUT_LIST2_RES;
    h.key = request.Key();
    std::vector<tag_pka1601bodylist01data> positions;
    std::vector<tag_pka1601bodylist02data> fills;
    if (!Allowed(login)) {
        h.unused = 4;
    } else if (!account) {
        h.unused = 3;
    } else {
        const RiskAccount& a = *account;
        h.unused = 1;
        h.after_liquidation = a.afterLiquidation;
        h.losscut_amount = a.losscutAmount;
        h.margin_left = a.marginLeft;
        h.deposit = a.deposit;
        h.cumulative_realised = a.cumulativeRealised;
        h.today_fees = a.todayFees;
        h.today_valuation_pnl = a.valuationPnl;
        h.liquidation_fees = a.liquidationFees;
        h.units = a.units;
        h.open_collateral = a.openCollateral;
        PutText(h.opened, a.opened);
        h.product_code = a.productCode;
        h.account_state = a.accountState;
        h.restriction = a.restriction;
        for (const RiskPosition& p : a.positions) {
            tag_pka1601bodylist01data r{};
            PutText(r.code, p.code);
            r.side = p.side;
            r.quantity = p.quantity;
            r.average = p.average;
            r.pnl = p.pnl;
            positions.push_back(r);
        }
        for (const RiskFill& f : a.losscutFills) {
            tag_pka1601bodylist02data r{};
            PutText(r.code, f.code);
            r.side = f.side;
            r.quantity = f.quantity;
            r.price = f.price;
            PutText(r.time, f.time);
            fills.push_back(r);
        }
    }
    h.position_count = static_cast<std::int32_t>(positions.size());
    h.fill_count = static_cast<std::int32_t>(fills.size());
    std::vector<std::uint8_t> out(reinterpret_cast<const std::uint8_t*>(&h),
                                  reinterpret_cast<const std::uint8_t*>(&h + 1));
    auto append = [&out](const auto& rows) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(rows.data());
        out.insert(out.end(), first, first + rows.size() * sizeof(rows[0]));
    };
    append(positions);
    append(fills);
    return out;
}

void InstallLosscutAnswers(CTestServer& server, const CAccountRisk& risk)
{
    server.SetSessionResponder(
        PKT_LOSSCUT_LIST1_REQ, [&risk](ConnectionId, const std::optional<Login>& login, const Packet& request) {
            return std::vector<std::vector<std::uint8_t>>{LosscutListReply(risk, login, request)};
        });
    server.SetSessionResponder(
        PKT_LOSSCUT_LIST2_REQ, [&risk](ConnectionId, const std::optional<Login>& login, const Packet& request) {
            const auto account = risk.Account(RequestText(request, 8, 14));
            return std::vector<std::vector<std::uint8_t>>{LosscutDetailReply(login, request, account)};
        });
}

} // namespace testserver
