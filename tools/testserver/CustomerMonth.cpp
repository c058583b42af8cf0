#include "tools/testserver/CustomerMonth.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/ReplyParts.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

namespace testserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr double kWonPerDollar = 1325.5;

// The sample customer's accounts: A and B domestic, C and D overseas.
struct MonthAccount {
    int index;
    std::int64_t deposits; // completed this month
    std::int64_t withdrawals;
    std::int64_t depositPending;
    std::int64_t withdrawable;
};

// Their product groups and state words are the account list's (SampleTermsOf).
const MonthAccount kAccounts[] = {
    {0, 15000000, 2000000, 0, 3250000},
    {2, 5000000, 0, 3000000, 4870000},
    {1, 20000000, 0, 0, 0},
    {3, 0, 0, 0, 0},
};

const MonthAccount* FindMonthAccount(const std::string& number)
{
    for (const auto& a : kAccounts)
        if (SampleAccountNumber(a.index) == number)
            return &a;
    return nullptr;
}

bool MayUse(const std::optional<Login>& login)
{
    return login && (login->IsAdministrator() || login->userId == "demo01");
}

double Multiplier(std::int32_t productKind)
{
    switch (productKind) {
    case 13:
    case 14:
        return 250000;
    case 107:
    case 108:
        return 50000;
    case 106:
        return 10;
    case 120:
        return 1000 * kWonPerDollar;
    case 121:
        return 125000 * kWonPerDollar;
    case 122:
        return 100 * kWonPerDollar;
    case 123:
        return 50 * kWonPerDollar;
    default:
        return 1;
    }
}

// Where each product kind's figures go: the five domestic groups, the four overseas ones.
int GroupOf(std::int32_t productKind, bool overseas)
{
    if (overseas)
        return productKind >= 120 && productKind <= 123 ? productKind - 120 : -1;
    switch (productKind) {
    case 13:
        return 0;
    case 14:
        return 1;
    case 106:
        return 2;
    case 107:
        return 3;
    case 108:
        return 4;
    default:
        return -1;
    }
}

template <class Reply>
Bytes CollateralBytes(const std::string& number, std::uint32_t key, std::uint32_t result, const MonthAccount* account,
                      bool overseas, const std::optional<CTradingDay::Book>& today)
{
    Reply r{};
    r.type = overseas ? PKT_COLLATERAL_QUERY_OS_RES : PKT_COLLATERAL_QUERY_RES;
    r.key = key;
    r.result = result;
    std::vector<collateral_position_row> rows;
    if (account && result == 1) {
        r.product_group = SampleTermsOf(number, overseas).productGroup;
        const std::int64_t open = account->deposits - account->withdrawals;
        r.open_deposit = open;
        r.open_collateral = open;
        r.losscut_setting = open / 2;
        r.gate_money = account->index == 0 ? 1000000 : 0;
        // Days go out as every list of the month writes them.
        PutText(r.start_date, account->deposits ? Dashed("20261201") : std::string());
        // The positions: the day's book as it stands, or the sample ones at their base prices.
        std::vector<CTradingDay::HeldPosition> held;
        if (today)
            held = today->positions;
        else
            for (const auto& p : SamplePositions())
                if (number == p.account)
                    if (const SampleInstrument* s = FindSampleInstrument(p.code)) {
                        const double move = (s->price - p.averagePrice) * p.quantity;
                        held.push_back({p.code, s->productKind, p.quantity, p.averagePrice, s->price,
                                        static_cast<std::int64_t>(std::llround(move * Multiplier(s->productKind)))});
                    }
        std::int64_t valuation = 0;
        std::int64_t lots = 0;
        for (const auto& p : held) {
            const double mult = Multiplier(p.productKind);
            const std::int32_t quantity = p.quantity < 0 ? -p.quantity : p.quantity;
            collateral_position_row row{};
            PutText(row.code, p.code);
            row.side = p.quantity < 0 ? 61 : 62;
            row.quantity = quantity;
            row.average_price = p.average;
            row.profit = p.profit;
            const double invested = p.average * quantity * mult;
            row.rate = invested > 0 ? static_cast<double>(p.profit) / invested * 100.0 : 0.0;
            rows.push_back(row);
            valuation += p.profit;
            lots += quantity;
            const int group = GroupOf(p.productKind, overseas);
            if (group >= 0) {
                r.valuation[group] += p.profit;
                if (!today)
                    r.fees[group] += CTradingDay::kFeePerContract * quantity;
            }
        }
        // Today's fees and realised profit: those of the day's fills.
        if (today) {
            for (const auto& f : today->fills) {
                const SampleInstrument* s = FindSampleInstrument(f.code);
                const int group = s ? GroupOf(s->productKind, overseas) : -1;
                if (group >= 0) {
                    r.fees[group] += f.fee;
                    r.realised[group] += f.realised;
                }
            }
        } else if (account->index == 0) {
            r.realised[0] = 1250000;
            r.realised[1] = -340000;
        }
        std::int64_t realised = 0;
        for (std::int64_t v : r.realised)
            realised += v;
        for (std::int32_t f : r.fees)
            r.fee_total += f;
        r.lots = static_cast<std::int32_t>(lots);
        r.consign_margin = lots * 1800000;
        r.order_margin = r.consign_margin;
        r.valued_deposit = open + (today ? realised : 0) + valuation - r.fee_total;
        r.collateral = open;
        r.orderable_total = r.valued_deposit - r.order_margin;
        r.losscut_left = r.valued_deposit - r.losscut_setting;
        r.withdrawable = account->withdrawable ? account->withdrawable : std::max<std::int64_t>(0, r.orderable_total);
        r.deposit_requested = static_cast<std::int32_t>(account->depositPending);
        r.deposit_completed = static_cast<std::int32_t>(account->deposits);
        r.withdraw_completed = static_cast<std::int32_t>(account->withdrawals);
        r.account_status = 44;
        r.restriction = 43;
    }
    r.count = static_cast<std::uint32_t>(rows.size());
    Bytes out = RecordBytes(r);
    for (const auto& row : rows)
        AppendRecord(out, row);
    return out;
}

// A small deterministic hash of a day and a number.
std::uint32_t Mix(const std::string& day, std::uint32_t n)
{
    std::uint32_t h = 2166136261u ^ n;
    for (char ch : day)
        h = (h ^ static_cast<std::uint8_t>(ch)) * 16777619u;
    return h ^ (h >> 13);
}

std::string Price(double price, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, price);
    return text;
}

} // namespace

std::optional<CTradingDay::Book> CCustomerMonth::TodayOf(const std::string& account) const
{
    return m_pDay ? m_pDay->BookOf(account) : std::nullopt;
}

std::vector<CCustomerMonth::Fill> CCustomerMonth::Fills(const std::string& account) const
{
    std::vector<Fill> out;
    // Today's fills, the newest first, as the day's book holds them.
    if (const std::optional<CTradingDay::Book> today = TodayOf(account)) {
        const std::string day = LocalDayText(Today());
        for (auto it = today->fills.rbegin(); it != today->fills.rend(); ++it) {
            Fill f;
            f.account = account;
            f.code = it->code;
            f.day = day;
            f.side = it->side;
            f.quantity = it->quantity;
            f.orderKind = it->market ? 63 : 64;
            f.orderPrice = it->orderPrice;
            f.fillPrice = it->price;
            f.profit = it->realised;
            std::sscanf(it->time, "%2d%2d%2d", &f.hour, &f.minute, &f.second);
            out.push_back(f);
        }
    }
    std::vector<const SampleInstrument*> codes;
    for (const auto& p : SamplePositions())
        if (account == p.account)
            if (const SampleInstrument* s = FindSampleInstrument(p.code))
                codes.push_back(s);
    if (codes.empty())
        return out;
    for (const std::string& day : BusinessDaysBefore(Today(), 1, 35)) {
        const int count = 3 + static_cast<int>(Mix(day, 0) % 6);
        for (int i = count - 1; i >= 0; --i) {
            const std::uint32_t h = Mix(day, static_cast<std::uint32_t>(i + 1));
            const SampleInstrument* s = codes[h % codes.size()];
            Fill f;
            f.account = account;
            f.code = s->code;
            f.day = day;
            f.side = (h >> 4) % 2 ? 61 : 62;
            f.quantity = 1 + static_cast<std::int32_t>((h >> 6) % 3);
            f.orderKind = (h >> 9) % 4 ? 64 : 63;
            const double ticks = static_cast<double>(static_cast<int>((h >> 11) % 21) - 10);
            f.fillPrice = s->price + ticks * s->tickSize;
            f.orderPrice = f.orderKind == 64 ? f.fillPrice : 0;
            // Every other fill closes: its profit by the product's multiplier, less the fee.
            if (i % 2 == 0) {
                const double move = static_cast<double>(static_cast<int>((h >> 16) % 9) - 4) * s->tickSize;
                f.profit = std::llround(move * f.quantity * Multiplier(s->productKind));
            }
            f.hour = 9 + i % 6;
            f.minute = static_cast<int>((h >> 20) % 60);
            f.second = static_cast<int>((h >> 26) % 60);
            out.push_back(f);
        }
    }
    return out;
}

std::vector<Bytes> CCustomerMonth::AnswerFills(const std::optional<Login>& login, const Packet& request) const
{
    const std::optional<DatedList> in = ReadDatedList(request);
    if (!in)
        return {};
    if (!FindMonthAccount(in->account) || !MayUse(login))
        return {ListHead(PKT_FILLS_BY_TIME_RES, request.Key(), 4)};
    std::vector<Fill> rows;
    for (const Fill& f : Fills(in->account))
        if (in->Holds(f.day))
            rows.push_back(f);
    const auto write = [](Bytes& out, const Fill& f) {
        const SampleInstrument* s = FindSampleInstrument(f.code);
        const int decimals = s ? s->decimals : 2;
        fills_by_time_row r{};
        PutText(r.trade_date, Dashed(f.day));
        PutText(r.code, f.code);
        r.side = f.side;
        r.quantity = f.quantity;
        PutText(r.order_price, f.orderKind == 64 ? Price(f.orderPrice, decimals) : "0");
        PutText(r.fill_price, Price(f.fillPrice, decimals));
        char time[24];
        std::snprintf(time, sizeof time, "%s %02d:%02d:%02d", Dashed(f.day).c_str(), f.hour, f.minute, f.second);
        PutText(r.fill_time, time);
        r.profit = f.profit;
        r.order_kind = f.orderKind;
        AppendRecord(out, r);
    };
    return {PagedListReply(PKT_FILLS_BY_TIME_RES, request.Key(), rows, in->page, in->rows ? in->rows : 20, write)};
}

std::vector<CCustomerMonth::Day> CCustomerMonth::Days(const std::string& account, bool overseas) const
{
    std::vector<Day> days;
    const MonthAccount* a = FindMonthAccount(account);
    if (!a)
        return days;
    auto dayOf = [&](const std::string& text) -> Day& {
        for (auto& d : days)
            if (d.day == text)
                return d;
        Day d;
        d.day = text;
        d.pnl.assign(overseas ? 4 : 5, 0);
        days.push_back(d);
        return days.back();
    };
    for (const Fill& f : Fills(account)) {
        Day& d = dayOf(f.day);
        const SampleInstrument* s = FindSampleInstrument(f.code);
        const int group = s ? GroupOf(s->productKind, overseas) : -1;
        if (group >= 0)
            d.pnl[static_cast<std::size_t>(group)] += f.profit;
        d.commission += CTradingDay::kFeePerContract * f.quantity;
    }
    // The month's money: the deposits and the withdrawal of the ledger, on business days.
    const std::int64_t today = Today();
    const std::vector<std::string> month = BusinessDaysBefore(today, 1, 35);
    int business = 0;
    for (auto it = month.rbegin(); it != month.rend(); ++it) {
        const std::string& text = *it;
        ++business;
        if (a->index == 0 && (business == 1 || business == 10 || business == 20)) {
            Day& d = dayOf(text);
            if (business == 1)
                d.deposits += 10000000;
            else if (business == 10)
                d.deposits += 5000000;
            else
                d.withdrawals += 2000000;
        }
        if ((a->index == 1 || a->index == 2) && business == 1)
            dayOf(text).deposits += a->deposits;
    }
    if (const std::int64_t points = PointsExchangedToday(account))
        dayOf(LocalDayText(today)).points += points;
    std::sort(days.begin(), days.end(), [](const Day& x, const Day& y) { return x.day < y.day; });
    std::int64_t collateral = 0;
    for (Day& d : days) {
        collateral += d.deposits - d.withdrawals - d.commission + d.points;
        for (std::int64_t v : d.pnl)
            collateral += v;
        d.collateral = collateral;
    }
    std::reverse(days.begin(), days.end());
    return days;
}

std::vector<Bytes> CCustomerMonth::AnswerPnl(const std::optional<Login>& login, const Packet& request,
                                             bool overseas) const
{
    const std::optional<DatedList> in = ReadDatedList(request);
    if (!in)
        return {};
    const std::uint32_t type = overseas ? PKT_PERIOD_PNL_OS_RES : PKT_PERIOD_PNL_RES;
    const MonthAccount* a = FindMonthAccount(in->account);
    if (!a || !MayUse(login))
        return {ListHead(type, request.Key(), 4)};
    if ((a->index % 2 != 0) != overseas)
        return {ListHead(type, request.Key(), 2)};
    std::vector<Day> rows;
    for (const Day& d : Days(in->account, overseas))
        if (in->Holds(d.day))
            rows.push_back(d);
    const auto write = [overseas](Bytes& out, const Day& d) {
        auto fill = [&](auto& r) {
            PutText(r.date, Dashed(d.day));
            for (std::size_t k = 0; k < d.pnl.size() && k < std::size(r.pnl); ++k)
                r.pnl[k] = d.pnl[k];
            r.deposits = d.deposits;
            r.withdrawals = d.withdrawals;
            r.collateral = d.collateral;
            r.points = d.points;
            r.commission = static_cast<std::int32_t>(d.commission);
            AppendRecord(out, r);
        };
        if (overseas) {
            period_pnl_os_row r{};
            fill(r);
        } else {
            period_pnl_row r{};
            fill(r);
        }
    };
    return {PagedListReply(type, request.Key(), rows, in->page, in->rows ? in->rows : 20, write)};
}

std::vector<Bytes> CCustomerMonth::AnswerDepositApply(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(deposit_apply_request))
        return {};
    deposit_apply_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    const std::string number(in.account, FieldLength(in.account, sizeof in.account));
    std::int32_t result = 1;
    if (!login || login->userId == "guest")
        result = 2;
    else if (!FindMonthAccount(number) || !MayUse(login) || in.amount < 1)
        result = 4;
    if (result == 1) {
        {
            std::lock_guard lock(m_Lock);
            m_Requests.push_back(Request{number, in.amount, true});
        }
        Tell(Filed{Filed::Deposit, login->userId, number, in.amount,
                   std::string(in.text1, FieldLength(in.text1, sizeof in.text1)),
                   std::string(in.text2, FieldLength(in.text2, sizeof in.text2))});
    }
    Bytes out(12);
    const std::uint32_t words[3] = {PKT_DEPOSIT_APPLY_RES, request.Key(), static_cast<std::uint32_t>(result)};
    std::memcpy(out.data(), words, sizeof words);
    return {out};
}

std::size_t CCustomerMonth::PendingDeposits(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    std::size_t n = 0;
    for (const auto& r : m_Requests)
        n += r.deposit && r.account == account ? 1 : 0;
    return n;
}

std::vector<CCustomerMonth::Money> CCustomerMonth::MoneyRows(const std::string& account, bool withdrawals) const
{
    std::vector<Money> out;
    const MonthAccount* a = FindMonthAccount(account);
    if (!a)
        return out;
    for (const Day& d : Days(account, a->index % 2 != 0)) {
        if (!withdrawals && d.deposits > 0)
            out.push_back(Money{d.day, d.deposits, out.empty() ? 32 : 31, 1});
        if (withdrawals && d.withdrawals > 0)
            out.push_back(Money{d.day, d.withdrawals, 0, 1});
    }
    // Days() lists the newest first: the first deposit of the month is the last row.
    if (!withdrawals && !out.empty())
        out.back().kind = 31;
    if (!withdrawals && a->depositPending)
        out.insert(out.begin(), Money{LocalDayText(Today()), a->depositPending, 32, 3});
    std::lock_guard lock(m_Lock);
    for (const Request& r : m_Requests)
        if (r.account == account && r.deposit != withdrawals)
            out.insert(out.begin(), Money{LocalDayText(Today()), r.amount, withdrawals ? 0 : 32, 3});
    return out;
}

std::vector<Bytes> CCustomerMonth::AnswerMoneyHistory(const std::optional<Login>& login, const Packet& request,
                                                      bool withdrawals) const
{
    const std::optional<DatedList> in = ReadDatedList(request);
    if (!in)
        return {};
    const std::uint32_t type = withdrawals ? PKT_WITHDRAW_HISTORY_RES : PKT_DEPOSIT_HISTORY_RES;
    if (!FindMonthAccount(in->account) || !MayUse(login))
        return {ListHead(type, request.Key(), 4)};
    std::vector<Money> rows;
    for (const Money& m : MoneyRows(in->account, withdrawals))
        if (in->Holds(m.day))
            rows.push_back(m);
    const auto write = [withdrawals](Bytes& out, const Money& m) {
        const std::string done = m.state == 1 ? Dashed(m.day) + " 15:30:00" : "";
        if (withdrawals) {
            withdraw_history_row r{};
            PutText(r.applied, Dashed(m.day));
            PutText(r.description, Cp949(L"출금"));
            r.amount = m.amount;
            r.fee = 500;
            PutText(r.bank, Cp949(L"국민"));
            PutText(r.bank_account, "123-45-678901");
            PutText(r.holder, Cp949(L"홍길동"));
            r.state = m.state;
            PutText(r.transferred, done);
            AppendRecord(out, r);
        } else {
            deposit_history_row r{};
            PutText(r.applied, Dashed(m.day));
            r.kind = m.kind;
            PutText(r.to_account, "110-222-333333");
            PutText(r.depositor, Cp949(L"홍길동"));
            r.requested = m.amount;
            r.deposited = m.state == 1 ? m.amount : 0;
            r.state = m.state;
            PutText(r.processed, done);
            AppendRecord(out, r);
        }
    };
    return {PagedListReply(type, request.Key(), rows, in->page, in->rows ? in->rows : 20, write)};
}

namespace {

constexpr const char* kRegisteredBankAccount = "123-45-678901";

} // namespace

std::int64_t CCustomerMonth::Withdrawable(const std::string& account) const
{
    const MonthAccount* a = FindMonthAccount(account);
    if (!a)
        return 0;
    std::int64_t left = a->withdrawable;
    std::lock_guard lock(m_Lock);
    for (const Request& r : m_Requests)
        if (!r.deposit && r.account == account)
            left -= r.amount;
    return left > 0 ? left : 0;
}

std::vector<Bytes> CCustomerMonth::AnswerWithdrawInfo(const std::optional<Login>& login, const Packet& request) const
{
    if (request.bytes.size() < 26)
        return {};
    const char* field = reinterpret_cast<const char*>(request.bytes.data()) + 8;
    const std::string number(field, FieldLength(field, 14));
    withdraw_info_reply r{};
    r.type = PKT_WITHDRAW_INFO_RES;
    r.key = request.Key();
    if (!FindMonthAccount(number) || !MayUse(login)) {
        r.result = 4;
        return {RecordBytes(r)};
    }
    r.result = 1;
    PutText(r.bank, Cp949(L"국민"));
    PutText(r.holder, Cp949(L"홍길동"));
    PutText(r.bank_account, kRegisteredBankAccount);
    r.withdrawable = Withdrawable(number);
    return {RecordBytes(r)};
}

std::vector<Bytes> CCustomerMonth::AnswerWithdrawApply(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(withdraw_apply_request))
        return {};
    withdraw_apply_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    const std::string number(in.account, FieldLength(in.account, sizeof in.account));
    const std::string bank(in.bank_account, FieldLength(in.bank_account, sizeof in.bank_account));
    withdraw_apply_reply r{};
    r.type = PKT_WITHDRAW_APPLY_RES;
    r.key = request.Key();
    if (!login || login->userId == "guest") {
        r.result = 2;
    } else if (!FindMonthAccount(number) || !MayUse(login)) {
        r.result = 2;
        PutText(r.message, Cp949(L"본인 계좌만 출금할 수 있습니다."));
    } else if (bank != kRegisteredBankAccount) {
        // Money goes only to the registered bank account, whatever the request names.
        r.result = 2;
        PutText(r.message, Cp949(L"등록된 은행계좌로만 출금할 수 있습니다."));
    } else if (HasPositions(number)) {
        r.result = 5;
    } else if (in.amount < 500 || in.amount > Withdrawable(number)) {
        r.result = 2;
        PutText(r.message, Cp949(L"출금가능금액을 초과하였습니다."));
    } else {
        r.result = 1;
        {
            std::lock_guard lock(m_Lock);
            m_Requests.push_back(Request{number, in.amount, false});
        }
        Tell(Filed{Filed::Withdrawal, login->userId, number, in.amount, {}, {}});
    }
    return {RecordBytes(r)};
}

bool CCustomerMonth::IsClosed(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    return m_Closed.count(account) != 0;
}

std::vector<Bytes> CCustomerMonth::AnswerClosure(const std::optional<Login>& login, const Packet& request, bool apply)
{
    if (request.bytes.size() < 22)
        return {};
    const char* field = reinterpret_cast<const char*>(request.bytes.data()) + 8;
    const std::string number(field, FieldLength(field, 14));
    const MonthAccount* a = FindMonthAccount(number);
    // Open positions or orders (A, C) and a deposit in progress (B) keep an account open; a
    // closed one is no longer the user's.
    std::int32_t result = 1;
    if (!login || login->userId == "guest")
        result = 2;
    else if (!a || !MayUse(login) || IsClosed(number))
        result = 4;
    else if (HasPositions(number))
        result = 6;
    else if (a->depositPending)
        result = 7;
    if (apply) {
        close_account_apply_reply r{};
        r.type = PKT_CLOSE_ACCOUNT_APPLY_RES;
        r.key = request.Key();
        PutText(r.account, number);
        if (result == 1) {
            // Two closures of one account racing on two connections: only the first closes it.
            std::lock_guard lock(m_Lock);
            if (!m_Closed.insert(number).second)
                result = 4;
        }
        r.result = result;
        if (result != 1)
            return {RecordBytes(r)};
        if (m_ClosureSink)
            m_ClosureSink(number);
        // The account is closed: reply 10 under key 135 names it, so it leaves the user's lists.
        const tag_pk_virtual_account_list row = AccountListRow(number, login->userId, a->index % 2 != 0);
        Bytes list(12 + sizeof row);
        const std::uint32_t head[3] = {PKT_ACCOUNT_LIST_RES, PKT_CLOSE_ACCOUNT_APPLY_RES, 1};
        std::memcpy(list.data(), head, sizeof head);
        std::memcpy(list.data() + 12, &row, sizeof row);
        return {RecordBytes(r), list};
    }
    close_account_query_reply r{};
    r.type = PKT_CLOSE_ACCOUNT_QUERY_RES;
    r.key = request.Key();
    r.result = result;
    if (a && result != 4) {
        PutText(r.bank, Cp949(L"국민"));
        PutText(r.bank_account, kRegisteredBankAccount);
        PutText(r.holder, Cp949(L"홍길동"));
        r.open_collateral = a->deposits - a->withdrawals;
        r.realised = a->index == 0 ? 910000 : 0;
        r.fees = a->index == 0 ? 10500 : 0;
        r.transfer_fee = 500;
        r.points = a->index == 0 ? 1200 : 0;
        // The statement's rule: collateral + realised - fees + points, less the transfer fee.
        r.total = r.open_collateral + r.realised - r.fees + r.points - r.transfer_fee;
    }
    return {RecordBytes(r)};
}

std::vector<Bytes> CCustomerMonth::AnswerTransfer(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < 44)
        return {};
    const char* from = reinterpret_cast<const char*>(request.bytes.data()) + 8;
    const char* to = from + 14;
    const std::string source(from, FieldLength(from, 14)), target(to, FieldLength(to, 14));
    std::int64_t amount = 0;
    std::memcpy(&amount, request.bytes.data() + 36, sizeof amount);
    withdraw_apply_reply r{};
    r.type = PKT_ACCOUNT_TRANSFER_RES;
    r.key = request.Key();
    // Money moves only between two accounts of the same user.
    if (!login || login->userId == "guest" || !FindMonthAccount(source) || !FindMonthAccount(target) ||
        !MayUse(login) || source == target) {
        r.result = 2;
        PutText(r.message, Cp949(L"본인 계좌간에만 대체할 수 있습니다."));
    } else if (HasPositions(source)) {
        r.result = 5;
    } else if (amount < 1 || amount > Withdrawable(source)) {
        r.result = 2;
        PutText(r.message, Cp949(L"출금가능금액을 초과하였습니다."));
    } else {
        r.result = 1;
        {
            std::lock_guard lock(m_Lock);
            m_Requests.push_back(Request{source, amount, false});
        }
        Tell(Filed{Filed::Transfer, login->userId, source, amount, {}, {}});
    }
    return {RecordBytes(r)};
}

void CCustomerMonth::AddPointExchange(const std::string& account, std::int64_t points)
{
    std::lock_guard lock(m_Lock);
    m_Exchanges.emplace_back(account, points);
}

std::int64_t CCustomerMonth::PointsExchangedToday(const std::string& account) const
{
    std::lock_guard lock(m_Lock);
    std::int64_t sum = 0;
    for (const auto& [number, points] : m_Exchanges)
        sum += number == account ? points : 0;
    return sum;
}

int CCustomerMonth::ProductGroup(std::int32_t productKind, bool overseas)
{
    return GroupOf(productKind, overseas);
}

std::int64_t CCustomerMonth::Today() const
{
    return m_nToday ? m_nToday : static_cast<std::int64_t>(std::time(nullptr));
}

void CCustomerMonth::Install()
{
    m_Server.SetSessionResponder(
        PKT_ACCOUNT_TRANSFER_REQ,
        [this](ConnectionId, const std::optional<Login>& login, const Packet& p) { return AnswerTransfer(login, p); });
    m_Server.SetSessionResponder(PKT_CLOSE_ACCOUNT_QUERY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerClosure(login, p, false);
                                 });
    m_Server.SetSessionResponder(PKT_CLOSE_ACCOUNT_APPLY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerClosure(login, p, true);
                                 });
    m_Server.SetSessionResponder(PKT_WITHDRAW_INFO_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerWithdrawInfo(login, p);
                                 });
    m_Server.SetSessionResponder(PKT_WITHDRAW_APPLY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerWithdrawApply(login, p);
                                 });
    m_Server.SetSessionResponder(PKT_DEPOSIT_APPLY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerDepositApply(login, p);
                                 });
    m_Server.SetSessionResponder(PKT_DEPOSIT_HISTORY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerMoneyHistory(login, p, false);
                                 });
    m_Server.SetSessionResponder(PKT_WITHDRAW_HISTORY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerMoneyHistory(login, p, true);
                                 });
    m_Server.SetSessionResponder(PKT_PERIOD_PNL_REQ, [this](ConnectionId, const std::optional<Login>& login,
                                                            const Packet& p) { return AnswerPnl(login, p, false); });
    m_Server.SetSessionResponder(PKT_PERIOD_PNL_OS_REQ, [this](ConnectionId, const std::optional<Login>& login,
                                                               const Packet& p) { return AnswerPnl(login, p, true); });
    m_Server.SetSessionResponder(PKT_FILLS_BY_TIME_REQ, [this](ConnectionId, const std::optional<Login>& login,
                                                               const Packet& p) { return AnswerFills(login, p); });
    m_Server.SetSessionResponder(PKT_COLLATERAL_QUERY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerCollateral(login, p, false);
                                 });
    m_Server.SetSessionResponder(PKT_COLLATERAL_QUERY_OS_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerCollateral(login, p, true);
                                 });
}

std::vector<Bytes> CCustomerMonth::AnswerCollateral(const std::optional<Login>& login, const Packet& request,
                                                    bool overseas) const
{
    if (request.bytes.size() < 22)
        return {};
    const std::string number(reinterpret_cast<const char*>(request.bytes.data()) + 8,
                             FieldLength(reinterpret_cast<const char*>(request.bytes.data()) + 8, 14));
    const MonthAccount* account = FindMonthAccount(number);
    std::uint32_t result = 1;
    if (!account || !MayUse(login))
        result = 4;
    else if ((account->index % 2 != 0) != overseas)
        result = 2; // a domestic query of an overseas account, or the other way round
    if (overseas)
        return {CollateralBytes<collateral_os_reply>(number, request.Key(), result, account, true, TodayOf(number))};
    return {CollateralBytes<collateral_reply>(number, request.Key(), result, account, false, TodayOf(number))};
}

std::optional<std::int64_t> CCustomerMonth::LedgerCollateral(const std::string& account) const
{
    const MonthAccount* a = FindMonthAccount(account);
    if (!a)
        return std::nullopt;
    return a->deposits - a->withdrawals;
}

bool CCustomerMonth::HasPositions(const std::string& account) const
{
    if (const std::optional<CTradingDay::Book> today = TodayOf(account))
        return !today->positions.empty();
    for (const auto& p : SamplePositions())
        if (account == p.account)
            return true;
    return false;
}

} // namespace testserver
