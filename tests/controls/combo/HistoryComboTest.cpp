#include "controls/combo/MyHistoryCombo.h"
#include "tests/controls/common/PaintSurface.h"

#include <gtest/gtest.h>

#include <vector>

using ctltest::TestParent;

namespace {

class HistoryComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0,
                                     200, 200, m_parent.m_hWnd, reinterpret_cast<HMENU>(1002), nullptr, nullptr);
        ASSERT_TRUE(m_combo.SubclassWindow(combo));
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(combo, &info);
        m_edit = info.hwndItem;
        ASSERT_NE(m_edit, nullptr);
    }
    void TearDown() override { m_combo.DestroyWindow(); }

    std::vector<CString> Entries() const
    {
        std::vector<CString> out;
        for (int i = 0; i < m_combo.GetCount(); ++i)
            out.push_back(m_combo.GetLBText(i));
        return out;
    }
    void Fill(std::initializer_list<const wchar_t*> texts)
    {
        for (const wchar_t* t : texts)
            m_combo.AddString(t);
    }
    // A key as the user presses it: the key-down goes through the message loop, which makes
    // its character.
    void Key(UINT vk)
    {
        PostMessageW(m_edit, WM_KEYDOWN, vk, 1);
        ctltest::Pump([] { return false; }, 50);
    }
    std::pair<int, int> EditSelection() const
    {
        DWORD start = 0, end = 0;
        SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    TestParent m_parent;
    MyHistoryCombo m_combo;
    HWND m_edit = nullptr;
};

TEST_F(HistoryComboTest, NewestOnTopWithoutDuplicates)
{
    Fill({L"x", L"abc", L"y"});
    EXPECT_EQ(m_combo.AddToHistory(L"  abc  "), 0);
    EXPECT_EQ(Entries(), (std::vector<CString>{L"abc", L"x", L"y"}));
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    m_combo.AddToHistory(L"z");
    EXPECT_EQ(Entries(), (std::vector<CString>{L"z", L"abc", L"x", L"y"}));
}

TEST_F(HistoryComboTest, KeepsAtMostTheLimit)
{
    for (int i = 1; i <= 11; ++i) {
        CString text;
        text.Format(L"t%d", i);
        m_combo.AddToHistory(text);
    }
    std::vector<CString> entries = Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), CString(L"t11"));
    EXPECT_EQ(entries.back(), CString(L"t2"));

    m_combo.SetHistoryLimit(3);
    m_combo.AddToHistory(L"new");
    EXPECT_EQ(Entries(), (std::vector<CString>{L"new", L"t11", L"t10"}));
}

TEST_F(HistoryComboTest, SaveCurrentTextAddsOnlyAText)
{
    m_combo.SaveCurrentText();
    EXPECT_EQ(m_combo.GetCount(), 0);
    m_combo.SetWindowText(L"typed");
    m_combo.SaveCurrentText();
    EXPECT_EQ(Entries(), (std::vector<CString>{L"typed"}));
}

TEST_F(HistoryComboTest, CompletesWhatIsTypedButNotAfterDeleting)
{
    Fill({L"banana", L"apple"});
    SetFocus(m_edit);
    Key('A');
    EXPECT_EQ(m_combo.GetWindowText(), CString(L"apple"));
    EXPECT_EQ(EditSelection(), std::make_pair(1, 5));

    Key(VK_BACK);
    EXPECT_EQ(m_combo.GetWindowText(), CString(L"a"));
    Key(VK_BACK);
    EXPECT_EQ(m_combo.GetWindowText(), CString());

    Key('B');
    EXPECT_EQ(m_combo.GetWindowText(), CString(L"banana"));
    Key('X');
    EXPECT_EQ(m_combo.GetWindowText(), CString(L"bx"));
}

TEST_F(HistoryComboTest, StoresAndLoadsListAndText)
{
    Fill({L"one", L"둘", L"three"});
    m_combo.SetWindowText(L"four");
    const std::vector<uint8_t> saved = m_combo.SaveHistory();
    // The current text is saved into the list first.
    EXPECT_EQ(Entries(), (std::vector<CString>{L"four", L"one", L"둘", L"three"}));

    MyHistoryCombo other;
    HWND second = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWN, 0, 0, 200, 200, m_parent.m_hWnd,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(other.SubclassWindow(second));
    ASSERT_TRUE(other.LoadHistory(saved.data(), saved.size()));
    ASSERT_EQ(other.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(other.GetLBText(i), m_combo.GetLBText(i));
    EXPECT_EQ(other.GetCurSel(), 0);
    EXPECT_EQ(other.GetWindowText(), CString(L"four"));

    // A damaged archive is refused whole: every shorter prefix leaves the list as it was.
    for (size_t size = 0; size < saved.size(); ++size)
        EXPECT_FALSE(other.LoadHistory(saved.data(), size)) << size;
    EXPECT_EQ(other.GetCount(), 4);
    other.DestroyWindow();
}

TEST_F(HistoryComboTest, LoadSetsTextThatIsNotInTheList)
{
    // count 1, "ab", then current text "zz" in the archive string layout.
    const uint8_t archive[] = {1, 0, 0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0, 0xFF, 0xFE, 0xFF, 2, 'z', 0, 'z', 0};
    ASSERT_TRUE(m_combo.LoadHistory(archive, sizeof(archive)));
    EXPECT_EQ(Entries(), (std::vector<CString>{L"ab"}));
    EXPECT_EQ(m_combo.GetWindowText(), CString(L"zz"));
    // A length past the end of the data.
    const uint8_t longer[] = {1, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0};
    EXPECT_FALSE(m_combo.LoadHistory(longer, sizeof(longer)));
}

} // namespace
