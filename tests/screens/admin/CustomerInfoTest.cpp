// Customer information 1106: search, the record shown after the sort, changes of what differs,
// the holder rule, point grants and the masks of passwords and resident numbers.
#include "tests/screens/admin/AdminFixture.h"

#include "core/net/PacketTypes.h"
#include "screens/admin/Admin1106Dlg.h"
#include "tools/testserver/CustomerRecords.h"

namespace admintest {
namespace {

class CustomerInfo : public AdminScreens {
protected:
    CAdmin1106Dlg* Open()
    {
        menuWnd.OpenTypedNumber(L"1106");
        auto* s = OpenScreenOf<CAdmin1106Dlg>(1106);
        if (s)
            test::PumpUntil([&] { return s->m_Grid.GetRowCount() > 1 && s->m_comboBank.GetCount() > 0; });
        return s;
    }
};

TEST_F(CustomerInfo, ListsEveryoneAndShowsTheHighlightedRecordAfterTheSort)
{
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    auto query = WaitRequest(PKT_ADMIN_CUSTOMER_QUERY_REQ);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->bytes.size(), 41u);
    EXPECT_EQ(At<std::uint32_t>(*query, 8), 4u);
    EXPECT_EQ(At<std::uint32_t>(*query, 37), 90u);
    ASSERT_EQ(s->m_Grid.GetRowCount(), 91);
    EXPECT_TRUE(s->GetDlgItem(60590)->IsWindowEnabled());
    EXPECT_EQ(s->m_Grid.GetHighlightedRow(), 1);
    EXPECT_EQ(s->m_editAccount.GetWindowText(), CString(s->m_Grid.GetCellText(1, 2).c_str()))
        << "the detail is the highlighted row's record";
    for (int r = 1; r < s->m_Grid.GetRowCount(); ++r) {
        const std::wstring resident = s->m_Grid.GetCellText(r, 3);
        ASSERT_EQ(resident.size(), 14u) << r << " " << testing::PrintToString(resident);
        EXPECT_EQ(resident.substr(8), L"******") << r;
        EXPECT_EQ(s->m_Grid.GetCellText(r, 18), L"●●●●");
    }
    EXPECT_EQ(std::wstring(s->m_editResidentNo.GetWindowText().GetString()).substr(8), L"******");

    // The next page: its first record, wherever the sort put it.
    test::Click(s->GetDlgItem(60590));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() > 91; }));
    const int row = s->m_Grid.GetHighlightedRow();
    ASSERT_GT(row, 0);
    EXPECT_EQ(s->m_editAccount.GetWindowText(), CString(s->m_Grid.GetCellText(row, 2).c_str()));

    // A keyword is needed for any kind but 전체.
    test::MessageBoxCapture boxes;
    test::SelectComboItem(&s->m_comboKind, 2);
    test::Click(s->GetDlgItem(60005));
    EXPECT_EQ(boxes.LastText(), L"조회 키워드를 입력하세요.");
    s->m_editKeyword.SetWindowText(L"demo01");
    test::SelectComboItem(&s->m_comboKind, 1);
    test::Click(s->GetDlgItem(60005));
    ASSERT_TRUE(test::PumpUntil([&] { return s->m_Grid.GetRowCount() == 5; })) << "demo01's four accounts";
}

TEST_F(CustomerInfo, AChangeCarriesOnlyWhatDiffersAndTheHolderTravelsWithTheBank)
{
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.Count(), 0) << "nothing changed, nothing sent";
    s->m_editHolder.SetWindowText(L"다른사람");
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"예금주 변경이 불가능합니다.");
    EXPECT_EQ(RequestCount(PKT_ADMIN_CUSTOMER_UPDATE_REQ), 0u);

    s->m_editBankAccount.SetWindowText(L"999-01-123456");
    s->m_comboSms.SetCurSel(1);
    s->SetDlgItemText(14409, L"11");
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"최대운용가능 계좌수는 최대 10개 입니다.");
    s->SetDlgItemText(14409, L"10");
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60980));
    auto sent = WaitRequest(PKT_ADMIN_CUSTOMER_UPDATE_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes.size(), 636u);
    EXPECT_FALSE(TextAt(*sent, 8, 21).empty());
    EXPECT_EQ(TextAt(*sent, 43, 151), "") << "an unchanged e-mail stays zero";
    EXPECT_FALSE(TextAt(*sent, 536, 4).empty()) << "the bank trio travels together";
    EXPECT_EQ(TextAt(*sent, 540, 21), "999-01-123456");
    EXPECT_FALSE(TextAt(*sent, 561, 21).empty());
    EXPECT_EQ(At<std::uint32_t>(*sent, 582), 11u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 586), 12u) << "an unchanged combo is 12";
    EXPECT_EQ(At<std::uint32_t>(*sent, 624), 12u);
    EXPECT_EQ(TextAt(*sent, 598, 21), "") << "an unchanged password is not sent";
    EXPECT_EQ(At<std::uint32_t>(*sent, 632), 10u);
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"고객정보변경에 성공하였습니다."; }));
    for (const auto& line : LogLines())
        EXPECT_EQ(line.find(L"pwcust"), std::wstring::npos) << line;

    // Points: 1,000 grants 1000 and the box goes back to 0.
    s->SetDlgItemText(60812, L"1,000");
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60007));
    auto grant = WaitRequest(PKT_ADMIN_CUSTOMER_ACTION_REQ);
    ASSERT_TRUE(grant);
    EXPECT_EQ(At<std::uint32_t>(*grant, 22), 1000u);
    EXPECT_EQ(s->GetDlgItem(60812)->GetWindowText(), L"0");
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"직권적립 성공하였습니다."; }));
}

TEST_F(CustomerInfo, ThePostalLookupOpensCentredAndItsPickIsSentAsAChange)
{
    testserver::CCustomerRecords records(server, office.get());
    records.Install();
    LogIn();
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return !s->m_editAccount.GetWindowText().IsEmpty(); }));
    test::Click(s->GetDlgItem(61070));
    ASSERT_TRUE(s->ZipcodeOpen());
    CZipcodeDlg& popup = s->Zipcode();
    RECT o{}, p{};
    ::GetWindowRect(s->GetSafeHwnd(), &o);
    ::GetWindowRect(popup.GetSafeHwnd(), &p);
    EXPECT_EQ(p.left, o.left + ((o.right - o.left) - (p.right - p.left)) / 2);
    EXPECT_EQ(p.top, o.top + ((o.bottom - o.top) - (p.bottom - p.top)) / 2);
    EXPECT_FALSE(s->IsWindowEnabled());
    EXPECT_EQ(s->m_Frame.StatusText(), L"우편번호 조회중 입니다...");

    popup.m_editSearch.SetWindowText(L"수유");
    test::Click(popup.GetDlgItem(60580));
    auto search = WaitRequest(PKT_ZIPCODE_REQ);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->Key(), s->RequesterKey());
    ASSERT_TRUE(test::PumpUntil([&] { return popup.Grid()->GetNumberRows() == 12; })) << "1106 hands the reply over";
    EXPECT_EQ(popup.Grid()->GetColWidth(1), 402);
    s->m_editAddressDetail.SetWindowText(L"3층");
    popup.Grid()->OnCellDoubleClick(0, 3, nullptr, nullptr, FALSE);
    ASSERT_TRUE(test::PumpUntil([&] { return !s->ZipcodeOpen(); }));
    EXPECT_EQ(s->m_editPostCode.GetWindowText(), L"01010");
    EXPECT_EQ(s->m_editAddress.GetWindowText(), L"서울특별시 강북구 수유2동");
    EXPECT_TRUE(s->IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), s->m_editAddressDetail.GetSafeHwnd());
    EXPECT_EQ(s->m_Frame.StatusText(), L"조회가 완료되었습니다.");

    test::MessageBoxCapture boxes;
    boxes.Answer(IDYES);
    test::Click(s->GetDlgItem(60980));
    auto sent = WaitRequest(PKT_ADMIN_CUSTOMER_UPDATE_REQ);
    ASSERT_TRUE(sent);
    EXPECT_EQ(TextAt(*sent, 194, 8), "01010");
    EXPECT_EQ(TextAt(*sent, 202, 151), CTamo::StringToChar(L"서울특별시 강북구 수유2동"));

    // Closing the screen with the popup open closes the popup first.
    test::Click(s->GetDlgItem(61070));
    ASSERT_TRUE(s->ZipcodeOpen());
    const HWND popupWnd = popup.GetSafeHwnd();
    s->SendMessage(WM_CLOSE);
    test::PumpPending();
    EXPECT_FALSE(::IsWindow(popupWnd));
    EXPECT_TRUE(g_pGlobal->GetScreenKeys(1106).empty());
}

TEST(CustomerInfoMask, ResidentNumbersKeepTheBirthDateAndOneDigit)
{
    EXPECT_EQ(CAdmin1106Dlg::MaskResident("800101-1234567"), L"800101-1******");
    EXPECT_EQ(CAdmin1106Dlg::MaskResident("8001011234567"), L"800101-1******");
    EXPECT_EQ(CAdmin1106Dlg::MaskResident(""), L"");
}

} // namespace
} // namespace admintest
