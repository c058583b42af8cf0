#pragma once
// The update list "update.txt": one line per file, "relative/path sha1", read into entries.
// A list that is not wholly valid is refused whole, so a cut or forged line installs nothing
// and no path can leave the program folder. Free of Win32 (tested and fuzzed natively); the
// full-path check against the real folder stays with the caller.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace updatelist {

// Largest list file taken.
inline constexpr std::size_t kMaxListBytes = 1u << 20;

struct Entry {
    std::string path; // relative, "/" between folders, code page 949
    std::string sha1; // 40 hex digits as the list gives them
};

struct Parsed {
    bool valid = false;
    std::vector<Entry> entries;
};

// Empty lines are skipped; a CR before the line break is not part of the hash; text after a
// second space is ignored. Any other line that is not a safe path, one space and 40 hex
// digits (or a first field starting with "<", an error page) makes the list invalid.
Parsed Parse(std::string_view text);

// Segments non-empty, not "." or "..", without "\", ":", control characters or characters
// Windows forbids in names, not ending in a dot or space; no leading "/".
bool IsSafeRelativePath(std::string_view path);
bool IsSha1Hex(std::string_view text);
// Hashes compared as hex digits, without regard to case.
bool SameSha1(std::string_view a, std::string_view b);

} // namespace updatelist
