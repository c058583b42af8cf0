#include "tools/testserver/AccountChanges.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/SampleData.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace testserver {

namespace {

constexpr int kMaxWrongTries = 5;
constexpr std::int64_t kDay = 86400;

template <class T> Bytes RecordBytes(const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

std::string Local(const wchar_t* text)
{
    char bytes[128] = {};
    ::WideCharToMultiByte(949, 0, text, -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    return bytes;
}

std::string Field(const Packet& p, std::size_t offset, std::size_t width)
{
    return ReadText(p.bytes.data(), p.bytes.size(), offset, width);
}

// The local date as "%04d%02d%02d" (the request's form) or "YYYY-MM-DD" (the list's).
std::string Stamp(std::int64_t time, bool dashed)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_s(&local, &t);
    char text[24];
    std::snprintf(text, sizeof text, dashed ? "%04d-%02d-%02d" : "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

// The kind and lots each sample account starts the day with: A and B domestic, C and D overseas.
struct StartProduct {
    int index;
    std::uint32_t kind;
    std::int32_t lots;
};
constexpr StartProduct kStart[] = {{0, 41, 3}, {2, 112, 2}, {1, 115, 1}, {3, 115, 1}};

bool IsDigits(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// 선물 5, 옵션 5, 선물옵션 5, 옵션매수 1, 주선옵 3, 주식선물 3, 미니선물 10, 미니옵션 0, 미니선옵 10, 해외선물 5.
const std::int32_t CAccountChanges::kLimits[10] = {5, 5, 5, 1, 3, 3, 10, 0, 10, 5};

std::int64_t CAccountChanges::Today() const
{
    return m_nToday ? m_nToday : static_cast<std::int64_t>(std::time(nullptr));
}

std::optional<CAccountChanges::Product> CAccountChanges::ProductOf(const std::string& account) const
{
    if (auto it = m_Changed.find(account); it != m_Changed.end())
        return it->second;
    for (const StartProduct& s : kStart)
        if (SampleAccountNumber(s.index) == account)
            return Product{s.kind, s.lots, std::nullopt};
    return std::nullopt;
}

void CAccountChanges::Install()
{
    const auto answer = [this](std::uint32_t type, auto method) {
        m_Server.SetSessionResponder(type, [this, method](ConnectionId, const std::optional<Login>& login,
                                                          const Packet& p) { return (this->*method)(login, p); });
    };
    answer(PKT_PRODUCT_LOTS_QUERY_REQ, &CAccountChanges::AnswerLotsQuery);
    answer(PKT_PRODUCT_LOTS_CHANGE_REQ, &CAccountChanges::AnswerLotsChange);
    answer(PKT_PRODUCT_LOTS_HISTORY_REQ, &CAccountChanges::AnswerLotsHistory);
    answer(PKT_LOGIN_PASSWORD_CHANGE_REQ, &CAccountChanges::AnswerLoginPassword);
    answer(PKT_ORDER_PASSWORD_CHANGE_REQ, &CAccountChanges::AnswerAccountPassword);
}

// ---- 136: kind, lots and collateral ----

std::vector<Bytes> CAccountChanges::AnswerLotsQuery(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(account_request))
        return {};
    const std::string account = Field(request, offsetof(account_request, account), 14);
    product_lots_query_reply r{};
    r.type = PKT_PRODUCT_LOTS_QUERY_RES;
    r.key = request.Key();
    const auto ledger = m_Month.LedgerCollateral(account);
    std::lock_guard lock(m_Lock);
    const auto product = ProductOf(account);
    if (!product || !ledger || !m_Day.MayUseAccount(login, account)) {
        r.result = 4;
        return {RecordBytes(r)};
    }
    r.result = 1;
    r.kind = product->kind;
    r.lots = product->lots;
    r.collateral = product->collateral.value_or(*ledger);
    std::copy(std::begin(kLimits), std::end(kLimits), r.limits);
    return {RecordBytes(r)};
}

// ---- 138: the change ----

std::vector<Bytes> CAccountChanges::AnswerLotsChange(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(product_lots_change_request))
        return {};
    product_lots_change_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    const std::string account(in.account, FieldLength(in.account, sizeof in.account));
    const auto newLots = static_cast<std::int32_t>(in.value4);
    product_lots_change_reply r{};
    r.type = PKT_PRODUCT_LOTS_CHANGE_RES;
    r.key = request.Key();
    const auto ledger = m_Month.LedgerCollateral(account);
    std::lock_guard lock(m_Lock);
    const auto product = ProductOf(account);
    const int slot = ProductLotsLimitSlot(in.value1);
    // Overseas accounts trade overseas futures only, domestic ones everything else.
    const bool overseas = account.size() > 4 && account[4] == '3';
    const bool kindFits = slot >= 0 && (in.value1 == 115) == overseas;
    if (!login || login->userId == "guest") {
        r.result = 2;
    } else if (!product || !ledger || !m_Day.MayUseAccount(login, account)) {
        r.result = 4;
    } else if (m_Month.HasPositions(account)) {
        r.result = 6;
    } else if (in.value2 != product->collateral.value_or(*ledger)) {
        r.result = 8;
    } else if (!login->IsAdministrator() && in.value3 != in.value2) {
        r.result = 4;
    } else if (!kindFits || newLots < 1 || newLots > kLimits[slot]) {
        r.result = 2;
        PutText(r.message, Local(L"변경 가능한 상품/구좌수가 아닙니다."));
    } else {
        r.result = 1;
        Product changed{in.value1, newLots, product->collateral};
        if (in.value3 != *ledger || product->collateral)
            changed.collateral = in.value3;
        m_Changed[account] = changed;
        m_Taken.push_back(Change{account, Today(), product->kind, in.value1, product->lots, newLots, L"처리완료"});
    }
    return {RecordBytes(r)};
}

// ---- 140: the month's requests ----

std::vector<CAccountChanges::Change> CAccountChanges::Changes(const std::optional<Login>& login) const
{
    const std::int64_t today = Today();
    const std::string a = SampleAccountNumber(0), b = SampleAccountNumber(2), d = SampleAccountNumber(3);
    std::vector<Change> out = {
        {b, today - 25 * kDay - 3600 * 5, 111, 112, 1, 2, L"처리완료"},
        {a, today - 18 * kDay - 3600 * 3, 38, 41, 2, 3, L"처리완료"},
        {d, today - 12 * kDay - 3600 * 6, 115, 115, 2, 1, L"신청취소"},
        {a, today - 6 * kDay - 3600 * 2, 41, 39, 3, 5, L"신청취소"},
        {b, today - 2 * kDay - 3600 * 4, 112, 114, 2, 4, L"처리완료"},
        {d, today - 3600, 115, 115, 1, 2, L"처리중"},
    };
    {
        std::lock_guard lock(m_Lock);
        out.insert(out.end(), m_Taken.begin(), m_Taken.end());
    }
    std::erase_if(out, [&](const Change& c) { return !m_Day.MayUseAccount(login, c.account); });
    std::stable_sort(out.begin(), out.end(), [](const Change& x, const Change& y) { return x.time > y.time; });
    return out;
}

std::vector<Bytes> CAccountChanges::AnswerLotsHistory(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(product_lots_history_request))
        return {};
    product_lots_history_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    const std::string first(in.first_day, FieldLength(in.first_day, sizeof in.first_day));
    const std::string last(in.last_day, FieldLength(in.last_day, sizeof in.last_day));
    std::vector<Change> rows;
    for (const Change& c : Changes(login)) {
        const std::string day = Stamp(c.time, false);
        if (day >= first && day <= last)
            rows.push_back(c);
    }
    const std::size_t perPage = in.rows ? in.rows : 20;
    const std::size_t from = in.start > 0 ? (in.start - 1) * perPage : 0;
    Bytes out(sizeof(list_reply_header));
    std::uint32_t count = 0;
    for (std::size_t i = from; i < rows.size() && i < from + perPage; ++i, ++count) {
        const Change& c = rows[i];
        product_lots_history_row row{};
        PutText(row.account, c.account);
        PutText(row.requested, Stamp(c.time, true));
        row.old_kind = c.oldKind;
        row.new_kind = c.newKind;
        row.old_lots = c.oldLots;
        row.new_lots = c.newLots;
        PutText(row.state, Local(c.state));
        const Bytes bytes = RecordBytes(row);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    const list_reply_header head{PKT_PRODUCT_LOTS_HISTORY_RES, request.Key(), login ? 1u : 4u,
                                 static_cast<std::int32_t>(count)};
    std::memcpy(out.data(), &head, sizeof head);
    return {out};
}

// ---- 98 and 100: the passwords ----

std::vector<Bytes> CAccountChanges::AnswerLoginPassword(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(password_change_request))
        return {};
    const std::string current = Field(request, offsetof(password_change_request, password1), 21);
    const std::string fresh = Field(request, offsetof(password_change_request, password2), 21);
    password_change_reply r{PKT_LOGIN_PASSWORD_CHANGE_RES, request.Key(), 4, 0};
    std::optional<SampleUser> user;
    for (const SampleUser& u : SampleUsers())
        if (login && u.id == login->userId && !login->IsAdministrator())
            user = u;
    if (!user)
        return {RecordBytes(r)};
    std::lock_guard lock(m_Lock);
    auto known = m_LoginPasswords.try_emplace(user->id, user->password).first;
    int& tries = m_LoginWrongTries[user->id];
    if (tries >= kMaxWrongTries) {
        r.result = 15;
    } else if (current != known->second) {
        r.result = ++tries >= kMaxWrongTries ? 15 : 14;
    } else if (fresh.size() < 8 || fresh.size() > 20) {
        tries = 0;
        r.result = 2;
    } else {
        tries = 0;
        r.result = 1;
        known->second = fresh;
        user->password = fresh;
        m_Server.AddUser(*user);
    }
    r.errors = static_cast<std::uint32_t>(tries);
    return {RecordBytes(r)};
}

std::vector<Bytes> CAccountChanges::AnswerAccountPassword(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < sizeof(order_password_change_request))
        return {};
    const std::string account = Field(request, offsetof(order_password_change_request, account), 14);
    const std::string current = Field(request, offsetof(order_password_change_request, password1), 5);
    const std::string fresh = Field(request, offsetof(order_password_change_request, password2), 5);
    password_change_reply r{PKT_ORDER_PASSWORD_CHANGE_RES, request.Key(), 2, 0};
    if (!m_Day.MayUseAccount(login, account)) {
        r.result = 4;
        return {RecordBytes(r)};
    }
    if (fresh.size() != 4 || !IsDigits(fresh))
        return {RecordBytes(r)};
    int tries = 0;
    switch (m_Day.ChangeAccountPassword(login, account, current, fresh, tries)) {
    case CTradingDay::PasswordChange::Changed:
        r.result = 1;
        break;
    case CTradingDay::PasswordChange::Wrong:
        r.result = 16;
        break;
    case CTradingDay::PasswordChange::Locked:
        r.result = 17;
        break;
    case CTradingDay::PasswordChange::NoRight:
        r.result = 4;
        break;
    }
    r.errors = static_cast<std::uint32_t>(tries);
    return {RecordBytes(r)};
}

} // namespace testserver
