#include "platform/wirelink/FrameCodec.h"

#include <gtest/gtest.h>

namespace {

using Packets = std::vector<std::vector<std::uint8_t>>;

TEST(FrameDecoder, ReassemblesPacketsSplitAnywhere)
{
    const std::vector<std::uint8_t> a(8, 0xA1), b(300, 0xB2);
    std::vector<std::uint8_t> stream = wirelink::EncodeFrame(a.data(), a.size());
    const auto fb = wirelink::EncodeFrame(b.data(), b.size());
    stream.insert(stream.end(), fb.begin(), fb.end());
    for (std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(5), std::size_t(64), stream.size()}) {
        SCOPED_TRACE(chunk);
        wirelink::FrameDecoder decoder(8, 1024);
        Packets got;
        for (std::size_t pos = 0; pos < stream.size(); pos += chunk)
            ASSERT_TRUE(decoder.Feed(stream.data() + pos, std::min(chunk, stream.size() - pos),
                                     [&](std::vector<std::uint8_t>&& p) { got.push_back(std::move(p)); }));
        EXPECT_EQ(got, (Packets{a, b}));
        EXPECT_EQ(decoder.Pending(), 0u);
    }
}

TEST(FrameDecoder, LengthsOutsideTheLimitsAreProtocolErrors)
{
    struct Row {
        std::uint32_t length;
        bool ok;
    };
    for (const Row& r :
         {Row{7, false}, Row{8, true}, Row{1024, true}, Row{1025, false}, Row{0xFFFFFFFF, false}, Row{0, false}}) {
        SCOPED_TRACE(r.length);
        wirelink::FrameDecoder decoder(8, 1024);
        const std::uint8_t header[4] = {std::uint8_t(r.length), std::uint8_t(r.length >> 8),
                                        std::uint8_t(r.length >> 16), std::uint8_t(r.length >> 24)};
        int packets = 0;
        EXPECT_EQ(decoder.Feed(header, 4, [&](std::vector<std::uint8_t>&&) { ++packets; }), r.ok);
        EXPECT_EQ(decoder.Error().empty(), r.ok);
        if (!r.ok) { // once broken, the stream stays refused
            EXPECT_FALSE(decoder.Feed(header, 4, [&](std::vector<std::uint8_t>&&) { ++packets; }));
        }
        EXPECT_EQ(packets, 0);
    }
}

TEST(CutFrames, CutsCompleteFramesInPlaceAndReportsThePartialOne)
{
    const std::vector<std::uint8_t> a(8, 0xA1), b(300, 0xB2);
    std::vector<std::uint8_t> stream = wirelink::EncodeFrame(a.data(), a.size());
    const auto fb = wirelink::EncodeFrame(b.data(), b.size());
    stream.insert(stream.end(), fb.begin(), fb.end());
    struct Row {
        std::size_t size, used, nextFrame, packets;
    };
    // Up to the end of a, inside b's header, inside b's body, all of it.
    for (const Row& r : {Row{12, 12, 0, 1}, Row{14, 12, 0, 1}, Row{100, 12, 304, 1}, Row{stream.size(), 316, 0, 2}}) {
        SCOPED_TRACE(r.size);
        std::vector<const std::uint8_t*> at;
        const auto cut = wirelink::CutFrames(stream.data(), r.size, 8, 1024,
                                             [&](const std::uint8_t* body, std::size_t) { at.push_back(body); });
        EXPECT_TRUE(cut.ok);
        EXPECT_EQ(cut.used, r.used);
        EXPECT_EQ(cut.nextFrame, r.nextFrame);
        ASSERT_EQ(at.size(), r.packets);
        EXPECT_EQ(at[0], stream.data() + 4); // in place, not copied
    }
    // A refused length stops the cut where that frame starts.
    stream[12] = 7;
    stream[13] = stream[14] = stream[15] = 0;
    const auto bad =
        wirelink::CutFrames(stream.data(), stream.size(), 8, 1024, [](const std::uint8_t*, std::size_t) {});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.used, 12u);
}

} // namespace
