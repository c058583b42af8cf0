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
};

// What the receive side does with a received type.
struct ReceiveRoute {
    std::uint32_t message;
    PacketInfo::Target target;
};

const PacketInfo* FindPacketInfo(std::uint32_t type);
ReceiveRoute FindReceiveRoute(std::uint32_t type);
std::span<const PacketInfo> PacketCatalogue();
