#include "platform/framework/Framework.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

namespace {

class ControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"controls", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }
    CWnd parent;
};

TEST_F(ControlsTest, ListCtrlColumnsItemsAndLongTexts)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 10));
    EXPECT_EQ(0, list.InsertColumn(0, L"종목", LVCFMT_LEFT, 80));
    EXPECT_EQ(1, list.InsertColumn(1, L"가격", LVCFMT_RIGHT, 60));
    EXPECT_EQ(0, list.InsertItem(0, L"101S3000"));
    EXPECT_EQ(1, list.InsertItem(1, L"201S3250"));
    EXPECT_TRUE(list.SetItemText(1, 1, L"3.25"));
    EXPECT_TRUE(list.SetItemData(1, 77));
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_STREQ(L"3.25", list.GetItemText(1, 1));
    EXPECT_EQ(77u, list.GetItemData(1));
    CString longText(L'가', 500);
    list.SetItemText(0, 1, longText);
    EXPECT_STREQ(longText, list.GetItemText(0, 1));
    EXPECT_STREQ(L"", list.GetItemText(9, 0)); // no such row
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
}

TEST_F(ControlsTest, ComboListTabAndRangeControls)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 11));
    combo.AddString(L"선물");
    combo.AddString(L"옵션");
    EXPECT_EQ(2, combo.GetCount());
    EXPECT_STREQ(L"옵션", combo.GetLBText(1));
    CString none(L"x");
    EXPECT_EQ(CB_ERR, combo.GetLBText(5, none));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(test::SelectComboItem(&combo, 7));

    CListBox listBox;
    ASSERT_TRUE(listBox.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 12));
    listBox.AddString(L"하나");
    EXPECT_STREQ(L"하나", listBox.GetText(0));
    EXPECT_STREQ(L"", listBox.GetText(3));

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 200, 30), &parent, 13));
    tabs.InsertItem(0, L"지수선물");
    tabs.InsertItem(1, L"지수옵션");
    EXPECT_EQ(2, tabs.GetItemCount());
    EXPECT_STREQ(L"지수옵션", tabs.GetItemText(1));
    tabs.SetCurSel(1);
    EXPECT_EQ(1, tabs.GetCurSel());

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 0, 100, 10), &parent, 14));
    progress.SetRange32(0, 200);
    progress.SetPos(150);
    EXPECT_EQ(150, progress.GetPos());

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(0, 0, 20, 20), &parent, 15));
    spin.SetRange32(1, 99);
    spin.SetPos(120); // clamped by the control
    EXPECT_EQ(99, spin.GetPos());

    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_VISIBLE, CRect(0, 0, 120, 20), &parent, 16));
    EXPECT_TRUE(date.SetTime(CTime(2026, 12, 27, 9, 0, 0)));
    CTime back;
    EXPECT_EQ(static_cast<DWORD>(GDT_VALID), date.GetTime(back));
    EXPECT_EQ(27, back.GetDay());

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    CClientDC screen(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 32, 16);
    EXPECT_EQ(0, images.Add(&bitmap, RGB(255, 0, 255)));
    EXPECT_EQ(2, images.GetImageCount());
}

TEST_F(ControlsTest, EditLimitHoldsAgainstTyping)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &parent, 20));
    edit.SetLimitText(3);
    test::TypeText(&edit, L"12345");
    EXPECT_STREQ(L"123", edit.GetWindowText()); // the limit holds against typing
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(3, start);
}

TEST_F(ControlsTest, ComboStringExchangePrefersTheExactItem)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 30));
    combo.AddString(L"지수선물옵션");
    combo.AddString(L"지수선물");
    combo.AddString(L"주식선물");
    struct Case {
        const wchar_t* value;
        int selected;
    } cases[] = {
        {L"지수선물", 1}, // an item that only starts with the text comes first, but the exact one wins
        {L"주식", 2},     // no exact item: the first that starts with it
    };
    for (const auto& c : cases) {
        CString value(c.value);
        CDataExchange load(&parent, FALSE);
        DDX_CBString(&load, 30, value);
        EXPECT_EQ(c.selected, combo.GetCurSel()) << AfxToNarrow(c.value, CP_UTF8).GetString();
        CString back;
        CDataExchange save(&parent, TRUE);
        DDX_CBString(&save, 30, back);
        EXPECT_STREQ(combo.GetLBText(c.selected), back);
    }
}

} // namespace
