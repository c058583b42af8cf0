#include "tools/testserver/CustomerDesk.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/ReplyParts.h"
#include "tools/testserver/SampleData.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace testserver {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The sample customer's four accounts by their sample index: A 0 and B 2 domestic, C 1 and D 3
// overseas; the points each has accumulated.
constexpr std::int64_t kSamplePoints[4] = {23450, 15000, 8200, 0};
constexpr std::int32_t kMinimumExchange = 10000;
// Points per lot of a fill: a tenth of the 1,500 won commission.
constexpr std::int32_t kPointsPerLot = 150;

int AccountIndex(const std::string& number)
{
    for (int i = 0; i < 4; ++i)
        if (SampleAccountNumber(i) == number)
            return i;
    return -1;
}

bool MayUse(const std::optional<Login>& login)
{
    return login && (login->IsAdministrator() || login->userId == "demo01");
}

// Noon of a "YYYYMMDD" day in local time; 0 for a text that is no day.
std::int64_t NoonOf(const std::string& day)
{
    int y = 0, m = 0, d = 0;
    if (day.size() != 8 || std::sscanf(day.c_str(), "%4d%2d%2d", &y, &m, &d) != 3)
        return 0;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    return t < 0 ? 0 : static_cast<std::int64_t>(t);
}

// The 8-bit account of a request's field at 8.
std::string AccountOf(const Packet& request)
{
    const char* field = reinterpret_cast<const char*>(request.bytes.data()) + 8;
    return std::string(field, FieldLength(field, 14));
}

} // namespace

std::int64_t CCustomerDesk::Balance(const std::string& account) const
{
    const int index = AccountIndex(account);
    if (index < 0)
        return 0;
    std::int64_t left = kSamplePoints[index];
    std::lock_guard lock(m_Lock);
    for (const auto& [number, points] : m_Exchanges)
        left -= number == account ? points : 0;
    return left;
}

std::vector<CCustomerDesk::Entry> CCustomerDesk::History(const std::string& account) const
{
    std::vector<Entry> out;
    const int index = AccountIndex(account);
    if (index < 0)
        return out;
    const bool overseas = index % 2 != 0;
    const std::size_t groups = overseas ? 4 : 5;
    {
        const std::string today = LocalDayText(m_Month.TodayTime());
        std::lock_guard lock(m_Lock);
        for (auto it = m_Exchanges.rbegin(); it != m_Exchanges.rend(); ++it)
            if (it->first == account)
                out.push_back(Entry{today, 34, std::vector<std::int32_t>(groups, 0), -it->second});
    }
    // The fills come newest day first: one buy and one sell entry per day that had them.
    std::vector<Entry> day;
    auto flush = [&] {
        for (Entry& e : day)
            if (e.points != 0)
                out.push_back(std::move(e));
        day.clear();
    };
    int days = 0;
    for (const CCustomerMonth::Fill& f : m_Month.Fills(account)) {
        if (day.empty() || day.front().day != f.day) {
            flush();
            if (++days == 6) // the operator's grant, once in the month
                out.push_back(Entry{f.day, 37, std::vector<std::int32_t>(groups, 0), 3000});
            day = {Entry{f.day, 35, std::vector<std::int32_t>(groups, 0), 0},
                   Entry{f.day, 36, std::vector<std::int32_t>(groups, 0), 0}};
        }
        const SampleInstrument* s = FindSampleInstrument(f.code);
        const int group = s ? CCustomerMonth::ProductGroup(s->productKind, overseas) : -1;
        if (group < 0)
            continue;
        Entry& e = day[f.side == 62 ? 0 : 1];
        e.groups[static_cast<std::size_t>(group)] += kPointsPerLot * f.quantity;
        e.points += kPointsPerLot * f.quantity;
    }
    flush();
    return out;
}

std::vector<CCustomerDesk::Rate> CCustomerDesk::Rates(const std::string& first, const std::string& last)
{
    std::vector<Rate> out;
    const std::int64_t from = NoonOf(first), to = NoonOf(last);
    if (!from || !to)
        return out;
    // At most two years, newest first; the market walks around its level, the operator adds a spread.
    struct Currency {
        const char* name;
        double level, slow, fast, phase;
        int spread;
    };
    static const Currency kCurrencies[] = {
        {"USD", 1350, 18, 7, 0.0, 12}, {"EUR", 1470, 20, 6, 1.0, 15}, {"JPY", 910, 12, 4, 2.0, 9}};
    for (std::int64_t t = to; t >= from && to - t <= 2 * 366 * 86400LL; t -= 86400) {
        int weekday = 0;
        const std::string day = LocalDayText(t, &weekday);
        if (weekday == 0 || weekday == 6)
            continue;
        const double n = static_cast<double>(t / 86400);
        for (const Currency& c : kCurrencies) {
            const auto market = static_cast<std::int32_t>(
                std::lround(c.level + c.slow * std::sin(n / 23.0 + c.phase) + c.fast * std::sin(n / 5.0 + c.phase)));
            out.push_back(Rate{day, c.name, market + c.spread, market});
        }
    }
    return out;
}

std::vector<Bytes> CCustomerDesk::AnswerPointQuery(const std::optional<Login>& login, const Packet& request) const
{
    if (request.bytes.size() < sizeof(account_request))
        return {};
    const std::string number = AccountOf(request);
    point_query_reply r{};
    r.type = PKT_POINT_QUERY_RES;
    r.key = request.Key();
    if (AccountIndex(number) < 0 || !MayUse(login)) {
        r.result = 4;
        PutText(r.message, Cp949(L"본인 계좌만 조회할 수 있습니다."));
        return {RecordBytes(r)};
    }
    r.result = 1;
    r.points = static_cast<std::int32_t>(Balance(number));
    return {RecordBytes(r)};
}

std::vector<Bytes> CCustomerDesk::AnswerPointExchange(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(account_value_request))
        return {};
    account_value_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    const std::string number = AccountOf(request);
    const auto points = static_cast<std::int32_t>(in.value);
    point_exchange_reply r{};
    r.type = PKT_POINT_EXCHANGE_RES;
    r.key = request.Key();
    PutText(r.account, number);
    if (!login || login->userId == "guest") {
        r.result = 2;
    } else if (AccountIndex(number) < 0 || !MayUse(login)) {
        r.result = 4;
    } else if (points < kMinimumExchange) {
        r.result = 2;
        PutText(r.message, Cp949(L"10,000 포인트 이상부터 환전할 수 있습니다."));
    } else if (points > Balance(number)) {
        r.result = 2;
        PutText(r.message, Cp949(L"환전할 포인트가 적립포인트보다 많습니다."));
    } else {
        r.result = 1;
        {
            std::lock_guard lock(m_Lock);
            m_Exchanges.emplace_back(number, points);
        }
        m_Month.AddPointExchange(number, points);
    }
    return {RecordBytes(r)};
}

std::vector<Bytes> CCustomerDesk::AnswerPointHistory(const std::optional<Login>& login, const Packet& request,
                                                     bool overseas) const
{
    const std::optional<DatedList> in = ReadDatedList(request);
    if (!in)
        return {};
    const std::string& number = in->account;
    point_history_header h{};
    h.type = overseas ? PKT_POINT_HISTORY2_OS_RES : PKT_POINT_HISTORY_RES;
    h.key = request.Key();
    const int index = AccountIndex(number);
    if (index < 0 || !MayUse(login))
        h.result = 4;
    else if ((index % 2 != 0) != overseas)
        h.result = 2; // the other market's screen
    else
        h.result = 1;
    Bytes rows;
    if (h.result == 1) {
        h.balance = static_cast<std::int32_t>(Balance(number));
        std::vector<Entry> hits;
        for (Entry& e : History(number))
            if (in->Holds(e.day))
                hits.push_back(std::move(e));
        const std::size_t perPage = in->rows ? in->rows : 100;
        for (std::size_t i = PageStart(in->page, perPage);
             i < hits.size() && h.count < static_cast<std::int32_t>(perPage); ++i, ++h.count) {
            auto fill = [&](auto& row) {
                PutText(row.date, Dashed(hits[i].day));
                row.kind = hits[i].kind;
                for (std::size_t g = 0; g < std::size(row.groups) && g < hits[i].groups.size(); ++g)
                    row.groups[g] = hits[i].groups[g];
                row.points = hits[i].points;
                AppendRecord(rows, row);
            };
            if (overseas) {
                point_history_os_row row{};
                fill(row);
            } else {
                point_history_row row{};
                fill(row);
            }
        }
    }
    Bytes out = RecordBytes(h);
    out.insert(out.end(), rows.begin(), rows.end());
    return {out};
}

std::vector<Bytes> CCustomerDesk::AnswerExchangeRates(const Packet& request) const
{
    if (request.bytes.size() < sizeof(exchange_rate_request))
        return {};
    exchange_rate_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    const std::string first(in.first_day, FieldLength(in.first_day, sizeof in.first_day));
    const std::string last(in.last_day, FieldLength(in.last_day, sizeof in.last_day));
    const auto write = [](Bytes& out, const Rate& rate) {
        exchange_rate_row row{};
        PutText(row.day, Dashed(rate.day));
        PutText(row.currency, rate.currency);
        row.applied = rate.applied;
        row.market = rate.market;
        AppendRecord(out, row);
    };
    return {PagedListReply(PKT_EXCHANGE_RATE_RES, request.Key(), Rates(first, last), in.start, in.rows ? in.rows : 20,
                           write)};
}

void CCustomerDesk::Install()
{
    m_Server.SetSessionResponder(PKT_POINT_QUERY_REQ, [this](ConnectionId, const std::optional<Login>& login,
                                                             const Packet& p) { return AnswerPointQuery(login, p); });
    m_Server.SetSessionResponder(PKT_POINT_EXCHANGE_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerPointExchange(login, p);
                                 });
    m_Server.SetSessionResponder(PKT_POINT_HISTORY_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerPointHistory(login, p, false);
                                 });
    m_Server.SetSessionResponder(PKT_POINT_HISTORY2_OS_REQ,
                                 [this](ConnectionId, const std::optional<Login>& login, const Packet& p) {
                                     return AnswerPointHistory(login, p, true);
                                 });
    m_Server.SetSessionResponder(PKT_EXCHANGE_RATE_REQ, [this](ConnectionId, const std::optional<Login>&,
                                                               const Packet& p) { return AnswerExchangeRates(p); });
}

void AddMonthNotices(CAdminBackOffice& office, std::int64_t today)
{
    static const wchar_t* const kMarket[] = {
        L"지수선물 외국인 매수에 상승 마감",  L"옵션 만기 앞두고 변동성 확대",     L"미니선물 거래량 증가세",
        L"원달러 환율 상승에 지수 약세",      L"해외선물: 원유 재고 감소에 강세",  L"지수선물 좁은 박스권 등락",
        L"금리 동결 기대감에 저가 매수 유입", L"해외선물: 금 가격 사상 최고 근접",
    };
    std::vector<CAdminBackOffice::Notice> out;
    const std::int64_t now = today ? today : static_cast<std::int64_t>(std::time(nullptr));
    int business = 0;
    for (const std::string& day : BusinessDaysBefore(now, 7, 26)) {
        const std::string dashed = Dashed(day);
        CAdminBackOffice::Notice n;
        n.kind = 'I';
        n.day = day;
        n.date = dashed + " 08:40";
        n.author = "admin01";
        const wchar_t* title = kMarket[static_cast<std::size_t>(business) % std::size(kMarket)];
        n.title = Cp949(std::wstring(L"오늘의 시황: ") + title);
        n.body = Cp949((std::wstring(L"[") + std::wstring(dashed.begin(), dashed.end()) + L" 장전 시황]\r\n" + title +
                        L".\r\n전일 미국 증시와 환율 흐름을 참고하여 신중하게 거래하시기 바랍니다.")
                           .c_str());
        out.push_back(n);
        if (business == 1) {
            // The long service note: more lines than the body box shows at once.
            CAdminBackOffice::Notice rules;
            rules.kind = 'H';
            rules.day = day;
            rules.date = dashed + " 17:10";
            rules.author = "admin01";
            rules.title = Cp949(L"해외선물 거래 규정 개정 안내");
            std::wstring body = L"해외선물 거래 규정이 다음과 같이 개정되었습니다.\r\n";
            for (int i = 1; i <= 16; ++i)
                body += std::to_wstring(i) + L". 제" + std::to_wstring(i + 3) +
                        L"조 증거금과 주문 한도에 관한 조항을 정비하였습니다.\r\n";
            body += L"자세한 내용은 고객센터로 문의하시기 바랍니다.";
            rules.body = Cp949(body.c_str());
            out.push_back(rules);
        }
        if (business == 2) {
            // Staff only: never listed to a customer, whatever its request says of its login.
            CAdminBackOffice::Notice staff;
            staff.kind = 'J';
            staff.day = day;
            staff.date = dashed + " 18:30";
            staff.author = "admin01";
            staff.priority = 'L';
            staff.audience = 55;
            staff.title = Cp949(L"[직원] 전산 장애 대응 훈련");
            staff.body = Cp949(L"직원 대상 장애 대응 훈련이 19시에 있습니다.");
            out.push_back(staff);
        }
        ++business;
    }
    office.AddNotices(std::move(out));
}

} // namespace testserver
