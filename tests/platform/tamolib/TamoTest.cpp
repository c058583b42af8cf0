#include "platform/tamolib/Tamo.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Tamo, RoundTripsKoreanThroughCodePage949)
{
    const std::wstring text = L"호가클릭 주문 - 지수선물";
    std::string bytes = CTamo::StringToChar(text);
    EXPECT_EQ(bytes.size(), 24u); // 10 Hangul syllables of two bytes each, 4 ASCII
    EXPECT_EQ(CTamo::CharToString(bytes), text);
}

TEST(Tamo, ReadsAFieldOnlyToItsWidth)
{
    const char field[4] = {'A', 'B', 'C', 'D'}; // no terminating zero
    EXPECT_EQ(CTamo::CharToString(field, sizeof field), L"ABCD");
    const char zero[6] = "AB\0CD";
    EXPECT_EQ(CTamo::CharToString(zero, sizeof zero), L"AB");
}

TEST(Tamo, CutsAFullFieldOnACharacterBoundary)
{
    struct Case {
        std::wstring text;
        std::size_t width;
        std::size_t expect;
    } cases[] = {
        {L"가나다", 4, 2}, // room for 3 bytes: one syllable, never half of the second
        {L"가나다", 5, 4}, {L"가나다", 7, 6}, {L"A가", 3, 1}, {L"ABC", 1, 0},
    };
    for (const auto& c : cases) {
        char buf[16];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(CTamo::StringToChar(c.text, buf, c.width), c.expect) << c.width;
        for (std::size_t i = c.expect; i < c.width; ++i)
            EXPECT_EQ(buf[i], '\0');
        EXPECT_EQ(buf[c.width], 'x');
    }
}
