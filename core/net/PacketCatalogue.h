#pragma once
// The packet catalogue: size, send flag, reply, reply message and reply target of every type.
#include "core/net/PacketTypes.h"

#include <cstdint>
#include <span>

struct PacketInfo {
    enum class Kind : std::uint8_t { Request, Push };
    enum class Target : std::uint8_t {
        ByKey, // the open screen whose requester key matches
        LoginDialog,
        MainWindow,
        DownloadDialog, // the start-up download dialog
        AccountList,    // reply 10: the download dialog for key 8, otherwise the main window
        MasterCode,     // reply 14: the main window for key 7, otherwise the download dialog
        MyOrders,       // reply 34: the main window for key 7, otherwise the download dialog while it exists
        Dropped,        // no window asks for it
        Inline,         // handled inside the receive dispatcher
        Unhandled,
    };

    std::uint32_t type;
    const char* name;
    Kind kind;
    std::uint32_t size;
    int flag;
    std::uint32_t replyType;
    std::uint32_t message; // of the reply (requests) or of the push itself
    Target target;         // of the reply (requests) or of the push itself
    // The longest reply (requests) or push the program takes; 0: the default of its kind.
    std::uint32_t maxReceived = 0;
};

// Received packets longer than their type's maximum are dropped before they are copied.
inline constexpr std::uint32_t kDefaultMaxReply = 1u << 20; // a screen's list of a few thousand rows
inline constexpr std::uint32_t kDefaultMaxPush = 1u << 20;
inline constexpr std::uint32_t kMaxMasterCodeReply = 8u << 20; // the one list as big as a frame may be

// What the receive side does with a received type.
struct ReceiveRoute {
    std::uint32_t message;
    PacketInfo::Target target;
};

// What the receive side needs of a type, in one lookup: its route and the longest packet taken
// (0 for a type nobody receives).
struct ReceiveEntry {
    std::uint32_t message;
    PacketInfo::Target target;
    std::uint32_t maxSize;
};

const PacketInfo* FindPacketInfo(std::uint32_t type);
const ReceiveEntry& FindReceiveEntry(std::uint32_t type);
ReceiveRoute FindReceiveRoute(std::uint32_t type);
// The longest packet of a received type that is taken (0 for a type nobody receives).
std::uint32_t MaxReceivedSize(std::uint32_t type);
std::span<const PacketInfo> PacketCatalogue();
