#include "tools/testserver/AdminBackOffice.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace testserver {

namespace {

using Bytes = CAdminBackOffice::Bytes;

// 8-bit text (code page 949) of wide text.
std::string Cp949(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n = ::WideCharToMultiByte(949, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                        nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(949, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

template <class T> Bytes ToBytes(const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + sizeof(T));
}

template <class Row> Bytes ListReply(std::uint32_t type, std::uint32_t key, std::uint32_t result, const std::vector<Row>& rows)
{
    list_reply_header h{type, key, result, static_cast<std::int32_t>(rows.size())};
    Bytes out = ToBytes(h);
    for (const Row& r : rows) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
        out.insert(out.end(), p, p + sizeof(Row));
    }
    return out;
}

std::tm LocalDay(int daysBack, int hour, int minute, int second)
{
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(daysBack) * 86400;
    std::tm tm{};
    localtime_s(&tm, &t);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return tm;
}

std::string Format(const std::tm& tm, const char* pattern)
{
    char text[32];
    std::strftime(text, sizeof text, pattern, &tm);
    return text;
}

const wchar_t* const kSurnames[] = {L"김", L"이", L"박", L"최", L"정", L"강", L"조", L"윤", L"장", L"임",
                                     L"한", L"오", L"서", L"신", L"권", L"황", L"안", L"송", L"류", L"홍"};
const wchar_t* const kGiven[] = {L"민준", L"서연", L"도윤", L"하은", L"지호", L"수아", L"예준", L"지유",
                                  L"시우", L"채원", L"주원", L"윤서", L"건우", L"다은", L"현우", L"소율",
                                  L"우진", L"예린", L"선호", L"가은", L"태윤", L"나연", L"재민", L"하린"};
struct Bank {
    const char* code;
    const wchar_t* name;
};
const Bank kBanks[] = {{"301", L"한빛은행"}, {"302", L"누리은행"}, {"303", L"가람은행"},
                       {"304", L"다온은행"}, {"305", L"새벽은행"}, {"306", L"미래은행"}};
const wchar_t* const kDong[] = {L"서울시 강남구 역삼동", L"서울시 마포구 합정동", L"부산시 해운대구 우동",
                                L"대구시 수성구 범어동", L"인천시 연수구 송도동", L"광주시 서구 치평동",
                                L"대전시 유성구 봉명동", L"수원시 영통구 매탄동"};
// The operator accounts customers deposit to.
const char* const kDepositAccounts[] = {"301-0099-1001", "302-0099-2002", "303-0099-3003"};

struct AdminSeed {
    const char* id;
    const char* password;
    const wchar_t* name;
    std::uint32_t grade;
    std::uint32_t closed;
};
const AdminSeed kAdminSeeds[] = {
    {"admin01", "admin1234", L"관리자일", 52, 0}, {"admin02", "admin2234", L"고민호", 52, 0},
    {"admin03", "admin3234", L"배수진", 52, 0},   {"admin04", "admin4234", L"남궁현", 52, 0},
    {"admin05", "admin5234", L"차은별", 52, 0},   {"admin06", "admin6234", L"문태오", 52, 0},
    {"admin07", "admin7234", L"백서하", 52, 1},   {"head01", "head1234", L"총괄관리", 51, 0},
    {"head02", "head2234", L"진영호", 51, 0},     {"admin08", "admin8234", L"표하늘", 52, 0},
};

} // namespace

CAdminBackOffice::CAdminBackOffice(CTestServer& server) : CAdminBackOffice(server, Scale{}) {}

CAdminBackOffice::CAdminBackOffice(CTestServer& server, Scale scale) : m_Server(server)
{
    Build(scale);
}

CAdminBackOffice::~CAdminBackOffice()
{
    StopFiling();
}

void CAdminBackOffice::Build(Scale scale)
{
    for (const AdminSeed& s : kAdminSeeds) {
        Admin a;
        a.id = s.id;
        a.password = s.password;
        a.name = Cp949(s.name);
        a.grade = s.grade;
        a.closed = s.closed;
        a.opened = Format(LocalDay(400, 9, 0, 0), "%Y-%m-%d");
        if (s.closed)
            a.closedOn = Format(LocalDay(30, 18, 0, 0), "%Y-%m-%d");
        m_Admins.push_back(a);
    }
    // Customers are managed by the open administrators of grade 52, in turn.
    std::vector<std::string> managers;
    for (const Admin& a : m_Admins)
        if (a.grade == 52 && !a.closed)
            managers.push_back(a.id);
    for (int i = 0; i < scale.customers; ++i) {
        Customer c;
        char id[16];
        std::snprintf(id, sizeof id, "cust%03d", i + 1);
        c.id = id;
        const std::wstring surname = kSurnames[m_Random() % std::size(kSurnames)];
        const std::wstring name = surname + kGiven[m_Random() % std::size(kGiven)];
        c.name = Cp949(name);
        char text[64];
        std::snprintf(text, sizeof text, "%02u%02u%02u-%u%06u", 60 + m_Random() % 40, 1 + m_Random() % 12,
                      1 + m_Random() % 28, 1 + m_Random() % 2, static_cast<unsigned>(m_Random() % 1000000));
        c.resident = text;
        std::snprintf(text, sizeof text, "02-%04u-%04u", 1000 + m_Random() % 9000, m_Random() % 10000);
        c.phone = text;
        std::snprintf(text, sizeof text, "010-%04u-%04u", 1000 + m_Random() % 9000, m_Random() % 10000);
        c.mobile = text;
        c.email = c.id + "@example.com";
        std::snprintf(text, sizeof text, "%05u", 10000 + m_Random() % 60000);
        c.postCode = text;
        c.address = Cp949(kDong[m_Random() % std::size(kDong)]);
        std::snprintf(text, sizeof text, "%u-%u", 1 + m_Random() % 300, 1 + m_Random() % 40);
        c.addressDetail = text;
        const Bank& bank = kBanks[m_Random() % std::size(kBanks)];
        c.bankCode = bank.code;
        c.bankName = Cp949(bank.name);
        std::snprintf(text, sizeof text, "%s-%02u-%06u", bank.code, m_Random() % 100,
                      static_cast<unsigned>(m_Random() % 1000000));
        c.bankAccount = text;
        c.holder = c.name;
        c.loginPassword = "pw" + c.id;
        // Most customers are allocated; every tenth waits for an administrator.
        c.admin = i % 10 == 9 ? std::string() : managers[static_cast<std::size_t>(i) % managers.size()];
        const int accounts = 1 + static_cast<int>(m_Random() % 3);
        for (int k = 0; k < accounts; ++k) {
            // The fifth character tells the market: '5' domestic, '3' overseas.
            std::snprintf(text, sizeof text, "%04u%c1%06u", 2000 + k, k == 1 ? '3' : '5', 1000 + i);
            c.accounts.push_back(text);
        }
        m_Customers.push_back(c);
    }
    for (int i = 0; i < scale.deposits && !m_Customers.empty(); ++i) {
        const Customer& c = m_Customers[m_Random() % m_Customers.size()];
        m_Deposits.push_back(MakeDeposit(c, 6 - (i * 7) / std::max(1, scale.deposits)));
    }
    for (int i = 0; i < scale.withdrawals && !m_Customers.empty(); ++i) {
        const Customer& c = m_Customers[m_Random() % m_Customers.size()];
        m_Withdrawals.push_back(MakeWithdrawal(c, 6 - (i * 7) / std::max(1, scale.withdrawals)));
    }
}

CAdminBackOffice::Deposit CAdminBackOffice::MakeDeposit(const Customer& c, int daysBack)
{
    static const std::uint32_t kinds[] = {31, 32, 32, 32, 33, 136};
    Deposit d;
    d.number = m_nNextDeposit++;
    d.userId = c.id;
    d.name = c.name;
    d.admin = c.admin;
    d.account = c.accounts[m_Random() % c.accounts.size()];
    const std::tm tm = LocalDay(daysBack, 8 + static_cast<int>(m_Random() % 10), static_cast<int>(m_Random() % 60),
                                static_cast<int>(m_Random() % 60));
    d.applied = Format(tm, "%Y-%m-%d");
    d.day = Format(tm, "%Y%m%d");
    d.kind = kinds[m_Random() % std::size(kinds)];
    d.bank = c.bankName;
    d.depositAccount = kDepositAccounts[m_Random() % std::size(kDepositAccounts)];
    d.depositor = c.name;
    d.requested = static_cast<std::int64_t>(1 + m_Random() % 50) * 1000000;
    // Older requests are mostly settled; today's wait.
    const std::uint32_t roll = m_Random() % 10;
    d.state = daysBack == 0 ? 3 : roll < 6 ? 1 : roll < 8 ? 2 : 3;
    if (d.state == 1) {
        d.actual = d.requested;
        d.processed = Format(tm, "%Y-%m-%d %H:%M:%S");
    } else if (d.state == 2) {
        d.processed = Format(tm, "%Y-%m-%d %H:%M:%S");
    }
    return d;
}

CAdminBackOffice::Withdrawal CAdminBackOffice::MakeWithdrawal(const Customer& c, int daysBack)
{
    Withdrawal w;
    w.number = m_nNextWithdrawal++;
    w.userId = c.id;
    w.name = c.name;
    w.admin = c.admin;
    w.account = c.accounts[m_Random() % c.accounts.size()];
    const std::tm tm = LocalDay(daysBack, 8 + static_cast<int>(m_Random() % 10), static_cast<int>(m_Random() % 60),
                                static_cast<int>(m_Random() % 60));
    w.applied = Format(tm, "%Y-%m-%d %H:%M");
    w.day = Format(tm, "%Y%m%d");
    const bool transfer = m_Random() % 6 == 0;
    w.remarks = Cp949(transfer ? L"대체출금" : L"출금신청");
    w.bank = c.bankName;
    w.bankAccount = c.bankAccount;
    w.holder = c.holder;
    w.requested = static_cast<std::int64_t>(1 + m_Random() % 30) * 500000;
    w.fee = transfer ? 0 : 1000 + static_cast<std::int32_t>(m_Random() % 3) * 500;
    w.state = daysBack == 0 || m_Random() % 3 == 0 ? 3 : 1;
    if (w.state == 1)
        w.transferred = Format(tm, "%Y-%m-%d %H:%M:%S");
    return w;
}

void CAdminBackOffice::Install()
{
    for (const Admin& a : m_Admins)
        m_Server.AddUser(SampleUser{a.id, a.password, 55, a.grade, a.id, "M1"});
    for (std::uint32_t type : {PKT_ADMIN_LIST_REQ, PKT_ADMIN_DEPOSIT_LIST_REQ, PKT_ADMIN_DEPOSIT_UPDATE_REQ,
                               PKT_ADMIN_WITHDRAW_LIST_REQ, PKT_ADMIN_WITHDRAW_UPDATE_REQ})
        m_Server.SetSessionResponder(type, [this](ConnectionId, const std::optional<Login>& login,
                                                  const Packet& request) { return Answer(login, request); });
}

std::vector<Bytes> CAdminBackOffice::Answer(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < 8)
        return {};
    if (!login || !login->IsAdministrator())
        return Refused(request);
    std::lock_guard lock(m_Lock);
    switch (request.Type()) {
    case PKT_ADMIN_LIST_REQ:
        return AnswerAdminList(request);
    case PKT_ADMIN_DEPOSIT_LIST_REQ:
        return AnswerDepositList(request);
    case PKT_ADMIN_DEPOSIT_UPDATE_REQ:
        return AnswerDepositUpdate(request);
    case PKT_ADMIN_WITHDRAW_LIST_REQ:
        return AnswerWithdrawList(request);
    case PKT_ADMIN_WITHDRAW_UPDATE_REQ:
        return AnswerWithdrawUpdate(request);
    default:
        return {};
    }
}

std::vector<Bytes> CAdminBackOffice::Refused(const Packet& request)
{
    // The server guards the back office: a customer's connection gets "no right" (4).
    const std::uint32_t type = request.Type(), key = request.Key();
    switch (type) {
    case PKT_ADMIN_DEPOSIT_UPDATE_REQ: {
        admin_deposit_update_reply r{};
        r.type = PKT_ADMIN_DEPOSIT_UPDATE_RES;
        r.key = key;
        r.result = 4;
        PutText(r.message, Cp949(L"권한이 없습니다."));
        return {ToBytes(r)};
    }
    case PKT_ADMIN_WITHDRAW_UPDATE_REQ: {
        admin_withdraw_update_reply r{};
        r.type = PKT_ADMIN_WITHDRAW_UPDATE_RES;
        r.key = key;
        r.action = 1;
        r.result = 4;
        return {ToBytes(r)};
    }
    default:
        return {ListReply<tag_pk_admin_list_data>(type + 1, key, 4, {})};
    }
}

std::vector<Bytes> CAdminBackOffice::AnswerAdminList(const Packet& request)
{
    std::vector<tag_pk_admin_list_data> rows;
    for (const Admin& a : m_Admins) {
        tag_pk_admin_list_data r{};
        PutText(r.id, a.id);
        PutText(r.name, a.name);
        rows.push_back(r);
    }
    return {ListReply(PKT_ADMIN_LIST_RES, request.Key(), 1, rows)};
}

namespace {

struct ListFilter {
    std::string admin, first, last;
    std::uint32_t state = 4, page = 1, size = 150;
};

ListFilter ReadFilter(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    ListFilter f;
    f.admin = ReadText(p, n, 8, 21);
    f.state = ReadAt<std::uint32_t>(p, n, 29).value_or(4);
    f.first = ReadText(p, n, 33, 9);
    f.last = ReadText(p, n, 42, 9);
    f.page = std::max<std::uint32_t>(1, ReadAt<std::uint32_t>(p, n, 51).value_or(1));
    f.size = std::clamp<std::uint32_t>(ReadAt<std::uint32_t>(p, n, 55).value_or(150), 1, 1000);
    return f;
}

template <class Request> bool Matches(const ListFilter& f, const Request& r)
{
    if (!f.admin.empty() && r.admin != f.admin)
        return false;
    if (f.state != 4 && r.state != f.state)
        return false;
    return (f.first.empty() || r.day >= f.first) && (f.last.empty() || r.day <= f.last);
}

// The page of the matching requests, newest first.
template <class Request> std::vector<const Request*> Page(const std::vector<Request>& all, const ListFilter& f)
{
    std::vector<const Request*> hits;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Matches(f, *it))
            hits.push_back(&*it);
    const std::size_t from = static_cast<std::size_t>(f.page - 1) * f.size;
    if (from >= hits.size())
        return {};
    return std::vector<const Request*>(hits.begin() + static_cast<std::ptrdiff_t>(from),
                                       hits.begin() + static_cast<std::ptrdiff_t>(std::min(hits.size(), from + f.size)));
}

} // namespace

std::vector<Bytes> CAdminBackOffice::AnswerDepositList(const Packet& request)
{
    std::vector<tag_pk_admin_deposit_list> rows;
    for (const Deposit* d : Page(m_Deposits, ReadFilter(request))) {
        tag_pk_admin_deposit_list r{};
        r.number = d->number;
        PutText(r.user_id, d->userId);
        PutText(r.name, d->name);
        PutText(r.account, d->account);
        PutText(r.applied, d->applied);
        r.kind = d->kind;
        PutText(r.bank, d->bank);
        PutText(r.deposit_account, d->depositAccount);
        PutText(r.depositor, d->depositor);
        r.requested = d->requested;
        r.actual = d->actual;
        r.state = d->state;
        PutText(r.processed, d->processed);
        rows.push_back(r);
    }
    return {ListReply(PKT_ADMIN_DEPOSIT_LIST_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerDepositUpdate(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_deposit_update_reply r{};
    r.type = PKT_ADMIN_DEPOSIT_UPDATE_RES;
    r.key = request.Key();
    r.number = ReadAt<std::uint32_t>(p, n, 8).value_or(0);
    r.amount = ReadAt<std::int64_t>(p, n, 16).value_or(0);
    r.action = ReadAt<std::uint32_t>(p, n, 24).value_or(0);
    auto it = std::find_if(m_Deposits.begin(), m_Deposits.end(), [&](const Deposit& d) { return d.number == r.number; });
    if (it == m_Deposits.end()) {
        r.result = 2;
        PutText(r.message, Cp949(L"신청 내역이 없습니다."));
    } else if (it->state != 3) {
        r.result = 2;
        PutText(r.message, Cp949(L"이미 처리된 신청입니다."));
    } else if (r.action == 1 && r.amount < 1) {
        r.result = 2;
        PutText(r.message, Cp949(L"실 입금액이 잘못되었습니다."));
    } else if (r.action == 1 || r.action == 2) {
        it->state = r.action == 1 ? 1 : 2;
        it->actual = r.action == 1 ? r.amount : 0;
        it->processed = Format(LocalDay(0, 0, 0, 0), "%Y-%m-%d ") + Format([] {
                            std::time_t t = std::time(nullptr);
                            std::tm tm{};
                            localtime_s(&tm, &t);
                            return tm;
                        }(), "%H:%M:%S");
        r.result = 1;
        PutText(r.processed, it->processed);
    } else {
        r.result = 3;
    }
    return {ToBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerWithdrawList(const Packet& request)
{
    std::vector<tag_pk_admin_withdraw_list> rows;
    for (const Withdrawal* w : Page(m_Withdrawals, ReadFilter(request))) {
        tag_pk_admin_withdraw_list r{};
        r.number = w->number;
        PutText(r.user_id, w->userId);
        PutText(r.name, w->name);
        PutText(r.account, w->account);
        PutText(r.applied, w->applied);
        PutText(r.remarks, w->remarks);
        PutText(r.bank, w->bank);
        PutText(r.bank_account, w->bankAccount);
        PutText(r.holder, w->holder);
        r.requested = w->requested;
        r.fee = w->fee;
        r.state = w->state;
        PutText(r.transferred, w->transferred);
        rows.push_back(r);
    }
    return {ListReply(PKT_ADMIN_WITHDRAW_LIST_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerWithdrawUpdate(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_withdraw_update_reply r{};
    r.type = PKT_ADMIN_WITHDRAW_UPDATE_RES;
    r.key = request.Key();
    r.number = ReadAt<std::uint32_t>(p, n, 8).value_or(0);
    r.action = ReadAt<std::uint32_t>(p, n, 12).value_or(0);
    auto it = std::find_if(m_Withdrawals.begin(), m_Withdrawals.end(),
                           [&](const Withdrawal& w) { return w.number == r.number; });
    if (it == m_Withdrawals.end() || it->state != 3 || r.action != 1) {
        r.result = 2;
    } else {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_s(&tm, &t);
        it->state = 1;
        it->transferred = Format(tm, "%Y-%m-%d %H:%M:%S");
        r.result = 1;
        PutText(r.transferred, it->transferred);
    }
    return {ToBytes(r)};
}

void CAdminBackOffice::PushToAdministrators(const Bytes& packet)
{
    for (const auto& [connection, login] : m_Server.LoggedInConnections())
        if (login.IsAdministrator())
            m_Server.SendTo(connection, packet);
}

void CAdminBackOffice::FileRequests()
{
    {
        std::lock_guard lock(m_Lock);
        if (m_Customers.empty())
            return;
        m_Deposits.push_back(MakeDeposit(m_Customers[m_Random() % m_Customers.size()], 0));
        m_Withdrawals.push_back(MakeWithdrawal(m_Customers[m_Random() % m_Customers.size()], 0));
    }
    const std::uint32_t deposit[2] = {PKT_DEPOSIT_ALARM_PUSH, 0};
    const std::uint32_t withdrawal[2] = {PKT_WITHDRAW_ALARM_PUSH, 0};
    PushToAdministrators(ToBytes(deposit));
    PushToAdministrators(ToBytes(withdrawal));
}

void CAdminBackOffice::StartFiling(std::chrono::seconds interval)
{
    StopFiling();
    if (interval.count() <= 0)
        return;
    {
        std::lock_guard lock(m_StopLock);
        m_bStop = false;
    }
    m_Filing = std::thread([this, interval] { FilingLoop(interval); });
}

void CAdminBackOffice::StopFiling()
{
    {
        std::lock_guard lock(m_StopLock);
        m_bStop = true;
    }
    m_StopWake.notify_all();
    if (m_Filing.joinable())
        m_Filing.join();
}

void CAdminBackOffice::FilingLoop(std::chrono::seconds interval)
{
    std::unique_lock lock(m_StopLock);
    while (!m_StopWake.wait_for(lock, interval, [this] { return m_bStop; })) {
        lock.unlock();
        FileRequests();
        lock.lock();
    }
}

std::vector<CAdminBackOffice::Deposit> CAdminBackOffice::Deposits() const
{
    std::lock_guard lock(m_Lock);
    return m_Deposits;
}

std::vector<CAdminBackOffice::Withdrawal> CAdminBackOffice::Withdrawals() const
{
    std::lock_guard lock(m_Lock);
    return m_Withdrawals;
}

std::vector<CAdminBackOffice::Admin> CAdminBackOffice::Admins() const
{
    std::lock_guard lock(m_Lock);
    return m_Admins;
}

std::vector<CAdminBackOffice::Customer> CAdminBackOffice::Customers() const
{
    std::lock_guard lock(m_Lock);
    return m_Customers;
}

} // namespace testserver
