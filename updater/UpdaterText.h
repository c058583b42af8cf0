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

namespace updater {

// The file version ("1.0.0.1") of a program or DLL from its version resource; empty when it has none.
std::wstring FileVersionOf(const std::wstring& path);

// Adds one line (UTF-8, CR LF) to the log file `path`; a log past `limit` bytes starts again.
// A log that cannot be written costs nothing else.
void AppendLogLine(const std::wstring& path, const std::wstring& line, unsigned long limit = 256 * 1024);

} // namespace updater
