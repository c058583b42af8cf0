#pragma once
// One way to write a file the program keeps: the new content goes to a temporary file beside
// the target with every write checked and flushed, and only a complete temporary replaces the
// target. A failure (a full disk, say) leaves the old file as it was and is logged once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace safefile {

// Writes `bytes` to a fresh temporary file beside `path`, flushed to the disk; returns the
// temporary's path, or an empty text (and nothing left behind) on failure.
std::wstring WriteBeside(const std::wstring& path, std::string_view bytes);
// Moves a temporary written by WriteBeside over `path` (replacing it, write-through); on
// failure the temporary is deleted and `path` is untouched.
bool Commit(const std::wstring& temp, const std::wstring& path);
// Both steps.
bool Replace(const std::wstring& path, std::string_view bytes);

// For files that only grow (logs, reports): appends `bytes` whole, flushed to the disk, or not
// at all: a write that stops part way is cut off again, so the file keeps exactly what it had.
// `header` goes first when the file is new or empty. A file held open for writing elsewhere is
// shared for reading only.
bool Append(const std::wstring& path, std::string_view bytes, std::string_view header = {});

// Where failures are reported: one line per file until that file is written again.
void SetFailureLog(std::function<void(const std::wstring&)> log);

// Makes the disk fill up, for tests: from now on writes succeed until `bytes` more have gone
// down (over all files), and the write that crosses it puts what fits and fails. Nothing: a
// disk with room again.
void SetDiskRoomForTest(std::optional<unsigned long long> bytes);

} // namespace safefile
