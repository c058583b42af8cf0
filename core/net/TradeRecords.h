#pragma once
// Replies and pushes of accounts, orders, positions and quotes, as they lie on the wire: packed,
// little-endian, fixed-width; texts are 8-bit and fill their field. Replies 8 and 25 and the
// quote pushes are the server's layouts; reply 23, push 26, reply 32 and the position row are
// this program's own layouts, since none was given (the test server speaks the same), so a
// layout learnt later replaces one place. The account, order and position records themselves
// are those of the reply-record header, the quote pushes those of LadderPushes.h; here are
// what the server adds to them.
#include "core/net/LadderPushes.h"
#include "core/net/ReplyRecords.h"

#include <cstddef>
#include <cstdint>

// Reply 23 refusals, by reason (the reply's message tells it).
inline constexpr std::int32_t ORDER_REFUSED = 2;          // malformed or otherwise refused
inline constexpr std::int32_t ORDER_REFUSED_NO_RIGHT = 4; // the account is not the user's
inline constexpr std::int32_t ORDER_REFUSED_UNKNOWN_CODE = 21;
inline constexpr std::int32_t ORDER_REFUSED_QUANTITY = 22;
inline constexpr std::int32_t ORDER_REFUSED_PRICE = 23;    // off the tick grid or the day's limits
inline constexpr std::int32_t ORDER_REFUSED_MARKET = 24;   // no market orders on the product
inline constexpr std::int32_t ORDER_REFUSED_NO_ORDER = 25; // modify or cancel of no open order
inline constexpr std::int32_t ORDER_REFUSED_NO_LOGIN = 26;

// Reply 32 kind of one account's positions (POSITION_REPLY_SNAPSHOT: every account's).
inline constexpr std::uint32_t POSITION_REPLY_ACCOUNT = 1;
