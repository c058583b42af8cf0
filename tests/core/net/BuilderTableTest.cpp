// Every request builder, byte for byte: type, size and send flag from the catalogue, each field
// at its offset and width, and zero in every byte that no field claims.
#include "core/net/MyIOCPC.h"
#include "platform/framework/MessageBox.h"
#include "platform/tamolib/Tamo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Sent {
    int connection = -1;
    std::vector<std::uint8_t> body;
    int flag = -1;
};

class CapturingClient : public MyIOCPC {
public:
    int BuildPackageAndSend(int connection, unsigned size, const std::uint8_t* body, int flag) override
    {
        sent.push_back({connection, std::vector<std::uint8_t>(body, body + size), flag});
        return result;
    }
    std::vector<Sent> sent;
    int result = 1;
};

using Bytes = std::vector<std::uint8_t>;

template <class T> Bytes Raw(T v)
{
    Bytes b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    return b;
}
Bytes U32(std::uint32_t v)
{
    return Raw(v);
}
Bytes F64(double v)
{
    return Raw(v);
}
Bytes I64(std::int64_t v)
{
    return Raw(v);
}
// A text field as it must lie on the wire: the bytes, zero-filled to the width.
Bytes Str(const std::string& s, std::size_t width)
{
    Bytes b(width, 0);
    std::memcpy(b.data(), s.data(), std::min(s.size(), width));
    return b;
}

struct Field {
    std::size_t offset;
    Bytes bytes;
};

struct Case {
    const char* name;
    std::function<void(MyIOCPC&)> call;
    std::uint32_t type;
    std::size_t size;
    int flag;
    std::vector<Field> fields; // the type word is checked for every case
};

std::int64_t LocalTime(int y, int m, int d)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

const std::int64_t kFrom = LocalTime(2027, 3, 5);
const std::int64_t kTo = LocalTime(2027, 3, 19);
const std::string kDayFrom = "20270305";
const std::string kDayTo = "20270319";
constexpr std::uint32_t K = 4321; // requester key

// A keyed account record as a screen fills it; Send gives it its type.
template <class R> R Account(std::uint32_t key, std::string_view account)
{
    return AccountRequest<R>(key, account);
}

// The transfer and exchange-rate records as their screens fill them.
account_transfer_req Transfer(std::string_view from, std::string_view to, std::int64_t amount)
{
    auto r = Account<account_transfer_req>(K, from);
    PutText(r.account2, to);
    r.amount = amount;
    return r;
}
exchange_rate_req ExchangeRate(std::int64_t from, std::int64_t to, std::uint32_t start)
{
    auto r = KeyedRequest<exchange_rate_req>(K);
    PutDay(r.first_day, from);
    PutDay(r.last_day, to);
    r.start = start;
    r.rows = 20;
    return r;
}

// A text field of a record from wide text, as the screens fill it.
std::string Wide(const std::wstring& text)
{
    return ProtocolText(text).bytes();
}

std::vector<Case> Cases()
{
    const std::array<double, 9> amounts = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5};
    static const std::uint8_t records[3 * 35] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Bytes recordBytes(records, records + sizeof records);
    const std::string host = CTamo::StringToChar(CapturingClient().GetHostIP());
    return {
        // connection, start-up and trading
        {"keep-alive", [](MyIOCPC& c) { c.Send(keepalive_req{}); }, 1, 4, 0, {}},
        {"hello", [](MyIOCPC& c) { c.Send(hello_req{}); }, 3, 4, 1, {}},
        {"admin accounts", [](MyIOCPC& c) { c.Send(admin_account_list_req{}); }, 11, 4, 1, {}},
        {"master codes", [](MyIOCPC& c) { c.Send(master_code_req{}); }, 13, 4, 0, {}},
        {"my orders", [](MyIOCPC& c) { c.Send(my_orders_req{}); }, 33, 4, 1, {}},
        {"login",
         [](MyIOCPC& c) {
             c.BuildLoginRecord(L"demo01", L"pw", 54);
             c.SendLoginRecord();
         },
         5,
         120,
         1,
         {{4, Str("demo01", 21)},
          {25, Str("pw", 21)},
          {46, U32(54)},
          {50, U32(56)},
          {54, Str(host, 16)},
          {70, Str("9.8.7", 50)}}},
        {"account list", [](MyIOCPC& c) { c.Send(KeyedRequest<account_list_req>(8)); }, 9, 8, 1, {{4, U32(8)}}},
        {"account auth",
         [](MyIOCPC& c) {
             auto r = AccountAuthRequest(K, Wide(L"00051000123"), Wide(L"1234"));
             c.SendAccountAuth(r);
         },
         7,
         27,
         1,
         {{4, U32(K)}, {8, Str("00051000123", 14)}, {22, Str("1234", 5)}}},
        {"order",
         [](MyIOCPC& c) {
             order_req r{};
             PutText(r.account, "00051000123");
             r.value1 = 58;
             PutText(r.code, "KR4101W30000");
             r.value2 = 62;
             r.value3 = 3;
             r.price = 352.45;
             r.value4 = 64;
             r.value5 = 67;
             PutText(r.original_order, "0000001234");
             r.value6 = 12;
             r.price2 = 351.5;
             c.Send(r);
         },
         22,
         82,
         1,
         {{4, Str("00051000123", 14)},
          {18, U32(58)},
          {22, Str("KR4101W30000", 13)},
          {35, U32(62)},
          {39, U32(3)},
          {43, F64(352.45)},
          {51, U32(64)},
          {55, U32(67)},
          {59, Str("0000001234", 11)},
          {70, U32(12)},
          {74, F64(351.5)}}},
        {"position query",
         [](MyIOCPC& c) {
             position_query_req r{};
             PutText(r.text, Wide(L"00051000123"));
             c.Send(r);
         },
         31,
         31,
         1,
         {{4, Str("00051000123", 27)}}},
        {"quote subscribe (13-character code)",
         [](MyIOCPC& c) { c.Send(QuoteSubscribeRequest(K, "KR4201W335059", 14, 17, 5)); },
         20,
         33,
         0,
         {{4, U32(K)}, {8, Str("KR4201W335059", 13)}, {21, U32(14)}, {25, U32(17)}, {29, U32(5)}}},
        {"ladder code query",
         [](MyIOCPC& c) { c.Send(LadderCodeQueryRequest(K, Wide(L"00051000123"), Wide(L"KR4101W30000"), 352.5)); },
         24,
         43,
         0,
         {{4, U32(K)}, {8, Str("00051000123", 14)}, {22, Str("KR4101W30000", 13)}, {35, F64(352.5)}}},
        {"mini order query",
         [](MyIOCPC& c) { c.Send(KeyedRequest<mini_order_query_req>(K)); },
         27,
         8,
         0,
         {{4, U32(K)}}},
        {"code account query",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<code_account_query_req>(K);
             PutText(r.text, Wide(L"KR4101W30000"));
             r.value = 9;
             c.Send(r);
         },
         29,
         25,
         0,
         {{4, U32(K)}, {8, Str("KR4101W30000", 13)}, {21, U32(9)}}},
        {"fills query",
         [](MyIOCPC& c) { c.Send(FillsQueryRequest(K, Wide(L"00051000123"), 40)); },
         55,
         30,
         0,
         {{4, U32(K)}, {8, Str("00051000123", 14)}, {22, U32(40)}, {26, U32(100)}}},
        {"fills aux",
         [](MyIOCPC& c) {
             fills_aux_req r{};
             PutText(r.text, Wide(L"00051000123"));
             c.Send(r);
         },
         57,
         22,
         0,
         {{4, Str("00051000123", 18)}}},
        {"chart bars",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<chart_bars_req>(K);
             PutText(r.code, Wide(L"KR4101W30000"));
             r.value1 = 1;
             r.value2 = 2;
             r.value3 = 3;
             PutText(r.text2, Wide(L"20270305"));
             r.value4 = 4;
             c.Send(r);
         },
         154,
         63,
         1,
         {{4, U32(K)},
          {8, Str("KR4101W30000", 13)},
          {21, U32(1)},
          {25, U32(2)},
          {29, U32(3)},
          {46, Str("20270305", 13)},
          {59, U32(4)}}},
        {"option board",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<option_board_req>(K);
             r.value1 = 202703;
             r.value2 = 5;
             c.Send(r);
         },
         157,
         16,
         1,
         {{4, U32(K)}, {8, U32(202703)}, {12, U32(5)}}},
        {"admin view",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_view_req>(K);
             r.value1 = 6;
             r.value2 = 7;
             c.Send(r);
         },
         160,
         16,
         1,
         {{4, U32(K)}, {8, U32(6)}, {12, U32(7)}}},
        {"service apply check",
         [](MyIOCPC& c) {
             service_apply_check_req r{};
             PutText(r.text, Wide(L"apply01"));
             c.Send(r);
         },
         43,
         25,
         1,
         {{4, Str("apply01", 21)}}},
        {"service apply",
         [](MyIOCPC& c) {
             service_apply_req r{};
             PutText(r.text1, "t1");
             r.value1 = 1;
             r.value2 = 2;
             PutText(r.text8, "19800101");
             PutText(r.text2, "t2");
             r.value3 = 3;
             PutText(r.text3, "t3");
             PutText(r.text4, "t4");
             PutText(r.text5, "t5");
             PutText(r.text6, "t6");
             c.Send(r);
         },
         45,
         151,
         1,
         {{4, Str("t1", 21)},
          {25, U32(1)},
          {29, U32(2)},
          {33, Str("19800101", 9)},
          {42, Str("t2", 21)},
          {63, U32(3)},
          {67, Str("t3", 21)},
          {88, Str("t4", 21)},
          {109, Str("t5", 21)},
          {130, Str("t6", 21)}}},
        // customer service
        {"collateral",
         [](MyIOCPC& c) { c.Send(Account<collateral_query_req>(K, "ACC")); },
         60,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"point query",
         [](MyIOCPC& c) { c.Send(Account<point_query_req>(K, "ACC")); },
         102,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"close account query",
         [](MyIOCPC& c) { c.Send(Account<close_account_query_req>(K, "ACC")); },
         132,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"close account apply",
         [](MyIOCPC& c) { c.Send(Account<close_account_apply_req>(K, "ACC")); },
         134,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"product lots query",
         [](MyIOCPC& c) { c.Send(Account<product_lots_query_req>(K, "ACC")); },
         136,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"point history overseas",
         [](MyIOCPC& c) { c.Send(Account<collateral_query_os_req>(K, "ACC")); },
         200,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"withdraw info",
         [](MyIOCPC& c) { c.Send(Account<withdraw_info_req>(K, "ACC")); },
         70,
         26,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, U32(0)}}},
        {"transfer info",
         [](MyIOCPC& c) {
             auto r = Account<withdraw_info_req>(K, "ACC");
             r.value = 1;
             c.Send(r);
         },
         70,
         26,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, U32(1)}}},
        {"point exchange",
         [](MyIOCPC& c) {
             auto r = Account<point_exchange_req>(K, "ACC");
             r.value = 5000;
             c.Send(r);
         },
         104,
         26,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, U32(5000)}}},
        {"fills by time",
         [](MyIOCPC& c) { c.Send(DatedListRequest<fills_by_time_req>(K, "ACC", kFrom, kTo, 20, 20)); },
         62,
         48,
         0,
         {{4, U32(K)},
          {8, Str("ACC", 14)},
          {22, Str(kDayFrom, 9)},
          {31, Str(kDayTo, 9)},
          {40, U32(20)},
          {44, U32(20)}}},
        {"period pnl",
         [](MyIOCPC& c) { c.Send(DatedListRequest<period_pnl_req>(K, "ACC", kFrom, kTo, 0, 20)); },
         64,
         48,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str(kDayFrom, 9)}, {31, Str(kDayTo, 9)}, {44, U32(20)}}},
        {"deposit history",
         [](MyIOCPC& c) { c.Send(DatedListRequest<deposit_history_req>(K, "ACC", kFrom, kTo, 1, 20)); },
         68,
         48,
         0,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str(kDayFrom, 9)}, {31, Str(kDayTo, 9)}, {40, U32(1)}, {44, U32(20)}}},
        {"withdraw history",
         [](MyIOCPC& c) { c.Send(DatedListRequest<withdraw_history_req>(K, "ACC", kFrom, kTo, 2, 20)); },
         74,
         48,
         0,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str(kDayFrom, 9)}, {31, Str(kDayTo, 9)}, {40, U32(2)}, {44, U32(20)}}},
        {"point history",
         [](MyIOCPC& c) { c.Send(DatedListRequest<point_history_req>(K, "ACC", kFrom, kTo, 3, 100)); },
         106,
         48,
         0,
         {{4, U32(K)},
          {8, Str("ACC", 14)},
          {22, Str(kDayFrom, 9)},
          {31, Str(kDayTo, 9)},
          {40, U32(3)},
          {44, U32(100)}}},
        {"period pnl overseas",
         [](MyIOCPC& c) { c.Send(DatedListRequest<period_pnl_os_req>(K, "ACC", kFrom, kTo, 4, 20)); },
         202,
         48,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str(kDayFrom, 9)}, {31, Str(kDayTo, 9)}, {40, U32(4)}, {44, U32(20)}}},
        {"point history2 overseas",
         [](MyIOCPC& c) { c.Send(DatedListRequest<point_history2_os_req>(K, "ACC", kFrom, kTo, 5, 100)); },
         206,
         48,
         0,
         {{4, U32(K)},
          {8, Str("ACC", 14)},
          {22, Str(kDayFrom, 9)},
          {31, Str(kDayTo, 9)},
          {40, U32(5)},
          {44, U32(100)}}},
        {"dated list of one day",
         [](MyIOCPC& c) { c.Send(DatedListRequest<fills_by_time_req>(K, "ACC", kFrom, kFrom, 0, 20)); },
         62,
         48,
         0,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str(kDayFrom, 9)}, {31, Str(kDayFrom, 9)}, {44, U32(20)}}},
        {"product lots history",
         [](MyIOCPC& c) { c.Send(DatedListRequest<product_lots_history_req>(K, "ACC", kFrom, kTo, 6, 20)); },
         140,
         55,
         0,
         {{4, U32(K)}, {8, Str("ACC", 21)}, {29, Str(kDayFrom, 9)}, {38, Str(kDayTo, 9)}, {47, U32(6)}, {51, U32(20)}}},
        {"exchange rate",
         [](MyIOCPC& c) { c.SendReported(ExchangeRate(kFrom, kTo, 7)); },
         204,
         34,
         0,
         {{4, U32(K)}, {8, Str(kDayFrom, 9)}, {17, Str(kDayTo, 9)}, {26, U32(7)}, {30, U32(20)}}},
        {"notice list category 2",
         [](MyIOCPC& c) {
             c.SetLoginKind(54);
             c.Send(NoticeListRequest(K, kFrom, 2, 8, static_cast<std::uint32_t>(c.GetLoginKind())));
         },
         15,
         33,
         0,
         {{4, U32(K)}, {8, Str(kDayFrom, 9)}, {17, U32(73)}, {21, U32(8)}, {25, U32(10)}, {29, U32(54)}}},
        {"notice list category 5 as 0",
         [](MyIOCPC& c) {
             c.SetLoginKind(55);
             c.Send(NoticeListRequest(K, kFrom, 5, 0, static_cast<std::uint32_t>(c.GetLoginKind())));
         },
         15,
         33,
         0,
         {{4, U32(K)}, {8, Str(kDayFrom, 9)}, {17, U32(71)}, {25, U32(10)}, {29, U32(55)}}},
        {"notice detail",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<notice_detail_req>(K);
             r.notice = 77;
             c.Send(r);
         },
         17,
         12,
         0,
         {{4, U32(K)}, {8, U32(77)}}},
        {"deposit apply",
         [](MyIOCPC& c) {
             auto r = Account<deposit_apply_req>(K, "ACC");
             PutText(r.text1, ProtocolText(L"depositor").bytes());
             PutText(r.text2, ProtocolText(L"bank").bytes());
             r.amount = 1500000;
             c.Send(r);
         },
         66,
         72,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str("depositor", 21)}, {43, Str("bank", 21)}, {64, I64(1500000)}}},
        {"withdraw apply",
         [](MyIOCPC& c) {
             auto r = Account<withdraw_apply_req>(K, "ACC");
             PutText(r.bank_account, ProtocolText(L"110-222-333").bytes());
             r.amount = 700000;
             c.Send(r);
         },
         72,
         51,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str("110-222-333", 21)}, {43, I64(700000)}}},
        {"account transfer",
         [](MyIOCPC& c) { c.SendReported(Transfer("ACC", "ACC2", 300000)); },
         181,
         44,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str("ACC2", 14)}, {36, I64(300000)}}},
        {"customer info", [](MyIOCPC& c) { c.Send(KeyedRequest<customer_info_req>(K)); }, 94, 8, 1, {{4, U32(K)}}},
        {"customer info update",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<customer_info_update_req>(K);
             PutText(r.text1, "a");
             PutText(r.text2, "b");
             PutText(r.email, "e@x.kr");
             PutText(r.mobile, "010");
             PutText(r.phone, "02");
             PutText(r.postal_code, "06236");
             PutText(r.address, "addr");
             PutText(r.address_detail, "detail");
             r.value1 = 1;
             r.value2 = 2;
             c.Send(r);
         },
         96,
         551,
         1,
         {{4, U32(K)},
          {8, Str("a", 21)},
          {29, Str("b", 21)},
          {50, Str("e@x.kr", 151)},
          {201, Str("010", 16)},
          {217, Str("02", 16)},
          {233, Str("06236", 8)},
          {241, Str("addr", 151)},
          {392, Str("detail", 151)},
          {543, U32(1)},
          {547, U32(2)}}},
        {"login password change",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<login_password_change_req>(K);
             PutText(r.password1, Wide(L"old"));
             PutText(r.password2, Wide(L"new"));
             c.SendWiped(r);
         },
         98,
         50,
         1,
         {{4, U32(K)}, {8, Str("old", 21)}, {29, Str("new", 21)}}},
        {"order password change",
         [](MyIOCPC& c) {
             auto r = Account<order_password_change_req>(K, Wide(L"ACC"));
             PutText(r.password1, Wide(L"1111"));
             PutText(r.password2, Wide(L"2222"));
             c.SendWiped(r);
         },
         100,
         32,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str("1111", 5)}, {27, Str("2222", 5)}}},
        {"product lots change",
         [](MyIOCPC& c) {
             auto r = Account<product_lots_change_req>(K, "ACC");
             r.value1 = 1;
             r.value2 = 2;
             r.value3 = 3;
             r.value4 = 4;
             c.Send(r);
         },
         138,
         46,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, U32(1)}, {26, I64(2)}, {34, I64(3)}, {42, U32(4)}}},
        {"zipcode",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<zipcode_req>(K);
             r.value = 3;
             PutText(r.text, ProtocolText(L"road").bytes());
             c.Send(r);
         },
         88,
         33,
         0,
         {{4, U32(K)}, {8, U32(3)}, {12, Str("road", 21)}}},
        // administrator
        {"admin list", [](MyIOCPC& c) { c.Send(KeyedRequest<admin_list_req>(K)); }, 41, 8, 0, {{4, U32(K)}}},
        {"admin customer list",
         [](MyIOCPC& c) { c.Send(KeyedRequest<admin_customer_list_req>(K)); },
         90,
         8,
         0,
         {{4, U32(K)}}},
        {"parent account", [](MyIOCPC& c) { c.Send(KeyedRequest<parent_account_req>(K)); }, 92, 8, 1, {{4, U32(K)}}},
        {"admin user list", [](MyIOCPC& c) { c.Send(KeyedRequest<admin_user_list_req>(K)); }, 116, 8, 1, {{4, U32(K)}}},
        {"master account list",
         [](MyIOCPC& c) { c.Send(KeyedRequest<master_account_list_req>(K)); },
         120,
         8,
         1,
         {{4, U32(K)}}},
        {"losscut list2",
         [](MyIOCPC& c) { c.Send(Account<losscut_list2_req>(K, "ACC")); },
         49,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"admin account query",
         [](MyIOCPC& c) { c.Send(Account<admin_account_query_req>(K, "ACC")); },
         53,
         22,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"account info query",
         [](MyIOCPC& c) { c.SendReported(Account<account_info_query_req>(K, Wide(L"ACC"))); },
         128,
         22,
         0,
         {{4, U32(K)}, {8, Str("ACC", 14)}}},
        {"losscut list1",
         [](MyIOCPC& c) { c.Send(AdminPageRequest<losscut_list1_req>(K, "adm", 1, 2, 2000)); },
         47,
         41,
         1,
         {{4, U32(K)}, {8, Str("adm", 21)}, {29, U32(1)}, {33, U32(2)}, {37, U32(2000)}}},
        {"all accounts status",
         [](MyIOCPC& c) { c.Send(AdminPageRequest<all_accounts_status_req>(K, "adm", 3, 4, 100)); },
         142,
         41,
         1,
         {{4, U32(K)}, {8, Str("adm", 21)}, {29, U32(3)}, {33, U32(4)}, {37, U32(100)}}},
        {"all accounts status overseas",
         [](MyIOCPC& c) { c.Send(AdminPageRequest<all_accounts_status_os_req>(K, "adm", 5, 6, 100)); },
         208,
         41,
         1,
         {{4, U32(K)}, {8, Str("adm", 21)}, {29, U32(5)}, {33, U32(6)}, {37, U32(100)}}},
        {"deposit valuation",
         [](MyIOCPC& c) { c.Send(AdminPageRequest<deposit_valuation_req>(K, "adm", 7, 100)); },
         51,
         37,
         1,
         {{4, U32(K)}, {8, Str("adm", 21)}, {29, U32(7)}, {33, U32(100)}}},
        {"open interest",
         [](MyIOCPC& c) { c.Send(AdminPageRequest<open_interest_accounts_req>(K, "adm", 8, 100)); },
         144,
         37,
         1,
         {{4, U32(K)}, {8, Str("adm", 21)}, {29, U32(8)}, {33, U32(100)}}},
        {"open interest overseas",
         [](MyIOCPC& c) { c.SendReported(AdminPageRequest<open_interest_accounts_os_req>(K, Wide(L"adm"), 9, 100)); },
         210,
         37,
         1,
         {{4, U32(K)}, {8, Str("adm", 21)}, {29, U32(9)}, {33, U32(100)}}},
        {"admin deposit list",
         [](MyIOCPC& c) {
             c.Send(MoneyListRequest<admin_deposit_list_req>(K, "adm", 1, "20270301", "20270331", 150, 150));
         },
         76,
         59,
         0,
         {{4, U32(K)},
          {8, Str("adm", 21)},
          {29, U32(1)},
          {33, Str("20270301", 9)},
          {42, Str("20270331", 9)},
          {51, U32(150)},
          {55, U32(150)}}},
        {"admin withdraw list",
         [](MyIOCPC& c) {
             c.Send(MoneyListRequest<admin_withdraw_list_req>(K, "adm", 2, "20270301", "20270331", 0, 150));
         },
         81,
         59,
         0,
         {{4, U32(K)},
          {8, Str("adm", 21)},
          {29, U32(2)},
          {33, Str("20270301", 9)},
          {42, Str("20270331", 9)},
          {55, U32(150)}}},
        {"admin cash list",
         [](MyIOCPC& c) { c.Send(DatedListRequest<admin_cash_list_req>(K, "ACC", kFrom, kTo, 9, 20)); },
         86,
         48,
         0,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, Str(kDayFrom, 9)}, {31, Str(kDayTo, 9)}, {40, U32(9)}, {44, U32(20)}}},
        {"admin deposit update",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_deposit_update_req>(K);
             for (std::uint32_t i = 0; i < 5; ++i)
                 r.value[i] = i + 1;
             c.Send(r);
         },
         78,
         28,
         0,
         {{4, U32(K)}, {8, U32(1)}, {12, U32(2)}, {16, U32(3)}, {20, U32(4)}, {24, U32(5)}}},
        {"admin withdraw update",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_withdraw_update_req>(K);
             r.value1 = 6;
             r.value2 = 7;
             c.Send(r);
         },
         83,
         16,
         0,
         {{4, U32(K)}, {8, U32(6)}, {12, U32(7)}}},
        {"admin customer query",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_customer_query_req>(K);
             r.value1 = 1;
             PutText(r.text, "kim");
             r.value2 = 2;
             r.rows = 90;
             c.Send(r);
         },
         108,
         41,
         1,
         {{4, U32(K)}, {8, U32(1)}, {12, Str("kim", 21)}, {33, U32(2)}, {37, U32(90)}}},
        {"admin customer update",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_customer_update_req>(K);
             char* texts[] = {r.text1, r.text2, r.text3,  r.text4,  r.text5,  r.text6, r.text7,
                              r.text8, r.text9, r.text10, r.text11, r.text12, r.text13};
             const std::size_t widths[] = {21, 14, 151, 8, 151, 151, 16, 16, 4, 21, 21, 21, 5};
             for (std::size_t i = 0; i < std::size(texts); ++i)
                 PutText(texts[i], widths[i], "t" + std::to_string(i + 1));
             r.value1 = 1;
             r.value2 = 2;
             r.value3 = 3;
             r.value4 = 4;
             r.value5 = 5;
             r.value6 = 6;
             r.value7 = 7;
             c.Send(r);
         },
         110,
         636,
         1,
         {{4, U32(K)},           {8, Str("t1", 21)},    {29, Str("t2", 14)},  {43, Str("t3", 151)}, {194, Str("t4", 8)},
          {202, Str("t5", 151)}, {353, Str("t6", 151)}, {504, Str("t7", 16)}, {520, Str("t8", 16)}, {536, Str("t9", 4)},
          {540, Str("t10", 21)}, {561, Str("t11", 21)}, {582, U32(1)},        {586, U32(2)},        {590, U32(3)},
          {594, U32(4)},         {598, Str("t12", 21)}, {619, Str("t13", 5)}, {624, U32(5)},        {628, U32(6)},
          {632, U32(7)}}},
        {"admin customer action",
         [](MyIOCPC& c) {
             auto r = Account<admin_customer_action_req>(K, "ACC");
             r.value = 3;
             c.Send(r);
         },
         112,
         26,
         1,
         {{4, U32(K)}, {8, Str("ACC", 14)}, {22, U32(3)}}},
        {"admin password change",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_password_change_req>(K);
             PutText(r.password1, "old");
             PutText(r.password2, "new");
             c.Send(r);
         },
         114,
         50,
         1,
         {{4, U32(K)}, {8, Str("old", 21)}, {29, Str("new", 21)}}},
        {"admin user save",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<admin_user_save_req>(K);
             r.value1 = 1;
             PutText(r.text1, "a");
             PutText(r.text2, "b");
             PutText(r.text3, "c");
             r.value2 = 2;
             r.value3 = 3;
             r.value4 = 4;
             c.Send(r);
         },
         118,
         87,
         1,
         {{4, U32(K)},
          {8, U32(1)},
          {12, Str("a", 21)},
          {33, Str("b", 21)},
          {54, Str("c", 21)},
          {75, U32(2)},
          {79, U32(3)},
          {83, U32(4)}}},
        {"notice save",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<notice_save_req>(K);
             for (std::uint32_t i = 0; i < 5; ++i)
                 r.value[i] = i + 1;
             PutText(r.title, "title");
             PutText(r.body, "body");
             c.Send(r);
         },
         122,
         2130,
         1,
         {{4, U32(K)},
          {8, U32(1)},
          {12, U32(2)},
          {16, U32(3)},
          {20, U32(4)},
          {24, U32(5)},
          {28, Str("title", 101)},
          {129, Str("body", 2001)}}},
        {"notice save, 101-character title",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<notice_save_req>(K);
             PutText(r.title, Wide(std::wstring(101, L'T')));
             PutText(r.body, Wide(L"B"));
             c.Send(r);
         },
         122,
         2130,
         1,
         {{4, U32(K)}, {28, Str(std::string(101, 'T'), 101)}, {129, Str("B", 2001)}}},
        {"virtual account query",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<vaccount_query_req>(K);
             r.value = 1;
             PutText(r.text, "adm");
             c.Send(r);
         },
         124,
         33,
         1,
         {{4, U32(K)}, {8, U32(1)}, {12, Str("adm", 21)}}},
        {"virtual account assign, none",
         [](MyIOCPC& c) { c.Send(KeyedRequest<vaccount_assign_req>(K), {}); },
         126,
         12,
         1,
         {{4, U32(K)}, {8, U32(0)}}},
        {"virtual account assign, three",
         [](MyIOCPC& c) {
             tag_pk_vaccount_assign_data three[3];
             std::memcpy(three, records, sizeof three);
             c.Send(KeyedRequest<vaccount_assign_req>(K), three);
         },
         126,
         117,
         1,
         {{4, U32(K)}, {8, U32(3)}, {12, recordBytes}}},
        {"account info update",
         [amounts](MyIOCPC& c) {
             auto r = Account<account_info_update_req>(K, "ACC");
             r.value1 = 1;
             std::copy(amounts.begin(), amounts.end(), r.amounts);
             r.value2 = 2;
             r.value3 = 3;
             r.value4 = 4;
             c.Send(r);
         },
         130,
         114,
         0,
         {{4, U32(K)},
          {8, Str("ACC", 14)},
          {22, U32(1)},
          {26, F64(1.5)},
          {34, F64(2.5)},
          {42, F64(3.5)},
          {50, F64(4.5)},
          {58, F64(5.5)},
          {66, F64(6.5)},
          {74, F64(7.5)},
          {82, F64(8.5)},
          {90, F64(9.5)},
          {98, U32(2)},
          {102, I64(3)},
          {110, U32(4)}}},
        {"parent account positions",
         [](MyIOCPC& c) {
             auto r = KeyedRequest<parent_account_positions_req>(K);
             r.value = 2;
             PutText(r.text, "P01");
             c.Send(r);
         },
         146,
         33,
         1,
         {{4, U32(K)}, {8, U32(2)}, {12, Str("P01", 21)}}},
    };
}

TEST(RequestBuilders, EveryBodyMatchesItsLayoutByteForByte)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        CapturingClient client;
        client.SetConnectionId(3);
        client.SetVersion(L"9.8.7");
        c.call(client);
        ASSERT_EQ(client.sent.size(), 1u);
        const Sent& s = client.sent[0];
        EXPECT_EQ(s.connection, 3);
        EXPECT_EQ(s.flag, c.flag);
        ASSERT_EQ(s.body.size(), c.size);
        std::vector<bool> claimed(s.body.size(), false);
        std::vector<Field> fields = c.fields;
        fields.insert(fields.begin(), Field{0, U32(c.type)});
        for (const Field& f : fields) {
            ASSERT_LE(f.offset + f.bytes.size(), s.body.size()) << "field at " << f.offset;
            EXPECT_EQ(Bytes(s.body.begin() + f.offset, s.body.begin() + f.offset + f.bytes.size()), f.bytes)
                << "field at " << f.offset;
            for (std::size_t i = 0; i < f.bytes.size(); ++i)
                claimed[f.offset + i] = true;
        }
        for (std::size_t i = 0; i < s.body.size(); ++i)
            if (!claimed[i]) {
                EXPECT_EQ(s.body[i], 0) << "unclaimed byte " << i;
            }
        // The catalogue agrees with what was sent (type 126 grows by its records).
        const PacketInfo* info = FindPacketInfo(c.type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->flag, c.flag);
        if (c.type != PKT_VACCOUNT_ASSIGN_REQ) {
            EXPECT_EQ(info->size, c.size);
        }
    }
}

TEST(RequestBuilders, TextsAreCutToTheFieldOnACharacterBoundary)
{
    CapturingClient client;
    // 14-byte account field: seven double-byte characters fill it exactly; an eighth is dropped,
    // and an odd cut never leaves half a character behind.
    client.Send(Account<collateral_query_req>(K, Wide(L"가나다라마바사아")));
    client.Send(Account<collateral_query_req>(K, Wide(L"A가나다라마바사")));
    ASSERT_EQ(client.sent.size(), 2u);
    const std::string full = CTamo::StringToChar(std::wstring(L"가나다라마바사"));
    ASSERT_EQ(full.size(), 14u);
    EXPECT_EQ(Bytes(client.sent[0].body.begin() + 8, client.sent[0].body.end()), Str(full, 14));
    const std::string odd = CTamo::StringToChar(std::wstring(L"A가나다라마바"));
    EXPECT_EQ(Bytes(client.sent[1].body.begin() + 8, client.sent[1].body.end()), Str(odd, 14));
    EXPECT_EQ(client.sent[1].body[21], 0);
}

TEST(RequestBuilders, TextsComeFromWideOrNarrowStringClasses)
{
    struct WideString {
        const wchar_t* GetString() const { return L"ACC1"; }
    };
    struct NarrowString {
        const char* GetString() const { return "ACC2"; }
    };
    const char field[3] = {'A', 'B', 'C'}; // a full field without a terminator
    CapturingClient client;
    client.Send(Account<collateral_query_req>(K, ProtocolText(WideString{}).bytes()));
    client.Send(Account<collateral_query_req>(K, ProtocolText(NarrowString{}).bytes()));
    client.Send(Account<collateral_query_req>(K, ProtocolText(field).bytes()));
    ASSERT_EQ(client.sent.size(), 3u);
    EXPECT_EQ(Bytes(client.sent[0].body.begin() + 8, client.sent[0].body.end()), Str("ACC1", 14));
    EXPECT_EQ(Bytes(client.sent[1].body.begin() + 8, client.sent[1].body.end()), Str("ACC2", 14));
    EXPECT_EQ(Bytes(client.sent[2].body.begin() + 8, client.sent[2].body.end()), Str("ABC", 14));
}

TEST(RequestBuilders, ClosedAccountIsRefusedBeforeSending)
{
    struct Accounts : CScreenRegistry {
        std::optional<std::uint32_t> GetAccountStatus(std::string_view account) const override
        {
            return account == "CLOSED" ? 46u : 45u;
        }
    } accounts;
    CapturingClient client;
    client.SetRegistry(&accounts);
    std::vector<std::wstring> shown;
    client.SetMessageSink([&](const std::wstring& t) { shown.push_back(t); });
    auto closed = AccountAuthRequest(K, "CLOSED", "1234");
    EXPECT_FALSE(client.SendAccountAuth(closed));
    EXPECT_TRUE(client.sent.empty());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], L"폐쇄계좌는 인증할 수 없습니다.");
    auto open = AccountAuthRequest(K, "OPEN", "1234");
    EXPECT_TRUE(client.SendAccountAuth(open));
    EXPECT_EQ(client.sent.size(), 1u);
    // Refused or sent, the caller's record no longer holds the password.
    EXPECT_EQ(Raw(closed), Bytes(sizeof closed, 0));
    EXPECT_EQ(Raw(open), Bytes(sizeof open, 0));
}

TEST(RequestBuilders, WithoutASinkTheFrameworksMessageBoxShowsTheFailure)
{
    std::vector<std::wstring> boxes;
    MessageBoxHook previous = AfxSetMessageBoxHook([&](const MessageBoxRequest& r) {
        boxes.emplace_back(r.text.GetString());
        return IDOK;
    });
    CapturingClient client;
    client.result = 0;
    client.SendReported(Transfer("A", "B", 1));
    AfxSetMessageBoxHook(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"데이터 전송실패!");
}

TEST(RequestBuilders, OnlyTheFourReportingBuildersShowAFailedSend)
{
    CapturingClient client;
    client.result = 0;
    std::vector<std::wstring> shown;
    client.SetMessageSink([&](const std::wstring& t) { shown.push_back(t); });
    client.Send(Account<collateral_query_req>(K, "ACC"));
    client.Send(order_req{});
    EXPECT_TRUE(shown.empty());
    client.SendReported(Account<account_info_query_req>(K, "ACC"));
    client.SendReported(Transfer("A", "B", 1));
    client.SendReported(ExchangeRate(kFrom, kTo, 0));
    client.SendReported(AdminPageRequest<open_interest_accounts_os_req>(K, "adm", 0, 100));
    ASSERT_EQ(shown.size(), 4u);
    for (const auto& t : shown)
        EXPECT_EQ(t, L"데이터 전송실패!");
}

} // namespace
