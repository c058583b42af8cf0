#pragma once
// Text rules of the start-up and login flow that need no window: the WM_COPYDATA text match,
// the user-id check, the login reply's messages and the web check's form body and proof value.
// Free of windows.h so they are tested natively and fuzzed.
#include "core/handoff/HandOff.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace login {

// True when `text` equals the first text.size() characters of `literal`: the literal and every
// leading part of it match (the empty text too); a longer text never does.
template <typename Ch> bool IsSameText(std::basic_string_view<Ch> text, std::string_view literal)
{
    if (text.size() > literal.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != static_cast<Ch>(static_cast<unsigned char>(literal[i])))
            return false;
    return true;
}

// The 8-bit text of a WM_COPYDATA payload: up to its first zero byte, never beyond `size`.
std::string_view PayloadText(const void* data, std::size_t size);

// The server record of a WM_COPYDATA payload; none when the payload is shorter than the record.
std::optional<_server_info> ReadServerRecord(const void* data, std::size_t size);

// The login reply: result at 8, login kind at 12, wrong-password count at 16, two 8-bit texts
// at 20 (21 bytes) and 41 (7 bytes), the server time at 48 and, for kind 55, the user's grade
// at 56. None when the reply ends before the server time: the time-out then ends the attempt.
struct LoginReply {
    std::uint32_t result = 0;
    std::uint32_t kind = 0;
    std::int32_t errors = 0;
    std::string_view text1, text2; // up to their first zero byte
    std::int64_t serverTime = 0;
    std::optional<std::uint32_t> grade;
};
std::optional<LoginReply> ReadLoginReply(const std::uint8_t* reply, std::size_t size);

// A user id names the user's folder, so it must be one plain file-name component: no path
// separators, no drive or stream colon, not "." or "..", no control or wildcard characters,
// no trailing dot or space (Windows would strip them and alias another folder).
bool IsPlainUserId(std::u16string_view id);

// Message of a login reply's result code; empty for success and for unknown codes.
// `errorCount` fills the wrong-password message.
std::u16string LoginResultMessage(uint32_t result, int32_t errorCount);

// Whether the inputs come back after a failed login: after a version mismatch (11) the user
// must restart the program.
inline bool LoginResultReenablesInputs(uint32_t result)
{
    return result != 11;
}

// application/x-www-form-urlencoded form of 8-bit text: letters, digits and "*-._" stay,
// space becomes "+", every other byte becomes "%XX".
std::string FormUrlEncode(std::string_view bytes);

// The decimal text whose MD5 digest is the web check's proof value, chained over the UTF-16
// code units of the security text and then of the user id.
std::string MakeProofText(std::u16string_view security, std::u16string_view id);

} // namespace login
