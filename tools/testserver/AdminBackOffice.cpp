#include "tools/testserver/AdminBackOffice.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/ReplyParts.h"
#include "tools/testserver/SampleData.h"
#include "tools/testserver/StartupDownload.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace testserver {

namespace {

using Bytes = CAdminBackOffice::Bytes;

// The customer holding the account (an account has one); null for none.
template <class Customers> auto* OwnerOf(Customers& customers, const std::string& account)
{
    auto it = std::find_if(customers.begin(), customers.end(), [&](const auto& c) {
        return std::find(c.accounts.begin(), c.accounts.end(), account) != c.accounts.end();
    });
    return it == customers.end() ? nullptr : &*it;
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

std::tm Now()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_s(&tm, &t);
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
    {"admin01", "admin1234", L"관리자일", 52, 0}, {"admin02", "admin2234", L"고민호", 51, 0},
    {"admin03", "admin3234", L"배수진", 51, 0},   {"admin04", "admin4234", L"남궁현", 51, 0},
    {"admin05", "admin5234", L"차은별", 51, 0},   {"admin06", "admin6234", L"문태오", 51, 0},
    {"admin07", "admin7234", L"백서하", 51, 1},   {"head01", "head1234", L"총괄관리", 52, 0},
    {"head02", "head2234", L"진영호", 52, 0},     {"admin08", "admin8234", L"표하늘", 51, 0},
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
    // Customers are managed by the open administrators, in turn.
    std::vector<std::string> managers;
    for (const Admin& a : m_Admins)
        if (!a.closed)
            managers.push_back(a.id);
    {
        // The demo's customer with the accounts the start-up download gives it.
        Customer demo;
        demo.id = "demo01";
        demo.name = Cp949(L"데모고객");
        demo.resident = "800101-1234567";
        demo.phone = "02-555-0101";
        demo.mobile = "010-5555-0101";
        demo.email = "demo01@example.com";
        demo.postCode = "06236";
        demo.address = Cp949(L"서울시 강남구 역삼동");
        demo.addressDetail = "101-1";
        demo.bankCode = kBanks[0].code;
        demo.bankName = Cp949(kBanks[0].name);
        demo.bankAccount = "301-01-000101";
        demo.holder = demo.name;
        demo.loginPassword = "demo1234";
        demo.nickname = Cp949(L"데모");
        demo.points = 1500;
        demo.admin = "admin01";
        for (int k = 0; k < 4; ++k)
            demo.accounts.push_back(SampleAccountNumber(k));
        m_Customers.push_back(demo);
    }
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
        c.nickname = Cp949(L"투자자") + std::to_string(i + 1);
        c.points = static_cast<std::uint32_t>(m_Random() % 50) * 100;
        c.sms = m_Random() % 4 == 0 ? 11 : 10;
        c.loginErrors = m_Random() % 6 == 0 ? 1 + m_Random() % 3 : 0;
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
    struct NoticeSeed {
        char kind;
        const wchar_t* title;
        const wchar_t* body;
    };
    static const NoticeSeed notices[] = {
        {'H', L"연말 거래시간 변경 안내",
         L"12월 31일은 국내 파생상품 거래가 15시 15분에 마감됩니다.\r\n주문 시간을 확인하시기 바랍니다."},
        {'I', L"오늘의 시황: 지수선물 보합권 등락", L"외국인 순매수 전환에도 지수선물은 좁은 폭에서 등락하였습니다."},
        {'H', L"입출금 처리시간 안내", L"입금과 출금 신청은 영업일 09시부터 16시까지 처리됩니다."},
        {'J', L"시스템 점검 예정", L"오늘 22시부터 30분간 시스템 점검이 있습니다. 미체결 주문을 확인하세요."},
        {'I', L"해외선물 야간 시황", L"원유 선물은 재고 발표 이후 강세를 보였습니다."},
        {'H', L"보안 강화 안내", L"접속비밀번호는 8자리 이상, 영문과 숫자를 섞어 사용하시기 바랍니다."},
        {'I', L"오늘의 시황: 옵션 변동성 확대", L"만기를 앞두고 옵션 내재변동성이 확대되었습니다."},
        {'J', L"증거금 기준 변경", L"내일부터 미니선물 위탁증거금률이 조정됩니다."},
        {'H', L"고객센터 운영시간 변경", L"고객센터는 평일 08시부터 18시까지 운영합니다."},
        {'I', L"주간 시황 정리", L"이번 주 지수선물은 2% 상승 마감하였습니다."},
        {'H', L"신규 상품 안내", L"해외선물 마이크로 상품이 새로 상장되었습니다."},
        {'I', L"오늘의 시황: 장 초반 약세", L"미국 증시 하락 영향으로 장 초반 약세로 출발하였습니다."},
    };
    for (std::size_t i = 0; i < std::size(notices); ++i) {
        const int daysBack = static_cast<int>((std::size(notices) - 1 - i) / 2);
        const std::tm tm = LocalDay(daysBack, 9 + static_cast<int>(i % 8), static_cast<int>((i * 7) % 60), 0);
        Notice n;
        n.number = m_nNextNotice++;
        n.kind = notices[i].kind;
        n.day = Format(tm, "%Y%m%d");
        n.date = Format(tm, "%Y-%m-%d %H:%M");
        n.title = Cp949(notices[i].title);
        n.body = Cp949(notices[i].body);
        if (n.kind == 'J') {
            n.priority = 'L';
            n.audience = 4;
        }
        n.author = "admin01";
        m_Notices.push_back(n);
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
    for (std::uint32_t type : {PKT_ADMIN_LIST_REQ,
                               PKT_ADMIN_DEPOSIT_LIST_REQ,
                               PKT_ADMIN_DEPOSIT_UPDATE_REQ,
                               PKT_ADMIN_WITHDRAW_LIST_REQ,
                               PKT_ADMIN_WITHDRAW_UPDATE_REQ,
                               PKT_ADMIN_PASSWORD_CHANGE_REQ,
                               PKT_NOTICE_LIST_REQ,
                               PKT_NOTICE_DETAIL_REQ,
                               PKT_NOTICE_SAVE_REQ,
                               PKT_ACCOUNT_INFO_QUERY_REQ,
                               PKT_ACCOUNT_INFO_UPDATE_REQ,
                               PKT_ADMIN_USER_LIST_REQ,
                               PKT_ADMIN_USER_SAVE_REQ,
                               PKT_MASTER_ACCOUNT_LIST_REQ,
                               PKT_VACCOUNT_QUERY_REQ,
                               PKT_VACCOUNT_ASSIGN_REQ,
                               PKT_ADMIN_CUSTOMER_LIST_REQ,
                               PKT_ADMIN_CUSTOMER_QUERY_REQ,
                               PKT_ADMIN_CUSTOMER_UPDATE_REQ,
                               PKT_ADMIN_CUSTOMER_ACTION_REQ})
        m_Server.SetSessionResponder(type, [this](ConnectionId, const std::optional<Login>& login,
                                                  const Packet& request) { return Answer(login, request); });
}

std::vector<Bytes> CAdminBackOffice::Answer(const std::optional<Login>& login, const Packet& request)
{
    if (request.bytes.size() < 8)
        return {};
    // Notices are read by customers too.
    if (login && request.Type() == PKT_NOTICE_LIST_REQ) {
        std::lock_guard lock(m_Lock);
        return AnswerNoticeList(*login, request);
    }
    if (login && request.Type() == PKT_NOTICE_DETAIL_REQ) {
        std::lock_guard lock(m_Lock);
        return AnswerNoticeDetail(request);
    }
    if (!login || !login->IsAdministrator())
        return Refused(request);
    std::lock_guard lock(m_Lock);
    switch (request.Type()) {
    case PKT_ADMIN_PASSWORD_CHANGE_REQ:
        return AnswerPasswordChange(login->userId, request);
    case PKT_NOTICE_SAVE_REQ:
        return AnswerNoticeSave(*login, request);
    case PKT_ACCOUNT_INFO_QUERY_REQ:
        return AnswerAccountInfo(request);
    case PKT_ADMIN_USER_LIST_REQ:
        return AnswerUserList(request);
    case PKT_ADMIN_CUSTOMER_LIST_REQ:
        return AnswerBankList(request);
    case PKT_ADMIN_CUSTOMER_QUERY_REQ:
        return AnswerCustomerQuery(request);
    case PKT_ADMIN_CUSTOMER_UPDATE_REQ:
        return AnswerCustomerUpdate(request);
    case PKT_ADMIN_CUSTOMER_ACTION_REQ:
        return AnswerPointGrant(request);
    case PKT_ADMIN_USER_SAVE_REQ:
        return AnswerUserSave(request);
    case PKT_MASTER_ACCOUNT_LIST_REQ:
        return AnswerMasterList(request);
    case PKT_VACCOUNT_QUERY_REQ:
        return AnswerAllocationQuery(request);
    case PKT_VACCOUNT_ASSIGN_REQ:
        return AnswerAllocation(request);
    case PKT_ACCOUNT_INFO_UPDATE_REQ:
        return AnswerAccountInfoUpdate(request);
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
        return {RecordBytes(r)};
    }
    case PKT_ADMIN_PASSWORD_CHANGE_REQ: {
        admin_password_change_reply r{PKT_ADMIN_PASSWORD_CHANGE_RES, key, 4, 0};
        return {RecordBytes(r)};
    }
    case PKT_ADMIN_CUSTOMER_ACTION_REQ: {
        admin_customer_action_reply r{};
        r.type = PKT_ADMIN_CUSTOMER_ACTION_RES;
        r.key = key;
        return {RecordBytes(r)};
    }
    case PKT_ACCOUNT_INFO_UPDATE_REQ:
    case PKT_ADMIN_CUSTOMER_UPDATE_REQ:
    case PKT_VACCOUNT_ASSIGN_REQ: {
        admin_change_reply r{type + 1, key, 4};
        return {RecordBytes(r)};
    }
    case PKT_ADMIN_USER_SAVE_REQ: {
        admin_user_save_reply r{PKT_ADMIN_USER_SAVE_RES, key,
                                ReadAt<std::uint32_t>(request.bytes.data(), request.bytes.size(), 8).value_or(0), 4};
        return {RecordBytes(r)};
    }
    case PKT_NOTICE_SAVE_REQ: {
        notice_save_reply r{PKT_NOTICE_SAVE_RES, key,
                            ReadAt<std::uint32_t>(request.bytes.data(), request.bytes.size(), 8).value_or(0), 4};
        return {RecordBytes(r)};
    }
    case PKT_ADMIN_WITHDRAW_UPDATE_REQ: {
        admin_withdraw_update_reply r{};
        r.type = PKT_ADMIN_WITHDRAW_UPDATE_RES;
        r.key = key;
        r.action = 1;
        r.result = 4;
        return {RecordBytes(r)};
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
                                       hits.begin() +
                                           static_cast<std::ptrdiff_t>(std::min(hits.size(), from + f.size)));
}

// A list reply of the page of requests `request` asks for, each turned into its row by `toRow`.
template <class Request, class ToRow>
Bytes RequestPageReply(std::uint32_t type, const std::vector<Request>& all, const Packet& request, ToRow toRow)
{
    std::vector<decltype(toRow(all.front()))> rows;
    for (const Request* r : Page(all, ReadFilter(request)))
        rows.push_back(toRow(*r));
    return ListReply(type, request.Key(), 1, rows);
}

} // namespace

std::vector<Bytes> CAdminBackOffice::AnswerDepositList(const Packet& request)
{
    return {RequestPageReply(PKT_ADMIN_DEPOSIT_LIST_RES, m_Deposits, request, [](const Deposit& d) {
        tag_pk_admin_deposit_list r{};
        r.number = d.number;
        PutText(r.user_id, d.userId);
        PutText(r.name, d.name);
        PutText(r.account, d.account);
        PutText(r.applied, d.applied);
        r.kind = d.kind;
        PutText(r.bank, d.bank);
        PutText(r.deposit_account, d.depositAccount);
        PutText(r.depositor, d.depositor);
        r.requested = d.requested;
        r.actual = d.actual;
        r.state = d.state;
        PutText(r.processed, d.processed);
        return r;
    })};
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
    auto it =
        std::find_if(m_Deposits.begin(), m_Deposits.end(), [&](const Deposit& d) { return d.number == r.number; });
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
        it->processed = Format(Now(), "%Y-%m-%d %H:%M:%S");
        r.result = 1;
        PutText(r.processed, it->processed);
    } else {
        r.result = 3;
    }
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerWithdrawList(const Packet& request)
{
    return {RequestPageReply(PKT_ADMIN_WITHDRAW_LIST_RES, m_Withdrawals, request, [](const Withdrawal& w) {
        tag_pk_admin_withdraw_list r{};
        r.number = w.number;
        PutText(r.user_id, w.userId);
        PutText(r.name, w.name);
        PutText(r.account, w.account);
        PutText(r.applied, w.applied);
        PutText(r.remarks, w.remarks);
        PutText(r.bank, w.bank);
        PutText(r.bank_account, w.bankAccount);
        PutText(r.holder, w.holder);
        r.requested = w.requested;
        r.fee = w.fee;
        r.state = w.state;
        PutText(r.transferred, w.transferred);
        return r;
    })};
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
        it->state = 1;
        it->transferred = Format(Now(), "%Y-%m-%d %H:%M:%S");
        r.result = 1;
        PutText(r.transferred, it->transferred);
    }
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerPasswordChange(const std::string& user, const Packet& request)
{
    admin_password_change_reply r{PKT_ADMIN_PASSWORD_CHANGE_RES, request.Key(), 2, 0};
    auto it = std::find_if(m_Admins.begin(), m_Admins.end(), [&](const Admin& a) { return a.id == user; });
    if (it == m_Admins.end())
        return {RecordBytes(r)};
    const std::string current = ReadText(request.bytes.data(), request.bytes.size(), 8, 21);
    const std::string fresh = ReadText(request.bytes.data(), request.bytes.size(), 29, 21);
    if (it->errors >= 5) {
        r.result = 15;
    } else if (current != it->password) {
        r.errors = ++it->errors;
        r.result = it->errors >= 5 ? 15 : 14;
    } else if (fresh.size() < 8) {
        r.result = 2;
    } else {
        it->password = fresh;
        it->errors = 0;
        // The new password is the one the next login takes.
        m_Server.AddUser(SampleUser{it->id, it->password, 55, it->grade, it->id, "M1"});
        r.result = 1;
    }
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerNoticeList(const Login& login, const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    const std::string day = ReadText(p, n, 8, 8);
    const char kind = static_cast<char>(ReadAt<std::uint8_t>(p, n, 17).value_or('G'));
    const std::uint32_t page = std::max<std::uint32_t>(1, ReadAt<std::uint32_t>(p, n, 21).value_or(1));
    const std::uint32_t size = std::clamp<std::uint32_t>(ReadAt<std::uint32_t>(p, n, 25).value_or(10), 1, 100);
    std::vector<const Notice*> hits;
    for (auto it = m_Notices.rbegin(); it != m_Notices.rend(); ++it) {
        if ((kind != 'G' && it->kind != kind) || (!day.empty() && it->day > day))
            continue;
        // An urgent message for staff only is not listed to customers.
        if (!login.IsAdministrator() && it->audience == 55)
            continue;
        hits.push_back(&*it);
    }
    std::vector<tag_pk_notice_list_data> rows;
    for (std::size_t i = static_cast<std::size_t>(page - 1) * size; i < hits.size() && rows.size() < size; ++i) {
        tag_pk_notice_list_data r{};
        r.number = hits[i]->number;
        r.kind = hits[i]->kind;
        PutText(r.date, hits[i]->date);
        PutText(r.title, hits[i]->title);
        rows.push_back(r);
    }
    return {ListReply(PKT_NOTICE_LIST_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerNoticeDetail(const Packet& request)
{
    notice_detail_reply r{};
    r.type = PKT_NOTICE_DETAIL_RES;
    r.key = request.Key();
    r.result = 1;
    const std::uint32_t number = ReadAt<std::uint32_t>(request.bytes.data(), request.bytes.size(), 8).value_or(0);
    for (const Notice& n : m_Notices)
        if (n.number == number)
            PutText(r.body, n.body);
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerNoticeSave(const Login& login, const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    notice_save_reply r{PKT_NOTICE_SAVE_RES, request.Key(), ReadAt<std::uint32_t>(p, n, 8).value_or(0), 2};
    const std::uint32_t number = ReadAt<std::uint32_t>(p, n, 12).value_or(0);
    const std::uint32_t kind = ReadAt<std::uint32_t>(p, n, 16).value_or(0);
    const std::string title = ReadText(p, n, 28, 101), body = ReadText(p, n, 129, 2001);
    auto it = std::find_if(m_Notices.begin(), m_Notices.end(), [&](const Notice& x) { return x.number == number; });
    const bool kindOk = kind == 'H' || kind == 'I' || kind == 'J';
    const std::tm tm = Now();
    if (r.operation == 26 && kindOk && !title.empty() && !body.empty()) {
        Notice x;
        x.number = m_nNextNotice++;
        x.kind = static_cast<char>(kind);
        x.day = Format(tm, "%Y%m%d");
        x.date = Format(tm, "%Y-%m-%d %H:%M");
        x.title = title;
        x.body = body;
        x.priority = ReadAt<std::uint32_t>(p, n, 20).value_or(0);
        x.audience = ReadAt<std::uint32_t>(p, n, 24).value_or(0);
        x.author = login.userId;
        m_Notices.push_back(x);
        r.result = 1;
    } else if (r.operation == 27 && it != m_Notices.end() && kindOk && !title.empty() && !body.empty()) {
        it->kind = static_cast<char>(kind);
        it->title = title;
        it->body = body;
        it->priority = ReadAt<std::uint32_t>(p, n, 20).value_or(0);
        it->audience = ReadAt<std::uint32_t>(p, n, 24).value_or(0);
        r.result = 1;
    } else if (r.operation == 28 && it != m_Notices.end()) {
        m_Notices.erase(it);
        r.result = 1;
    }
    return {RecordBytes(r)};
}

CAdminBackOffice::AccountInfo CAdminBackOffice::InfoOf(const std::string& account)
{
    auto it = m_AccountInfo.find(account);
    if (it != m_AccountInfo.end())
        return it->second;
    AccountInfo info;
    if (const Customer* c = OwnerOf(m_Customers, account)) {
        info.ownerId = c->id;
        info.ownerName = c->name;
    }
    const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(account));
    info.opened = Format(LocalDay(200 + static_cast<int>(seed % 300), 9, 0, 0), "%Y-%m-%d");
    info.lastTrade = Format(LocalDay(static_cast<int>(seed % 5), 15, 0, 0), "%Y-%m-%d");
    info.firstOrder = seed % 4 == 0 ? 11 : 10;
    const double domestic[5] = {0.003, 0.02, 0.015, 0.004, 0.025};
    const double overseas[4] = {7.5, 6.0, 7.0, 5.5};
    for (int i = 0; i < 5; ++i)
        info.rates[i] = domestic[i];
    for (int i = 0; i < 4; ++i)
        info.rates[5 + i] = overseas[i];
    info.losscutAmount = static_cast<std::int64_t>(1 + seed % 9) * 1000000;
    m_AccountInfo[account] = info;
    return info;
}

std::vector<Bytes> CAdminBackOffice::AnswerAccountInfo(const Packet& request)
{
    const std::string account = ReadText(request.bytes.data(), request.bytes.size(), 8, 14);
    const AccountInfo info = InfoOf(account);
    admin_account_info_reply r{};
    r.type = PKT_ACCOUNT_INFO_QUERY_RES;
    r.key = request.Key();
    PutText(r.owner_id, info.ownerId);
    PutText(r.owner_name, info.ownerName);
    r.first_order = info.firstOrder;
    PutText(r.last_trade_day, info.lastTrade);
    PutText(r.opened_day, info.opened);
    PutText(r.closed_day, info.closed);
    r.fee_in_use = info.feeInUse;
    for (int i = 0; i < 9; ++i)
        r.rates[i] = info.rates[i];
    r.losscut_state = info.losscutState;
    r.losscut_auto = info.losscutAuto;
    r.losscut_amount = info.losscutAmount;
    r.restriction = info.restriction;
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerAccountInfoUpdate(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_change_reply r{PKT_ACCOUNT_INFO_UPDATE_RES, request.Key(), 2};
    const std::string account = ReadText(p, n, 8, 14);
    if (n < 114 || account.empty())
        return {RecordBytes(r)};
    AccountInfo info = InfoOf(account);
    info.feeInUse = ReadAt<std::uint32_t>(p, n, 22).value_or(10);
    for (int i = 0; i < 9; ++i)
        info.rates[i] = ReadAt<double>(p, n, 26 + 8 * static_cast<std::size_t>(i)).value_or(0);
    info.losscutState = ReadAt<std::uint32_t>(p, n, 98).value_or(48);
    info.losscutAmount = ReadAt<std::int64_t>(p, n, 102).value_or(0);
    info.restriction = ReadAt<std::uint32_t>(p, n, 110).value_or(43);
    m_AccountInfo[account] = info;
    r.result = 1;
    return {RecordBytes(r)};
}

std::string CAdminBackOffice::AdminOf(const std::string& account) const
{
    auto it = m_AccountAdmin.find(account);
    if (it != m_AccountAdmin.end())
        return it->second;
    const Customer* c = OwnerOf(m_Customers, account);
    return c ? c->admin : std::string();
}

std::vector<Bytes> CAdminBackOffice::AnswerUserList(const Packet& request)
{
    std::vector<tag_pka1108alistdata> rows;
    for (const Admin& a : m_Admins) {
        tag_pka1108alistdata r{};
        PutText(r.id, a.id);
        PutText(r.password, a.password);
        PutText(r.name, a.name);
        r.errors = a.errors;
        r.level = a.grade;
        PutText(r.opened, a.opened);
        PutText(r.closed_on, a.closedOn);
        r.closed = a.closed ? 10 : 11;
        rows.push_back(r);
    }
    return {ListReply(PKT_ADMIN_USER_LIST_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerUserSave(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_user_save_reply r{PKT_ADMIN_USER_SAVE_RES, request.Key(), ReadAt<std::uint32_t>(p, n, 8).value_or(0), 2};
    const std::string id = ReadText(p, n, 12, 21), password = ReadText(p, n, 33, 21), name = ReadText(p, n, 54, 21);
    const std::uint32_t errors = ReadAt<std::uint32_t>(p, n, 75).value_or(0);
    const std::uint32_t level = ReadAt<std::uint32_t>(p, n, 79).value_or(51);
    const std::uint32_t closed = ReadAt<std::uint32_t>(p, n, 83).value_or(11);
    auto it = std::find_if(m_Admins.begin(), m_Admins.end(), [&](const Admin& a) { return a.id == id; });
    if (id.empty() || password.size() < 8 || (level != 51 && level != 52)) {
        r.result = 2;
    } else if (r.mode == 26) {
        if (it != m_Admins.end()) {
            r.result = 9;
        } else {
            Admin a;
            a.id = id;
            a.password = password;
            a.name = name;
            a.grade = level;
            a.opened = Format(Now(), "%Y-%m-%d");
            m_Admins.push_back(a);
            m_Server.AddUser(SampleUser{a.id, a.password, 55, a.grade, a.id, "M1"});
            r.result = 1;
        }
    } else if (r.mode == 27 && it != m_Admins.end()) {
        it->password = password;
        it->errors = errors;
        it->grade = level;
        const bool closing = closed == 10 && !it->closed;
        it->closed = closed == 10 ? 1 : 0;
        if (closing) {
            it->closedOn = Format(Now(), "%Y-%m-%d");
        } else if (!it->closed) {
            it->closedOn.clear();
        }
        // A closed administrator can no longer log in: the server forgets the password.
        m_Server.AddUser(SampleUser{it->id, it->closed ? std::string("closed") + '\x01' : it->password, 55, it->grade,
                                    it->id, "M1"});
        r.result = 1;
    }
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerMasterList(const Packet& request)
{
    struct Seed {
        const wchar_t* company;
        const char* number;
        const wchar_t* name;
        const char* ip;
        double fees[5];
    };
    static const Seed seeds[] = {
        {L"한결증권", "7001-0001-01", L"한결모계좌", "10.20.1.11", {0.0015, 0.0125, 0.004, 0.002, 0.015}},
        {L"바름투자증권", "7102-0002-02", L"바름모계좌", "10.20.2.12", {0.0012, 0.0110, 0.0035, 0.0018, 0.014}},
        {L"새솔증권", "7203-0003-03", L"새솔모계좌", "10.20.3.13", {0.0014, 0.0120, 0.0038, 0.0019, 0.0145}},
    };
    std::vector<tag_pka1108blistdata> rows;
    for (const Seed& seed : seeds) {
        tag_pka1108blistdata r{};
        PutText(r.company, Cp949(seed.company));
        PutText(r.number, seed.number);
        PutText(r.name, Cp949(seed.name));
        PutText(r.password, "m@ster#01");
        PutText(r.status, Cp949(L"정상"));
        PutText(r.opened, Format(LocalDay(900, 9, 0, 0), "%Y-%m-%d"));
        PutText(r.fee_kind, Cp949(L"정률"));
        for (int i = 0; i < 5; ++i)
            r.fees[i] = seed.fees[i];
        PutText(r.company_id, "tavrin01");
        PutText(r.company_password, "c0mpany!");
        PutText(r.certificate_password, "cert#2026");
        PutText(r.ip, seed.ip);
        rows.push_back(r);
    }
    return {ListReply(PKT_MASTER_ACCOUNT_LIST_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerAllocationQuery(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    const std::uint32_t kind = ReadAt<std::uint32_t>(p, n, 8).value_or(4);
    const std::string filter = ReadText(p, n, 12, 21);
    std::vector<tag_pk_vaccount_row_data> rows;
    for (const Customer& c : m_Customers)
        for (const std::string& account : c.accounts) {
            const std::string admin = AdminOf(account);
            if ((kind == 29 && !admin.empty()) || (kind == 30 && admin.empty()))
                continue;
            if (!filter.empty() && admin != filter)
                continue;
            tag_pk_vaccount_row_data r{};
            PutText(r.account, account);
            PutText(r.owner, c.name);
            PutText(r.admin_id, admin);
            for (const Admin& a : m_Admins)
                if (a.id == admin)
                    PutText(r.admin_name, a.name);
            rows.push_back(r);
        }
    return {ListReply(PKT_VACCOUNT_QUERY_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerAllocation(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_change_reply r{PKT_VACCOUNT_ASSIGN_RES, request.Key(), 2};
    const std::uint32_t count = ReadAt<std::uint32_t>(p, n, 8).value_or(0);
    if (count == 0 || count > (n - 12) / kVaccountAssignRecordSize)
        return {RecordBytes(r)};
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + i * kVaccountAssignRecordSize;
        const std::string account = ReadText(p, n, at, 14), admin = ReadText(p, n, at + 14, 21);
        const bool known = std::any_of(m_Admins.begin(), m_Admins.end(), [&](const Admin& a) { return a.id == admin; });
        if (account.empty() || !known)
            return {RecordBytes(r)};
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + i * kVaccountAssignRecordSize;
        m_AccountAdmin[ReadText(p, n, at, 14)] = ReadText(p, n, at + 14, 21);
    }
    r.result = 1;
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerBankList(const Packet& request)
{
    std::vector<tag_pk_bank_list_data> rows;
    for (const Bank& b : kBanks) {
        tag_pk_bank_list_data r{};
        PutText(r.code, b.code);
        PutText(r.name, Cp949(b.name));
        rows.push_back(r);
    }
    return {ListReply(PKT_ADMIN_CUSTOMER_LIST_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerCustomerQuery(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    const std::uint32_t kind = ReadAt<std::uint32_t>(p, n, 8).value_or(4);
    const std::string keyword = ReadText(p, n, 12, 21);
    const std::uint32_t page = std::max<std::uint32_t>(1, ReadAt<std::uint32_t>(p, n, 33).value_or(1));
    const std::uint32_t size = std::clamp<std::uint32_t>(ReadAt<std::uint32_t>(p, n, 37).value_or(90), 1, 500);
    auto has = [&](const std::string& field) { return field.find(keyword) != std::string::npos; };
    std::vector<tag_pka1106listdata> rows;
    std::size_t skip = static_cast<std::size_t>(page - 1) * size;
    for (const Customer& c : m_Customers) {
        const bool match = kind == 4 || (kind == 20 && has(c.id)) || (kind == 21 && (has(c.name) || has(c.holder))) ||
                           (kind == 23 && (has(c.phone) || has(c.mobile))) || (kind == 22 && has(c.nickname));
        if (!match)
            continue;
        for (const std::string& account : c.accounts) {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (rows.size() >= size)
                break;
            tag_pka1106listdata r{};
            PutText(r.user_id, c.id);
            r.account_kind = 54;
            PutText(r.account, account);
            PutText(r.name, c.name);
            PutText(r.resident, c.resident);
            PutText(r.nickname, c.nickname);
            PutText(r.email, c.email);
            PutText(r.post_code, c.postCode);
            PutText(r.address, c.address);
            PutText(r.address_detail, c.addressDetail);
            PutText(r.phone, c.phone);
            PutText(r.mobile, c.mobile);
            PutText(r.bank_code, c.bankCode);
            PutText(r.bank_name, c.bankName);
            PutText(r.bank_account, c.bankAccount);
            PutText(r.holder, c.holder);
            r.sms = c.sms;
            r.mail = c.mail;
            r.login_errors = c.loginErrors;
            r.order_errors = c.orderErrors;
            PutText(r.login_password, c.loginPassword);
            PutText(r.order_password, c.orderPassword);
            r.restriction = c.restriction;
            r.state = c.state;
            r.points = c.points;
            r.max_accounts = c.maxAccounts;
            rows.push_back(r);
        }
    }
    return {ListReply(PKT_ADMIN_CUSTOMER_QUERY_RES, request.Key(), 1, rows)};
}

std::vector<Bytes> CAdminBackOffice::AnswerCustomerUpdate(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_change_reply r{PKT_ADMIN_CUSTOMER_UPDATE_RES, request.Key(), 2};
    const std::string id = ReadText(p, n, 8, 21);
    auto it = std::find_if(m_Customers.begin(), m_Customers.end(), [&](const Customer& c) { return c.id == id; });
    if (n < 636 || it == m_Customers.end())
        return {RecordBytes(r)};
    // A text field left zero means unchanged, a code of 12 the same.
    auto text = [&](std::size_t at, std::size_t width, std::string& field) {
        const std::string v = ReadText(p, n, at, width);
        if (!v.empty())
            field = v;
    };
    auto code = [&](std::size_t at, std::uint32_t& field) {
        const std::uint32_t v = ReadAt<std::uint32_t>(p, n, at).value_or(12);
        if (v != 12)
            field = v;
    };
    const std::string bank = ReadText(p, n, 536, 4), bankAccount = ReadText(p, n, 540, 21);
    const std::string holder = ReadText(p, n, 561, 21);
    if (!holder.empty() && holder != it->holder && bank.empty() && bankAccount.empty()) {
        r.result = 5; // the holder changes only with the bank account
        return {RecordBytes(r)};
    }
    text(43, 151, it->email);
    text(194, 8, it->postCode);
    text(202, 151, it->address);
    text(353, 151, it->addressDetail);
    text(504, 16, it->phone);
    text(520, 16, it->mobile);
    if (!bank.empty() || !bankAccount.empty()) {
        text(536, 4, it->bankCode);
        for (const Bank& b : kBanks)
            if (it->bankCode == b.code)
                it->bankName = Cp949(b.name);
        text(540, 21, it->bankAccount);
        text(561, 21, it->holder);
    }
    code(582, it->sms);
    code(586, it->mail);
    it->loginErrors = ReadAt<std::uint32_t>(p, n, 590).value_or(it->loginErrors);
    it->orderErrors = ReadAt<std::uint32_t>(p, n, 594).value_or(it->orderErrors);
    text(598, 21, it->loginPassword);
    text(619, 5, it->orderPassword);
    code(624, it->restriction);
    code(628, it->state);
    it->maxAccounts = ReadAt<std::uint32_t>(p, n, 632).value_or(it->maxAccounts);
    r.result = 1;
    return {RecordBytes(r)};
}

std::vector<Bytes> CAdminBackOffice::AnswerPointGrant(const Packet& request)
{
    const auto* p = request.bytes.data();
    const std::size_t n = request.bytes.size();
    admin_customer_action_reply r{};
    r.type = PKT_ADMIN_CUSTOMER_ACTION_RES;
    r.key = request.Key();
    const std::string account = ReadText(p, n, 8, 14);
    const std::uint32_t points = ReadAt<std::uint32_t>(p, n, 22).value_or(0);
    PutText(r.account, account);
    Customer* c = points > 0 ? OwnerOf(m_Customers, account) : nullptr;
    if (c) {
        c->points += points;
        r.points = c->points;
        r.result = 1;
    }
    return {RecordBytes(r)};
}

void CAdminBackOffice::PushToAdministrators(const Bytes& packet)
{
    for (const auto& [connection, login] : m_Server.LoggedInConnections())
        if (login.IsAdministrator())
            m_Server.SendTo(connection, packet);
}

void CAdminBackOffice::FileCustomerRequest(const CCustomerMonth::Filed& filed)
{
    {
        std::lock_guard lock(m_Lock);
        const Customer* c = OwnerOf(m_Customers, filed.account);
        if (!c)
            return;
        const std::tm now = Now();
        // Both kinds of request: the next number, the customer, today, in progress.
        const auto stamp = [&](auto& r, std::uint32_t& next) {
            r.number = next++;
            r.userId = c->id;
            r.name = c->name;
            r.admin = AdminOf(filed.account);
            r.account = filed.account;
            r.day = Format(now, "%Y%m%d");
            r.state = 3;
        };
        if (filed.kind == CCustomerMonth::Filed::Deposit) {
            const bool first = std::none_of(m_Deposits.begin(), m_Deposits.end(),
                                            [&](const Deposit& d) { return d.account == filed.account; });
            Deposit d;
            stamp(d, m_nNextDeposit);
            d.applied = Format(now, "%Y-%m-%d");
            d.kind = first ? 31 : 32;
            d.bank = c->bankName;
            d.depositAccount = filed.depositAccount;
            d.depositor = filed.depositor.empty() ? c->name : filed.depositor;
            d.requested = filed.amount;
            m_Deposits.push_back(d);
        } else {
            const bool transfer = filed.kind == CCustomerMonth::Filed::Transfer;
            Withdrawal w;
            stamp(w, m_nNextWithdrawal);
            w.applied = Format(now, "%Y-%m-%d %H:%M");
            w.remarks = Cp949(transfer ? L"대체출금" : L"출금신청");
            w.bank = c->bankName;
            w.bankAccount = c->bankAccount;
            w.holder = c->holder;
            w.requested = filed.amount;
            w.fee = transfer ? 0 : 1000;
            m_Withdrawals.push_back(w);
        }
    }
    const std::uint32_t push[2] = {
        filed.kind == CCustomerMonth::Filed::Deposit ? PKT_DEPOSIT_ALARM_PUSH : PKT_WITHDRAW_ALARM_PUSH, 0};
    PushToAdministrators(RecordBytes(push));
}

std::vector<tag_pk_virtual_account_list> CAdminBackOffice::AccountsFor(const std::string& adminId) const
{
    std::vector<std::pair<std::string, std::string>> own, others; // account, managing administrator
    {
        std::lock_guard lock(m_Lock);
        for (const Customer& c : m_Customers)
            for (const std::string& account : c.accounts) {
                if (m_Closed.count(account))
                    continue;
                // An account moved to another administrator (1110) is that administrator's.
                std::string admin = AdminOf(account);
                (admin == adminId ? own : others).emplace_back(account, std::move(admin));
            }
    }
    std::sort(own.begin(), own.end());
    std::sort(others.begin(), others.end());
    std::vector<tag_pk_virtual_account_list> rows;
    for (const auto* block : {&own, &others})
        for (const auto& [account, admin] : *block)
            rows.push_back(AccountListRow(account, admin, account.size() > 4 && account[4] == '3'));
    return rows;
}

void CAdminBackOffice::CloseAccount(const std::string& account)
{
    std::lock_guard lock(m_Lock);
    if (m_Closed.insert(account).second) {
        AccountInfo info = InfoOf(account);
        info.closed = Format(Now(), "%Y-%m-%d");
        m_AccountInfo[account] = info;
    }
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
    PushToAdministrators(RecordBytes(deposit));
    PushToAdministrators(RecordBytes(withdrawal));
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

namespace testserver {

void CAdminBackOffice::AddNotices(std::vector<Notice> notices)
{
    std::lock_guard lock(m_Lock);
    for (Notice& n : notices) {
        n.number = m_nNextNotice++;
        const auto at = std::upper_bound(m_Notices.begin(), m_Notices.end(), n.date,
                                         [](const std::string& date, const Notice& x) { return date < x.date; });
        m_Notices.insert(at, std::move(n));
    }
}

std::vector<CAdminBackOffice::Notice> CAdminBackOffice::Notices() const
{
    std::lock_guard lock(m_Lock);
    return m_Notices;
}

} // namespace testserver
