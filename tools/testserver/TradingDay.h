#pragma once
// The trading day behind the test server: the accounts of the sample user with their password
// checks, positions and orderable counts; an order book per code that fills market and
// marketable orders at once and resting limits when the market reaches them; the market of
// each code, which the quote stream walks. Account requests are answered only for the
// connection's own accounts, any for an administrator login.
#include "core/market/MarketRecords.h"
#include "core/net/PacketRecords.h"
#include "core/net/TradeRecords.h"
#include "tools/testserver/PriceGrid.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/TestServer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace testserver {

using Bytes = std::vector<std::uint8_t>;

class CTradingDay {
public:
    // The sample day: `accounts` accounts of the sample customer (as the start-up download lists
    // them), the sample positions and resting orders.
    explicit CTradingDay(CTestServer& server, int accounts = 4);
    CTradingDay(const CTradingDay&) = delete;
    CTradingDay& operator=(const CTradingDay&) = delete;

    // Answers 7, 9, 22, 24, 31 and 33 on the server from now on.
    void Install();
    void SetAccountPassword(const std::string& password);
    // Packet 100: the account password changed after the check packet 7 makes (its wrong tries and
    // its lock shared); from then on packet 7 takes the new one.
    enum class PasswordChange { Changed, Wrong, Locked, NoRight };
    PasswordChange ChangeAccountPassword(const std::optional<Login>& login, const std::string& account,
                                         const std::string& current, const std::string& fresh, int& wrongTries);

    // The replies to one request of a connection (also what Install answers with).
    std::vector<Bytes> AnswerAccountList(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerAccountAuth(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerOrder(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerOrderable(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerPositions(const std::optional<Login>& login, const Packet& request);
    std::vector<Bytes> AnswerOpenOrders(const std::optional<Login>& login, const Packet& request);

    // The market of a code: one step (the price may move a tick within the limits, one to
    // three trades at the best quotes, resting orders reached fill), then pushes 171, 172 and
    // 173. Empty for a code the day does not trade.
    std::vector<Bytes> StepMarket(const std::string& code);
    // What a new subscriber gets first: depth and recent trades marked as a snapshot, prices.
    std::vector<Bytes> SnapshotPushes(const std::string& code);
    bool Trades(const std::string& code) const;

    // One fill of the order book, as it happened (for the day's fills list).
    struct DayFill {
        std::int32_t order = 0;
        std::string account, code;
        std::int32_t side = 0, quantity = 0;
        double price = 0;
        char time[9] = {};         // "HHMMSS"
        bool market = false;       // the order was a market order
        double orderPrice = 0;     // its limit (0 for a market order)
        std::int64_t realised = 0; // the profit or loss of the part of a position it closed, won
        std::int32_t fee = 0;      // what it cost, won
    };
    // What every contract filled costs.
    static constexpr std::int32_t kFeePerContract = 1500;
    // An open position of an account, valued at the code's last trade.
    struct HeldPosition {
        std::string code;
        std::int32_t productKind = 0;
        std::int32_t quantity = 0; // signed: below 0 short
        double average = 0, current = 0;
        std::int64_t profit = 0; // valuation profit or loss, won
    };
    // One account's book as every query answers it: its open positions and today's fills in the
    // order they happened. None for an account the day does not hold.
    struct Book {
        std::vector<HeldPosition> positions;
        std::vector<DayFill> fills;
    };
    std::optional<Book> BookOf(const std::string& account) const;
    std::size_t FillCount() const;
    // The won value of one point of a code's price (1 for a code the day does not trade).
    static double WonPerPoint(std::int32_t productKind);
    // Reply 10 for an administrator's login: the rows of the accounts it may see (from the back
    // office); without it an administrator gets every account of the day.
    using StaffAccounts = std::function<std::vector<tag_pk_virtual_account_list>(const std::string& adminId)>;
    void SetStaffAccounts(StaffAccounts accounts) { m_StaffAccounts = std::move(accounts); }
    // The customer closed the account: from now on no login may see or use it.
    void CloseAccount(const std::string& account);

    // Decides each market step's move of a code (+1, -1 or 0 ticks) in place of the random walk.
    void SetWalk(std::function<int(const std::string& code)> walk);
    // Whether the login may see the account.
    bool MayUseAccount(const std::optional<Login>& login, const std::string& account) const;

    // Order requests (22) received since the start, of every kind, answered or refused.
    struct OrderCounts {
        std::uint64_t total = 0, placed = 0, modified = 0, cancelled = 0, refused = 0;
    };
    OrderCounts ReceivedOrders() const;

    // For tests: the signed position, the open orders of an account, the best quotes.
    std::int32_t PositionOf(const std::string& account, const std::string& code) const;
    std::size_t OpenOrderCount(const std::string& account) const;
    double BestAsk(const std::string& code) const;
    double BestBid(const std::string& code) const;
    // The last trade, the day's high and low and the volume of a code; none for a code the day
    // does not trade.
    struct MarketView {
        double last = 0, high = 0, low = 0;
        std::int32_t volume = 0;
    };
    std::optional<MarketView> ViewMarket(const std::string& code) const;
    // Moves the market of a code so that its best bid is `bid` (tests and demos).
    void SetBestBid(const std::string& code, double bid);

private:
    OrderCounts m_OrderCounts; // under m_Lock
    struct Position {
        std::int32_t quantity = 0; // signed
        double average = 0;
    };
    struct Account {
        std::string number;
        std::string owner;
        bool overseas = false;
        double cash = 0;
        int wrongTries = 0;
        bool closed = false;
        std::string password; // empty: the day's password
        std::map<std::string, Position> positions;
    };
    struct Order {
        std::int32_t number = 0;
        std::string account, code;
        std::int32_t side = 0, orderQuantity = 0, unfilled = 0;
        double price = 0;
        bool market = false;
    };
    struct Market {
        const SampleInstrument* instrument = nullptr;
        CPriceGrid grid;
        std::int64_t bid = 0; // the best ask is one tick above
        std::int64_t last = 0, open = 0, high = 0, low = 0;
        std::int32_t volume = 0;
        std::deque<trade_tick> recent; // newest first
    };
    // A push for every connection that may see the account.
    struct AccountPush {
        std::string account;
        Bytes packet;
    };

    bool MayUse(const std::optional<Login>& login, const Account& account) const;
    StaffAccounts m_StaffAccounts;
    Account* FindAccount(const std::string& number);
    std::int32_t CheckNewOrder(const order_request& in, const Account* account, const Market* market) const;
    void Fill(Order& order, double price, std::int32_t quantity, std::vector<AccountPush>& out);
    void FillReached(Market& m, std::int64_t tradeUnits, std::vector<AccountPush>& out);
    std::int64_t Ask(const Market& m) const;
    Bytes DepthPush(const Market& m, std::int32_t marker);
    Bytes PricePush(const Market& m) const;
    Bytes TickPush(const Market& m, std::size_t count, std::int32_t marker) const;
    Bytes EventPush(std::uint32_t event, const Order& order, const std::string& original, std::int32_t quantity,
                    double price) const;
    void Deliver(const std::vector<AccountPush>& pushes);
    double Multiplier(const SampleInstrument& s) const { return WonPerPoint(s.productKind); }

    CTestServer& m_Server;
    mutable std::mutex m_Lock;
    std::string m_Password = kSampleAccountPassword;
    std::map<std::string, Account> m_Accounts;
    std::map<std::string, Market> m_Markets;
    std::map<std::int32_t, Order> m_Orders; // open orders by number
    std::int32_t m_nNextOrder = kFirstSampleOrder + 100;
    std::mt19937 m_Random{20270302};
    std::vector<DayFill> m_Fills; // today's, in the order they happened
    std::function<int(const std::string&)> m_Walk;
};

} // namespace testserver
