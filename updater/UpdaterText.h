#pragma once
// The Updater's texts cross between code page 949 (records, lists, files) and UTF-16 (paths,
// titles, the wide calls), and the bounded read of a file the Updater takes from outside.
#include <string>
#include <string_view>

namespace updater {

inline constexpr unsigned kKoreanCodePage = 949;

std::wstring Widen(std::string_view cp949);
std::string Narrow(std::wstring_view text);
// Text received as UTF-8, as code page 949 (what the code page lacks becomes its default character).
std::string Utf8ToAnsi(std::string_view utf8);

// The whole file when it is at most `limit` bytes long; false otherwise or when unreadable.
bool ReadWholeFile(const std::wstring& path, std::string& out, std::size_t limit);

} // namespace updater
