#pragma once
// A bare client of the test server for its tests: framed requests out, replies and pushes in,
// and the requests the tests build.
#include "core/market/MarketRecords.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/PacketTypes.h"
#include "platform/wirelink/FrameCodec.h"
#include "tools/testserver/TradingDay.h"

#include <gtest/gtest.h>

#include <winsock2.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

namespace wiretest {

using namespace std::chrono_literals;
using testserver::Bytes;

inline constexpr const char* kDomestic = "100051000000";
inline constexpr const char* kOverseas = "100031000001";

template <class T> Bytes ToBytes(const T& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return Bytes(p, p + sizeof r);
}

template <class T> T As(const Bytes& b)
{
    T r{};
    std::memcpy(&r, b.data(), std::min(sizeof r, b.size()));
    return r;
}

inline std::uint32_t TypeOf(const Bytes& b)
{
    return ReadAt<std::uint32_t>(b.data(), b.size(), 0).value_or(0);
}

// A bare client connection: frames out, frames in.
class WireClient {
public:
    explicit WireClient(std::uint16_t port)
    {
        m_Socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bConnected = connect(m_Socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        DWORD timeout = 200;
        setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    }
    ~WireClient() { closesocket(m_Socket); }
    bool Connected() const { return m_bConnected; }

    void Send(const Bytes& packet)
    {
        const auto frame = wirelink::EncodeFrame(packet.data(), packet.size());
        send(m_Socket, reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size()), 0);
    }
    // The next packet of `type`, skipping others (kept for Next); nothing after `timeout`.
    std::optional<Bytes> Wait(std::uint32_t type, std::chrono::milliseconds timeout = 5s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            for (auto it = m_Packets.begin(); it != m_Packets.end(); ++it)
                if (TypeOf(*it) == type) {
                    Bytes b = *it;
                    m_Packets.erase(it);
                    return b;
                }
            if (std::chrono::steady_clock::now() >= end)
                return std::nullopt;
            Read();
        }
    }
    // Everything that arrives within `window`.
    std::vector<Bytes> Drain(std::chrono::milliseconds window)
    {
        const auto end = std::chrono::steady_clock::now() + window;
        while (std::chrono::steady_clock::now() < end)
            Read();
        auto out = std::move(m_Packets);
        m_Packets.clear();
        return out;
    }
    void Login(const char* id, const char* password, std::uint32_t kind = LOGIN_KIND_CUSTOMER)
    {
        login_request r{};
        r.type = PKT_LOGIN_REQ;
        PutText(r.user_id, id);
        PutText(r.password, password);
        r.login_kind = kind;
        r.key = 56;
        Send(ToBytes(r));
        auto reply = Wait(PKT_LOGIN_RES);
        ASSERT_TRUE(reply);
    }

private:
    void Read()
    {
        std::uint8_t chunk[65536];
        const int got = recv(m_Socket, reinterpret_cast<char*>(chunk), sizeof chunk, 0);
        if (got <= 0)
            return;
        m_Buffer.insert(m_Buffer.end(), chunk, chunk + got);
        const auto cut = wirelink::CutFrames(
            m_Buffer.data(), m_Buffer.size(), 4, 1 << 20,
            [&](const std::uint8_t* body, std::size_t size) { m_Packets.emplace_back(body, body + size); });
        m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(cut.used));
    }

    SOCKET m_Socket = INVALID_SOCKET;
    bool m_bConnected = false;
    Bytes m_Buffer;
    std::vector<Bytes> m_Packets;
};

inline Bytes OrderRequest(const char* account, const char* code, std::uint32_t side, std::int32_t quantity,
                          double price, std::uint32_t priceType = PRICE_TYPE_LIMIT,
                          std::uint32_t action = ORDER_ACTION_NEW, const char* original = "0000000000")
{
    order_request r{};
    r.type = PKT_ORDER_REQ;
    PutText(r.account, account);
    r.value1 = action;
    PutText(r.code, code);
    r.value2 = side;
    r.value3 = static_cast<std::uint32_t>(quantity);
    r.price = price;
    r.value4 = priceType;
    r.value5 = ORDER_CONDITION_NORMAL;
    PutText(r.original_order, original);
    r.value6 = 12;
    return ToBytes(r);
}

} // namespace wiretest
