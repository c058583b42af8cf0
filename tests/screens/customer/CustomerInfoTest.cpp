// Customer information 1101 and the postal-code lookup against the test server: the record as
// loaded (the resident number masked), what a change carries and whose it is, the checks in their
// order, every verdict; the popup from 1101 and from a stand-in of the administrator's 1106.
#include "tests/screens/customer/CustomerFixture.h"

#include "core/global/GlobalServices.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketRecords.h"
#include "core/net/ReplyRecords.h"
#include "screens/customer/info/User1101Dlg.h"
#include "tools/testserver/CustomerRecords.h"

#include <cstring>
#include <cwctype>

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class T> Bytes BytesOf(const T& r)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return Bytes(p, p + sizeof r);
}

void Post(CWnd& screen, UINT message, const Bytes& bytes)
{
    std::uint8_t* copy = MakePacketCopy(bytes.data(), bytes.size());
    ::PostMessageW(screen.GetSafeHwnd(), message, reinterpret_cast<WPARAM>(copy), static_cast<LPARAM>(bytes.size()));
}

std::wstring TextOf(const CWnd& wnd)
{
    return std::wstring(wnd.GetWindowText().GetString());
}

std::string TextAt(const testserver::Packet& p, std::size_t offset, std::size_t width)
{
    return ReadText(p.bytes.data(), p.bytes.size(), offset, width);
}

bool AllZero(const testserver::Packet& p, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to && i < p.bytes.size(); ++i)
        if (p.bytes[i] != 0)
            return false;
    return true;
}

template <class T> T At(const testserver::Packet& p, std::size_t offset)
{
    T v{};
    if (offset + sizeof(T) <= p.bytes.size())
        std::memcpy(&v, p.bytes.data() + offset, sizeof(T));
    return v;
}

std::string Cp949(const std::wstring& text)
{
    return CTamo::StringToChar(text);
}

TEST(CustomerInfoRecords, TheReadersKeepToTheirSizesAndMaskTheResidentNumber)
{
    customer_info_reply r{};
    r.type = PKT_CUSTOMER_INFO_RES;
    std::memcpy(r.resident2, "1234567\0", 8);
    std::memset(r.address, 'A', sizeof r.address); // no terminator of its own
    r.sms = 10;
    const Bytes full = BytesOf(r);
    const auto read = ReadCustomerInfoReply(full.data(), full.size());
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->resident2, "*******") << "not one digit leaves the reader";
    EXPECT_EQ(strnlen(read->address, sizeof read->address), sizeof read->address - 1);
    EXPECT_FALSE(ReadCustomerInfoReply(full.data(), full.size() - 1)) << "used only at full size";

    const Bytes verdict = BytesOf(customer_info_update_reply{PKT_CUSTOMER_INFO_UPDATE_RES, 7, 1});
    EXPECT_FALSE(ReadCustomerInfoUpdateReply(verdict.data(), 11));
    ASSERT_TRUE(ReadCustomerInfoUpdateReply(verdict.data(), verdict.size()));

    // Reply 89: the rows the length holds, never one more.
    list_reply_header h{PKT_ZIPCODE_RES, 7, 1, 2};
    Bytes list = BytesOf(h);
    tag_pk_zipcode_row row{};
    std::memset(row.post_code, '1', sizeof row.post_code);
    const Bytes one = BytesOf(row);
    list.insert(list.end(), one.begin(), one.end());
    EXPECT_FALSE(ReadZipcodeReply(list.data(), list.size())) << "two announced, one there";
    list.insert(list.end(), one.begin(), one.end());
    const auto rows = ReadZipcodeReply(list.data(), list.size());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows.size(), 2u);
    EXPECT_EQ(strnlen(rows->rows[1].post_code, 8), 7u);
}

class CustomerInfoScreen : public CustomerScreenTest {
protected:
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        records = std::make_unique<testserver::CCustomerRecords>(server);
        records->Install();
        g_pGlobal->m_bGuest = 0;
    }
    void TearDown() override
    {
        CustomerScreenTest::TearDown();
        records.reset();
        g_pGlobal->m_bGuest = 0;
    }
    CUser1101Dlg* OpenInfo()
    {
        auto* s = Open<CUser1101Dlg>(1101);
        if (s)
            test::PumpUntil([&] { return TextOf(s->m_editUserId) == L"demo01"; });
        return s;
    }
    std::optional<testserver::Packet> LastRequest(std::uint32_t type) const
    {
        std::optional<testserver::Packet> last;
        for (const auto& p : server.Received())
            if (p.Type() == type)
                last = p;
        return last;
    }
    // Presses "변경" answering the question with `answer`; the request it sent, if any.
    std::optional<testserver::Packet> Change(CUser1101Dlg& s, int answer, test::MessageBoxCapture& boxes)
    {
        const std::size_t before = RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ);
        boxes.Answer(answer);
        test::Click(s.GetDlgItem(60980));
        if (!test::PumpUntil([&] { return RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ) > before; }, 1500))
            return std::nullopt;
        return LastRequest(PKT_CUSTOMER_INFO_UPDATE_REQ);
    }
    std::unique_ptr<testserver::CCustomerRecords> records;
};

TEST_F(CustomerInfoScreen, ShowsTheRecordWithTheSecondResidentPartAsMarksOnly)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RequestCount(PKT_CUSTOMER_INFO_REQ), 1u);
    EXPECT_EQ(TextOf(s->m_editNickname), L"데모");
    EXPECT_EQ(TextOf(s->m_editName), L"데모고객");
    EXPECT_EQ(TextOf(s->m_editResidentNo1), L"800101");
    const std::wstring marks = TextOf(s->m_editResidentNo2);
    EXPECT_EQ(marks, std::wstring(7, L'\x25CF'));
    for (wchar_t c : marks)
        EXPECT_FALSE(std::iswdigit(c));
    EXPECT_EQ(TextOf(s->m_editPostCode), L"06236");
    EXPECT_EQ(TextOf(s->m_editAddress), L"서울특별시 강남구 역삼동");
    EXPECT_EQ(s->m_checkSms.GetCheck(), BST_CHECKED);
    EXPECT_EQ(s->m_checkMail.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(s->LoadedValues().mail, 11u);
    EXPECT_EQ(TextOf(s->m_staticLog), L" 조회가 완료되었습니다.");

    // A reply whose second part carries digits still shows marks only.
    customer_info_reply r{};
    r.type = PKT_CUSTOMER_INFO_RES;
    r.key = s->RequesterKey();
    std::strcpy(r.user_id, "demo01");
    std::strcpy(r.resident2, "2345678");
    Post(*s, UM_CUSTOMER_INFO_REPLY, BytesOf(r));
    ASSERT_TRUE(test::PumpUntil([&] { return TextOf(s->m_editNickname).empty(); }));
    EXPECT_EQ(TextOf(s->m_editResidentNo2), std::wstring(7, L'\x25CF'));
}

TEST_F(CustomerInfoScreen, NothingChangedSendsNothingAndTrailingBlanksAreNoChange)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    test::Click(s->GetDlgItem(60980));
    s->m_editNickname.SetWindowText(L"데모   ");
    s->m_editEmail.SetWindowText(L"  demo01@example.com ");
    test::Click(s->GetDlgItem(60980));
    test::PumpPending();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ), 0u);
}

TEST_F(CustomerInfoScreen, AConsentOnlyChangeCarriesZeroTextsTheLoginsIdAndTwelveForTheOther)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    s->m_checkSms.SetCheck(BST_UNCHECKED);
    // A No sends nothing.
    boxes.Answer(IDNO);
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"고객정보를 변경하시겠습니까?");
    EXPECT_EQ(RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ), 0u);

    // The id box is not who asks: the login is.
    s->m_editUserId.SetWindowText(L"cust007");
    auto sent = Change(*s, IDYES, boxes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes.size(), 551u);
    EXPECT_EQ(TextAt(*sent, 8, 21), "demo01");
    EXPECT_TRUE(AllZero(*sent, 29, 543)) << "no text changed";
    EXPECT_EQ(At<std::uint32_t>(*sent, 543), 11u);
    EXPECT_EQ(At<std::uint32_t>(*sent, 547), 12u);
    ASSERT_TRUE(test::PumpUntil([&] { return boxes.LastText() == L"고객정보변경에 성공하였습니다."; }));
    EXPECT_TRUE(s->GetDlgItem(60980)->IsWindowEnabled());
    EXPECT_EQ(records->RecordOf("demo01")->sms, 11u);
    EXPECT_FALSE(records->RecordOf("cust007"));

    // The change is now the loaded state: pressing again sends nothing.
    test::Click(s->GetDlgItem(60980));
    test::PumpPending();
    EXPECT_EQ(RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ), 1u);
}

TEST_F(CustomerInfoScreen, ChangedTextsGoOutTrimmedAndAloneAndAnAddressPastItsFieldIsCutWhole)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    test::MessageBoxCapture boxes;
    s->m_editNickname.SetWindowText(L" 새필명 ");
    // 76 syllables of two bytes: 152 bytes, one character past the 151-byte field.
    const std::wstring longAddress(76, L'가');
    s->m_editAddress.SetWindowText(longAddress.c_str());
    auto sent = Change(*s, IDYES, boxes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(TextAt(*sent, 29, 21), Cp949(L"새필명"));
    EXPECT_TRUE(AllZero(*sent, 50, 241)) << "e-mail, phones and code unchanged";
    EXPECT_EQ(TextAt(*sent, 241, 151), Cp949(std::wstring(75, L'가'))) << "cut on a character boundary";
    EXPECT_TRUE(AllZero(*sent, 392, 543));
    EXPECT_EQ(At<std::uint32_t>(*sent, 543), 12u);
    ASSERT_TRUE(test::PumpUntil([&] { return records->RecordOf("demo01")->nickname == Cp949(L"새필명"); }));
}

TEST_F(CustomerInfoScreen, TheChecksComeInTheirOrder)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    const CUser1101Dlg::Loaded loaded = s->LoadedValues();
    struct Case {
        CEdit CUser1101Dlg::*field;
        const wchar_t* text;
        const wchar_t* message; // null: passes on to the question
        int focus;
    };
    const Case cases[] = {
        {&CUser1101Dlg::m_editNickname, L"  ", L"필명을 입력하세요.", 60270},
        {&CUser1101Dlg::m_editEmail, L"", L"이메일 주소를 입력하세요.", 60140},
        {&CUser1101Dlg::m_editMobile, L"", L"휴대전화번호를 입력하세요.", 60800},
        {&CUser1101Dlg::m_editPhone, L"", L"일반전화번호를 입력하세요.", 60160},
        {&CUser1101Dlg::m_editPostCode, L"", L"주소를 입력하세요.", 60980},
        {&CUser1101Dlg::m_editAddressDetail, L"", L"상세주소를 입력하세요.", 60190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.message)));
        test::MessageBoxCapture boxes;
        (s->*c.field).SetWindowText(c.text);
        test::Click(s->GetDlgItem(60980));
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.LastText(), c.message);
        EXPECT_EQ(boxes.Shown().back().caption, L"고객정보변경");
        EXPECT_EQ(TextOf(s->m_staticLog), std::wstring(L" ") + c.message);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focus);
        (s->*c.field)
            .SetWindowText(c.field == &CUser1101Dlg::m_editPostCode        ? loaded.postCode.c_str()
                           : c.field == &CUser1101Dlg::m_editAddressDetail ? loaded.addressDetail.c_str()
                                                                           : L"x");
    }
    // Without an address the detail may stay empty: on to the question.
    test::MessageBoxCapture boxes;
    s->m_editAddress.SetWindowText(L"");
    s->m_editAddressDetail.SetWindowText(L"");
    boxes.Answer(IDNO);
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"고객정보를 변경하시겠습니까?");
    EXPECT_EQ(RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ), 0u);
}

TEST_F(CustomerInfoScreen, EveryVerdictIsShownAndTheButtonComesBack)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    const struct {
        std::int32_t result;
        const wchar_t* text;
    } verdicts[] = {{2, L"고객정보변경에 실패하였습니다."},
                    {4, L"권한이 없습니다."},
                    {5, L"고객정보변경이 불가능합니다."},
                    {9, L"결과값이 잘못되었습니다."}};
    for (const auto& v : verdicts) {
        test::MessageBoxCapture boxes;
        s->GetDlgItem(60980)->EnableWindow(FALSE);
        Post(*s, UM_CUSTOMER_INFO_UPDATE_REPLY,
             BytesOf(customer_info_update_reply{PKT_CUSTOMER_INFO_UPDATE_RES, s->RequesterKey(), v.result}));
        ASSERT_TRUE(test::PumpUntil([&] { return boxes.Count() == 1; }));
        EXPECT_EQ(boxes.LastText(), v.text);
        EXPECT_EQ(boxes.Shown().back().caption, L"고객정보변경");
        EXPECT_EQ(TextOf(s->m_staticLog), std::wstring(L" ") + v.text);
        EXPECT_TRUE(s->GetDlgItem(60980)->IsWindowEnabled());
    }
    // A refusal keeps the loaded values: the same change goes out again.
    EXPECT_EQ(s->LoadedValues().nickname, L"데모");

    // A guest is refused before anything is read.
    g_pGlobal->m_bGuest = 1;
    test::MessageBoxCapture boxes;
    s->m_editNickname.SetWindowText(L"손님");
    test::Click(s->GetDlgItem(60980));
    EXPECT_EQ(boxes.LastText(), L"Guest 계정은 정보변경이 불가합니다.");
    EXPECT_EQ(boxes.Shown().back().caption, L"Tavrin");
    EXPECT_EQ(RequestCount(PKT_CUSTOMER_INFO_UPDATE_REQ), 0u);
}

TEST(CustomerInfoServer, AChangeIsTheLoginsOwnAndRefusedToGuestsAndAdministrators)
{
    testserver::CTestServer server;
    testserver::CCustomerRecords records(server);
    customer_info_update_request q{};
    q.type = PKT_CUSTOMER_INFO_UPDATE_REQ;
    q.key = 5;
    std::strcpy(q.text1, "cust007");
    std::strcpy(q.text2, "nick");
    q.value1 = q.value2 = 12;
    testserver::Packet p{BytesOf(q)};
    auto result = [](const std::vector<Bytes>& replies) {
        const auto r =
            replies.empty() ? std::nullopt : ReadCustomerInfoUpdateReply(replies[0].data(), replies[0].size());
        return r ? r->result : -1;
    };
    EXPECT_EQ(result(records.AnswerUpdate(testserver::Login{"guest", 54, 0}, p)), 2);
    EXPECT_EQ(result(records.AnswerUpdate(testserver::Login{"admin01", 55, 52}, p)), 4);
    EXPECT_EQ(result(records.AnswerUpdate(std::nullopt, p)), 2);
    EXPECT_EQ(result(records.AnswerUpdate(testserver::Login{"demo01", 54, 0}, p)), 1);
    EXPECT_EQ(records.RecordOf("demo01")->nickname, "nick");
    EXPECT_EQ(records.RecordOf("demo01")->mail, 11u) << "12 keeps it";
    q.value2 = 13;
    EXPECT_EQ(result(records.AnswerUpdate(testserver::Login{"demo01", 54, 0}, testserver::Packet{BytesOf(q)})), 5);
}

// ---- the postal-code lookup ----

class ZipcodeLookup : public CustomerInfoScreen {
protected:
    // Types `text` into the popup's box and presses Enter there, as a user does.
    void Search(CZipcodeDlg& popup, const wchar_t* text)
    {
        popup.m_editSearch.SetWindowText(text);
        popup.m_editSearch.SetFocus();
        test::PressKey(&popup.m_editSearch, VK_RETURN);
    }
    std::wstring Cell(CZipcodeDlg& popup, int col, long row)
    {
        LPCWSTR t = popup.Grid()->QuickGetText(col, row);
        return t ? t : L"";
    }
};

TEST_F(ZipcodeLookup, FromTheInformationScreenItSitsBesideItAndFillsItsAddress)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    test::Click(s->GetDlgItem(61070));
    ASSERT_TRUE(s->ZipcodeOpen());
    CZipcodeDlg& popup = s->Zipcode();
    RECT owner{}, own{};
    ::GetWindowRect(s->GetSafeHwnd(), &owner);
    ::GetWindowRect(popup.GetSafeHwnd(), &own);
    EXPECT_EQ(own.left, owner.right + 2);
    EXPECT_EQ(own.top, owner.top);
    EXPECT_FALSE(s->IsWindowEnabled());
    EXPECT_EQ(TextOf(s->m_staticLog), L" 우편번호 조회중 입니다...");
    EXPECT_EQ(TextOf(popup.m_staticLog), L" 조회가 완료되었습니다.");
    ASSERT_NE(popup.Grid(), nullptr);
    EXPECT_EQ(popup.Grid()->GetNumberRows(), 1);
    EXPECT_EQ(popup.Grid()->GetColWidth(1), 420);

    // Blanks are trimmed before the length check and before sending.
    {
        test::MessageBoxCapture boxes;
        Search(popup, L"   ");
        EXPECT_EQ(boxes.LastText(), L"동(읍/면/리)를 입력하세요.");
        Search(popup, L" 수 ");
        EXPECT_EQ(boxes.LastText(), L"동(읍/면/리)는 두글자 이상이어야 합니다.");
        EXPECT_EQ(boxes.Shown().back().caption, L"우편번호");
        EXPECT_EQ(RequestCount(PKT_ZIPCODE_REQ), 0u);
    }
    Search(popup, L" 수유 ");
    ASSERT_TRUE(test::PumpUntil([&] { return popup.Grid()->GetNumberRows() == 12; }));
    const auto request = LastRequest(PKT_ZIPCODE_REQ);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->bytes.size(), 33u);
    EXPECT_EQ(request->Key(), s->RequesterKey()) << "the owner's key, so the owner gets the reply";
    EXPECT_EQ(At<std::uint32_t>(*request, 8), 25u);
    EXPECT_EQ(TextAt(*request, 12, 21), Cp949(L"수유"));
    EXPECT_EQ(popup.Grid()->GetColWidth(1), 402) << "more than ten rows";
    EXPECT_EQ(popup.Grid()->GetHighlightRow(), 0);
    EXPECT_EQ(Cell(popup, 0, 3), L"01010");
    EXPECT_EQ(Cell(popup, 1, 3), L"서울특별시 강북구 수유2동 1~120");

    // Two rows of one code: either gives the later row's first part.
    Search(popup, L"역삼");
    ASSERT_TRUE(test::PumpUntil([&] { return popup.Grid()->GetNumberRows() == 4; }));
    EXPECT_EQ(popup.Grid()->GetColWidth(1), 420);
    EXPECT_EQ(Cell(popup, 0, 0), L"06236");
    s->m_editAddressDetail.SetWindowText(L"101동 202호");
    popup.Grid()->OnCellDoubleClick(1, 0, nullptr, nullptr, FALSE);
    ASSERT_TRUE(test::PumpUntil([&] { return !s->ZipcodeOpen(); }));
    EXPECT_FALSE(::IsWindow(popup.GetSafeHwnd()));
    EXPECT_EQ(TextOf(s->m_editPostCode), L"06236");
    EXPECT_EQ(TextOf(s->m_editAddress), L"서울특별시 강남구 역삼동");
    EXPECT_TRUE(s->IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), s->m_editAddressDetail.GetSafeHwnd());
    DWORD from = 0, to = 0;
    s->m_editAddressDetail.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, static_cast<DWORD>(TextOf(s->m_editAddressDetail).size()));
    EXPECT_EQ(TextOf(s->m_staticLog), L" 조회가 완료되었습니다.");
}

TEST_F(ZipcodeLookup, AFailedSearchAStrayPickAndClosingTheOwnerLeaveNothingBehind)
{
    auto* s = OpenInfo();
    ASSERT_NE(s, nullptr);
    test::Click(s->GetDlgItem(61070));
    CZipcodeDlg& popup = s->Zipcode();
    Search(popup, L"수유");
    ASSERT_TRUE(test::PumpUntil([&] { return popup.Grid()->GetNumberRows() == 12; }));

    list_reply_header failed{PKT_ZIPCODE_RES, s->RequesterKey(), 2, 0};
    Post(*s, UM_ZIPCODE_REPLY, BytesOf(failed));
    ASSERT_TRUE(test::PumpUntil([&] { return TextOf(popup.m_staticLog) == L" 우편번호조회에 실패하였습니다."; }));
    EXPECT_EQ(popup.Grid()->GetNumberRows(), 12) << "the rows stay";

    {
        test::MessageBoxCapture boxes;
        popup.ReturnSelection(12);
        EXPECT_EQ(boxes.LastText(), L"잘못된 접근입니다.");
        EXPECT_TRUE(s->ZipcodeOpen());
    }
    // "닫기" gives the owner back; the next press makes the window again.
    test::Click(popup.GetDlgItem(62108));
    ASSERT_TRUE(test::PumpUntil([&] { return !s->ZipcodeOpen(); }));
    EXPECT_TRUE(s->IsWindowEnabled());
    EXPECT_EQ(TextOf(s->m_editPostCode), L"06236") << "nothing picked, nothing changed";
    test::Click(s->GetDlgItem(61070));
    ASSERT_TRUE(s->ZipcodeOpen());
    EXPECT_EQ(popup.Grid()->GetNumberRows(), 1) << "a fresh grid";
    {
        test::MessageBoxCapture boxes;
        popup.Grid()->OnCellDoubleClick(0, 0, nullptr, nullptr, FALSE);
        EXPECT_EQ(boxes.LastText(), L"잘못된 접근입니다.") << "the empty row holds no code to take";
    }

    // A reply after the popup has gone is dropped; closing the owner closes the popup first.
    const HWND popupWnd = popup.GetSafeHwnd();
    s->SendMessage(WM_CLOSE);
    test::PumpPending();
    EXPECT_FALSE(::IsWindow(popupWnd));
    EXPECT_TRUE(g_pGlobal->GetScreenKeys(1101).empty());
}

// A stand-in for the administrator's customer screen: number 1106, its own boxes.
class CStandIn1106 : public CUser1101, public IGridOwner, public CZipcodeOwner {
public:
    void InitControls() override {}
    void OnScreenClose() override {}
    void OnZipcodeSearch() override { OpenZipcodeLookup(*this, m_Services, m_nScreen, m_nProcessID); }
    CGlobalServices m_Services{*g_pGlobal};
    void OnModifyRequest() override {}
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override
    {
        return ZipcodeGridAction(gridId, action, cell);
    }
    void TakePostalAddress(const std::wstring& code, const std::wstring& address) override
    {
        m_editPostCode.SetWindowText(code.c_str());
        m_editAddress.SetWindowText(address.c_str());
    }
    CWnd* DetailAddressBox() override { return &m_editAddressDetail; }
    void ShowOwnerStatus(const wchar_t* text) override { ::SetWindowTitle(m_staticLog.GetSafeHwnd(), text); }
    void OnZipcodeReply(const ReceivedPacket& reply) { TakeZipcodeReply(reply); }
    void Close() { CloseZipcodeLookup(); }
    int m_nScreen = 1106;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStandIn1106, CUser1101)
    ON_PACKET(UM_ZIPCODE_REPLY, &CStandIn1106::OnZipcodeReply)
END_MESSAGE_MAP()

TEST_F(ZipcodeLookup, AnOwnerNumbered1106IsCentredOnAndGetsItsOwnBoxes)
{
    for (int number : {1106, 1111}) {
        SCOPED_TRACE(number);
        auto* owner = new CStandIn1106(); // deletes itself with its window
        owner->m_nScreen = number;
        const std::uint32_t key = 0x5A1106 + static_cast<std::uint32_t>(number);
        owner->SetProcessID(key);
        ASSERT_TRUE(owner->Create(CUser1101::IDD, nullptr));
        owner->SetWindowPos(nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        owner->ShowWindow(SW_SHOW);
        g_pGlobal->RegisterOpenScreen(key, number, owner);
        test::Click(owner->GetDlgItem(61070));
        ASSERT_TRUE(owner->ZipcodeOpen());
        CZipcodeDlg& popup = owner->Zipcode();
        RECT o{}, p{};
        ::GetWindowRect(owner->GetSafeHwnd(), &o);
        ::GetWindowRect(popup.GetSafeHwnd(), &p);
        if (number == 1106) {
            EXPECT_EQ(p.left, o.left + ((o.right - o.left) - (p.right - p.left)) / 2);
            EXPECT_EQ(p.top, o.top + ((o.bottom - o.top) - (p.bottom - p.top)) / 2);
            EXPECT_FALSE(owner->IsWindowEnabled());
        } else {
            EXPECT_TRUE(owner->IsWindowEnabled()) << "only 1101 and 1106 give up their input";
        }
        Search(popup, L"역삼");
        ASSERT_TRUE(test::PumpUntil([&] { return popup.Grid()->GetNumberRows() == 4; }));
        popup.Grid()->OnCellDoubleClick(0, 3, nullptr, nullptr, FALSE);
        test::PumpPending();
        if (number == 1106) {
            ASSERT_TRUE(test::PumpUntil([&] { return !owner->ZipcodeOpen(); }));
            EXPECT_EQ(TextOf(owner->m_editPostCode), L"06221");
            EXPECT_EQ(TextOf(owner->m_editAddress), L"서울특별시 강남구 역삼2동");
            EXPECT_TRUE(owner->IsWindowEnabled());
            EXPECT_EQ(::GetFocus(), owner->m_editAddressDetail.GetSafeHwnd());
            EXPECT_EQ(TextOf(owner->m_staticLog), L" 조회가 완료되었습니다.");
        } else {
            EXPECT_TRUE(owner->ZipcodeOpen()) << "another owner takes no row";
            EXPECT_EQ(TextOf(owner->m_editPostCode), L"");
            owner->Close();
            EXPECT_FALSE(owner->ZipcodeOpen());
        }
        const HWND wnd = owner->GetSafeHwnd();
        g_pGlobal->RemoveOpenScreen(key);
        if (::IsWindow(wnd))
            ::DestroyWindow(wnd);
        test::PumpPending();
    }
}

} // namespace
