#include "platform/wirelink/FrameCodec.h"

#include <algorithm>
#include <cstring>

namespace wirelink {

std::vector<std::uint8_t> EncodeFrame(const std::uint8_t* body, std::size_t size)
{
    std::vector<std::uint8_t> out(4 + size);
    const auto n = static_cast<std::uint32_t>(size);
    out[0] = static_cast<std::uint8_t>(n);
    out[1] = static_cast<std::uint8_t>(n >> 8);
    out[2] = static_cast<std::uint8_t>(n >> 16);
    out[3] = static_cast<std::uint8_t>(n >> 24);
    if (size)
        std::memcpy(out.data() + 4, body, size);
    return out;
}

std::string FrameLengthError(std::size_t length, std::size_t minFrame, std::size_t maxFrame)
{
    return "frame length " + std::to_string(length) + " outside " + std::to_string(minFrame) + ".." +
           std::to_string(maxFrame);
}

bool FrameDecoder::Feed(const std::uint8_t* data, std::size_t size, const Sink& sink)
{
    if (!m_error.empty())
        return false;
    std::size_t pos = 0;
    while (pos < size) {
        if (!m_inBody) {
            const std::size_t take = std::min<std::size_t>(4 - m_headerHave, size - pos);
            std::memcpy(m_header + m_headerHave, data + pos, take);
            m_headerHave += take;
            pos += take;
            if (m_headerHave < 4)
                break;
            const std::size_t len = ReadFrameLength(m_header);
            if (len < m_min || len > m_max) {
                m_error = FrameLengthError(len, m_min, m_max);
                return false;
            }
            m_body.assign(len, 0);
            m_have = 0;
            m_inBody = true;
        }
        const std::size_t take = std::min(m_body.size() - m_have, size - pos);
        std::memcpy(m_body.data() + m_have, data + pos, take);
        m_have += take;
        pos += take;
        if (m_have == m_body.size()) {
            m_inBody = false;
            m_headerHave = 0;
            m_have = 0;
            sink(std::move(m_body));
            m_body = {};
        }
    }
    return true;
}

} // namespace wirelink
