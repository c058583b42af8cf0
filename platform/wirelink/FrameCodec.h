#pragma once
// Wire framing of packages: a 4-byte little-endian length, then exactly that many packet bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wirelink {

inline constexpr std::size_t kDefaultMaxFrame = 1024 * 1024;

// Prefixes one packet with its length, ready for a single send.
std::vector<std::uint8_t> EncodeFrame(const std::uint8_t* body, std::size_t size);

// Splits a byte stream into packets. The length is checked against the limits before any
// buffer is allocated, so a hostile length can neither exhaust memory nor desynchronise us.
class FrameDecoder {
public:
    using Sink = std::function<void(std::vector<std::uint8_t>&& packet)>;

    FrameDecoder(std::size_t minFrame, std::size_t maxFrame) : m_min(minFrame), m_max(maxFrame) {}

    // Hands every complete packet in `data` to `sink`. Returns false on a protocol error
    // (the reason is in Error()); the decoder is then unusable and the connection must close.
    bool Feed(const std::uint8_t* data, std::size_t size, const Sink& sink);

    const std::string& Error() const { return m_error; }
    std::size_t Pending() const { return m_have; }

private:
    std::size_t m_min;
    std::size_t m_max;
    std::uint8_t m_header[4] = {};
    std::size_t m_headerHave = 0;
    std::vector<std::uint8_t> m_body;
    std::size_t m_have = 0;
    bool m_inBody = false;
    std::string m_error;
};

} // namespace wirelink
