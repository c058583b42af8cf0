#include "tools/testserver/CustomerRecords.h"

#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "tools/testserver/AdminBackOffice.h"

#include <windows.h>

#include <cstring>

namespace testserver {

namespace {

using Bytes = CCustomerRecords::Bytes;

std::string Local(const wchar_t* text)
{
    char bytes[256] = {};
    ::WideCharToMultiByte(949, 0, text, -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    return bytes;
}

template <class T> Bytes BytesOf(const T& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

Bytes Verdict(std::uint32_t key, std::int32_t result)
{
    return BytesOf(customer_info_update_reply{PKT_CUSTOMER_INFO_UPDATE_RES, key, result});
}

// The demo's customer as the customer screens show it.
CCustomerRecords::Record DemoRecord()
{
    CCustomerRecords::Record r;
    r.userId = "demo01";
    r.nickname = Local(L"데모");
    r.name = Local(L"데모고객");
    r.resident = "800101-1234567";
    r.email = "demo01@example.com";
    r.mobile = "010-5555-0101";
    r.phone = "02-555-0101";
    r.postCode = "06236";
    r.address = Local(L"서울특별시 강남구 역삼동");
    r.addressDetail = Local(L"테헤란로 152 강남빌딩 12층");
    r.sms = 10;
    r.mail = 11;
    return r;
}

struct Address {
    const char* code;
    const wchar_t* first;
    const wchar_t* rest;
};

const Address kSuyu[] = {
    {"01001", L"서울특별시 강북구 수유1동", L"1~99"},
    {"01002", L"서울특별시 강북구 수유1동", L"100~199"},
    {"01003", L"서울특별시 강북구 수유1동", L"200~299"},
    {"01010", L"서울특별시 강북구 수유2동", L"1~120"},
    {"01011", L"서울특별시 강북구 수유2동", L"121~250"},
    {"01012", L"서울특별시 강북구 수유2동", L"수유현대아파트"},
    {"01020", L"서울특별시 강북구 수유3동", L"1~80"},
    {"01021", L"서울특별시 강북구 수유3동", L"81~200"},
    {"01022", L"서울특별시 강북구 수유3동", L"수유벽산아파트"},
    {"01030", L"서울특별시 강북구 수유동", L"산 1~127"},
    {"01031", L"서울특별시 강북구 수유동", L"북한산로 1~99"},
    {"01032", L"서울특별시 강북구 수유동", L"삼양로 300~399"},
};
// 06236 is listed under two first parts: a pick of either row takes the later one's.
const Address kYeoksam[] = {
    {"06236", L"서울특별시 강남구 역삼1동", L"테헤란로 101~199"},
    {"06236", L"서울특별시 강남구 역삼동", L"테헤란로 152"},
    {"06220", L"서울특별시 강남구 역삼2동", L"1~300"},
    {"06221", L"서울특별시 강남구 역삼2동", L"언주로 400~499"},
};

// A text field of 96: empty (all zero) means unchanged.
std::string Field(const Packet& p, std::size_t offset, std::size_t width)
{
    return ReadText(p.bytes.data(), p.bytes.size(), offset, width);
}

} // namespace

std::vector<tag_pk_zipcode_row> ZipcodeRows(const std::string& dong)
{
    std::vector<tag_pk_zipcode_row> rows;
    auto add = [&rows](const auto& table) {
        for (const Address& a : table) {
            tag_pk_zipcode_row r{};
            PutText(r.post_code, a.code);
            PutText(r.address, Local(a.first));
            PutText(r.address_rest, Local(a.rest));
            rows.push_back(r);
        }
    };
    if (dong == Local(L"수유"))
        add(kSuyu);
    else if (dong == Local(L"역삼"))
        add(kYeoksam);
    return rows;
}

CCustomerRecords::CCustomerRecords(CTestServer& server, const CAdminBackOffice* office)
    : m_Server(server), m_pOffice(office)
{
    m_Records.emplace("demo01", DemoRecord());
}

void CCustomerRecords::Install()
{
    m_Server.SetSessionResponder(PKT_CUSTOMER_INFO_REQ, [this](ConnectionId, const std::optional<Login>& login,
                                                               const Packet& p) { return AnswerInfo(login, p); });
    m_Server.SetSessionResponder(
        PKT_CUSTOMER_INFO_UPDATE_REQ,
        [this](ConnectionId, const std::optional<Login>& login, const Packet& p) { return AnswerUpdate(login, p); });
    m_Server.SetSessionResponder(PKT_ZIPCODE_REQ, [](ConnectionId, const std::optional<Login>& login, const Packet& p) {
        return AnswerZipcode(login, p);
    });
}

CCustomerRecords::Record* CCustomerRecords::Find(const std::string& userId)
{
    if (auto it = m_Records.find(userId); it != m_Records.end())
        return &it->second;
    if (!m_pOffice)
        return nullptr;
    for (const CAdminBackOffice::Customer& c : m_pOffice->Customers()) {
        if (c.id != userId)
            continue;
        Record r;
        r.userId = c.id;
        r.nickname = c.nickname;
        r.name = c.name;
        r.resident = c.resident;
        r.email = c.email;
        r.mobile = c.mobile;
        r.phone = c.phone;
        r.postCode = c.postCode;
        r.address = c.address;
        r.addressDetail = c.addressDetail;
        r.sms = c.sms;
        r.mail = c.mail;
        return &m_Records.emplace(userId, r).first->second;
    }
    return nullptr;
}

std::optional<CCustomerRecords::Record> CCustomerRecords::RecordOf(const std::string& userId) const
{
    std::lock_guard lock(m_Lock);
    if (auto it = m_Records.find(userId); it != m_Records.end())
        return it->second;
    return std::nullopt;
}

std::vector<Bytes> CCustomerRecords::AnswerInfo(const std::optional<Login>& login, const Packet& request)
{
    customer_info_reply r{};
    r.type = PKT_CUSTOMER_INFO_RES;
    r.key = request.Key();
    if (login) {
        std::lock_guard lock(m_Lock);
        if (const Record* c = Find(login->userId)) {
            PutText(r.user_id, c->userId);
            PutText(r.nickname, c->nickname);
            PutText(r.name, c->name);
            const std::size_t dash = c->resident.find('-');
            PutText(r.resident1, c->resident.substr(0, dash));
            // The second part goes out masked: its first digit, then one '*' per digit.
            if (dash != std::string::npos && dash + 1 < c->resident.size()) {
                const std::string second = c->resident.substr(dash + 1);
                PutText(r.resident2, second.substr(0, 1) + std::string(second.size() - 1, '*'));
            }
            PutText(r.email, c->email);
            PutText(r.mobile, c->mobile);
            PutText(r.phone, c->phone);
            PutText(r.post_code, c->postCode);
            PutText(r.address, c->address);
            PutText(r.address_detail, c->addressDetail);
            r.sms = c->sms;
            r.mail = c->mail;
        } else {
            PutText(r.user_id, login->userId);
        }
    }
    return {BytesOf(r)};
}

std::vector<Bytes> CCustomerRecords::AnswerUpdate(const std::optional<Login>& login, const Packet& request)
{
    const std::uint32_t key = request.Key();
    if (request.bytes.size() < sizeof(customer_info_update_request) || !login || login->userId == "guest")
        return {Verdict(key, 2)};
    if (login->IsAdministrator())
        return {Verdict(key, 4)};
    customer_info_update_request q{};
    std::memcpy(&q, request.bytes.data(), sizeof q);
    for (std::uint32_t consent : {q.value1, q.value2})
        if (consent != 10 && consent != 11 && consent != 12)
            return {Verdict(key, 5)};
    std::lock_guard lock(m_Lock);
    // The connection's login decides whose record changes; the id in the request is not asked.
    Record* c = Find(login->userId);
    if (!c)
        return {Verdict(key, 2)};
    const std::pair<std::string*, std::string> texts[] = {
        {&c->nickname, Field(request, offsetof(customer_info_update_request, text2), sizeof q.text2)},
        {&c->email, Field(request, offsetof(customer_info_update_request, email), sizeof q.email)},
        {&c->mobile, Field(request, offsetof(customer_info_update_request, mobile), sizeof q.mobile)},
        {&c->phone, Field(request, offsetof(customer_info_update_request, phone), sizeof q.phone)},
        {&c->postCode, Field(request, offsetof(customer_info_update_request, postal_code), sizeof q.postal_code)},
        {&c->address, Field(request, offsetof(customer_info_update_request, address), sizeof q.address)},
        {&c->addressDetail,
         Field(request, offsetof(customer_info_update_request, address_detail), sizeof q.address_detail)}};
    for (const auto& [field, text] : texts)
        if (!text.empty())
            *field = text;
    if (q.value1 != 12)
        c->sms = q.value1;
    if (q.value2 != 12)
        c->mail = q.value2;
    return {Verdict(key, 1)};
}

std::vector<Bytes> CCustomerRecords::AnswerZipcode(const std::optional<Login>& login, const Packet& request)
{
    const std::uint32_t key = request.Key();
    const std::string dong = ReadText(request.bytes.data(), request.bytes.size(), offsetof(zipcode_request, text),
                                      sizeof zipcode_request::text);
    const std::vector<tag_pk_zipcode_row> rows = login ? ZipcodeRows(dong) : std::vector<tag_pk_zipcode_row>{};
    list_reply_header h{PKT_ZIPCODE_RES, key, login ? 1u : 4u, static_cast<std::int32_t>(rows.size())};
    Bytes out = BytesOf(h);
    for (const tag_pk_zipcode_row& r : rows) {
        const Bytes row = BytesOf(r);
        out.insert(out.end(), row.begin(), row.end());
    }
    return {out};
}

} // namespace testserver
