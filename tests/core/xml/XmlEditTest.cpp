#include "core/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Every element's name and data in document order, walked through the position table.
std::vector<std::wstring> Dump(XmlDocument& doc)
{
    std::vector<std::wstring> out;
    doc.SavePosition(L"dump");
    doc.ResetMainPosition();
    while (doc.GetParentPosition())
        doc.OutOfElement(), doc.ResetMainPosition();
    for (int steps = 0; steps < 1000; ++steps) {
        if (doc.FindElement()) {
            out.push_back(doc.GetTagName() + L":" + doc.GetElementData());
            doc.IntoElement();
        } else if (!doc.OutOfElement()) {
            break;
        }
    }
    doc.RestorePosition(L"dump");
    return out;
}

// After an edit the table must describe the text exactly as a fresh parse of it does.
void ExpectTableMatchesText(XmlDocument& doc)
{
    std::vector<std::wstring> edited = Dump(doc);
    XmlDocument reparsed(doc.GetDoc().c_str());
    EXPECT_EQ(edited, Dump(reparsed)) << doc.GetDoc();
}

TEST(XmlEdit, RecordsAppendWithoutLineBreaks)
{
    XmlDocument doc;
    doc.SetDocument(L"");
    ASSERT_TRUE(doc.AddElement(L"a", nullptr, XmlDocument::kAddNoLines));
    ASSERT_TRUE(doc.AddElement(L"b", nullptr, XmlDocument::kAddNoLines));
    EXPECT_EQ(doc.GetDoc(), L"<a/><b/>");
    EXPECT_EQ(doc.GetTagName(), L"b");
    ASSERT_TRUE(doc.SetAttribute(L"n", L"1"));
    EXPECT_EQ(doc.GetDoc(), L"<a/><b n=\"1\"/>");
}

TEST(XmlEdit, AddAfterSiblingFollowedByLineBreak)
{
    XmlDocument doc(L"<r>\r\n<a/>\r\n<c/>\r\n</r>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"a"));
    ASSERT_TRUE(doc.AddElement(L"b", L"x<y"));
    EXPECT_EQ(doc.GetDoc(), L"<r>\r\n<a/>\r\n<b>x&lt;y</b>\r\n<c/>\r\n</r>");
    ExpectTableMatchesText(doc);
    EXPECT_EQ(Dump(doc), (std::vector<std::wstring>{L"r:", L"a:", L"b:x<y", L"c:"}));
}

TEST(XmlEdit, OpeningAnEmptyParent)
{
    for (int options : {0, int(XmlDocument::kAddNoLines)}) {
        XmlDocument doc(L"<x><a/><z/></x>");
        ASSERT_TRUE(doc.FindElement());
        ASSERT_TRUE(doc.IntoElement());
        ASSERT_TRUE(doc.FindElement(L"a"));
        ASSERT_TRUE(doc.AddElement(L"c", nullptr, options | XmlDocument::kAddChild));
        if (options)
            EXPECT_EQ(doc.GetDoc(), L"<x><a><c/></a><z/></x>");
        else
            EXPECT_EQ(doc.GetDoc(), L"<x><a>\r\n<c/>\r\n</a><z/></x>");
        ExpectTableMatchesText(doc);
        ASSERT_TRUE(doc.IntoElement());
        EXPECT_EQ(doc.GetTagName(), L"c"); // the added child is the main position inside
    }
}

TEST(XmlEdit, InsertBeforeAndIntoAnElementWithEndTag)
{
    XmlDocument doc(L"<r><b/></r>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"b"));
    ASSERT_TRUE(doc.AddElement(L"a", nullptr, XmlDocument::kAddBefore | XmlDocument::kAddNoLines));
    EXPECT_EQ(doc.GetDoc(), L"<r><a/><b/></r>");
    ExpectTableMatchesText(doc);
    ASSERT_TRUE(doc.AddElement(L"s", nullptr, XmlDocument::kAddNoLines | XmlDocument::kAddSpaceBeforeSlash));
    EXPECT_EQ(doc.GetDoc(), L"<r><a/><s /><b/></r>");

    XmlDocument empty(L"<r></r>");
    ASSERT_TRUE(empty.FindElement());
    ASSERT_TRUE(empty.AddElement(L"c", L"v", XmlDocument::kAddChild));
    EXPECT_EQ(empty.GetDoc(), L"<r>\r\n<c>v</c>\r\n</r>");
    ExpectTableMatchesText(empty);
}

// Found by fuzzing: inserting "before" with no position at the top level put the text at the
// end but linked the entry first, so the walk order no longer matched the text.
TEST(XmlEdit, TopLevelInsertWithoutPosition)
{
    XmlDocument doc(L"<b/><c/>");
    ASSERT_TRUE(doc.AddElement(L"a", L"v", XmlDocument::kAddBefore));
    EXPECT_EQ(doc.GetDoc(), L"<b/><c/><a>v</a>\r\n");
    ExpectTableMatchesText(doc);
    EXPECT_EQ(Dump(doc), (std::vector<std::wstring>{L"b:", L"c:", L"a:v"}));
}

TEST(XmlEdit, CDataAndReferences)
{
    XmlDocument doc(L"<r/>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(
        doc.AddElement(L"c", L"a]]>b", XmlDocument::kAddChild | XmlDocument::kAddCData | XmlDocument::kAddNoLines));
    ASSERT_TRUE(doc.AddElement(L"k", L"&amp; & &#65;",
                               XmlDocument::kAddChild | XmlDocument::kAddKeepReferences | XmlDocument::kAddNoLines));
    EXPECT_EQ(doc.GetDoc(), L"<r><c><![CDATA[a]]]]><![CDATA[>b]]></c><k>&amp; &amp; &#65;</k></r>");
    ASSERT_TRUE(doc.IntoElement());
    doc.ResetMainPosition();
    ASSERT_TRUE(doc.FindElement(L"c"));
    EXPECT_EQ(doc.GetElementData(), L"a]]>b");
}

TEST(XmlEdit, StartTagOnlyThenChild)
{
    XmlDocument doc;
    doc.SetDocument(L"");
    EXPECT_FALSE(doc.AddElement(L"p", L"v", XmlDocument::kAddStartTagOnly));
    ASSERT_TRUE(doc.AddElement(L"p", nullptr, XmlDocument::kAddStartTagOnly | XmlDocument::kAddNoLines));
    EXPECT_EQ(doc.GetDoc(), L"<p>");
    ASSERT_TRUE(doc.AddElement(L"c", nullptr, XmlDocument::kAddChild | XmlDocument::kAddNoLines));
    EXPECT_EQ(doc.GetDoc(), L"<p><c/></p>");
    ExpectTableMatchesText(doc);
}

TEST(XmlEdit, SetAttributeReplacesOrInserts)
{
    struct Case {
        const wchar_t* before;
        const wchar_t* name;
        const wchar_t* value;
        const wchar_t* after;
    } cases[] = {
        {L"<a x='1'/>", L"x", L"2", L"<a x=\"2\"/>"},
        {L"<a x=1 y=\"z\">t</a>", L"x", L"\"q'", L"<a x=\"&quot;q&apos;\" y=\"z\">t</a>"},
        {L"<a x=\"1\" />", L"y", L"<&>", L"<a x=\"1\" y=\"&lt;&amp;&gt;\" />"},
        {L"<a>t</a>", L"y", L"2", L"<a y=\"2\">t</a>"},
        {L"<a flag/>", L"flag", L"on", L"<a flag=\"on\"/>"},
        {L"<b x=/>", L"x", L"1", L"<b x=\"1\"/>"},
    };
    for (const auto& c : cases) {
        XmlDocument doc(c.before);
        ASSERT_TRUE(doc.FindElement());
        ASSERT_TRUE(doc.SetAttribute(c.name, c.value));
        EXPECT_EQ(doc.GetDoc(), c.after) << c.before;
        EXPECT_EQ(doc.GetAttribute(c.name), c.value);
        ExpectTableMatchesText(doc);
    }
}

// Found by fuzzing: a stray "=" before the end of a tag let the new attribute land after it.
TEST(XmlEdit, AttributeStaysInsideAMalformedTag)
{
    XmlDocument doc(L"<b<=a=>t</b>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.SetAttribute(L"a", L"a"));
    EXPECT_EQ(doc.GetDoc(), L"<b<=a= a=\"a\">t</b>");
    ExpectTableMatchesText(doc);
}

TEST(XmlEdit, OffsetsFollowEveryChange)
{
    XmlDocument doc(L"<r>\r\n <a><b>1</b><c>2</c></a>\r\n <d>3</d>\r\n</r>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"a"));
    ASSERT_TRUE(doc.IntoElement());
    ASSERT_TRUE(doc.FindElement(L"b"));
    ASSERT_TRUE(doc.SetAttribute(L"long", L"a rather long value"));
    ExpectTableMatchesText(doc);
    doc.ResetMainPosition();
    ASSERT_TRUE(doc.FindElement(L"b"));
    ASSERT_TRUE(doc.AddElement(L"n", L"new"));
    ExpectTableMatchesText(doc);
    ASSERT_TRUE(doc.SetAttributeNumber(L"v", -42));
    EXPECT_EQ(doc.GetAttribute(L"v"), L"-42");
    ExpectTableMatchesText(doc);
    EXPECT_EQ(Dump(doc), (std::vector<std::wstring>{L"r:", L"a:", L"b:1", L"n:new", L"c:2", L"d:3"}));
}

TEST(XmlEdit, AttributeOfAProcessingInstruction)
{
    XmlDocument doc(L"<?xml version=\"1.0\"?>\r\n<r><a/></r>");
    ASSERT_TRUE(doc.FindNode());
    ASSERT_EQ(doc.GetNodeKind(), XmlDocument::kNodeProcessingInstruction);
    ASSERT_TRUE(doc.SetAttribute(0, L"encoding", L"UTF-8"));
    EXPECT_EQ(doc.GetDoc(), L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r><a/></r>");
    EXPECT_EQ(doc.GetAttribute(0, L"encoding"), L"UTF-8");
    ExpectTableMatchesText(doc);
}

TEST(XmlEdit, Refusals)
{
    XmlDocument doc(L"<r/>");
    EXPECT_FALSE(doc.AddElement(L"c", nullptr, XmlDocument::kAddChild)); // no main position
    EXPECT_FALSE(doc.SetAttribute(L"x", L"1"));                          // no element
    EXPECT_FALSE(doc.AddElement(nullptr));
    EXPECT_EQ(doc.GetDoc(), L"<r/>");
}

TEST(XmlEdit, ManyElementsGrowTheTable)
{
    XmlDocument doc(L"<r/>");
    ASSERT_TRUE(doc.FindElement());
    for (int i = 0; i < 70000; ++i)
        ASSERT_TRUE(doc.AddElement(L"e", nullptr, XmlDocument::kAddChild | XmlDocument::kAddNoLines));
    ASSERT_TRUE(doc.IntoElement());
    int count = 0;
    doc.ResetMainPosition();
    while (doc.FindElement(L"e"))
        ++count;
    EXPECT_EQ(count, 70000);
}

// Random edits at random places: the table must always match the text. (A start tag written
// alone is left out: a fresh parse reads it as unended, by design.)
TEST(XmlEdit, RandomEditsKeepTheTableExact)
{
    const int optionSets[] = {0,
                              XmlDocument::kAddNoLines,
                              XmlDocument::kAddChild,
                              XmlDocument::kAddChild | XmlDocument::kAddNoLines,
                              XmlDocument::kAddBefore,
                              XmlDocument::kAddChild | XmlDocument::kAddBefore,
                              XmlDocument::kAddSpaceBeforeSlash,
                              XmlDocument::kAddCData};
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 40; ++round) {
        XmlDocument doc(L"<r>\r\n <a x='1'>t</a>\r\n <b/>\r\n</r>");
        for (int step = 0; step < 30; ++step) {
            // Wander to a random element.
            doc.ResetMainPosition();
            while (doc.GetParentPosition())
                doc.OutOfElement(), doc.ResetMainPosition();
            for (int hops = static_cast<int>(next(6)); hops-- > 0;) {
                if (!doc.FindElement())
                    break;
                if (next(2) && !doc.IntoElement())
                    break;
            }
            if (!doc.GetMainPosition() && !doc.FindElement())
                continue;
            int options = optionSets[next(std::size(optionSets))];
            const wchar_t* value = next(2) ? L"v&w" : nullptr;
            if (next(3) == 0)
                doc.SetAttribute(next(2) ? L"x" : L"y", std::wstring(next(5), L'z').c_str());
            else
                doc.AddElement(next(2) ? L"n" : L"long_name", value, options);
            std::vector<std::wstring> edited = Dump(doc);
            XmlDocument reparsed(doc.GetDoc().c_str());
            ASSERT_EQ(edited, Dump(reparsed)) << "round " << round << " step " << step << "\n" << doc.GetDoc();
        }
    }
}

TEST(XmlEdit, EightBitEditing)
{
    XmlDocumentA doc("<r/>");
    ASSERT_TRUE(doc.FindElement());
    ASSERT_TRUE(doc.AddElement("c", "\xc7\xd1", XmlDocumentA::kAddChild | XmlDocumentA::kAddNoLines));
    EXPECT_EQ(doc.GetDoc(), "<r><c>\xc7\xd1</c></r>");
}

} // namespace
