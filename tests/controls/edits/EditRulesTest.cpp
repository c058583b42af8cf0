#include "controls/edits/EditRules.h"

#include <gtest/gtest.h>

using namespace editrules;

TEST(EditRules, CharacterSets)
{
    struct Case {
        wchar_t ch;
        bool number, password, comma;
    } cases[] = {
        {L'0', true, true, true},    {L'9', true, true, true},     {L'\b', true, true, true},
        {L'.', true, false, false},  {L'-', false, false, false},  {L'a', false, true, false},
        {L'Z', false, true, false},  {L'!', false, true, false},   {L'#', false, true, false},
        {L'$', false, true, false},  {L'@', false, true, false},   {L'*', false, true, false},
        {L'%', false, false, false}, {L'&', false, false, false},  {L' ', false, false, false},
        {L',', false, false, false}, {L'가', false, false, false}, {0xFF11 /* fullwidth 1 */, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberChar(c.ch), c.number) << int(c.ch);
        EXPECT_EQ(IsPasswordChar(c.ch), c.password) << int(c.ch);
        EXPECT_EQ(IsCommaChar(c.ch), c.comma) << int(c.ch);
    }
    EXPECT_EQ(FilterText(L"1a2.3\b-4", IsNumberChar), L"12.34");
}

TEST(EditRules, GroupNumberText)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"1234", L"1,234"}, {L"-1234567", L"-1,234,567"},
        {L"1,2,3", L"123"},  {L"123", L"123"},
        {L"", L""},          {L"-", L"-"},
        {L"--5", L"-"},      {L"12a", L""},
        {L" 12", L""},       {L"123456789012345678901234567890123456789", L""}, // grouped it needs more than 40
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupNumberText(c.in), c.out) << c.in;
}

TEST(EditRules, SpinPositions)
{
    EXPECT_EQ(SpinPositionCount(0, 100, 1), 100);
    EXPECT_EQ(SpinPositionCount(0, 1000, 0.001), 32767);
    EXPECT_EQ(SpinPositionCount(10, 0, 2.5), 4);
    EXPECT_EQ(SpinPositionCount(0, 100, 0), 0);
    EXPECT_EQ(SpinPositionFor(5, 5, 5, 100), -1);
    EXPECT_EQ(SpinPositionFor(-1, 0, 10, 100), 0);
    EXPECT_EQ(SpinPositionFor(11, 0, 10, 100), 100);
    EXPECT_EQ(SpinPositionFor(2.504, 0, 10, 100), 25);
    EXPECT_EQ(SpinPositionFor(2.506, 0, 10, 100), 25);
    EXPECT_EQ(SpinPositionFor(2.556, 0, 10, 100), 26);
}

TEST(EditRules, SpinClamp)
{
    EXPECT_DOUBLE_EQ(ClampSpinValue(101, 0, 100, true, false), 100);
    EXPECT_DOUBLE_EQ(ClampSpinValue(101, 0, 100, true, true), 0);
    EXPECT_DOUBLE_EQ(ClampSpinValue(-1, 0, 100, false, false), 0);
    EXPECT_DOUBLE_EQ(ClampSpinValue(-1, 0, 100, false, true), 100);
    // Within the relative tolerance the value is not past the end and stays as it is.
    EXPECT_DOUBLE_EQ(ClampSpinValue(100 + 5e-8, 0, 100, true, true), 100 + 5e-8);
    EXPECT_DOUBLE_EQ(ClampSpinValue(-5e-10, 0, 100, false, true), -5e-10);
}

TEST(EditRules, FormatSpinValue)
{
    struct Case {
        double value;
        int decimals;
        bool trim;
        const wchar_t* out;
    } cases[] = {
        {1.5, 2, true, L"1.5"},        {2.0, 2, true, L"2"},          {1.5, 2, false, L"1.50"},
        {2.0, 2, false, L"2.00"},      {1.5, -1, true, L"1.5"},       {100, 0, true, L"100"},
        {120, 2, true, L"120"},        {0.05, 2, true, L"0.05"},      {-3.10, 2, true, L"-3.1"},
        {1e20, 2, false, L"1.00e+20"}, {1.5e20, 3, true, L"1.5e+20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSpinValue(c.value, c.decimals, c.trim, L'.'), c.out) << c.value << " " << c.decimals;
    // A comma locale keeps the zeros before its own decimal point only.
    EXPECT_EQ(FormatSpinValue(2.0, 2, true, L','), L"2.00");
}
