#include "core/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::filesystem::path TempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / name;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(XmlFile, WriteModeStreamsElementsToTheFile)
{
    const auto path = TempFile("tavrin_xml_write.xml");
    XmlDocument doc;
    ASSERT_TRUE(doc.Open(path, XmlDocument::kWriteFile, nullptr, 64));
    EXPECT_FALSE(doc.SetDocument(L"<a/>"));
    EXPECT_FALSE(doc.FindElement());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(doc.AddElement(L"item", L"\uac00<"));
        ASSERT_TRUE(doc.SetAttributeNumber(L"n", i));
    }
    EXPECT_LT(doc.GetDoc().size(), 200u); // only a window is held
    ASSERT_TRUE(doc.Close());
    std::string bytes = ReadBytes(path);
    const std::string head = "<item n=\"0\">\xea\xb0\x80&lt;</item>\r\n<item n=\"1\">";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    XmlDocumentA back(bytes.c_str());
    int count = 0;
    while (back.FindElement("item"))
        ++count;
    EXPECT_EQ(count, 50);
    std::filesystem::remove(path);
}

TEST(XmlFile, WriteModeTakesTheDeclaredEncoding)
{
    const auto path = TempFile("tavrin_xml_declared.xml");
    XmlDocument doc;
    ASSERT_TRUE(doc.Open(path, XmlDocument::kWriteFile));
    ASSERT_TRUE(doc.AddElement(L"r", L"\uac00"));
    ASSERT_TRUE(doc.Close());
    EXPECT_EQ(ReadBytes(path), "<r>\xea\xb0\x80</r>\r\n"); // nothing declared: UTF-8

    // Start tags alone, so the meta element lies inside the head the reader looks in.
    XmlDocument html;
    ASSERT_TRUE(html.Open(path, XmlDocument::kWriteFile));
    ASSERT_TRUE(html.AddElement(L"html", nullptr, XmlDocument::kAddStartTagOnly | XmlDocument::kAddNoLines));
    ASSERT_TRUE(html.AddElement(L"head", nullptr, XmlDocument::kAddStartTagOnly | XmlDocument::kAddNoLines));
    ASSERT_TRUE(html.AddElement(L"meta", nullptr, XmlDocument::kAddStartTagOnly | XmlDocument::kAddNoLines));
    ASSERT_TRUE(html.SetAttribute(L"http-equiv", L"Content-Type"));
    ASSERT_TRUE(html.SetAttribute(L"content", L"text/html; charset=UTF-16"));
    ASSERT_TRUE(html.Close());
    EXPECT_EQ(ReadBytes(path).substr(0, 6), std::string("\xFF\xFE<\0h\0", 6));
    std::filesystem::remove(path);
}

TEST(XmlFile, ReadModeDetectsUtf8AndRemovesNulls)
{
    const auto path = TempFile("tavrin_xml_read.xml");
    std::string text = "<r>";
    for (int i = 0; i < 400; ++i)
        text += "<e>\xea\xb0\x80</e>";
    text += std::string("\0", 1) + "</r>";
    WriteBytes(path, text);
    XmlDocument doc;
    ASSERT_TRUE(doc.Open(path, XmlDocument::kReadFile, nullptr, 64));
    EXPECT_FALSE(doc.ParseDocument()); // a file being read is walked, not parsed whole
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    int count = 0;
    std::size_t largestWindow = 0;
    while (doc.FindElement(L"e")) {
        EXPECT_EQ(doc.GetElementData(), L"\uac00");
        largestWindow = std::max(largestWindow, doc.GetDoc().size());
        ++count;
    }
    EXPECT_EQ(count, 400);
    EXPECT_LT(largestWindow, 400u);  // the file is about 4,800 characters
    EXPECT_FALSE(doc.FindElement()); // the zero byte before the end tag is dropped, not read as an end
    EXPECT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetDoc().find(L'\0'), std::wstring::npos);
    EXPECT_FALSE(doc.AddElement(L"x"));
    ASSERT_TRUE(doc.Close());
    std::filesystem::remove(path);
}

TEST(XmlFile, ReadModeWalksNestedElementsForward)
{
    const auto path = TempFile("tavrin_xml_walk.xml");
    std::string text = "<?xml version=\"1.0\"?>\r\n<list>";
    for (int i = 0; i < 200; ++i) {
        std::string n = std::to_string(i);
        text += "<SERVER id=\"" + n + "\"><!-- c --><NAME>s" + n + "</NAME><skip><deep/></skip><PORT>" + n +
                "</PORT></SERVER>\r\n";
    }
    text += "<XMLURL id=\"u\">host &amp; path</XMLURL></list>";
    WriteBytes(path, text);

    XmlDocumentA doc;
    ASSERT_TRUE(doc.Open(path, XmlDocumentA::kReadFile, nullptr, 128));
    ASSERT_TRUE(doc.FindNode());
    EXPECT_EQ(doc.GetNodeKind(), XmlDocumentA::kNodeProcessingInstruction);
    EXPECT_EQ(doc.GetAttribute(0, "version"), "1.0");
    ASSERT_TRUE(doc.FindElement("list"));
    ASSERT_TRUE(doc.IntoElement());
    int servers = 0;
    while (doc.FindElement("SERVER")) {
        std::string id = doc.GetAttribute("id");
        ASSERT_TRUE(doc.IntoElement());
        ASSERT_TRUE(doc.FindElement("NAME"));
        EXPECT_EQ(doc.GetElementData(), "s" + id);
        ASSERT_TRUE(doc.FindElement("PORT")); // steps over the skipped element and its child
        EXPECT_EQ(doc.GetElementData(), id);
        ASSERT_TRUE(doc.OutOfElement());
        EXPECT_EQ(doc.GetTagName(), "SERVER");
        ++servers;
        EXPECT_LT(doc.GetDoc().size(), 1000u);
    }
    EXPECT_EQ(servers, 200);
    // The failed search above ended the walk of this level.
    EXPECT_FALSE(doc.FindElement("XMLURL"));
    ASSERT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetTagName(), "list");
    EXPECT_FALSE(doc.FindElement());
    doc.Close();

    XmlDocumentA leave;
    ASSERT_TRUE(leave.Open(path, XmlDocumentA::kReadFile, nullptr, 128));
    ASSERT_TRUE(leave.FindElement("list"));
    ASSERT_TRUE(leave.IntoElement());
    ASSERT_TRUE(leave.FindElement("SERVER"));
    ASSERT_TRUE(leave.IntoElement());
    ASSERT_TRUE(leave.OutOfElement()); // leaves the SERVER without walking its children
    ASSERT_TRUE(leave.FindElement("XMLURL"));
    EXPECT_EQ(leave.GetAttribute("id"), "u");
    EXPECT_EQ(leave.GetElementData(), "host & path");
    leave.Close();
    std::filesystem::remove(path);
}

TEST(XmlFile, ReadModeToleratesTruncatedFiles)
{
    const auto path = TempFile("tavrin_xml_truncated.xml");
    const std::string full = "<r><a x='1'>t<![CDATA[c]]></a><b><!-- note --><c/></b></r>";
    for (std::size_t n = 0; n <= full.size(); ++n) {
        WriteBytes(path, full.substr(0, n));
        XmlDocument doc;
        ASSERT_TRUE(doc.Open(path, XmlDocument::kReadFile, nullptr, 64));
        for (int steps = 0; steps < 50; ++steps) {
            if (doc.FindElement()) {
                doc.GetElementData();
                doc.GetAttribute(L"x");
                doc.IntoElement();
            } else if (!doc.OutOfElement()) {
                break;
            }
        }
        doc.Close();
    }
    std::filesystem::remove(path);
}

TEST(XmlFile, ReadsUtf16WithEitherByteOrder)
{
    for (bool bigEndian : {false, true}) {
        const auto path = TempFile("tavrin_xml_utf16.xml");
        std::u16string text = u"<r><a>\uac00</a></r>";
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t u : text) {
            char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        WriteBytes(path, bytes);
        XmlDocument doc;
        ASSERT_TRUE(doc.Open(path, XmlDocument::kReadFile, nullptr, 64));
        ASSERT_TRUE(doc.FindElement());
        ASSERT_TRUE(doc.IntoElement());
        ASSERT_TRUE(doc.FindElement(L"a"));
        EXPECT_EQ(doc.GetElementData(), L"\uac00");
        doc.Close();
        std::filesystem::remove(path);
    }
}

TEST(XmlFile, BytesInvalidInTheEncodingStillGiveATree)
{
    const auto path = TempFile("tavrin_xml_invalid.xml");
    WriteBytes(path, "<r><a>x\xc3\x28\xff\xea\xb0</a><b>ok</b></r>");
    for (const char* encoding : {"UTF-8", ""}) {
        XmlDocument doc;
        ASSERT_TRUE(doc.Open(path, XmlDocument::kReadFile, encoding, 64));
        ASSERT_TRUE(doc.FindElement(L"r")) << encoding;
        ASSERT_TRUE(doc.IntoElement());
        ASSERT_TRUE(doc.FindElement(L"a"));
        EXPECT_EQ(doc.GetElementData().substr(0, 1), L"x");
        ASSERT_TRUE(doc.FindElement(L"b"));
        EXPECT_EQ(doc.GetElementData(), L"ok");
        const std::wstring& records = doc.GetResult();
        if (*encoding) {
            EXPECT_EQ(records.rfind(L"<read encoding=\"UTF-8\"", 0), 0u) << records;
        } else { // not UTF-8, so read in the ANSI code page
            EXPECT_NE(records.find(L"<utf8_detection encoding=\"\"/>"), std::wstring::npos) << records;
            EXPECT_EQ(records.find(L"encoding=\"UTF-8\""), std::wstring::npos) << records;
        }
        doc.Close();
    }
    std::filesystem::remove(path);
}

// Found by fuzzing: a file named UTF-32 was converted as if each byte were a 32-bit unit.
TEST(XmlFile, Utf32FilesRoundTrip)
{
    const auto path = TempFile("tavrin_xml_utf32.xml");
    XmlDocument out;
    ASSERT_TRUE(out.Open(path, XmlDocument::kWriteFile, "UTF-32"));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(out.AddElement(L"e", L"\uac00\U0001F600"));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(path).substr(0, 8), std::string("<\0\0\0e\0\0\0", 8));

    for (std::size_t block : {64u, 70u, 4096u}) {
        XmlDocument in;
        ASSERT_TRUE(in.Open(path, XmlDocument::kReadFile, "UTF-32", block));
        int count = 0;
        while (in.FindElement(L"e")) {
            EXPECT_EQ(in.GetElementData(), L"\uac00\U0001F600") << block;
            ++count;
        }
        EXPECT_EQ(count, 20) << block;
        in.Close();
    }
    std::filesystem::remove(path);
}

TEST(XmlFile, MissingFileIsAFileError)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.Open(TempFile("tavrin_no_such_dir") / "x.xml", XmlDocument::kReadFile));
    EXPECT_EQ(doc.GetResult().substr(0, 16), L"<file_error msg=");
    EXPECT_FALSE(doc.ReadMore());
}

} // namespace
