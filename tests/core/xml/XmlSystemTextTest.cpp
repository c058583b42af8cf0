// Document files in a Korean code page, through the system's code-page tables.
#include "core/xml/XmlSystemText.h"
#include "core/xml/TextConversion.h"
#include "core/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class XmlSystemText : public ::testing::Test {
protected:
    // A test elsewhere in the process may have installed other tables.
    static void SetUpTestSuite() { InstallSystemTextConversion(); }

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tavrin_xml_cp949.xml";
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(XmlSystemText, ReadsCodePage949AcrossBlockBoundaries)
{
    std::string bytes = "<r>";
    for (int i = 0; i < 300; ++i)
        bytes += "<e>\xb0\xa1\xb3\xaa</e>"; // 가나
    bytes += "</r>";
    std::ofstream(path, std::ios::binary) << bytes;

    XmlDocument doc;
    ASSERT_TRUE(doc.Open(path, XmlDocument::kReadFile, "ks_c_5601-1987", 64));
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    int count = 0;
    while (doc.FindElement(L"e")) {
        EXPECT_EQ(doc.GetElementData(), L"\uac00\ub098") << count;
        ++count;
    }
    EXPECT_EQ(count, 300);
    doc.Close();
}

TEST_F(XmlSystemText, WritesCodePage949AndReportsLoss)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.Open(path, XmlDocument::kWriteFile, "ks_c_5601-1987"));
    ASSERT_TRUE(doc.AddElement(L"a", L"\uac00"));
    ASSERT_TRUE(doc.AddElement(L"b", L"\U0001F600"));
    ASSERT_TRUE(doc.Close());
    EXPECT_NE(doc.GetResult().find(L"conversion_loss"), std::wstring::npos) << doc.GetResult();
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string first = "<a>\xb0\xa1</a>\r\n";
    EXPECT_EQ(bytes.substr(0, first.size()), first);
}

TEST_F(XmlSystemText, CutSearchInADoubleByteCodePage)
{
    const std::string block = "abc\xb0\xa1\xb0"; // ends with the lead byte of a character
    TextConversion conv("", "ks_c_5601-1987", block.data(), block.size());
    std::size_t held = 0;
    ASSERT_TRUE(conv.FindCutCharacter(held));
    EXPECT_GE(held, 1u);
    // What is kept converts whole; what is held back starts on a character boundary.
    const std::string kept = block.substr(0, block.size() - held);
    EXPECT_EQ(kept.back() == '\xb0', false);
}

} // namespace
