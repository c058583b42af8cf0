#pragma once
// Bounded field helpers for packet bodies. A parser here is a function of bytes and a length:
// it never reads past the end and never trusts a count it has not checked against the length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// Copies 8-bit (code page 949) text into a zero-filled field of `width` bytes. A text as long as
// the field has no terminator; a longer one is cut, never inside a double-byte character.
// Returns the bytes written.
std::size_t PutText(char* field, std::size_t width, std::string_view text);

template <std::size_t N> std::size_t PutText(char (&field)[N], std::string_view text)
{
    return PutText(field, N, text);
}

// "%04d%02d%02d" of the local calendar date of `time` (seconds since 1970) into a 9-byte field.
void PutDay(char (&field)[9], std::int64_t time);

// The length of a fixed field's text: up to its first zero, at most `width` bytes.
inline std::size_t FieldLength(const char* field, std::size_t width)
{
    std::size_t n = 0;
    while (n < width && field[n] != '\0')
        ++n;
    return n;
}

// The text of a field: up to its first zero, at most `width` bytes, never past the packet end.
std::string ReadText(const std::uint8_t* packet, std::size_t length, std::size_t offset, std::size_t width);

// A field's text equals `code` (byte for byte, up to the field's first zero).
bool SameCode(const char* field, std::size_t width, std::string_view code);

template <class T> std::optional<T> ReadAt(const std::uint8_t* packet, std::size_t length, std::size_t offset)
{
    if (!packet || offset > length || length - offset < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, packet + offset, sizeof(T));
    return value;
}

// A start-up list (replies 10, 14, 34: count at offset 8) whose rows all lie inside the packet.
// A negative count means no rows. Returns the row count, or nothing when the packet is short.
std::optional<std::int32_t> CheckStartupList(const std::uint8_t* packet, std::size_t length, std::size_t rowSize);

// A screen's list reply (result at 8, count at 12) whose rows all lie inside the packet.
struct ListReply {
    std::uint32_t result;
    std::int32_t count; // 0 when the server sent a negative count
    const std::uint8_t* rows;
};
std::optional<ListReply> CheckListReply(const std::uint8_t* packet, std::size_t length, std::size_t rowSize);

// The instrument code of a real-time push (171 to 174), or nothing when the push is shorter
// than its header.
std::optional<std::string> ReadPushCode(const std::uint8_t* packet, std::size_t length);
// The same code as a view into the packet (up to its first zero), for routing without a copy.
std::optional<std::string_view> ReadPushCodeView(const std::uint8_t* packet, std::size_t length);
