// Fuzzes the cache's Base64: any text decodes or is refused, and what is encoded comes back.
#include "updater/Base64.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string decoded;
    if (Base64Decode(bytes, decoded) && decoded.size() > size)
        __builtin_trap();
    std::string encoded = Base64Encode(bytes);
    std::string back;
    if (!Base64Decode(encoded, back) || back != bytes || encoded.size() != (size + 2) / 3 * 4)
        __builtin_trap();
    return 0;
}
