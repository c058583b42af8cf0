#include "controls/edits/MyEdits.h"
#include "controls/edits/ScrollEdit.h"
#include "tests/controls/common/PaintSurface.h"

#include <gtest/gtest.h>

#include <cstring>

using ctltest::TestParent;

namespace {

void Type(CWnd& edit, const wchar_t* keys)
{
    for (const wchar_t* k = keys; *k; ++k)
        edit.SendMessage(WM_CHAR, *k, 1);
}

bool PutOnClipboard(const wchar_t* text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(data), text, bytes);
    GlobalUnlock(data);
    const bool ok = SetClipboardData(CF_UNICODETEXT, data) != nullptr;
    CloseClipboard();
    return ok;
}

template <class Edit> class EditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 20,
                                    m_parent.m_hWnd, reinterpret_cast<HMENU>(1003), nullptr, nullptr);
        ASSERT_TRUE(m_edit.SubclassWindow(edit));
    }
    void TearDown() override { m_edit.DestroyWindow(); }
    CString Text() const { return m_edit.GetWindowText(); }
    void Paste(const wchar_t* text)
    {
        ASSERT_TRUE(PutOnClipboard(text));
        m_edit.SendMessage(WM_PASTE);
    }

    TestParent m_parent;
    Edit m_edit;
};

using CommaEditTest = EditFixture<MyCommaEdit>;
using NumberEditTest = EditFixture<MyNumberEdit>;
using PasswordEditTest = EditFixture<MyPasswordEdit>;

TEST_F(CommaEditTest, GroupsWhileTyping)
{
    Type(m_edit, L"1234");
    EXPECT_EQ(Text(), CString(L"1,234"));
    EXPECT_EQ(m_edit.GetValue(), 1234);
    Type(m_edit, L"\b");
    EXPECT_EQ(Text(), CString(L"123"));
    Type(m_edit, L"-a.,4567");
    EXPECT_EQ(Text(), CString(L"1,234,567"));
    int start = 0, end = 0;
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 9);
}

TEST_F(CommaEditTest, SetNumberText)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* shown;
    } cases[] = {{L"-1234567", L"-1,234,567"}, {L"1,2,3", L"123"}, {L"", L""}, {L"12x", L""}, {L"-", L"-"}};
    for (const Case& c : cases) {
        m_edit.SetNumberText(c.in);
        EXPECT_EQ(Text(), CString(c.shown)) << c.in;
    }
    // Any window, such as a read-only amount field.
    HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 50, 20, m_parent.m_hWnd, nullptr, nullptr, nullptr);
    MyCommaEdit::SetNumberText(L"98765", label);
    wchar_t buffer[32] = {};
    GetWindowTextW(label, buffer, 32);
    EXPECT_STREQ(buffer, L"98,765");
    m_edit.SetNumberText(L"-1234567");
    EXPECT_EQ(m_edit.GetValue(), -1234567);
}

TEST_F(CommaEditTest, PasteKeepsDigitsOnly)
{
    Type(m_edit, L"12");
    Paste(L"3,4a5 6");
    EXPECT_EQ(Text(), CString(L"123,456"));
    Paste(L"abc");
    EXPECT_EQ(Text(), CString(L"123,456"));
}

TEST_F(NumberEditTest, AcceptsDigitsAndPoint)
{
    Type(m_edit, L"-1a2.5");
    EXPECT_EQ(Text(), CString(L"12.5"));
    EXPECT_DOUBLE_EQ(m_edit.GetValue(), 12.5);
    Paste(L"x-0.7");
    EXPECT_EQ(Text(), CString(L"12.50.7"));
    Type(m_edit, L"\b\b\b");
    EXPECT_EQ(Text(), CString(L"12.5"));
}

TEST_F(PasswordEditTest, AcceptsItsCharacterSetAndMasks)
{
    EXPECT_EQ(m_edit.SendMessage(EM_GETPASSWORDCHAR), 0x25CF);
    Type(m_edit, L"aZ9!#$@* %&-가");
    EXPECT_EQ(Text(), CString(L"aZ9!#$@*"));
    Paste(L"p w%d");
    EXPECT_EQ(Text(), CString(L"aZ9!#$@*pwd"));
}

TEST(ScrollEdit, KeepsTheVerticalBarAndDropsTheHorizontalOne)
{
    TestParent parent;
    HWND hwnd = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_HSCROLL, 0, 0, 200, 80,
                                parent.m_hWnd, nullptr, nullptr, nullptr);
    CScrollEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hwnd));
    EXPECT_TRUE(edit.m_horizontalShown);
    EXPECT_FALSE(edit.m_verticalShown);
    edit.SendMessage(WM_CHAR, L'x', 1);
    // The check runs from the posted message, after the character is in the text.
    ASSERT_TRUE(ctltest::Pump([&] { return edit.m_verticalShown != FALSE; }));
    EXPECT_FALSE(edit.m_horizontalShown);
    EXPECT_TRUE(edit.GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(edit.GetStyle() & WS_HSCROLL);
    EXPECT_EQ(edit.GetWindowText(), CString(L"x"));
    edit.DestroyWindow();
}

TEST(ScrollEdit, MadeByTheClassIsMultiLineWithAVerticalBar)
{
    TestParent parent;
    CScrollEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 80}, &parent, 1010));
    const DWORD style = edit.GetStyle();
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_TRUE(edit.m_verticalShown);
    edit.DestroyWindow();
}

} // namespace
