#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding, no line breaks), the outer form of the
// server-list cache. Free of Win32 so it is tested and fuzzed natively.
#include <string>
#include <string_view>

std::string Base64Encode(std::string_view data);
// False for anything that is not whole groups of four alphabet characters with "=" only as the
// padding of the last group; `out` then holds nothing useful.
bool Base64Decode(std::string_view text, std::string& out);
