#pragma once
// The purge of old log files: only the program's own daily logs ("YYYYMMDD.k.log" of the
// five kinds) whose date lies more than 30 days before the server time are deleted; any
// other file in the folder, and every sub-folder, is left alone.
#include <cstdint>
#include <string>

inline constexpr std::int64_t kLogKeepSeconds = 2592000; // 30 days

// Returns the number of files deleted. `folder` ends with a backslash.
int PurgeOldLogFiles(const std::wstring& folder, std::int64_t serverTime);
