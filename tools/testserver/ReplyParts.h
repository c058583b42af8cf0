#pragma once
// What the test server's answers share: records as bytes, texts in the protocol's code page,
// the dated list requests of the customer service screens with the page of rows they get back,
// and the business days the sample month is made of.
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "tools/testserver/TestServer.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

template <class Record> void AppendRecord(std::vector<std::uint8_t>& out, const Record& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    out.insert(out.end(), p, p + sizeof r);
}

template <class Record> std::vector<std::uint8_t> RecordBytes(const Record& r)
{
    std::vector<std::uint8_t> out;
    AppendRecord(out, r);
    return out;
}

// 8-bit text (code page 949) of wide text.
inline std::string Cp949(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n =
        ::WideCharToMultiByte(949, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(949, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// "YYYY-MM-DD" of a "YYYYMMDD" day; any other text as it is.
inline std::string Dashed(const std::string& day)
{
    return day.size() == 8 ? day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2) : day;
}

// "YYYYMMDD" of a time (seconds since 1970) in local time, and its weekday (0 Sunday).
inline std::string LocalDayText(std::int64_t time, int* weekday = nullptr)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_s(&local, &t);
    if (weekday)
        *weekday = local.tm_wday;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

// The weekdays from `nearest` to `farthest` days before `today`, newest first.
inline std::vector<std::string> BusinessDaysBefore(std::int64_t today, int nearest, int farthest)
{
    std::vector<std::string> days;
    for (int back = nearest; back <= farthest; ++back) {
        int weekday = 0;
        std::string day = LocalDayText(today - std::int64_t{back} * 86400, &weekday);
        if (weekday != 0 && weekday != 6)
            days.push_back(std::move(day));
    }
    return days;
}

// A dated list request: the account, the first and last day ("YYYYMMDD"), the page (from 1)
// and the rows a page holds (0: the list's own).
struct DatedList {
    std::string account, first, last;
    std::uint32_t page = 0;
    std::size_t rows = 0;
    bool Holds(const std::string& day) const { return day >= first && day <= last; }
};
// None for a request too short to be one.
inline std::optional<DatedList> ReadDatedList(const Packet& request)
{
    if (request.bytes.size() < sizeof(dated_list_request))
        return std::nullopt;
    dated_list_request in{};
    std::memcpy(&in, request.bytes.data(), sizeof in);
    DatedList out;
    out.account.assign(in.account, FieldLength(in.account, sizeof in.account));
    out.first.assign(in.first_day, FieldLength(in.first_day, sizeof in.first_day));
    out.last.assign(in.last_day, FieldLength(in.last_day, sizeof in.last_day));
    out.page = in.start;
    out.rows = in.rows;
    return out;
}

// The 16-byte head of a list reply: type, key, result and a count of no rows.
inline std::vector<std::uint8_t> ListHead(std::uint32_t type, std::uint32_t key, std::uint32_t result)
{
    std::vector<std::uint8_t> out(16, 0);
    const std::uint32_t words[3] = {type, key, result};
    std::memcpy(out.data(), words, sizeof words);
    return out;
}

// A list reply: the 16-byte head (type, key, result, count), then the rows.
template <class Row>
std::vector<std::uint8_t> ListReply(std::uint32_t type, std::uint32_t key, std::uint32_t result,
                                    const std::vector<Row>& rows)
{
    std::vector<std::uint8_t> out =
        RecordBytes(list_reply_header{type, key, result, static_cast<std::int32_t>(rows.size())});
    for (const Row& r : rows)
        AppendRecord(out, r);
    return out;
}

// Where page `page` (from 1; 0 reads as 1) of `perPage` rows starts.
inline std::size_t PageStart(std::uint32_t page, std::size_t perPage)
{
    return page > 0 ? static_cast<std::size_t>(page - 1) * perPage : 0;
}

// A list reply with result 1 of page `page` of `perPage` items, each appended by `write(out, item)`.
template <class Item, class Write>
std::vector<std::uint8_t> PagedListReply(std::uint32_t type, std::uint32_t key, const std::vector<Item>& items,
                                         std::uint32_t page, std::size_t perPage, Write write)
{
    std::vector<std::uint8_t> out = ListHead(type, key, 1);
    std::uint32_t count = 0;
    for (std::size_t i = PageStart(page, perPage); i < items.size() && count < perPage; ++i, ++count)
        write(out, items[i]);
    std::memcpy(out.data() + 12, &count, sizeof count);
    return out;
}

} // namespace testserver
