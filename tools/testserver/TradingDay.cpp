#include "tools/testserver/TradingDay.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "tools/testserver/StartupDownload.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace testserver {

namespace {

constexpr int kMaxWrongTries = 5;
constexpr double kMarginRate = 0.15;
constexpr double kWonPerDollar = 1325.5;

template <class T> Bytes ToBytes(const T& record, std::size_t size = sizeof(T))
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + size);
}

void Append(Bytes& out, const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

std::string Text(const Packet& p, std::size_t offset, std::size_t width)
{
    return ReadText(p.bytes.data(), p.bytes.size(), offset, width);
}

void PutNumber(char (&field)[11], std::int32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%010d", number);
    PutText(field, text);
}

// A start-up list reply (10, 34): the count after the key, then the rows.
Bytes StartupList(std::uint32_t type, std::uint32_t key, std::int32_t count, const Bytes& rows)
{
    Bytes out = ToBytes(startup_list_header{type, key, count});
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// Why an order was refused, as the server tells it (8-bit, code page 949).
void PutRefusal(char (&field)[41], std::int32_t result)
{
    const wchar_t* text = L"주문이 거부되었습니다.";
    switch (result) {
    case ORDER_REFUSED_NO_RIGHT:
        text = L"주문 권한이 없는 계좌입니다.";
        break;
    case ORDER_REFUSED_UNKNOWN_CODE:
        text = L"종목코드가 올바르지 않습니다.";
        break;
    case ORDER_REFUSED_QUANTITY:
        text = L"주문수량이 올바르지 않습니다.";
        break;
    case ORDER_REFUSED_PRICE:
        text = L"주문가격이 올바르지 않습니다.";
        break;
    case ORDER_REFUSED_MARKET:
        text = L"시장가 주문이 불가한 종목입니다.";
        break;
    case ORDER_REFUSED_NO_ORDER:
        text = L"원주문이 없습니다.";
        break;
    case ORDER_REFUSED_NO_LOGIN:
        text = L"로그인 후 주문하십시오.";
        break;
    default:
        break;
    }
    char bytes[64] = {};
    ::WideCharToMultiByte(949, 0, text, -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    PutText(field, bytes);
}

void PutTime(char (&field)[9])
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
    PutText(field, text);
}

} // namespace

CTradingDay::CTradingDay(CTestServer& server, int accounts) : m_Server(server)
{
    for (int i = 0; i < accounts; ++i) {
        Account a;
        a.number = SampleAccountNumber(i);
        a.owner = "demo01";
        a.overseas = i % 2 != 0;
        a.cash = a.overseas ? 150000000.0 : 100000000.0;
        m_Accounts[a.number] = a;
    }
    Account guest;
    guest.number = kSampleGuestAccount;
    guest.owner = "guest";
    guest.cash = 10000000.0;
    m_Accounts[guest.number] = guest;
    for (const auto& p : SamplePositions())
        if (auto* a = FindAccount(p.account))
            a->positions[p.code] = Position{p.quantity, p.averagePrice};
    for (const auto& s : SampleInstruments()) {
        Market m;
        m.instrument = &s;
        m.grid = CPriceGrid(s);
        m.last = m.open = m.high = m.low = m.grid.Base();
        m.bid = m.grid.Step(m.last, -1);
        m_Markets[s.code] = m;
    }
    std::int32_t number = kFirstSampleOrder;
    for (const auto& o : SampleOrders())
        m_Orders[number] = Order{number++, o.account, o.code, o.side, o.quantity, o.quantity, o.price};
}

void CTradingDay::Install()
{
    const auto answer = [this](std::uint32_t type, auto method) {
        m_Server.SetSessionResponder(type, [this, method](ConnectionId, const std::optional<Login>& login,
                                                          const Packet& p) { return (this->*method)(login, p); });
    };
    answer(PKT_ACCOUNT_LIST_REQ, &CTradingDay::AnswerAccountList);
    answer(PKT_ACCOUNT_AUTH_REQ, &CTradingDay::AnswerAccountAuth);
    answer(PKT_ORDER_REQ, &CTradingDay::AnswerOrder);
    answer(PKT_LADDER_CODE_QUERY_REQ, &CTradingDay::AnswerOrderable);
    answer(PKT_POSITION_QUERY_REQ, &CTradingDay::AnswerPositions);
    answer(PKT_MY_ORDERS_REQ, &CTradingDay::AnswerOpenOrders);
}

CTradingDay::OrderCounts CTradingDay::ReceivedOrders() const
{
    std::lock_guard lock(m_Lock);
    return m_OrderCounts;
}

void CTradingDay::SetAccountPassword(const std::string& password)
{
    std::lock_guard lock(m_Lock);
    m_Password = password;
}

bool CTradingDay::MayUse(const std::optional<Login>& login, const Account& account) const
{
    return login && !account.closed && (login->IsAdministrator() || login->userId == account.owner);
}

void CTradingDay::CloseAccount(const std::string& account)
{
    std::lock_guard lock(m_Lock);
    if (Account* a = FindAccount(account))
        a->closed = true;
}

CTradingDay::Account* CTradingDay::FindAccount(const std::string& number)
{
    auto it = m_Accounts.find(number);
    return it == m_Accounts.end() ? nullptr : &it->second;
}

double CTradingDay::WonPerPoint(std::int32_t productKind)
{
    switch (productKind) {
    case PRODUCT_INDEX_FUTURES:
    case PRODUCT_INDEX_OPTIONS:
        return 250000;
    case PRODUCT_MINI_FUTURES:
    case PRODUCT_MINI_OPTIONS:
        return 50000;
    case PRODUCT_STOCK_FUTURES:
        return 10;
    case PRODUCT_CRUDE_OIL:
        return 1000 * kWonPerDollar;
    case PRODUCT_GOLD:
        return 100 * kWonPerDollar;
    case PRODUCT_EMINI_SP500:
        return 50 * kWonPerDollar;
    case PRODUCT_EURO_FX:
        return 125000 * kWonPerDollar;
    default:
        return 1;
    }
}

// ---- packet 9: the user's accounts ----

std::vector<Bytes> CTradingDay::AnswerAccountList(const std::optional<Login>& login, const Packet& request)
{
    Bytes rows;
    std::int32_t count = 0;
    if (login && login->IsAdministrator() && m_StaffAccounts) {
        for (const auto& row : m_StaffAccounts(login->userId)) {
            Append(rows, &row, sizeof row);
            ++count;
        }
        return {StartupList(PKT_ACCOUNT_LIST_RES, request.Key(), count, rows)};
    }
    {
        std::lock_guard lock(m_Lock);
        for (const auto& [number, a] : m_Accounts)
            if (MayUse(login, a)) {
                const tag_pk_virtual_account_list row = AccountListRow(number, a.owner, a.overseas);
                Append(rows, &row, sizeof row);
                ++count;
            }
    }
    return {StartupList(PKT_ACCOUNT_LIST_RES, request.Key(), count, rows)};
}

// ---- packet 7: the account password ----

std::vector<Bytes> CTradingDay::AnswerAccountAuth(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(account_auth_request))
        return {};
    account_auth_reply r{};
    r.type = PKT_ACCOUNT_AUTH_RES;
    r.key = request.Key();
    const std::string number = Text(request, offsetof(account_auth_request, account), 14);
    const std::string password = Text(request, offsetof(account_auth_request, password), 5);
    PutText(r.account, number);
    PutText(r.password_echo, password);
    std::lock_guard lock(m_Lock);
    Account* a = FindAccount(number);
    if (!a || !MayUse(login, *a)) {
        r.result = ORDER_REFUSED_NO_RIGHT;
    } else if (a->wrongTries >= kMaxWrongTries) {
        r.result = AUTH_RESULT_LOCKED;
        r.wrong_count = a->wrongTries;
    } else if (password != (a->password.empty() ? m_Password : a->password)) {
        r.wrong_count = ++a->wrongTries;
        r.result = a->wrongTries >= kMaxWrongTries ? AUTH_RESULT_LOCKED : AUTH_RESULT_WRONG;
    } else {
        a->wrongTries = 0;
        r.result = AUTH_RESULT_ACCEPTED;
    }
    return {ToBytes(r)};
}

CTradingDay::PasswordChange CTradingDay::ChangeAccountPassword(const std::optional<Login>& login,
                                                               const std::string& account, const std::string& current,
                                                               const std::string& fresh, int& wrongTries)
{
    std::lock_guard lock(m_Lock);
    Account* a = FindAccount(account);
    wrongTries = 0;
    if (!a || !MayUse(login, *a))
        return PasswordChange::NoRight;
    wrongTries = a->wrongTries;
    if (a->wrongTries >= kMaxWrongTries)
        return PasswordChange::Locked;
    if (current != (a->password.empty() ? m_Password : a->password)) {
        wrongTries = ++a->wrongTries;
        return a->wrongTries >= kMaxWrongTries ? PasswordChange::Locked : PasswordChange::Wrong;
    }
    a->wrongTries = 0;
    a->password = fresh;
    return PasswordChange::Changed;
}

// ---- packet 22: orders ----

std::int64_t CTradingDay::Ask(const Market& m) const
{
    return m.grid.Step(m.bid, +1);
}

std::int32_t CTradingDay::CheckNewOrder(const order_request& in, const Account* account, const Market* market) const
{
    if (!market)
        return ORDER_REFUSED_UNKNOWN_CODE;
    if (account->overseas != (market->instrument->marketKind == MARKET_OVERSEAS))
        return ORDER_REFUSED;
    if ((in.value2 != SIDE_SELL && in.value2 != SIDE_BUY) ||
        (in.value4 != PRICE_TYPE_MARKET && in.value4 != PRICE_TYPE_LIMIT))
        return ORDER_REFUSED;
    if (static_cast<std::int32_t>(in.value3) < 1)
        return ORDER_REFUSED_QUANTITY;
    if (in.value4 == PRICE_TYPE_MARKET)
        return market->instrument->productKind == PRODUCT_STOCK_FUTURES ? ORDER_REFUSED_MARKET : ORDER_RESULT_ACCEPTED;
    if (!std::isfinite(in.price))
        return ORDER_REFUSED_PRICE;
    const std::int64_t units = market->grid.ToUnits(in.price);
    if (std::fabs(market->grid.ToPrice(units) - in.price) > 1e-9 * std::max(1.0, std::fabs(in.price)) ||
        !market->grid.OnGrid(units) || !market->grid.WithinLimits(units))
        return ORDER_REFUSED_PRICE;
    return ORDER_RESULT_ACCEPTED;
}

Bytes CTradingDay::EventPush(std::uint32_t event, const Order& order, const std::string& original,
                             std::int32_t quantity, double price) const
{
    order_event_push e{};
    e.type = PKT_ORDER_EVENT_PUSH;
    e.event = event;
    PutNumber(e.order_number, order.number);
    PutText(e.original_order_number, original.empty() ? std::string("0000000000") : original);
    PutText(e.account, order.account);
    PutText(e.code, order.code);
    e.side = order.side;
    e.quantity = quantity;
    e.price = price;
    e.remaining = order.unfilled;
    PutTime(e.time);
    return ToBytes(e);
}

void CTradingDay::Fill(Order& order, double price, std::int32_t quantity, std::vector<AccountPush>& out)
{
    Account* a = FindAccount(order.account);
    const Market& m = m_Markets[order.code];
    order.unfilled -= quantity;
    DayFill f{order.number, order.account, order.code, order.side, quantity, price};
    PutTime(f.time);
    f.market = order.market;
    f.orderPrice = order.market ? 0 : order.price;
    f.fee = kFeePerContract * quantity;
    if (a) {
        Position& p = a->positions[order.code];
        const std::int32_t signedQty = order.side == SIDE_SELL ? -quantity : quantity;
        const bool adds = p.quantity == 0 || (p.quantity > 0) == (signedQty > 0);
        if (adds) {
            p.average = (p.average * std::abs(p.quantity) + price * quantity) / (std::abs(p.quantity) + quantity);
        } else {
            const std::int32_t closed = std::min(std::abs(p.quantity), quantity);
            f.realised =
                std::llround((price - p.average) * closed * (p.quantity > 0 ? 1 : -1) * Multiplier(*m.instrument));
            a->cash += static_cast<double>(f.realised);
            if (quantity > std::abs(p.quantity))
                p.average = price; // turned over: the rest opens at the fill price
        }
        p.quantity += signedQty;
        if (p.quantity == 0)
            a->positions.erase(order.code);
    }
    m_Fills.push_back(f);
    out.push_back({order.account, EventPush(ORDER_EVENT_FILL, order, {}, quantity, price)});
    position_update_push u{};
    u.type = PKT_POSITION_UPDATE_PUSH;
    PutText(u.account, order.account);
    out.push_back({order.account, ToBytes(u)});
}

std::vector<Bytes> CTradingDay::AnswerOrder(const std::optional<Login>& login, const Packet& request)
{
    const auto read = ReadAt<order_request>(request.bytes.data(), request.bytes.size(), 0);
    if (!read)
        return {};
    const order_request in = *read;
    const std::string number = Text(request, offsetof(order_request, account), 14);
    const std::string code = Text(request, offsetof(order_request, code), 13);
    const std::string original = Text(request, offsetof(order_request, original_order), 11);

    order_reply r{};
    r.type = PKT_ORDER_RES;
    PutText(r.account, number);
    PutText(r.code, code);
    PutText(r.original_order_number, original);
    r.side = static_cast<std::int32_t>(in.value2);
    r.action = static_cast<std::int32_t>(in.value1);
    r.quantity = static_cast<std::int32_t>(in.value3);
    r.price = in.price;
    r.price_type = static_cast<std::int32_t>(in.value4);
    r.condition = static_cast<std::int32_t>(in.value5);

    std::vector<AccountPush> pushes;
    {
        std::lock_guard lock(m_Lock);
        Account* a = FindAccount(number);
        auto market = m_Markets.find(code);
        Market* m = market == m_Markets.end() ? nullptr : &market->second;
        if (!login)
            r.result = ORDER_REFUSED_NO_LOGIN;
        else if (!a || !MayUse(login, *a))
            r.result = ORDER_REFUSED_NO_RIGHT;
        else if (in.value1 == ORDER_ACTION_NEW)
            r.result = CheckNewOrder(in, a, m);
        else if (in.value1 == ORDER_ACTION_MODIFY || in.value1 == ORDER_ACTION_CANCEL) {
            // The order changed: an open order of this account and code, by its number as an integer.
            const std::int32_t target = static_cast<std::int32_t>(std::strtol(original.c_str(), nullptr, 10));
            auto it = m_Orders.find(target);
            if (it == m_Orders.end() || it->second.account != number || it->second.code != code)
                r.result = ORDER_REFUSED_NO_ORDER;
            else if (static_cast<std::int32_t>(in.value3) < 1)
                r.result = ORDER_REFUSED_QUANTITY;
            else if (in.value1 == ORDER_ACTION_MODIFY) {
                order_request asNew = in;
                asNew.value2 = static_cast<std::uint32_t>(it->second.side);
                asNew.value4 = PRICE_TYPE_LIMIT;
                r.result = CheckNewOrder(asNew, a, m);
            } else
                r.result = ORDER_RESULT_ACCEPTED;
        } else
            r.result = ORDER_REFUSED;

        ++m_OrderCounts.total;
        if (r.result != ORDER_RESULT_ACCEPTED)
            ++m_OrderCounts.refused;
        else if (in.value1 == ORDER_ACTION_NEW)
            ++m_OrderCounts.placed;
        else if (in.value1 == ORDER_ACTION_MODIFY)
            ++m_OrderCounts.modified;
        else
            ++m_OrderCounts.cancelled;

        if (r.result == ORDER_RESULT_ACCEPTED) {
            Order o;
            o.number = m_nNextOrder++;
            o.account = number;
            o.code = code;
            PutNumber(r.order_number, o.number);
            r.state = 1;
            if (in.value1 == ORDER_ACTION_NEW) {
                o.side = static_cast<std::int32_t>(in.value2);
                o.orderQuantity = o.unfilled = static_cast<std::int32_t>(in.value3);
                const std::int64_t ask = Ask(*m), bid = m->bid;
                const bool market = in.value4 == PRICE_TYPE_MARKET;
                const std::int64_t units = market ? 0 : m->grid.ToUnits(in.price);
                o.price = in.price;
                o.market = market;
                // Market and marketable orders fill at once at the best quote of the other side.
                if (o.side == SIDE_BUY && (market || units >= ask))
                    Fill(o, m->grid.ToPrice(ask), o.unfilled, pushes);
                else if (o.side == SIDE_SELL && (market || units <= bid))
                    Fill(o, m->grid.ToPrice(bid), o.unfilled, pushes);
                if (o.unfilled > 0 && in.value5 != ORDER_CONDITION_NORMAL) {
                    // IOC and FOK never rest.
                    const std::int32_t left = o.unfilled;
                    o.unfilled = 0;
                    pushes.push_back({number, EventPush(ORDER_EVENT_CANCELLED, o, {}, left, o.price)});
                }
                if (o.unfilled > 0)
                    m_Orders[o.number] = o;
            } else {
                Order& target = m_Orders[static_cast<std::int32_t>(std::strtol(original.c_str(), nullptr, 10))];
                const std::int32_t quantity = std::min(static_cast<std::int32_t>(in.value3), target.unfilled);
                r.quantity = quantity;
                target.unfilled -= quantity;
                o.side = target.side;
                o.orderQuantity = quantity;
                char originalText[11];
                std::snprintf(originalText, sizeof originalText, "%010d", target.number);
                if (in.value1 == ORDER_ACTION_CANCEL) {
                    o.price = target.price;
                    pushes.push_back({number, EventPush(ORDER_EVENT_CANCELLED, o, originalText, quantity, o.price)});
                } else {
                    // The modified part becomes a new order at the new price, which may fill at once.
                    o.price = in.price;
                    o.unfilled = quantity;
                    pushes.push_back({number, EventPush(ORDER_EVENT_MODIFIED, o, originalText, quantity, o.price)});
                    const std::int64_t units = m->grid.ToUnits(o.price);
                    if (o.side == SIDE_BUY && units >= Ask(*m))
                        Fill(o, m->grid.ToPrice(Ask(*m)), o.unfilled, pushes);
                    else if (o.side == SIDE_SELL && units <= m->bid)
                        Fill(o, m->grid.ToPrice(m->bid), o.unfilled, pushes);
                    if (o.unfilled > 0)
                        m_Orders[o.number] = o;
                }
                if (target.unfilled <= 0)
                    m_Orders.erase(target.number);
            }
        }
    }
    if (r.result != ORDER_RESULT_ACCEPTED)
        PutRefusal(r.message, r.result);
    // The reply first, then what came of the order.
    std::vector<Bytes> replies{ToBytes(r)};
    Deliver(pushes);
    return replies;
}

void CTradingDay::Deliver(const std::vector<AccountPush>& pushes)
{
    if (pushes.empty())
        return;
    const auto connections = m_Server.LoggedInConnections();
    for (const auto& push : pushes) {
        std::optional<Account> account;
        {
            std::lock_guard lock(m_Lock);
            if (const Account* a = FindAccount(push.account))
                account = *a;
        }
        if (!account)
            continue;
        for (const auto& [id, login] : connections)
            if (MayUse(login, *account))
                m_Server.SendTo(id, push.packet);
    }
}

// ---- packet 24: what the account may order ----

std::vector<Bytes> CTradingDay::AnswerOrderable(const std::optional<Login>& login, const Packet& request)
{
    const auto read = ReadAt<ladder_code_query_request>(request.bytes.data(), request.bytes.size(), 0);
    if (!read)
        return {};
    const ladder_code_query_request in = *read;
    const std::string number = Text(request, offsetof(ladder_code_query_request, account), 14);
    const std::string code = Text(request, offsetof(ladder_code_query_request, code), 13);
    ladder_code_query_reply r{};
    r.type = PKT_LADDER_CODE_QUERY_RES;
    r.key = in.key;
    PutText(r.account, number);
    PutText(r.code, code);
    std::lock_guard lock(m_Lock);
    const Account* a = FindAccount(number);
    auto market = m_Markets.find(code);
    if (a && MayUse(login, *a) && market != m_Markets.end() &&
        a->overseas == (market->second.instrument->marketKind == MARKET_OVERSEAS)) {
        const Market& m = market->second;
        double used = 0;
        for (const auto& [c, p] : a->positions)
            used += std::abs(p.quantity) * p.average * Multiplier(*m_Markets[c].instrument) * kMarginRate;
        for (const auto& [n, o] : m_Orders)
            if (o.account == number)
                used += o.unfilled * o.price * Multiplier(*m_Markets[o.code].instrument) * kMarginRate;
        const double price = in.price > 0 && std::isfinite(in.price) ? in.price : m.grid.ToPrice(m.last);
        const double margin = std::max(1.0, price * Multiplier(*m.instrument) * kMarginRate);
        const auto fresh = static_cast<std::int32_t>(std::max(0.0, std::floor((a->cash - used) / margin)));
        auto held = a->positions.find(code);
        const std::int32_t quantity = held == a->positions.end() ? 0 : held->second.quantity;
        r.count1 = fresh + std::max(quantity, 0);
        r.count2 = fresh + std::max(-quantity, 0);
        const double last = m.grid.ToPrice(m.last);
        std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + kLadderCodeQueryPriceOffset, &last, sizeof last);
    }
    return {ToBytes(r)};
}

// ---- packet 31: positions ----

std::vector<Bytes> CTradingDay::AnswerPositions(const std::optional<Login>& login, const Packet& request)
{
    const std::string number = Text(request, 4, 27);
    position_reply_header h{PKT_POSITION_QUERY_RES, POSITION_REPLY_ACCOUNT, 0};
    Bytes rows;
    {
        std::lock_guard lock(m_Lock);
        const Account* a = FindAccount(number);
        // A refused query still gets its (empty) reply, so the replies stay in request order.
        if (a && MayUse(login, *a))
            for (const auto& [code, p] : a->positions) {
                const Market& m = m_Markets[code];
                tag_pk_myposition_list row{};
                PutText(row.account, number);
                PutText(row.code, code);
                row.side = p.quantity < 0 ? SIDE_SELL : SIDE_BUY;
                row.quantity = std::abs(p.quantity);
                row.average_price = p.average;
                row.amount =
                    std::llround((m.grid.ToPrice(m.last) - p.average) * p.quantity * Multiplier(*m.instrument));
                Append(rows, &row, sizeof row);
                ++h.count;
            }
    }
    Bytes out = ToBytes(h);
    out.insert(out.end(), rows.begin(), rows.end());
    return {out};
}

// ---- packet 33: the open orders ----

std::vector<Bytes> CTradingDay::AnswerOpenOrders(const std::optional<Login>& login, const Packet& request)
{
    Bytes rows;
    std::int32_t count = 0;
    {
        std::lock_guard lock(m_Lock);
        for (const auto& [n, o] : m_Orders) {
            const Account* a = FindAccount(o.account);
            if (!a || !MayUse(login, *a))
                continue;
            const tag_pk_my_order row =
                OwnOrderRow(o.number, o.account, o.code, o.side, o.orderQuantity, o.unfilled, o.price);
            Append(rows, &row, sizeof row);
            ++count;
        }
    }
    return {StartupList(PKT_MY_ORDERS_RES, request.Key(), count, rows)};
}

// ---- the market ----

bool CTradingDay::Trades(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    return m_Markets.count(code) != 0;
}

void CTradingDay::FillReached(Market& m, std::int64_t tradeUnits, std::vector<AccountPush>& out)
{
    for (auto it = m_Orders.begin(); it != m_Orders.end();) {
        Order& o = it->second;
        const std::int64_t units = m.grid.ToUnits(o.price);
        const bool reached = o.code == m.instrument->code && ((o.side == SIDE_BUY && tradeUnits <= units) ||
                                                              (o.side == SIDE_SELL && tradeUnits >= units));
        if (reached)
            Fill(o, o.price, o.unfilled, out);
        it = o.unfilled <= 0 ? m_Orders.erase(it) : std::next(it);
    }
}

std::vector<Bytes> CTradingDay::StepMarket(const std::string& code)
{
    std::vector<AccountPush> fills;
    std::vector<Bytes> out;
    {
        std::lock_guard lock(m_Lock);
        auto found = m_Markets.find(code);
        if (found == m_Markets.end())
            return {};
        Market& m = found->second;
        std::uniform_int_distribution<int> percent(0, 99);
        if (m_Walk) {
            const std::int64_t bid = m.grid.Step(m.bid, m_Walk(code));
            if (bid >= m.grid.Lower() && m.grid.Step(bid, +1) <= m.grid.Upper())
                m.bid = bid;
        } else if (percent(m_Random) < 35) {
            // A walk that leans back toward the base price the farther it strays.
            const double stray = static_cast<double>(m.bid - m.grid.Base()) /
                                 static_cast<double>(std::max<std::int64_t>(1, m.grid.Upper() - m.grid.Base()));
            const int direction = percent(m_Random) < 50 - static_cast<int>(stray * 200) ? 1 : -1;
            const std::int64_t bid = m.grid.Step(m.bid, direction);
            if (bid >= m.grid.Lower() && m.grid.Step(bid, +1) <= m.grid.Upper())
                m.bid = bid;
        }
        const int trades = 1 + percent(m_Random) % 3;
        for (int i = 0; i < trades; ++i) {
            const bool buyer = percent(m_Random) < 50;
            trade_tick t{};
            PutTime(t.time);
            t.quantity = 1 + percent(m_Random) % 10;
            const std::int64_t units = buyer ? Ask(m) : m.bid;
            t.price = m.grid.ToPrice(units);
            t.side = buyer ? TRADE_SIDE_BUY : TRADE_SIDE_SELL;
            m.last = units;
            m.high = std::max(m.high, units);
            m.low = std::min(m.low, units);
            m.volume += t.quantity;
            m.recent.push_front(t);
            if (m.recent.size() > 50)
                m.recent.pop_back();
            FillReached(m, units, fills);
        }
        out.push_back(DepthPush(m, 0));
        out.push_back(TickPush(m, static_cast<std::size_t>(trades), 0));
        out.push_back(PricePush(m));
    }
    Deliver(fills);
    return out;
}

std::vector<Bytes> CTradingDay::SnapshotPushes(const std::string& code)
{
    std::lock_guard lock(m_Lock);
    auto found = m_Markets.find(code);
    if (found == m_Markets.end())
        return {};
    Market& m = found->second;
    return {DepthPush(m, QUOTE_SNAPSHOT_MARKER),
            TickPush(m, std::min<std::size_t>(m.recent.size(), 20), QUOTE_SNAPSHOT_MARKER), PricePush(m)};
}

Bytes CTradingDay::DepthPush(const Market& m, std::int32_t marker)
{
    depth_push d{};
    d.type = PKT_REALTIME_171;
    d.marker = marker;
    PutText(d.code, m.instrument->code);
    const bool ten = m.instrument->productKind == PRODUCT_STOCK_FUTURES;
    std::uniform_int_distribution<int> quantity(1, 60);
    std::int64_t ask = Ask(m), bid = m.bid;
    for (int level = 0; level < (ten ? 10 : 5); ++level) {
        depth_level& a = level < 5 ? d.ask[level] : d.ask2[level - 5];
        depth_level& b = level < 5 ? d.bid[level] : d.bid2[level - 5];
        // Levels past the day's limits stay empty.
        if (ask <= m.grid.Upper()) {
            a.price = m.grid.ToPrice(ask);
            a.quantity = quantity(m_Random);
            d.total[0] += a.quantity;
            d.total[2] += 1 + a.quantity / 4;
        }
        if (bid >= m.grid.Lower()) {
            b.price = m.grid.ToPrice(bid);
            b.quantity = quantity(m_Random);
            d.total[1] += b.quantity;
            d.total[3] += 1 + b.quantity / 4;
        }
        ask = m.grid.Step(ask, +1);
        bid = m.grid.Step(bid, -1);
    }
    return ToBytes(d, ten ? kDepthPushSize10 : kDepthPushSize5);
}

Bytes CTradingDay::PricePush(const Market& m) const
{
    price_push p{};
    p.type = PKT_REALTIME_173;
    PutText(p.code, m.instrument->code);
    p.last = m.grid.ToPrice(m.last);
    p.open = m.grid.ToPrice(m.open);
    p.high = m.grid.ToPrice(m.high);
    p.low = m.grid.ToPrice(m.low);
    p.reference = m.grid.ToPrice(m.grid.Base());
    p.volume = m.volume;
    if (m.instrument->marketKind == MARKET_DOMESTIC) {
        // The index follows the front future less its basis.
        const auto front = m_Markets.find(SampleInstruments().front().code);
        const double moved = front == m_Markets.end() ? 0
                                                      : front->second.grid.ToPrice(front->second.last) -
                                                            front->second.grid.ToPrice(front->second.grid.Base());
        p.index_value = std::round((351.85 + moved) * 100) / 100;
        p.index_change = std::round(moved * 100) / 100 + 0.62;
    }
    return ToBytes(p);
}

Bytes CTradingDay::TickPush(const Market& m, std::size_t count, std::int32_t marker) const
{
    trade_tick_header h{};
    h.type = PKT_REALTIME_172;
    h.marker = marker;
    PutText(h.code, m.instrument->code);
    count = std::min(count, m.recent.size());
    h.count = static_cast<std::int32_t>(count);
    Bytes out = ToBytes(h);
    for (std::size_t i = 0; i < count; ++i)
        Append(out, &m.recent[i], sizeof(trade_tick));
    return out;
}

std::size_t CTradingDay::FillCount() const
{
    std::lock_guard lock(m_Lock);
    return m_Fills.size();
}

std::optional<CTradingDay::Book> CTradingDay::BookOf(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    auto a = m_Accounts.find(account);
    if (a == m_Accounts.end())
        return std::nullopt;
    Book book;
    for (const auto& [code, p] : a->second.positions) {
        auto m = m_Markets.find(code);
        if (m == m_Markets.end())
            continue;
        HeldPosition h;
        h.code = code;
        h.productKind = m->second.instrument->productKind;
        h.quantity = p.quantity;
        h.average = p.average;
        h.current = m->second.grid.ToPrice(m->second.last);
        h.profit = std::llround((h.current - p.average) * p.quantity * Multiplier(*m->second.instrument));
        book.positions.push_back(h);
    }
    for (const DayFill& f : m_Fills)
        if (f.account == account)
            book.fills.push_back(f);
    return book;
}

void CTradingDay::SetWalk(std::function<int(const std::string& code)> walk)
{
    std::lock_guard lock(m_Lock);
    m_Walk = std::move(walk);
}

bool CTradingDay::MayUseAccount(const std::optional<Login>& login, const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    auto it = m_Accounts.find(account);
    return it != m_Accounts.end() && MayUse(login, it->second);
}

// ---- for tests ----

std::int32_t CTradingDay::PositionOf(const std::string& account, const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto a = m_Accounts.find(account);
    if (a == m_Accounts.end())
        return 0;
    auto p = a->second.positions.find(code);
    return p == a->second.positions.end() ? 0 : p->second.quantity;
}

std::size_t CTradingDay::OpenOrderCount(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    return static_cast<std::size_t>(
        std::count_if(m_Orders.begin(), m_Orders.end(), [&](const auto& o) { return o.second.account == account; }));
}

double CTradingDay::BestAsk(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto m = m_Markets.find(code);
    return m == m_Markets.end() ? 0 : m->second.grid.ToPrice(Ask(m->second));
}

double CTradingDay::BestBid(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto m = m_Markets.find(code);
    return m == m_Markets.end() ? 0 : m->second.grid.ToPrice(m->second.bid);
}

std::optional<CTradingDay::MarketView> CTradingDay::ViewMarket(const std::string& code) const
{
    std::lock_guard lock(m_Lock);
    auto it = m_Markets.find(code);
    if (it == m_Markets.end())
        return std::nullopt;
    const Market& m = it->second;
    return MarketView{m.grid.ToPrice(m.last), m.grid.ToPrice(m.high), m.grid.ToPrice(m.low), m.volume};
}

void CTradingDay::SetBestBid(const std::string& code, double bid)
{
    std::lock_guard lock(m_Lock);
    auto m = m_Markets.find(code);
    if (m != m_Markets.end())
        m->second.bid = m->second.grid.ToUnits(bid);
}

} // namespace testserver
