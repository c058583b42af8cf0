#pragma once
// CMD5Checksum: the MD5 message digest (RFC 1321) of a byte buffer, as lower-case hex text.
#include <cstddef>
#include <cstdint>
#include <string>

class CMD5Checksum {
public:
    CMD5Checksum();
    virtual ~CMD5Checksum() = default;

    // Digest of the buffer as 32 lower-case hexadecimal characters; a fresh state each call.
    static std::string GetMD5(const void* data, std::size_t length);
    static std::string GetMD5(const std::string& bytes) { return GetMD5(bytes.data(), bytes.size()); }

    void Update(const void* data, std::size_t length);
    std::string Final();

private:
    void Transform(const std::uint8_t block[64]);
    static void Decode(std::uint32_t out[16], const std::uint8_t in[64]);

    std::uint32_t m_state[4];
    std::uint64_t m_bitCount = 0;
    std::uint8_t m_buffer[64] = {};
};
