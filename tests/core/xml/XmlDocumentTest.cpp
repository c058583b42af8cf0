#include "core/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Child tag names and texts under the root, as the login reply reader walks them.
std::vector<std::wstring> WalkChildren(XmlDocument& doc)
{
    std::vector<std::wstring> seen;
    if (!doc.FindElement() || !doc.IntoElement())
        return seen;
    while (doc.FindElement())
        seen.push_back(doc.GetTagName() + L"=" + doc.GetElementData());
    return seen;
}

TEST(XmlDocument, LoginReplyWalk)
{
    XmlDocument doc;
    EXPECT_TRUE(doc.SetDocument(L"<?xml version=\"1.0\" encoding=\"euc-kr\"?>\r\n<AUTH>\r\n"
                                L"  <RESULT>SUCCESS</RESULT>\r\n  <MISSPWDCNT>0</MISSPWDCNT>\r\n"
                                L"  <!-- note --><IP>10.1.2.3</IP>\r\n</AUTH>\r\n"));
    EXPECT_TRUE(doc.GetResult().empty());
    EXPECT_EQ(WalkChildren(doc), (std::vector<std::wstring>{L"RESULT=SUCCESS", L"MISSPWDCNT=0", L"IP=10.1.2.3"}));
}

TEST(XmlDocument, ElementData)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* data;
    } cases[] = {
        {L"<a>1 &lt; 2 &amp;&amp; 3 &gt; 2</a>", L"1 < 2 && 3 > 2"},
        {L"<a><![CDATA[<b>&amp;</b>]]></a>", L"<b>&amp;</b>"},
        {L"<a>x<![CDATA[<y>]]>z&quot;&apos;</a>", L"x<y>z\"'"},
        {L"<a>&#65;&#x42;&#x1F600;&eacute;&euro;</a>", L"AB\U0001F600\u00e9\u20ac"},
        {L"<a>&bogus; &#xZZ; &#0; & alone</a>", L"&bogus; &#xZZ; &#0; & alone"},
        {L"<a>one<!-- skipped -->two<?pi x?>three</a>", L"onetwothree"},
        {L"<a><b>child</b></a>", L""},
        {L"<a/>", L""},
        {L"<a></a>", L""},
    };
    for (const auto& c : cases) {
        XmlDocument doc(c.text);
        ASSERT_TRUE(doc.FindElement()) << c.text;
        EXPECT_EQ(doc.GetElementData(), c.data) << c.text;
    }
}

TEST(XmlDocument, FindByNameAndCase)
{
    XmlDocument doc(L"<list><item id=\"1\"/><Item id=\"2\"/><item id=\"3\"/></list>");
    ASSERT_TRUE(doc.FindElement(L"list"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"item"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"1");
    ASSERT_TRUE(doc.FindElement(L"item"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"3");
    EXPECT_FALSE(doc.FindElement(L"item"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"3"); // position unchanged after a miss

    doc.SetFlags(XmlDocument::kIgnoreCase);
    doc.ResetMainPosition();
    int found = 0;
    while (doc.FindElement(L"ITEM"))
        ++found;
    EXPECT_EQ(found, 3);
    // The wanted name may continue after one of " =/[]".
    doc.ResetMainPosition();
    EXPECT_TRUE(doc.FindElement(L"item[2]"));
    // A longer or shorter tag name does not match.
    doc.ResetMainPosition();
    EXPECT_FALSE(doc.FindElement(L"ite"));
}

TEST(XmlDocument, ResetAndOutOfElement)
{
    XmlDocument doc(L"<SERVER id=\"A\"><TYPE>REAL</TYPE><NAME>one</NAME></SERVER>");
    ASSERT_TRUE(doc.FindElement(L"SERVER"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"NAME"));
    EXPECT_EQ(doc.GetElementData(), L"one");
    EXPECT_FALSE(doc.FindElement(L"TYPE")); // TYPE lies before NAME
    doc.ResetMainPosition();
    ASSERT_TRUE(doc.FindElement(L"TYPE"));
    EXPECT_EQ(doc.GetElementData(), L"REAL");
    ASSERT_TRUE(doc.OutOfElement());
    EXPECT_EQ(doc.GetTagName(), L"SERVER");
    EXPECT_EQ(doc.GetAttribute(L"id"), L"A");
    EXPECT_FALSE(doc.OutOfElement());
    EXPECT_FALSE(doc.FindElement(L"SERVER"));
}

TEST(XmlDocument, EnteringAnElementWithoutChildren)
{
    XmlDocument doc(L"<a>text</a>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    EXPECT_EQ(doc.GetMainPosition(), 0);
    EXPECT_FALSE(doc.FindElement());
    EXPECT_FALSE(doc.IntoElement());
}

TEST(XmlDocument, Attributes)
{
    XmlDocument doc(L"<a one='1' two=\"t&amp;o\" three=x four bare5 = \"5\"/>");
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute(L"one"), L"1");
    EXPECT_EQ(doc.GetAttribute(L"two"), L"t&o");
    EXPECT_EQ(doc.GetAttribute(L"three"), L"x");
    EXPECT_EQ(doc.GetAttribute(L"four"), L"");
    EXPECT_EQ(doc.GetAttribute(L"bare5"), L"5");
    EXPECT_EQ(doc.GetAttribute(L"missing"), L"");
    EXPECT_EQ(doc.GetAttribute(nullptr), L"");
    EXPECT_EQ(doc.GetAttribute(99, L"one"), L"");
    EXPECT_EQ(doc.GetAttribute(L"ONE"), L"");
    doc.SetFlags(XmlDocument::kIgnoreCase);
    EXPECT_EQ(doc.GetAttribute(L"ONE"), L"1");
}

TEST(XmlDocument, NodesOfEveryKind)
{
    XmlDocument doc(L"<?xml version=\"1.0\"?><!DOCTYPE r [<!ELEMENT r ANY>]><!--c--><r>t<![CDATA[d]]></x> </r>");
    struct Seen {
        int kind;
        std::wstring name, data;
    };
    std::vector<Seen> top;
    while (doc.FindNode())
        top.push_back({doc.GetNodeKind(), doc.GetTagName(), doc.GetElementData()});
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].kind, XmlDocument::kNodeProcessingInstruction);
    EXPECT_EQ(top[0].name, L"xml");
    EXPECT_EQ(top[0].data, L"xml version=\"1.0\"");
    EXPECT_EQ(top[1].kind, XmlDocument::kNodeDocumentType);
    EXPECT_EQ(top[1].name, L"r");
    EXPECT_EQ(top[2].kind, XmlDocument::kNodeComment);
    EXPECT_EQ(top[2].data, L"c");
    EXPECT_EQ(top[3].kind, XmlDocument::kNodeElement);
    ASSERT_TRUE(doc.IntoElement());
    std::vector<Seen> inner;
    while (doc.FindNode())
        inner.push_back({doc.GetNodeKind(), doc.GetTagName(), doc.GetElementData()});
    ASSERT_EQ(inner.size(), 4u);
    EXPECT_EQ(inner[0].name, L"#text");
    EXPECT_EQ(inner[1].name, L"#cdata-section");
    EXPECT_EQ(inner[1].data, L"d");
    EXPECT_EQ(inner[2].kind, XmlDocument::kNodeLoneEndTag);
    EXPECT_EQ(inner[2].name, L"x");
    EXPECT_EQ(inner[2].data, L"x");
    EXPECT_EQ(inner[3].kind, XmlDocument::kNodeWhitespace);
}

// Documents that are not well formed: each defect is recorded and the tree stays usable.
TEST(XmlDocument, DefectsGiveRecordsAndATree)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* record; // expected start of the result text
        bool wellFormed;
    } cases[] = {
        {L"", L"<no_root_element/>", false},
        {L"just text", L"<no_root_element/>", false},
        {L"<a/><b/>", L"<root_has_sibling tagname=\"b\" offset=\"4\"/>", false},
        {L"<a></b></a>", L"<lone_end_tag tagname=\"b\" offset=\"3\" length=\"4\"/>", false},
        {L"<a><b></a>", L"<unended_start_tag tagname=\"b\" offset=\"3\" length=\"3\"/>", false},
        {L"<a>< b</a>", L"<first_tag_syntax offset=\"3\" length=\"1\"/>", false},
        {L"<a><!x></a>", L"<exclamation_tag_syntax offset=\"3\" length=\"4\"/>", false},
        {L"<a><!-x></a>", L"<comment_tag_syntax offset=\"3\" length=\"5\"/>", false},
        {L"<a><!-- open", L"<comment_tag_syntax offset=\"3\"", false},
        {L"<a><![CDATA[open", L"<cdata_section_syntax offset=\"3\"", false},
        {L"<a b=\"unclosed></a>", L"<unterminated_tag_syntax offset=\"0\"", false},
        {L"<!DOCTYPE a [<x>]><a/>", L"<doctype_tag_syntax offset=\"0\"", false},
        {L"<a/>", L"", true},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_EQ(doc.SetDocument(c.text), c.wellFormed) << c.text;
        EXPECT_EQ(doc.GetResult().substr(0, std::wstring(c.record).size()), c.record) << c.text;
    }
}

TEST(XmlDocument, SeveralTopLevelElementsStayNavigable)
{
    XmlDocument doc(L"<SERVER id=\"1\"/>\r\n<SERVER id=\"2\"/>\r\n<XMLURL id=\"u\">h</XMLURL>");
    EXPECT_NE(doc.GetResult().find(L"root_has_sibling"), std::wstring::npos);
    std::wstring ids;
    while (doc.FindElement(L"SERVER"))
        ids += doc.GetAttribute(L"id");
    EXPECT_EQ(ids, L"12");
    doc.ResetMainPosition();
    ASSERT_TRUE(doc.FindElement(L"XMLURL"));
    EXPECT_EQ(doc.GetElementData(), L"h");
}

TEST(XmlDocument, UnendedElementsKeepTheirChildren)
{
    XmlDocument doc(L"<r><a><b>x</b><c>y</c></r>");
    ASSERT_TRUE(doc.FindElement(L"r"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"a"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"c"));
    EXPECT_EQ(doc.GetElementData(), L"y");
}

TEST(XmlDocument, ResultRecordsStopNearTheLimit)
{
    std::wstring text = L"<r>";
    for (int i = 0; i < 500; ++i)
        text += L"</x>";
    text += L"</r>";
    XmlDocument doc(text.c_str());
    EXPECT_GE(doc.GetResult().size(), 1000u);
    EXPECT_LT(doc.GetResult().size(), 1100u);
}

// Bad input never crashes nor reads past the end: truncations of a document at every length.
TEST(XmlDocument, EveryTruncationParses)
{
    const std::wstring full = L"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"v\">]><r a='1' b=\"&amp;\">"
                              L"<x>&lt;&#x41;&eacute;</x><![CDATA[c]]><!--m--><y/></r>";
    for (std::size_t n = 0; n <= full.size(); ++n) {
        std::wstring cut = full.substr(0, n);
        XmlDocument doc(cut.c_str());
        while (doc.FindElement()) {
            doc.GetElementData();
            doc.GetAttribute(L"a");
            doc.IntoElement();
        }
    }
}

TEST(XmlDocument, HugeAttributeAndDeepNesting)
{
    std::wstring big = L"<a v=\"" + std::wstring(300000, L'x') + L"\">t</a>";
    XmlDocument doc(big.c_str());
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute(L"v").size(), 300000u);
    EXPECT_EQ(doc.GetElementData(), L"t");

    std::wstring deep;
    for (int i = 0; i < 100000; ++i)
        deep += L"<d>";
    XmlDocument nested(deep.c_str());
    EXPECT_NE(nested.GetResult().find(L"unended_start_tag"), std::wstring::npos);
    int depth = 0;
    while (nested.FindElement() && nested.IntoElement())
        ++depth;
    EXPECT_EQ(depth, 100000);
}

TEST(XmlDocument, LongNamesKeepOffsets)
{
    std::wstring name(2000, L'n');
    std::wstring text = L"<r><" + name + L">v</" + name + L"><b>w</b></r>";
    XmlDocument doc(text.c_str());
    EXPECT_TRUE(doc.IsWellFormed());
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(name.c_str()));
    EXPECT_EQ(doc.GetElementData(), L"v");
    ASSERT_TRUE(doc.FindElement(L"b"));
    EXPECT_EQ(doc.GetElementData(), L"w");
}

TEST(XmlDocument, EightBitBuild)
{
    XmlDocumentA doc("<SERVER id=\"s1\" SELECTED=\"1\"><NAME> \xbc\xad\xb9\xf6 </NAME><PORT>20010</PORT></SERVER>");
    ASSERT_TRUE(doc.FindElement("SERVER"));
    EXPECT_EQ(doc.GetAttribute("SELECTED"), "1");
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement("PORT"));
    doc.ResetMainPosition();
    ASSERT_TRUE(doc.FindElement("NAME"));
    EXPECT_EQ(doc.GetElementData(), " \xbc\xad\xb9\xf6 ");
    XmlDocumentA refs("<a>&lt;&#65;</a>");
    ASSERT_TRUE(refs.FindElement());
    EXPECT_EQ(refs.GetElementData(), "<A");
}

TEST(XmlDocument, SetDocumentNullEmpties)
{
    XmlDocument doc(L"<a/>");
    EXPECT_FALSE(doc.SetDocument(nullptr));
    EXPECT_TRUE(doc.GetDoc().empty());
    EXPECT_FALSE(doc.FindElement());
}

TEST(XmlDocument, DeclaredEncoding)
{
    EXPECT_EQ(XmlDocument::GetDeclaredEncoding(L"<?xml version=\"1.0\" encoding='euc-kr'?><a/>"), L"euc-kr");
    EXPECT_EQ(XmlDocument::GetDeclaredEncoding(L"<?xml version=\"1.0\"?><a/>"), L"");
    EXPECT_EQ(XmlDocument::GetDeclaredEncoding(
                  L"<html><HEAD><meta name=x><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                  L"</head></html>"),
              L"UTF-8");
    EXPECT_EQ(XmlDocument::GetDeclaredEncoding(L"<html><body><meta http-equiv=\"Content-Type\" "
                                               L"content=\"text/html; charset=x\"></body></html>"),
              L"");
}

} // namespace
