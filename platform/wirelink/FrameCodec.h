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

// The length word of a frame header.
inline std::size_t ReadFrameLength(const std::uint8_t* header)
{
    return static_cast<std::size_t>(header[0]) | (std::size_t(header[1]) << 8) | (std::size_t(header[2]) << 16) |
           (std::size_t(header[3]) << 24);
}

// "frame length N outside MIN..MAX": why a length was refused.
std::string FrameLengthError(std::size_t length, std::size_t minFrame, std::size_t maxFrame);

// What CutFrames found in a buffer.
struct FrameCut {
    std::size_t used = 0;      // bytes of the complete frames, from the start
    std::size_t nextFrame = 0; // size (header included) of the partial frame after them, once its header is in
    bool ok = true;            // false: a length outside the limits at `used`; the connection must close
};

// Cuts the complete frames at the start of data[0, size) in place: sink(body, length) for each,
// pointing into `data`. Nothing is copied or allocated, so a reader can hand the packages of a
// read straight from its receive buffer.
template <class Sink>
FrameCut CutFrames(const std::uint8_t* data, std::size_t size, std::size_t minFrame, std::size_t maxFrame, Sink&& sink)
{
    FrameCut cut;
    while (size - cut.used >= 4) {
        const std::size_t len = ReadFrameLength(data + cut.used);
        if (len < minFrame || len > maxFrame) {
            cut.ok = false;
            return cut;
        }
        if (size - cut.used - 4 < len) {
            cut.nextFrame = 4 + len;
            return cut;
        }
        sink(data + cut.used + 4, len);
        cut.used += 4 + len;
    }
    return cut;
}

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
