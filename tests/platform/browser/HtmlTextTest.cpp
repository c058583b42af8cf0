#include "platform/browser/HtmlText.h"

#include <gtest/gtest.h>

using browser::AddressKind;
using browser::ClassifyAddress;
using browser::HtmlToText;

TEST(HtmlText, FormatsOurPages)
{
    auto page = HtmlToText(L"<html><head><title> 계좌 <b>안내</b> </title><style>p{color:red}</style></head>"
                           L"<body><h1>제목</h1><p>첫   문단&nbsp;입니다.<br>둘째 줄</p>"
                           L"<ul><li>하나</li><li>둘 &amp; 셋</li></ul><table><tr><td>a</td><td>b</td></tr></table>"
                           L"<script>alert('x')</script>끝</body></html>");
    EXPECT_EQ(page.title, L"계좌 안내");
    EXPECT_EQ(page.body,
              L"제목\r\n\r\n첫 문단 입니다.\r\n둘째 줄\r\n\r\n\x2022 하나\r\n\x2022 둘 & 셋\r\n\r\n\ta\tb\r\n\r\n끝");
}

TEST(HtmlText, MalformedInputIsHarmless)
{
    EXPECT_EQ(HtmlToText(L"<p>열린 태그 <b").body, L"열린 태그 <b");
    EXPECT_EQ(HtmlToText(L"&#xZZ; &#1114112; &#65; &unknown;").body, L"&#xZZ; \xFFFD A &unknown;");
    EXPECT_EQ(HtmlToText(L"<script>never closed").body, L"");
    EXPECT_EQ(HtmlToText(L"<!-- comment").body, L"");
}

TEST(PageAddress, OnlyOurPagesAndWebAddresses)
{
    const std::wstring folder = L"C:\\Tavrin\\Data\\Html\\";
    std::wstring path;
    EXPECT_EQ(ClassifyAddress(L"C:\\Tavrin\\Data\\Html\\account_matters.html", folder, &path), AddressKind::Local);
    EXPECT_EQ(path, L"C:\\Tavrin\\Data\\Html\\account_matters.html");
    EXPECT_EQ(ClassifyAddress(L"file:///C:/Tavrin/Data/Html/sub/notice.htm", folder), AddressKind::Local);
    EXPECT_EQ(ClassifyAddress(L"http://www.example.com/a.html", folder), AddressKind::Web);
    EXPECT_EQ(ClassifyAddress(L"HTTPS://www.example.com", folder), AddressKind::Web);

    const wchar_t* refused[] = {
        L"C:\\Tavrin\\Data\\Html\\..\\..\\Sys\\server.ini", // climbs out of the folder
        L"C:\\Windows\\notepad.html",                       // outside the folder
        L"C:\\Tavrin\\Data\\Html\\run.exe",                 // not a page
        L"javascript:alert(1)",
        L"ftp://host/x.html",
        L"http://",
        L"",
        L"C:\\Tavrin\\Data\\Html\\a.html:stream.html", // alternate stream
    };
    for (const wchar_t* a : refused)
        EXPECT_EQ(ClassifyAddress(a, folder), AddressKind::Refused) << a;
}
