#include "tools/testserver/StartupDownload.h"

#include "tools/testserver/DayCodes.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketTypes.h"
#include "tools/testserver/SampleData.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace testserver {

namespace {

template <class T> void Append(std::vector<std::uint8_t>& out, const T& v)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

template <std::size_t N> void Put(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

template <std::size_t N> void PutWide(char (&field)[N], const wchar_t* text)
{
    std::memset(field, 0, N);
    ::WideCharToMultiByte(949, 0, text, -1, field, static_cast<int>(N - 1), nullptr, nullptr);
}

std::vector<std::uint8_t> StartupHeader(std::uint32_t type, std::uint32_t key, std::int32_t count)
{
    std::vector<std::uint8_t> out;
    Append(out, type);
    Append(out, key);
    Append(out, count);
    return out;
}

// Reply 12's administrator account row.
#pragma pack(push, 1)
struct tag_pk_admin_account_row {
    char account[21];
    char holder[21];
    char bank[21];
};
#pragma pack(pop)
static_assert(sizeof(tag_pk_admin_account_row) == 63);

} // namespace

tag_pk_my_order OwnOrderRow(std::int32_t number, const std::string& account, const std::string& code, std::int32_t side,
                            std::int32_t orderQuantity, std::int32_t unfilled, double price)
{
    tag_pk_my_order row{};
    char text[16];
    std::snprintf(text, sizeof text, "%010d", number);
    Put(row.order_number, text);
    Put(row.original_order_number, "0000000000");
    Put(row.account, account.c_str());
    Put(row.code, code.c_str());
    row.side = side;
    row.side_extra = orderQuantity;
    row.quantity = unfilled;
    row.price = price;
    row.price_type = PRICE_TYPE_LIMIT;
    row.condition = ORDER_CONDITION_NORMAL;
    row.action = ORDER_ACTION_NEW;
    return row;
}

tag_pk_virtual_account_list AccountListRow(const std::string& account, const std::string& name, bool overseas)
{
    tag_pk_virtual_account_list row{};
    Put(row.account, account.c_str());
    Put(row.name, name.c_str());
    const SampleAccountTerms terms = SampleTermsOf(account, overseas);
    row.product_group = terms.productGroup;
    row.account_state = kSampleOpenAccountState;
    row.value51 = terms.stateWord;
    return row;
}

const std::vector<SampleGoods>& SampleServiceGoods()
{
    static const std::vector<SampleGoods> goods = {
        {41, "KOSPI200 F&O", 1000000}, {112, "MINI KOSPI200", 500000}, {115, "OVERSEAS FUTURES", 300000}};
    return goods;
}

std::vector<std::uint8_t> AdminAccountListReply(std::uint32_t key, const StartupScale& scale)
{
    std::vector<std::uint8_t> out;
    Append(out, PKT_ADMIN_ACCOUNT_LIST_RES);
    Append(out, key);
    Append(out, 1325.5);
    Append(out, static_cast<std::uint32_t>(scale.adminAccounts));
    const auto& goods = SampleServiceGoods();
    Append(out, static_cast<std::uint32_t>(goods.size()));
    // The operator's bank accounts: number, holder and bank.
    static const wchar_t* const kBanks[] = {L"국민", L"신한", L"우리", L"하나", L"농협"};
    for (int i = 0; i < scale.adminAccounts; ++i) {
        tag_pk_admin_account_row row{};
        char number[24];
        std::snprintf(number, sizeof number, "%03d-%02d-%06d", 110 + i * 37 % 900, 20 + i % 80, 345678 + i * 1111);
        Put(row.account, number);
        PutWide(row.holder, L"(주)타브린선물");
        PutWide(row.bank, kBanks[i % 5]);
        Append(out, row);
    }
    for (const SampleGoods& g : goods) {
        std::uint8_t row[32] = {};
        std::memcpy(row, &g.key, 4);
        std::snprintf(reinterpret_cast<char*>(row) + 4, 24, "%s", g.name);
        std::memcpy(row + 28, &g.minDeposit, 4);
        out.insert(out.end(), row, row + sizeof row);
    }
    return out;
}

std::vector<std::uint8_t> AccountListReply(std::uint32_t key, const StartupScale& scale)
{
    auto out = StartupHeader(PKT_ACCOUNT_LIST_RES, key, scale.accounts);
    for (int i = 0; i < scale.accounts; ++i) {
        Append(out, AccountListRow(SampleAccountNumber(i), "demo01", i % 2 != 0));
    }
    return out;
}

std::vector<std::uint8_t> MyOrdersReply(std::uint32_t key, const StartupScale& scale)
{
    auto out = StartupHeader(PKT_MY_ORDERS_RES, key, scale.orders);
    const auto& sample = SampleOrders();
    const SampleInstrument& front = SampleInstruments().front();
    for (int i = 0; i < scale.orders; ++i) {
        // The day's resting orders, then (at larger scales) more on the front future, on its
        // grid and away from its price.
        SampleOrder o{"100051000000", front.code, i % 2 ? 61 : 62, 1 + i % 5, 0};
        if (i < static_cast<int>(sample.size()))
            o = sample[static_cast<std::size_t>(i)];
        else
            o.price = front.price + (o.side == 61 ? 1 : -1) * front.tickSize * (10 + i % 40);
        Append(out, OwnOrderRow(kFirstSampleOrder + i, o.account, o.code, o.side, o.quantity, o.quantity, o.price));
    }
    return out;
}

std::vector<std::uint8_t> MasterCodeReply(std::uint32_t key, const StartupScale& scale)
{
    // The first sample codes and the mini put that pairs their mini call always go; the rest
    // of the day follows in whole units (a future, or two options) while the scale has room.
    const auto& day = SampleInstruments();
    const std::size_t always = FirstSampleInstruments().size() + 1;
    const std::size_t room = scale.codes > 0 ? static_cast<std::size_t>(scale.codes) : day.size();
    std::vector<tag_pk_mastercode> rows;
    for (std::size_t i = 0; i < day.size();) {
        const bool option = day[i].productKind == PRODUCT_INDEX_OPTIONS || day[i].productKind == PRODUCT_MINI_OPTIONS;
        const std::size_t unit = i < always ? 1 : option && i + 1 < day.size() ? 2 : 1;
        if (i < always || rows.size() + unit <= room)
            for (std::size_t j = i; j < i + unit; ++j)
                rows.push_back(DayMasterRecord(day[j]));
        i += unit;
    }
    // Further index options in call and put pairs, spread over the four month groups.
    for (int i = 0; static_cast<int>(rows.size()) + 1 < scale.codes; ++i) {
        for (int side = 0; side < 2; ++side) {
            tag_pk_mastercode r{};
            char code[16];
            std::snprintf(code, sizeof code, "KR4%d01X%05d", side ? 3 : 2, i);
            Put(r.code, code);
            r.market_kind = MARKET_DOMESTIC;
            r.product_kind = PRODUCT_INDEX_OPTIONS;
            wchar_t name[40];
            std::swprintf(name, 40, L"코스피200 %c %d", side ? L'P' : L'C', 300 + i);
            PutWide(r.name, name);
            r.month_order = 1 + i % 4;
            r.strike = 300.0 + i * 2.5;
            r.current_price = 1.0 + (i % 50) * 0.1;
            r.tick_size = 0.01;
            r.price_decimals = 2;
            r.expiry_year = 2027;
            r.expiry_month = 3 + 3 * (i % 4);
            rows.push_back(r);
        }
    }
    auto out = StartupHeader(PKT_MASTER_CODE_RES, key, static_cast<std::int32_t>(rows.size()));
    for (const auto& r : rows)
        Append(out, r);
    return out;
}

void InstallStartupDownload(CTestServer& server, const StartupScale& scale)
{
    using Reply = std::vector<std::uint8_t> (*)(std::uint32_t key, const StartupScale& scale);
    const auto answer = [&](std::uint32_t request, Reply reply) {
        server.SetResponder(request, [scale, reply](const Packet& p) {
            return std::vector<std::vector<std::uint8_t>>{reply(p.Key(), scale)};
        });
    };
    answer(PKT_ADMIN_ACCOUNT_LIST_REQ, AdminAccountListReply);
    answer(PKT_ACCOUNT_LIST_REQ, AccountListReply);
    answer(PKT_MY_ORDERS_REQ, MyOrdersReply);
    answer(PKT_MASTER_CODE_REQ, MasterCodeReply);
}

} // namespace testserver
