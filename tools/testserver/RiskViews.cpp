#include "tools/testserver/RiskViews.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/SampleData.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <utility>

namespace testserver {

namespace {

using Bytes = CRiskViews::Bytes;

constexpr std::uint32_t kCashPageRows = 20;
constexpr std::uint32_t kStatusPageRows = 100;

std::string Narrow949(const std::wstring& text)
{
    std::string out(text.size() * 2 + 1, '\0');
    const int n = ::WideCharToMultiByte(949, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                                        static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::wstring Wide949(const std::string& text)
{
    std::wstring out(text.size(), L'\0');
    const int n = ::MultiByteToWideChar(949, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                        static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::wstring Num(double value, int decimals)
{
    wchar_t text[48];
    std::swprintf(text, 48, L"%.*f", decimals, value);
    return text;
}

std::wstring Clock(int secondsAfterOpen)
{
    wchar_t text[16];
    const int t = 8 * 3600 + 45 * 60 + secondsAfterOpen;
    std::swprintf(text, 16, L"%02d:%02d:%02d", t / 3600 % 24, t / 60 % 60, t % 60);
    return text;
}

const wchar_t* StateName(std::uint32_t state)
{
    return state == 1 ? L"처리완료" : state == 2 ? L"신청취소" : L"처리중";
}

const wchar_t* DepositKindName(std::uint32_t kind)
{
    static constexpr std::pair<std::uint32_t, const wchar_t*> kNames[] = {
        {32, L"추가입금"}, {33, L"직권입금"}, {136, L"대체입금"}};
    for (const auto& [code, name] : kNames)
        if (code == kind)
            return name;
    return L"신규입금";
}

} // namespace

void CRiskViews::Install()
{
    m_Server.SetSessionResponder(
        PKT_ADMIN_VIEW_REQ,
        [this](ConnectionId, const std::optional<Login>& login, const Packet& p) -> std::vector<Bytes> {
            const auto kind = ReadAt<std::uint32_t>(p.bytes.data(), p.bytes.size(), 8).value_or(0);
            const auto value = ReadAt<std::uint32_t>(p.bytes.data(), p.bytes.size(), 12).value_or(0);
            return {AnswerView(login.value_or(Login{}), p.Key(), kind, value)};
        });
    // The lists: an administrator's connection only.
    const std::pair<std::uint32_t, std::function<Bytes(const Packet&)>> lists[] = {
        {PKT_ADMIN_CASH_LIST_REQ, [this](const Packet& p) { return AnswerCashList(p); }},
        {PKT_ALL_ACCOUNTS_STATUS_REQ, [this](const Packet& p) { return AnswerAccountStatus(p, false); }},
        {PKT_ALL_ACCOUNTS_STATUS_OS_REQ, [this](const Packet& p) { return AnswerAccountStatus(p, true); }},
    };
    for (const auto& [type, answer] : lists)
        m_Server.SetSessionResponder(
            type,
            [type, answer](ConnectionId, const std::optional<Login>& login, const Packet& p) -> std::vector<Bytes> {
                if (!login || !login->IsAdministrator())
                    return {RiskListReply<tag_pk_admin_cash_list_row>(type + 1, p.Key(), 4, {})};
                return {answer(p)};
            });
}

std::wstring CRiskViews::ViewText(std::uint32_t kind, std::uint32_t value) const
{
    std::wstring t;
    const auto& instruments = SampleInstruments();
    switch (kind) {
    case 95: // the connected users
        t = L"CONN_ID,USER_ID,LOGIN_KIND,ROLE\r\n";
        for (const auto& [id, login] : m_Server.LoggedInConnections())
            t += std::to_wstring(id) + L"," + Wide949(login.userId) + L"," +
                 (login.IsAdministrator() ? L"관리자" : L"고객") + L"," + std::to_wstring(login.role) + L"\r\n";
        return t;
    case 96: // the instrument master
        t = L"CODE,NAME,MARKET,PRODUCT,BASE,UPPER,LOWER,TICK\r\n";
        for (const auto& s : instruments)
            t += Wide949(s.code) + L"," + s.name + L"," + (s.marketKind == 130 ? L"국내" : L"해외") + L"," +
                 std::to_wstring(s.productKind) + L"," + Num(s.price, s.decimals) + L"," +
                 Num(s.upperLimit, s.decimals) + L"," + Num(s.lowerLimit, s.decimals) + L"," +
                 Num(s.tickSize, s.decimals) + L"\r\n";
        return t;
    case 97: { // the virtual-account sessions
        t = L"ACCOUNT,USER_ID,NAME,ADMIN,SESSION\r\n";
        int session = 0;
        for (const auto& c : m_Office.Customers())
            for (const std::string& account : c.accounts)
                t += Wide949(account) + L"," + Wide949(c.id) + L"," + Wide949(c.name) + L"," + Wide949(c.admin) + L"," +
                     (++session % 7 == 0 ? L"CLOSED" : L"OPEN") + L"\r\n";
        return t;
    }
    case 98: { // the unfilled orders
        t = L"ORDER_NO,ACCOUNT,CODE,SIDE,QTY,PRICE,TIME\r\n";
        int number = 2001;
        for (const auto& o : SampleOrders()) {
            const SampleInstrument* s = FindSampleInstrument(o.code);
            t += std::to_wstring(number) + L"," + Wide949(o.account) + L"," + Wide949(o.code) + L"," +
                 (o.side == 61 ? L"매도" : L"매수") + L"," + std::to_wstring(o.quantity) + L"," +
                 Num(o.price, s ? s->decimals : 2) + L"," + Clock(number * 37 % 3600) + L"\r\n";
            ++number;
        }
        return t;
    }
    case 99: // the position sessions of the risk book
        t = L"ACCOUNT,CODE,SIDE,QTY,AVG_PRICE,CUR_PRICE,PNL\r\n";
        for (const RiskAccount& a : m_Risk.Filter([](const RiskAccount& a) { return !a.positions.empty(); }))
            for (const RiskPosition& p : a.positions) {
                const SampleInstrument* s = FindSampleInstrument(p.code);
                const int decimals = s ? s->decimals : 2;
                t += Wide949(a.account) + L"," + Wide949(p.code) + L"," + (p.side == 61 ? L"매도" : L"매수") + L"," +
                     std::to_wstring(p.quantity) + L"," + Num(p.average, decimals) + L"," + Num(p.current, decimals) +
                     L"," + std::to_wstring(p.pnl) + L"\r\n";
            }
        return t;
    case 100: { // the margin changes: the margin the open positions tie up, before and after the last fill
        t = L"TIME,ACCOUNT,MARGIN_BEFORE,MARGIN_AFTER,DEPOSIT\r\n";
        int step = 0;
        for (const RiskAccount& a : m_Risk.Filter([](const RiskAccount& a) { return a.openCollateral != 0; }))
            t += Clock(++step * 173) + L"," + Wide949(a.account) + L"," +
                 std::to_wstring(a.openCollateral - a.openCollateral / 10) + L"," + std::to_wstring(a.openCollateral) +
                 L"," + std::to_wstring(a.deposit) + L"\r\n";
        return t;
    }
    case 101: { // the schedule log
        t = L"TIME,SCHEDULE,RESULT,MESSAGE\r\n";
        const wchar_t* names[] = {L"MOTYPE_10", L"MOTYPE_11", L"MOTYPE_12", L"MOTYPE_13", L"MOTYPE_20",
                                  L"MOTYPE_21", L"MOTYPE_22", L"MOTYPE_23", L"MOTYPE_25", L"MOTYPE_26"};
        for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
            t += Clock(-3600 + 420 * i) + L"," + names[i] + L"," +
                 (i % 5 == 4 ? L"FAIL,재시도 대기" : L"OK,정상 처리") + L"\r\n";
        return t;
    }
    case 102: // a schedule run: one line
        return L"스케줄 " + std::to_wstring(value) + L" 실행 완료\r\n";
    default:
        return {};
    }
}

Bytes CRiskViews::AnswerView(const Login& login, std::uint32_t key, std::uint32_t kind, std::uint32_t value) const
{
    std::uint32_t result = 1;
    std::string text;
    if (!login.IsAdministrator())
        result = 4;
    else if (kind < 95 || kind > 102 || (kind == 102 && (value < 150 || value > 163)))
        result = 2;
    else
        text = Narrow949(ViewText(kind, value));
    const std::size_t chunks = (text.size() + kAdminViewChunk - 1) / kAdminViewChunk;
    Bytes out(kAdminViewHeader + chunks * kAdminViewChunk, 0);
    const std::uint32_t head[4] = {PKT_ADMIN_VIEW_RES, key, result, static_cast<std::uint32_t>(chunks)};
    std::memcpy(out.data(), head, sizeof head);
    if (!text.empty())
        std::memcpy(out.data() + kAdminViewHeader, text.data(), text.size());
    return out;
}

Bytes CRiskViews::AnswerCashList(const Packet& request) const
{
    const std::string account = RequestText(request, 8, 14);
    const std::string first = RequestText(request, 22, 9), last = RequestText(request, 31, 9);
    struct Entry {
        std::string applied;
        tag_pk_admin_cash_list_row row;
    };
    std::vector<Entry> entries;
    auto add = [&](const std::string& applied, const wchar_t* kind, const std::string& remarks, std::int64_t amount,
                   const std::string& bank, const std::string& bankAccount, const std::string& holder,
                   std::uint32_t state, const std::string& done) {
        tag_pk_admin_cash_list_row r{};
        PutText(r.date, applied.substr(0, 10));
        PutText(r.kind, Narrow949(kind));
        PutText(r.remarks, remarks);
        r.amount = amount;
        PutText(r.bank, bank);
        PutText(r.bank_account, bankAccount);
        PutText(r.holder, holder);
        PutText(r.state, Narrow949(StateName(state)));
        PutText(r.transferred, done);
        entries.push_back({applied, r});
    };
    auto inPeriod = [&](const std::string& day) { return day >= first && day <= last; };
    for (const auto& d : m_Office.Deposits())
        if (d.account == account && inPeriod(d.day))
            add(d.applied, L"입금", Narrow949(DepositKindName(d.kind)), d.state == 1 ? d.actual : d.requested, d.bank,
                d.depositAccount, d.depositor, d.state, d.processed);
    for (const auto& w : m_Office.Withdrawals())
        if (w.account == account && inPeriod(w.day))
            add(w.applied, L"출금", w.remarks, w.requested, w.bank, w.bankAccount, w.holder, w.state, w.transferred);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.applied > b.applied; });
    std::vector<tag_pk_admin_cash_list_row> rows;
    for (const Entry& e : entries)
        rows.push_back(e.row);
    return RiskListReply(PKT_ADMIN_CASH_LIST_RES, request.Key(), 1,
                         RiskPage(rows, RequestField<std::uint32_t>(request, 40), kCashPageRows));
}

Bytes CRiskViews::AnswerAccountStatus(const Packet& request, bool overseas) const
{
    const std::string admin = RequestText(request, 8, 21);
    const auto product = RequestField<std::int32_t>(request, 29);
    const auto page = RequestField<std::uint32_t>(request, 33);
    const auto accounts = m_Risk.Filter([&](const RiskAccount& a) {
        return a.overseas == overseas && (admin.empty() || a.admin == admin) &&
               (product == 4 || a.productCode == product);
    });
    const auto shown = RiskPage(accounts, page, kStatusPageRows);
    auto common = [](auto& row, const RiskAccount& a) {
        PutText(row.user_id, a.userId);
        PutText(row.name, a.name);
        PutText(row.account, a.account);
        row.product = a.productCode;
        std::copy_n(a.fees, std::size(row.fees), row.fees);
        row.units = a.units;
        row.holding = a.holding;
        row.points = static_cast<std::int32_t>(a.points);
        row.collateral = a.collateral;
    };
    if (overseas) {
        std::vector<tag_pk_all_accounts_status_os_row> rows(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            common(rows[i], shown[i]);
        return RiskListReply(PKT_ALL_ACCOUNTS_STATUS_OS_RES, request.Key(), 1, rows);
    }
    std::vector<tag_pk_all_accounts_status_row> rows(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i)
        common(rows[i], shown[i]);
    return RiskListReply(PKT_ALL_ACCOUNTS_STATUS_RES, request.Key(), 1, rows);
}

} // namespace testserver
