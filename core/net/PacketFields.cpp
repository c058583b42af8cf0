#include "core/net/PacketFields.h"

#include "core/net/PacketRecords.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

bool IsLeadByte(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}

} // namespace

std::size_t PutText(char* field, std::size_t width, std::string_view text)
{
    if (!field || width == 0)
        return 0;
    std::memset(field, 0, width);
    std::size_t used = 0;
    while (used < text.size()) {
        const std::size_t n = (IsLeadByte(static_cast<unsigned char>(text[used])) && used + 1 < text.size()) ? 2 : 1;
        if (used + n > width)
            break;
        used += n;
    }
    std::memcpy(field, text.data(), used);
    return used;
}

void PutDay(char (&field)[9], std::int64_t time)
{
    std::memset(field, 0, sizeof field);
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0)
        return;
#else
    if (!localtime_r(&t, &local))
        return;
#endif
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::memcpy(field, text, 8);
}

std::string ReadText(const std::uint8_t* packet, std::size_t length, std::size_t offset, std::size_t width)
{
    if (!packet || offset >= length)
        return {};
    const char* p = reinterpret_cast<const char*>(packet + offset);
    return std::string(p, FieldLength(p, std::min(width, length - offset)));
}

bool SameCode(const char* field, std::size_t width, std::string_view code)
{
    return std::string_view(field, FieldLength(field, width)) == code;
}

std::optional<std::int32_t> CheckStartupList(const std::uint8_t* packet, std::size_t length, std::size_t rowSize)
{
    auto count = ReadAt<std::int32_t>(packet, length, offsetof(startup_list_header, count));
    if (!count)
        return std::nullopt;
    if (*count <= 0)
        return 0;
    const std::size_t room = length - sizeof(startup_list_header);
    if (rowSize == 0 || static_cast<std::size_t>(*count) > room / rowSize)
        return std::nullopt;
    return *count;
}

std::optional<ListReply> CheckListReply(const std::uint8_t* packet, std::size_t length, std::size_t rowSize)
{
    auto result = ReadAt<std::uint32_t>(packet, length, offsetof(list_reply_header, result));
    auto count = ReadAt<std::int32_t>(packet, length, offsetof(list_reply_header, count));
    if (!result || !count)
        return std::nullopt;
    ListReply reply{*result, *count > 0 ? *count : 0, packet + sizeof(list_reply_header)};
    const std::size_t room = length - sizeof(list_reply_header);
    if (reply.count > 0 && (rowSize == 0 || static_cast<std::size_t>(reply.count) > room / rowSize))
        return std::nullopt;
    return reply;
}

std::optional<std::string> ReadPushCode(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(realtime_push_header))
        return std::nullopt;
    return ReadText(packet, length, offsetof(realtime_push_header, code), sizeof realtime_push_header::code);
}

std::optional<std::string_view> ReadPushCodeView(const std::uint8_t* packet, std::size_t length)
{
    if (!packet || length < sizeof(realtime_push_header))
        return std::nullopt;
    const char* p = reinterpret_cast<const char*>(packet + offsetof(realtime_push_header, code));
    return std::string_view(p, FieldLength(p, sizeof realtime_push_header::code));
}
