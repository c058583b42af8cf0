// Fuzzes the rules that read what comes from outside: WM_COPYDATA payloads and the server record,
// the login reply, typed ids, form values.
#include "shell/app/LoginRules.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = login::PayloadText(data, size);
    if (text.size() > size)
        __builtin_trap();
    login::IsSameText(text, "UPDATE");
    login::IsSameText(text, "FOREGROUND");
    if (auto reply = login::ReadLoginReply(data, size)) {
        // The texts must lie inside the reply.
        if (reply->text1.size() > 21 || reply->text2.size() > 7 || (reply->grade && size < 60))
            __builtin_trap();
        volatile char last = reply->text1.empty() ? 0 : reply->text1.back();
        (void)last;
    }
    if (auto record = login::ReadServerRecord(data, size))
        if (size < sizeof *record)
            __builtin_trap();

    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    login::IsPlainUserId(units);
    login::MakeProofText(units, units.substr(0, units.size() / 2));

    std::string encoded = login::FormUrlEncode(std::string_view(reinterpret_cast<const char*>(data), size));
    // Nothing but the form's safe characters may remain unescaped.
    for (char c : encoded)
        if (c == '&' || c == '=' || c == ' ' || static_cast<unsigned char>(c) >= 0x80)
            __builtin_trap();
    return 0;
}
