#pragma once
// Fillers of the request records that many screens send or whose fields are more than plain
// stores: the account requests and the account check, the quote feeds and the code queries of
// the trading windows, the administrators' pages and money lists, the dated lists (the days of
// two times, a page and its rows) and the notice list (its category as the server codes it). A
// screen takes one, sets what else it sends and hands it to MyIOCPC::Send.
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"

#include <cstdint>
#include <string_view>

// A request of one account: the many records of a key and an account alone.
template <class Request> Request AccountRequest(std::uint32_t key, std::string_view account)
{
    auto r = KeyedRequest<Request>(key);
    PutText(r.account, account);
    return r;
}

// The check of an account's order password (request 7), for MyIOCPC::SendAccountAuth, which
// wipes it once sent.
inline account_auth_req AccountAuthRequest(std::uint32_t key, std::string_view account, std::string_view password)
{
    auto r = AccountRequest<account_auth_req>(key, account);
    PutText(r.password, password);
    return r;
}

// A code's real-time feed of one kind, for a product kind: `action` 5 starts it, 6 ends it.
inline quote_subscribe_req QuoteSubscribeRequest(std::uint32_t key, std::string_view code, std::uint32_t product,
                                                 std::uint32_t feed, std::uint32_t action)
{
    auto r = KeyedRequest<quote_subscribe_req>(key);
    PutText(r.code, code);
    r.value1 = product;
    r.value2 = feed;
    r.value3 = action;
    return r;
}

// What an account may order of a code at a price.
inline ladder_code_query_req LadderCodeQueryRequest(std::uint32_t key, std::string_view account, std::string_view code,
                                                    double price)
{
    auto r = AccountRequest<ladder_code_query_req>(key, account);
    PutText(r.code, code);
    r.price = price;
    return r;
}

// A page of an account's fills from row `start`, a hundred rows.
inline fills_query_req FillsQueryRequest(std::uint32_t key, std::string_view account, std::uint32_t start)
{
    auto r = AccountRequest<fills_query_req>(key, account);
    r.start = start;
    r.rows = 100;
    return r;
}

// A list of one account between the local calendar dates of two times (seconds since 1970),
// `rows` a page from page `start`: the dated lists' records and product_lots_history_req.
template <class Request>
Request DatedListRequest(std::uint32_t key, std::string_view account, std::int64_t from, std::int64_t to,
                         std::uint32_t start, std::uint32_t rows)
{
    auto r = AccountRequest<Request>(key, account);
    PutDay(r.first_day, from);
    PutDay(r.last_day, to);
    r.start = start;
    r.rows = rows;
    return r;
}

// A page of an administrator's list (an empty `admin`: every administrator's), `rows` a page:
// with one value (admin_list2_request, the page) or two (admin_list3_request, a kind and the page).
template <class Request>
Request AdminPageRequest(std::uint32_t key, std::string_view admin, std::uint32_t value, std::uint32_t rows)
{
    auto r = KeyedRequest<Request>(key);
    PutText(r.text, admin);
    r.value = value;
    r.rows = rows;
    return r;
}
template <class Request>
Request AdminPageRequest(std::uint32_t key, std::string_view admin, std::uint32_t value1, std::uint32_t value2,
                         std::uint32_t rows)
{
    auto r = KeyedRequest<Request>(key);
    PutText(r.text, admin);
    r.value1 = value1;
    r.value2 = value2;
    r.rows = rows;
    return r;
}

// A page of an administrator's deposit or withdrawal requests (76, 81) of a state between two
// days ("YYYYMMDD").
template <class Request>
Request MoneyListRequest(std::uint32_t key, std::string_view admin, std::uint32_t state, std::string_view firstDay,
                         std::string_view lastDay, std::uint32_t start, std::uint32_t rows)
{
    auto r = AdminPageRequest<Request>(key, admin, state, rows);
    PutText(r.first_day, firstDay);
    PutText(r.last_day, lastDay);
    r.start = start;
    return r;
}

// The notices of `day`, ten a page, of a category (1 to 3; any other the general one) as the
// login of `loginKind` sees them.
inline notice_list_req NoticeListRequest(std::uint32_t key, std::int64_t day, int category, std::uint32_t start,
                                         std::uint32_t loginKind)
{
    auto r = KeyedRequest<notice_list_req>(key);
    PutDay(r.day, day);
    r.category = category >= 1 && category <= 3 ? 71u + static_cast<std::uint32_t>(category) : 71u;
    r.start = start;
    r.rows = 10;
    r.login_kind = loginKind;
    return r;
}
