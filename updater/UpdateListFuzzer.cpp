// Fuzzes the update-list reader: whatever the list, every entry it gives is a safe relative
// path with a 40-digit hash, or the list is refused whole.
#include "updater/UpdateListReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    updatelist::Parsed list = updatelist::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!list.valid && !list.entries.empty())
        __builtin_trap();
    for (const updatelist::Entry& e : list.entries) {
        if (!updatelist::IsSafeRelativePath(e.path) || !updatelist::IsSha1Hex(e.sha1))
            __builtin_trap();
        if (e.path.find("..") != std::string::npos &&
            (e.path == ".." || e.path.rfind("../", 0) == 0 || e.path.find("/../") != std::string::npos))
            __builtin_trap();
        if (e.path.find('\\') != std::string::npos || e.path.find(':') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
