#include "core/md5/MD5Checksum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    std::string input;
    const char* digest;
};

TEST(MD5Checksum, Rfc1321Vectors)
{
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(CMD5Checksum::GetMD5(v.input), v.digest) << '"' << v.input << '"';
}

// Lengths where the padding and the bit count just fit into the last block or spill into one more.
TEST(MD5Checksum, BlockBoundaries)
{
    const Vector vectors[] = {
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(CMD5Checksum::GetMD5(v.input), v.digest) << v.input.size() << " bytes";
}

TEST(MD5Checksum, PiecewiseUpdateMatchesOneCall)
{
    const std::string text(200, 'x');
    for (std::size_t split : {0u, 1u, 63u, 64u, 65u, 130u}) {
        CMD5Checksum md5;
        md5.Update(text.data(), split);
        md5.Update(text.data() + split, text.size() - split);
        EXPECT_EQ(md5.Final(), CMD5Checksum::GetMD5(text)) << split;
    }
}

// The login's proof value of an empty security text and id hashes the text "1".
TEST(MD5Checksum, DigestOfOne)
{
    EXPECT_EQ(CMD5Checksum::GetMD5("1", 1), "c4ca4238a0b923820dcc509a6f75849b");
}

} // namespace
