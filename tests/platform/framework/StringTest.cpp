#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringFormat, FollowsTheWideWindowsConventions)
{
    CString s;
    s.Format(L"%s|%d|%.2lf|%I64d|%lld|%08d|%ld", L"지수", -7, 3.14159, 1234567890123LL, -5LL, 42, 100000L);
    EXPECT_STREQ(L"지수|-7|3.14|1234567890123|-5|00000042|100000", s);

    CString name(L"선물");
    s.Format(L"[%s]", name); // a CString argument goes on as its characters
    EXPECT_STREQ(L"[선물]", s);
    s.AppendFormat(L"%c%u", L'x', 7u);
    EXPECT_STREQ(L"[선물]x7", s);

    CString big;
    big.Format(L"%s", CString(L'가', 3000));
    EXPECT_EQ(3000, big.GetLength());

    CStringA a;
    a.Format("%s-%03d", "KP", 5);
    EXPECT_STREQ("KP-005", a);
}

TEST(CStringSlices, ClampOutOfRangeArguments)
{
    const CString s(L"ABCDE");
    struct Case {
        int first, count;
        const wchar_t* mid;
    } cases[] = {
        {0, 2, L"AB"}, {3, 10, L"DE"}, {-2, 3, L"ABC"}, {5, 1, L""}, {9, 1, L""}, {2, -1, L""}, {1, 0, L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.mid, s.Mid(c.first, c.count)) << c.first << "," << c.count;
    EXPECT_STREQ(L"CDE", s.Mid(2));
    EXPECT_STREQ(L"", s.Mid(7));
    EXPECT_STREQ(L"", s.Left(-1));
    EXPECT_STREQ(L"ABCDE", s.Left(99));
    EXPECT_STREQ(L"DE", s.Right(2));
    EXPECT_STREQ(L"ABCDE", s.Right(99));
    EXPECT_STREQ(L"", s.Right(-3));
    EXPECT_EQ(0, s.GetAt(9));
}

TEST(CStringSearch, FindsFromAStartAndRefusesBadStarts)
{
    const CString s(L"a,b,,c");
    EXPECT_EQ(1, s.Find(L','));
    EXPECT_EQ(3, s.Find(L',', 2));
    EXPECT_EQ(-1, s.Find(L',', 99));
    EXPECT_EQ(1, s.Find(L',', -5));
    EXPECT_EQ(3, s.Find(L",,"));
    EXPECT_EQ(-1, s.Find(L",,", 4));
    EXPECT_EQ(-1, s.Find(L"z"));
    EXPECT_EQ(4, s.ReverseFind(L','));
    EXPECT_EQ(-1, s.ReverseFind(L'z'));
    EXPECT_EQ(1, s.FindOneOf(L",c"));
}

TEST(CStringEdit, ReplaceRemoveInsertDelete)
{
    CString s(L"aaa");
    EXPECT_EQ(2, s.Replace(L"aa", L"b") + s.Replace(L"b", L"aab")); // no re-scan of what was put in
    EXPECT_STREQ(L"aaba", s);
    EXPECT_EQ(0, s.Replace(L"", L"x"));
    EXPECT_EQ(3, s.Replace(L'a', L'c'));
    EXPECT_STREQ(L"ccbc", s);
    EXPECT_EQ(3, s.Remove(L'c'));
    EXPECT_STREQ(L"b", s);
    s.Insert(99, L"yz");
    s.Insert(-1, L'x');
    EXPECT_STREQ(L"xbyz", s);
    s.Delete(1, 2);
    EXPECT_STREQ(L"xz", s);
    s.Delete(5, 2);
    s.Delete(1, 99);
    EXPECT_STREQ(L"x", s);
}

TEST(CStringTrim, WhitespaceAndCharacterSets)
{
    CString s(L"  \t 가 나 \r\n");
    EXPECT_STREQ(L"가 나", s.Trim());
    CString t(L"--x--");
    EXPECT_STREQ(L"x--", CString(t).TrimLeft(L'-'));
    EXPECT_STREQ(L"--x", CString(t).TrimRight(L"-"));
    EXPECT_STREQ(L"", CString(L"----").Trim(L'-'));
    EXPECT_STREQ(L"123", CString(L"123abc").SpanIncluding(L"0123456789"));
    EXPECT_STREQ(L"", CString(L"abc").SpanIncluding(L"0123456789"));
}

TEST(CStringTokenize, SkipsEmptyTokensAndEnds)
{
    const CString s(L",a,,bc,");
    int pos = 0;
    EXPECT_STREQ(L"a", s.Tokenize(L",", pos));
    EXPECT_STREQ(L"bc", s.Tokenize(L",", pos));
    EXPECT_STREQ(L"", s.Tokenize(L",", pos));
    EXPECT_EQ(-1, pos);
    EXPECT_STREQ(L"", s.Tokenize(L",", pos));
}

TEST(CStringBuffer, GetBufferAndReleaseBuffer)
{
    CString s(L"abc");
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"0123456");
    s.ReleaseBuffer();
    EXPECT_STREQ(L"0123456", s);
    p = s.GetBuffer(4);
    s.ReleaseBuffer(2);
    EXPECT_STREQ(L"01", s);
    ::GetWindowsDirectoryW(s.GetBuffer(MAX_PATH), MAX_PATH);
    s.ReleaseBuffer();
    EXPECT_GT(s.GetLength(), 2);
}

TEST(CStringCompare, OrdinalAndCaseless)
{
    EXPECT_TRUE(CString(L"abc") == L"abc");
    EXPECT_TRUE(CString(L"abc") != CString(L"abd"));
    EXPECT_TRUE(CString(L"ab") < CString(L"abc"));
    EXPECT_LT(CString(L"A").Compare(L"a"), 0);
    EXPECT_EQ(0, CString(L"KoSpI").CompareNoCase(L"kospi"));
    EXPECT_STREQ(L"ABC가", CString(L"abc가").MakeUpper());
    EXPECT_STREQ(L"ab", CString(L"a") + L"b");
    EXPECT_STREQ(L"ab", L'a' + CString(L"b"));
}

TEST(CStringConvert, CodePage949RoundTrip)
{
    const char bytes[] = "\xC7\xD1\xB1\xDB A1"; // "한글 A1" in code page 949
    CString wide = AfxToWide(bytes, 949);
    EXPECT_STREQ(L"한글 A1", wide);
    EXPECT_STREQ(bytes, AfxToNarrow(wide, 949));
    EXPECT_STREQ(L"", AfxToWide(nullptr, 949));
    // Only ASCII letters change case in 8-bit text: double-byte characters stay whole.
    EXPECT_STREQ("\xC7\xD1\xB1\xDB A1", CStringA(bytes).MakeLower().MakeUpper());
}

TEST(CStringResource, LoadsFromTheProgram)
{
    CString s;
    EXPECT_TRUE(s.LoadString(301));
    EXPECT_STREQ(L"안녕하세요", s);
    EXPECT_FALSE(s.LoadString(9999));
}

} // namespace
