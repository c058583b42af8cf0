// The Win32-free part of the protocol: field helpers, list checks and the catalogue's routes.
#include "core/net/PacketCatalogue.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/ReplyRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint8_t> List(std::int32_t count, std::size_t headerSize, std::size_t countOffset, std::size_t bytes)
{
    std::vector<std::uint8_t> p(bytes, 0);
    if (bytes >= countOffset + 4)
        std::memcpy(p.data() + countOffset, &count, 4);
    (void)headerSize;
    return p;
}

TEST(PutText, FillsCutsAndNeverSplitsADoubleByteCharacter)
{
    struct Row {
        std::string text;
        std::size_t width;
        std::string expected; // the field's bytes without the zero fill
    };
    const std::string ga = "\xB0\xA1"; // one double-byte character in code page 949
    const Row rows[] = {
        {"abc", 5, "abc"},
        {"abcde", 5, "abcde"},        // as long as the field: no terminator
        {"abcdefg", 5, "abcde"},      // cut to the width
        {"a" + ga + ga, 4, "a" + ga}, // the second character would not fit whole
        {ga + ga, 4, ga + ga},
        {ga + "b", 2, ga},
        {"", 3, ""},
        {"\xB0", 3, "\xB0"}, // a lone lead byte at the end is copied as one byte
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        std::vector<char> field(r.width + 1, '\x7F'); // one sentinel byte after the field
        EXPECT_EQ(PutText(field.data(), r.width, r.text), r.expected.size());
        EXPECT_EQ(std::string(field.data(), r.expected.size()), r.expected);
        for (std::size_t i = r.expected.size(); i < r.width; ++i)
            EXPECT_EQ(field[i], 0);
        EXPECT_EQ(field[r.width], '\x7F');
    }
}

TEST(ReadText, StopsAtZeroWidthOrPacketEnd)
{
    const std::uint8_t p[] = {1, 2, 3, 4, 5, 6, 7, 8, 'K', 'R', '4', 0, 'X', 'Y'};
    EXPECT_EQ(ReadText(p, sizeof p, 8, 13), "KR4");
    EXPECT_EQ(ReadText(p, sizeof p, 12, 13), "XY");
    EXPECT_EQ(ReadText(p, sizeof p, 8, 2), "KR");
    EXPECT_EQ(ReadText(p, sizeof p, 14, 13), "");
    EXPECT_EQ(ReadText(p, sizeof p, 400, 13), "");
    EXPECT_TRUE(SameCode("KR4\0\0", 5, "KR4"));
    EXPECT_FALSE(SameCode("KR41", 4, "KR4"));
}

TEST(ListChecks, RowCountsAreCheckedAgainstTheLength)
{
    struct Row {
        std::int32_t count;
        std::size_t bytes;
        bool ok;
    };
    // Start-up lists: count at 8, rows of 55 bytes from offset 12.
    for (const Row& r : std::initializer_list<Row>{{0, 12, true},
                                                   {2, 12 + 110, true},
                                                   {3, 12 + 110, false},
                                                   {-1, 12, true},
                                                   {1, 11, false},
                                                   {0x7FFFFFFF, 200, false}}) {
        SCOPED_TRACE(testing::Message() << r.count << " rows in " << r.bytes);
        auto p = List(r.count, 12, 8, r.bytes);
        EXPECT_EQ(CheckStartupList(p.data(), p.size(), 55).has_value(), r.ok);
    }
    // Screen lists: result at 8, count at 12, rows from 16.
    for (const Row& r : std::initializer_list<Row>{
             {0, 16, true}, {4, 16 + 40, true}, {5, 16 + 40, false}, {-7, 16, true}, {0, 15, false}}) {
        SCOPED_TRACE(testing::Message() << r.count << " rows in " << r.bytes);
        auto p = List(r.count, 16, 12, r.bytes);
        auto list = CheckListReply(p.data(), p.size(), 10);
        EXPECT_EQ(list.has_value(), r.ok);
        if (list) {
            EXPECT_EQ(list->count, std::max(0, r.count));
        }
    }
    EXPECT_FALSE(CheckStartupList(nullptr, 0, 55));
}

TEST(Catalogue, RepliesRouteAsTheirRequestsSay)
{
    struct Row {
        std::uint32_t type;
        std::uint32_t message;
        PacketInfo::Target target;
    };
    using T = PacketInfo::Target;
    const Row rows[] = {
        {2, 0, T::Inline},
        {4, UM_HELLO_REPLY, T::LoginDialog},
        {6, UM_LOGIN_REPLY, T::LoginDialog},
        {10, UM_ACCOUNT_LIST_REPLY, T::AccountList},
        {12, UM_ADMIN_ACCOUNT_LIST_REPLY, T::DownloadDialog},
        {14, UM_MASTER_CODE_REPLY, T::MasterCode},
        {34, UM_MY_ORDERS_REPLY, T::MyOrders},
        {19, UM_NOTICE_ALARM, T::MainWindow},
        {21, 0, T::Dropped},
        {44, UM_SERVICE_APPLY_CHECK_REPLY, T::Dropped},
        {58, 0, T::Dropped},
        {71, UM_WITHDRAW_REPLY, T::ByKey},
        {73, UM_WITHDRAW_REPLY, T::ByKey},
        {149, UM_PUSH_149, T::ByKey},
        {156, UM_MASTER_PRICE_UPDATE, T::MainWindow},
        {171, 0, T::Inline},
        {174, 0, T::Inline},
        {182, UM_ACCOUNT_TRANSFER_REPLY, T::ByKey},
        {211, UM_OPEN_INTEREST_ACCOUNTS_OS_REPLY, T::ByKey},
        {1, 0, T::Unhandled}, // a request type received
        {148, 0, T::Unhandled},
        {212, 0, T::Unhandled},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const ReceiveRoute route = FindReceiveRoute(r.type);
        EXPECT_EQ(route.message, r.message);
        EXPECT_EQ(route.target, r.target);
    }
    for (const PacketInfo& p : PacketCatalogue()) {
        SCOPED_TRACE(p.name);
        if (p.kind == PacketInfo::Kind::Request) {
            EXPECT_TRUE(p.flag == 0 || p.flag == 1);
            EXPECT_GE(p.size, 4u);
            if (p.replyType) {
                EXPECT_EQ(p.replyType, p.type == 1 ? 2u : p.type + 1);
            }
        }
    }
}

TEST(ServerTime, BothHalvesOrNothing)
{
    const std::uint8_t p[] = {2, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 1, 0, 0, 0};
    EXPECT_EQ(ReadServerTime(p, sizeof p), 0x112345678LL);
    EXPECT_FALSE(ReadServerTime(p, 11));
}

} // namespace

TEST(ReplyRecords, StartupListsHandOutOnlyRowsTheLengthHolds)
{
    struct Row {
        std::uint32_t type;
        std::int32_t count;
        std::size_t bytes;
        std::optional<std::size_t> rows; // nothing: refused
    };
    const std::size_t acct = sizeof(tag_pk_virtual_account_list), code = sizeof(tag_pk_mastercode),
                      order = sizeof(tag_pk_my_order);
    const Row rows[] = {
        {10, 2, 12 + 2 * acct, 2}, {10, 2, 12 + 2 * acct - 1, {}},  {10, -1, 12, {}},        {10, 0, 11, {}},
        {14, 1, 12 + code + 7, 1}, {14, 0x7FFFFFFF, 12 + code, {}}, {14, -5, 12 + code, {}}, {34, 3, 12 + 3 * order, 3},
        {34, -1, 12, 0},           {34, 1, 12 + order - 1, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.type << ": " << r.count << " rows in " << r.bytes);
        auto p = List(r.count, 12, 8, r.bytes);
        if (p.size() >= 8)
            p[4] = 8; // the requester key
        std::optional<std::size_t> got;
        std::uint32_t key = 0;
        auto take = [&](const auto& reply) {
            if (reply) {
                got = reply->rows.size();
                key = reply->key;
            }
        };
        if (r.type == 10)
            take(ReadAccountListReply(p.data(), p.size()));
        else if (r.type == 14)
            take(ReadMasterCodeReply(p.data(), p.size()));
        else
            take(ReadOwnOrdersReply(p.data(), p.size()));
        EXPECT_EQ(got, r.rows);
        if (got) {
            EXPECT_EQ(key, 8u);
        }
    }
    EXPECT_FALSE(ReadAccountListReply(nullptr, 0));
}

TEST(ReplyRecords, RowsAreCopiedOutWhole)
{
    std::vector<std::uint8_t> p(12 + 2 * sizeof(tag_pk_virtual_account_list), 0);
    p[8] = 2;
    std::memcpy(p.data() + 12 + sizeof(tag_pk_virtual_account_list), "12345678901234", 14);
    const auto reply = ReadAccountListReply(p.data(), p.size());
    ASSERT_TRUE(reply);
    EXPECT_EQ(std::string(reply->rows[1].account, 14), "12345678901234");
    EXPECT_EQ(reply->rows[2].account[0], 0) << "past the end reads as an empty row";
    EXPECT_EQ(reply->rows.ToVector().size(), 2u);
}

TEST(ReplyRecords, NoticesAreTheWholeRecordWithTerminatedTexts)
{
    std::vector<std::uint8_t> p(sizeof(tag_pk_notice_alram_sc), 'x');
    EXPECT_FALSE(ReadNoticeAlarm(p.data(), p.size() - 1));
    const auto notice = ReadNoticeAlarm(p.data(), p.size());
    ASSERT_TRUE(notice);
    EXPECT_EQ(std::strlen(notice->title), sizeof notice->title - 1);
    EXPECT_EQ(std::strlen(notice->content), sizeof notice->content - 1);
}

TEST(Catalogue, EachReceivedTypeHasItsOwnLimit)
{
    struct Row {
        std::uint32_t type;
        std::uint32_t max;
    };
    const Row rows[] = {
        {PKT_MASTER_CODE_RES, kMaxMasterCodeReply}, {PKT_NOTICE_ALARM_PUSH, 4096}, {2, 64}, {PKT_LOGIN_REQ + 1, 4096},
        {PKT_ACCOUNT_LIST_RES, kDefaultMaxReply},   {171, kDefaultMaxPush},        {1, 0},  {212, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MaxReceivedSize(r.type), r.max) << r.type;
    // Only the master codes may be as long as the largest frame.
    for (const PacketInfo& p : PacketCatalogue()) {
        if (p.type != PKT_MASTER_CODE_REQ) {
            EXPECT_LT(MaxReceivedSize(p.kind == PacketInfo::Kind::Push ? p.type : p.replyType), kMaxMasterCodeReply)
                << p.name;
        }
    }
}

// The receive side's table must say of every type what its catalogue row says: the push itself,
// or the request whose reply it is; types beyond the table are not received.
TEST(Catalogue, EveryTypeLooksUpAsItsRowSays)
{
    const auto rows = PacketCatalogue();
    auto rowOf = [&](std::uint32_t type) -> const PacketInfo* {
        for (const PacketInfo& p : rows)
            if (p.type == type)
                return &p;
        return nullptr;
    };
    std::vector<std::uint32_t> types;
    for (std::uint32_t t = 0; t < 600; ++t)
        types.push_back(t);
    types.insert(types.end(), {0x7fffffffu, 0xfffffffeu, 0xffffffffu});
    for (std::uint32_t t : types) {
        SCOPED_TRACE(t);
        EXPECT_EQ(FindPacketInfo(t), rowOf(t));
        const PacketInfo* push = rowOf(t);
        const PacketInfo* req = t > 0 ? rowOf(t - 1) : nullptr;
        const PacketInfo* info = push && push->kind == PacketInfo::Kind::Push                           ? push
                                 : req && req->kind == PacketInfo::Kind::Request && req->replyType == t ? req
                                                                                                        : nullptr;
        const ReceiveEntry& e = FindReceiveEntry(t);
        const std::uint32_t longest = !info               ? 0
                                      : info->maxReceived ? info->maxReceived
                                      : push == info      ? kDefaultMaxPush
                                                          : kDefaultMaxReply;
        EXPECT_EQ(e.maxSize, longest);
        if (t == PKT_SERVER_TIME_RES) {
            EXPECT_EQ(e.target, PacketInfo::Target::Inline);
            EXPECT_EQ(e.message, 0u);
        } else {
            EXPECT_EQ(e.target, info ? info->target : PacketInfo::Target::Unhandled);
            EXPECT_EQ(e.message, info ? info->message : 0u);
        }
        const ReceiveRoute route = FindReceiveRoute(t);
        EXPECT_EQ(route.target, e.target);
        EXPECT_EQ(route.message, e.message);
        EXPECT_EQ(MaxReceivedSize(t), e.maxSize);
    }
}
