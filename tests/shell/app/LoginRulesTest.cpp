#include "shell/app/LoginRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace login;

TEST(IsSameText, LeadingPartsOfTheLiteralMatch)
{
    struct Case {
        std::string_view text;
        bool same;
    } cases[] = {
        {"", true},         {"U", true},       {"UPD", true},     {"UPDATE", true},
        {"UPDATEX", false}, {"update", false}, {"XPDATE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameText(c.text, "UPDATE"), c.same) << c.text;
    EXPECT_TRUE(IsSameText(std::u16string_view(u"EXI"), "EXIST"));
    EXPECT_FALSE(IsSameText(std::u16string_view(u"EXISTS"), "EXIST"));
}

TEST(PayloadText, StopsAtTheZeroOrTheEndOfTheBlock)
{
    const char withZero[] = {'E', 'X', 'I', 'S', 'T', 0, 'Z'};
    EXPECT_EQ(PayloadText(withZero, sizeof withZero), "EXIST");
    const char unterminated[] = {'U', 'P', 'D'};
    EXPECT_EQ(PayloadText(unterminated, sizeof unterminated), "UPD");
    EXPECT_EQ(PayloadText(nullptr, 10), "");
    EXPECT_EQ(PayloadText(withZero, 0), "");
}

TEST(IsPlainUserId, OnlyOneFileNameComponentIsAccepted)
{
    for (std::u16string_view ok : {u"guest", u"user01", u"홍길동", u"a.b", u"x-y_z"})
        EXPECT_TRUE(IsPlainUserId(ok));
    for (std::u16string_view bad : {u"", u".", u"..", u"..\\Sys", u"a/b", u"C:", u"a\\b", u"ab.", u"ab ", u"a*", u"a?b",
                                    u"a|b", u"a\tb", u"con:x"})
        EXPECT_FALSE(IsPlainUserId(bad)) << std::string(bad.begin(), bad.end());
}

TEST(LoginResultMessage, EachResultCodeHasItsText)
{
    EXPECT_EQ(LoginResultMessage(1, 0), u"");
    EXPECT_EQ(LoginResultMessage(2, 0), u"로그인 실패하였습니다.");
    EXPECT_EQ(LoginResultMessage(11, 0), u"프로그램 버전이 다릅니다.\r\n프로그램을 재 실행 하세요.");
    EXPECT_EQ(LoginResultMessage(12, 0), u"아이디가 존재하지 않습니다.");
    EXPECT_EQ(LoginResultMessage(13, 0), u"거래가능한 계좌가 없습니다.");
    EXPECT_EQ(LoginResultMessage(14, 3), u"비밀번호 오류 : 3회");
    EXPECT_EQ(LoginResultMessage(14, -1), u"비밀번호 오류 : -1회");
    EXPECT_EQ(LoginResultMessage(15, 0), u"비밀번호 오류회수 초과.\r\n관리자에게 문의바랍니다.");
    EXPECT_EQ(LoginResultMessage(99, 0), u"");
    EXPECT_FALSE(LoginResultReenablesInputs(11));
    EXPECT_TRUE(LoginResultReenablesInputs(12));
}

TEST(FormUrlEncode, SeparatorsAndEightBitBytesAreEscaped)
{
    EXPECT_EQ(FormUrlEncode("abcXYZ019*-._"), "abcXYZ019*-._");
    EXPECT_EQ(FormUrlEncode("a b"), "a+b");
    // A password holding the form's own separators must not add or change a field.
    EXPECT_EQ(FormUrlEncode("p&i=admin%"), "p%26i%3Dadmin%25");
    EXPECT_EQ(FormUrlEncode("\xC8\xAB+/"), "%C8%AB%2B%2F");
    EXPECT_EQ(FormUrlEncode(""), "");
}

TEST(MakeProofText, ChainsFiveDigitPrefixes)
{
    EXPECT_EQ(MakeProofText(u"", u""), "1");
    // 65 -> 65*66 = 4290 -> 4290*99 = 424710, cut to 42471.
    EXPECT_EQ(MakeProofText(u"AB", u"c"), "42471");
    // 65535*65535 wraps to -131071 in 32 bits: the minus sign and four digits carry on.
    EXPECT_EQ(MakeProofText(u"\xFFFF\xFFFF", u""), "-1310");
    EXPECT_EQ(MakeProofText(u"\xFFFF\xFFFF", u"A"), "-8515");
    EXPECT_EQ(MakeProofText(u"0", u"x"), MakeProofText(u"", u"0x"));
}

TEST(ReadLoginReply, FieldsAreReadOnlyAsFarAsTheReplyGoes)
{
    std::vector<std::uint8_t> reply(60, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(reply.data() + at, &v, 4); };
    put32(8, 14);
    put32(12, 55);
    put32(16, 3);
    std::memcpy(reply.data() + 20, "first text of 21 byte", 21); // fills its field: no zero
    std::memcpy(reply.data() + 41, "ab", 2);
    const std::int64_t time = 1798416000;
    std::memcpy(reply.data() + 48, &time, 8);
    put32(56, 7);

    EXPECT_FALSE(ReadLoginReply(reply.data(), 55)) << "the server time is cut";
    EXPECT_FALSE(ReadLoginReply(nullptr, 60));
    const auto cut = ReadLoginReply(reply.data(), 56);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->grade) << "the grade lies past a 56-byte reply";
    const auto whole = ReadLoginReply(reply.data(), 60);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->result, 14u);
    EXPECT_EQ(whole->kind, 55u);
    EXPECT_EQ(whole->errors, 3);
    EXPECT_EQ(whole->text1, "first text of 21 byte");
    EXPECT_EQ(whole->text2, "ab");
    EXPECT_EQ(whole->serverTime, time);
    EXPECT_EQ(whole->grade, 7u);
    put32(12, 54);
    EXPECT_FALSE(ReadLoginReply(reply.data(), 60)->grade) << "only kind 55 carries a grade";
}

TEST(ReadServerRecord, OnlyAWholeRecordIsTaken)
{
    std::vector<std::uint8_t> bytes(sizeof(_server_info) + 4, 'x');
    EXPECT_FALSE(ReadServerRecord(bytes.data(), sizeof(_server_info) - 1));
    EXPECT_FALSE(ReadServerRecord(nullptr, sizeof(_server_info)));
    const auto record = ReadServerRecord(bytes.data(), bytes.size());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id[0], 'x');
}
