#include "core/md5/MD5Checksum.h"

#include <cstring>

namespace {

constexpr std::uint32_t Rotl(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// Per-round shift amounts and the sine-derived constants of RFC 1321, step by step.
constexpr int kShift[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                            14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                            4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

CMD5Checksum::CMD5Checksum() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

std::string CMD5Checksum::GetMD5(const void* data, std::size_t length)
{
    CMD5Checksum md5;
    md5.Update(data, length);
    return md5.Final();
}

void CMD5Checksum::Update(const void* data, std::size_t length)
{
    const auto* in = static_cast<const std::uint8_t*>(data);
    std::size_t used = static_cast<std::size_t>((m_bitCount >> 3) & 63);
    m_bitCount += static_cast<std::uint64_t>(length) << 3;
    if (length == 0)
        return;
    std::size_t i = 0;
    std::size_t room = 64 - used;
    if (length >= room) {
        std::memcpy(m_buffer + used, in, room);
        Transform(m_buffer);
        for (i = room; i + 64 <= length; i += 64)
            Transform(in + i);
        used = 0;
    }
    std::memcpy(m_buffer + used, in + i, length - i);
}

std::string CMD5Checksum::Final()
{
    std::uint8_t bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<std::uint8_t>(m_bitCount >> (8 * i));
    std::size_t used = static_cast<std::size_t>((m_bitCount >> 3) & 63);
    std::size_t pad = used < 56 ? 56 - used : 120 - used;
    static const std::uint8_t padding[64] = {0x80};
    Update(padding, pad);
    Update(bits, 8);

    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint32_t word : m_state) {
        for (int i = 0; i < 4; ++i) {
            auto byte = static_cast<std::uint8_t>(word >> (8 * i));
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    }
    return text;
}

void CMD5Checksum::Decode(std::uint32_t out[16], const std::uint8_t in[64])
{
    for (int i = 0; i < 16; ++i)
        out[i] = std::uint32_t(in[4 * i]) | std::uint32_t(in[4 * i + 1]) << 8 | std::uint32_t(in[4 * i + 2]) << 16 |
                 std::uint32_t(in[4 * i + 3]) << 24;
}

void CMD5Checksum::Transform(const std::uint8_t block[64])
{
    std::uint32_t x[16];
    Decode(x, block);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        std::uint32_t next = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
