// The catalogue against the program's published tables: the screen table (class, template,
// administrator only, size from the layout), the open limits, the menu titles of both login
// kinds, the account classes, the global state's screen groups and the registry's key lists.
#include "core/screens/ScreenCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace {

using namespace screens;

struct TableRow {
    int number;
    const char* className;
    unsigned templateId;
    bool adminOnly;
    bool sizeFromLayout;
};

const TableRow kTable[] = {
    {1101, "CUser1101Dlg", 60000, false, false}, {1102, "CUser1102Dlg", 60010, false, false},
    {1103, "CUser1103Dlg", 60214, false, false}, {1104, "CUser1104Dlg", 60020, false, false},
    {1105, "CUser1105Dlg", 60030, false, false}, {1106, "CAdmin1106Dlg", 5856, true, true},
    {1107, "CAdmin1107Dlg", 9029, true, false},  {1108, "CAdmin1108Dlg", 5857, true, false},
    {1109, "CAdmin1109Dlg", 5858, true, false},  {1110, "CAdmin1110Dlg", 5859, true, false},
    {1111, "CAdmin1111Dlg", 5860, true, false},  {1201, "CVEXAL1201Dlg", 151, false, true},
    {1202, "CUser1202Dlg", 60050, false, false}, {1203, "CVEXAL1203Dlg", 164, false, false},
    {1204, "CUser1204Dlg", 60070, false, false}, {1205, "CUser1205Dlg", 60080, false, false},
    {1206, "CUser1206Dlg", 60090, false, false}, {1208, "CUser1208Dlg", 60224, false, false},
    {1209, "CUser1302Dlg", 60110, false, false}, {1301, "CVEXAL1301Dlg", 160, false, true},
    {1302, "CUser1302Dlg", 60110, false, false}, {1401, "CUser1401Dlg", 60120, false, false},
    {1402, "CUser1402Dlg", 60130, false, false}, {1403, "CUser1403Dlg", 60140, false, false},
    {1404, "CUser1404Dlg", 60150, false, false}, {1405, "CAdmin1405Dlg", 5862, true, true},
    {1406, "CAdmin1406Dlg", 5863, true, true},   {1407, "CAdmin1407Dlg", 104, true, true},
    {1408, "CUser1408Dlg", 62116, false, false}, {1501, "CUser1501Dlg", 60170, false, false},
    {1502, "CUser1502Dlg", 60180, false, false}, {1503, "CUser1503Dlg", 60190, false, false},
    {1504, "CAdmin1504Dlg", 5864, true, false},  {1505, "CAdmin1505Dlg", 5865, true, false},
    {1601, "CAdmin1601Dlg", 5866, true, false},  {1602, "CAdmin1602Dlg", 5867, true, false},
    {2101, "CVEXAL2101Dlg", 172, false, true},   {2103, "CVEXAL2103Dlg", 180, false, false},
    {2104, "CUser2104Dlg", 62111, false, false}, {2105, "CUser2105Dlg", 62112, false, false},
    {2106, "CUser2106Dlg", 62113, false, false}, {2107, "CUser2107Dlg", 62130, false, false},
    {2108, "CUser2108Dlg", 62115, false, false}, {2504, "CAdmin2504Dlg", 5876, true, false},
    {2505, "CAdmin2505Dlg", 5877, true, false},  {9999, "CAdminViewDlg", 106, true, false},
};

struct TitleRow {
    int number;
    const wchar_t* admin;
    const wchar_t* customer;
};

// As published, 2104 included: its published title copies 2108's.
const TitleRow kTitles[] = {
    {1101, nullptr, L"고객정보변경"},
    {1102, nullptr, L"비밀번호변경"},
    {1103, nullptr, L"포인트환전"},
    {1104, L"고객포인트관리", L"포인트내역조회"},
    {1105, L"공지사항조회", L"공지사항조회"},
    {1106, L"고객정보종합변경", nullptr},
    {1107, L"관리자 비밀번호변경", nullptr},
    {1108, L"관리자등록 및 모계좌조회", nullptr},
    {1109, L"공지사항입력", nullptr},
    {1110, L"가상계좌 할당관리", nullptr},
    {1111, L"계좌정보 조회 및 변경", nullptr},
    {1112, L"서비스 기본값 설정", nullptr},
    {1201, L"호가클릭 주문", L"호가클릭 주문"},
    {1202, L"지수선옵 주문", L"지수선옵 주문"},
    {1203, L"체결/미체결/잔고", L"체결/미체결/잔고"},
    {1204, L"고객담보금 및 잔고현황", L"고객담보금 및 잔고현황"},
    {1205, L"전계좌 체결내역조회", L"시간대별 체결내역조회"},
    {1206, L"기간별 거래/손익현황 상세", L"기간별 거래/손익현황 상세"},
    {1207, L"시스템트레이딩", nullptr},
    {1208, L"스탑로스/트레일링스탑", L"스탑로스/트레일링스탑"},
    {1209, L"옵션동시 주문", L"옵션동시 주문"},
    {1301, L"선물종합차트", L"선물종합차트"},
    {1302, L"옵션시세전광판", L"옵션시세전광판"},
    {1401, L"입금신청", L"입금신청"},
    {1402, L"입금내역조회", L"입금내역조회"},
    {1403, L"출금신청", L"출금신청"},
    {1404, L"출금신청조회", L"출금신청조회"},
    {1405, L"입금신청현황", nullptr},
    {1406, L"출금신청현황", nullptr},
    {1407, L"입출금신청현황", nullptr},
    {1408, L"대체입출금", L"대체입출금"},
    {1501, L"계좌폐쇄신청", L"계좌폐쇄신청"},
    {1502, L"관리자 상품/구좌수변경", L"상품/구좌수변경"},
    {1503, L"상품 및 구좌수 변경현황", L"상품 및 구좌수 변경현황"},
    {1504, L"전계좌 현황조회", nullptr},
    {1505, L"미결제약정계좌 조회", nullptr},
    {1601, L"Loss_Cut 모니터링", nullptr},
    {1602, L"평가예특금 변동현황", nullptr},
    {2101, L"호가클릭 주문(해외)", L"호가클릭 주문(해외)"},
    {2103, L"체결/미체결/잔고(해외)", L"체결/미체결/잔고(해외)"},
    {2104, L"고객포인트관리(해외)", L"포인트내역조회(해외)"},
    {2105, L"전계좌 체결내역조회(해외)", L"전계좌 체결내역조회(해외)"},
    {2106, L"기간별 거래/손익현황 상세(해외)", L"기간별 거래/손익현황 상세(해외)"},
    {2107, L"환율정보", L"환율정보"},
    {2108, L"고객포인트관리(해외)", L"포인트내역조회(해외)"},
    {2401, L"입금신청", L"입금신청"},
    {2504, L"전계좌 현황조회(해외)", nullptr},
    {2505, L"미결제약정계좌 조회(해외)", nullptr},
    {9999, L"관리자뷰", nullptr},
};

std::vector<int> Range(int first, int last)
{
    std::vector<int> out;
    for (int n = first; n <= last; ++n)
        out.push_back(n);
    return out;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    std::sort(out.begin(), out.end());
    return out;
}

template <std::uint32_t Set> std::vector<int> Sorted()
{
    constexpr auto numbers = ScreensIn<Set>();
    std::vector<int> out(numbers.begin(), numbers.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(ScreenCatalogue, HoldsTheScreenTable)
{
    std::set<int> opening;
    for (const ScreenRow& row : Catalogue())
        if (row.Opens())
            opening.insert(row.number);
    std::set<int> published;
    for (const TableRow& t : kTable) {
        published.insert(t.number);
        const ScreenRow* row = FindScreen(t.number);
        ASSERT_NE(row, nullptr) << t.number;
        EXPECT_STREQ(row->className, t.className) << t.number;
        EXPECT_EQ(row->templateId, t.templateId) << t.number;
        EXPECT_EQ(row->In(kAdminOnly), t.adminOnly) << t.number;
        EXPECT_EQ(row->In(kSizeFromLayout), t.sizeFromLayout) << t.number;
        EXPECT_NE(row->library, kNone) << t.number;
    }
    EXPECT_EQ(opening, published);
    EXPECT_EQ(published.size(), 46u);
    // Rows are in number order and unique: the sets come out sorted.
    for (std::size_t i = 1; i < Catalogue().size(); ++i)
        EXPECT_LT(Catalogue()[i - 1].number, Catalogue()[i].number);
}

TEST(ScreenCatalogue, OpenLimits)
{
    const std::pair<int, int> limits[] = {{1201, 4}, {1203, 3}, {1208, 1}, {1209, 1}, {1301, 3}, {1302, 1},
                                          {1401, 1}, {1403, 1}, {1408, 1}, {1501, 1}, {1502, 1}, {1503, 1},
                                          {1504, 1}, {1505, 1}, {2101, 4}, {2103, 3}, {2401, 1}, {9999, 1}};
    for (auto [number, limit] : limits)
        EXPECT_EQ(OpenLimit(number), limit) << number;
    for (int number : {1101, 1105, 1204, 1601, 2104, 1701, 4321})
        EXPECT_EQ(OpenLimit(number), 10) << number;
}

TEST(ScreenCatalogue, MenuTitlesOfBothLoginKinds)
{
    auto text = [](const wchar_t* t) { return t ? std::wstring_view(t) : std::wstring_view(); };
    std::size_t titled = 0;
    for (const TitleRow& t : kTitles) {
        const bool own = t.number == 2104;
        // 2104's menu item and its screen both say what it shows: the overseas balances.
        const std::wstring_view admin = own ? L"고객담보금 및 잔고현황(해외)" : text(t.admin);
        const std::wstring_view customer = own ? L"고객담보금 및 잔고현황(해외)" : text(t.customer);
        EXPECT_EQ(ScreenTitle(t.number, 55), admin) << t.number;
        EXPECT_EQ(ScreenTitle(t.number, 54), customer) << t.number;
    }
    for (const ScreenRow& row : Catalogue())
        titled += row.adminTitle || row.customerTitle;
    EXPECT_EQ(titled, std::size(kTitles));
    EXPECT_EQ(ScreenTitle(9999, 54), L"");
    EXPECT_EQ(ScreenTitle(1001, 55), L"");
}

TEST(ScreenCatalogue, AccountClassesGroupsAndKeyLists)
{
    EXPECT_EQ(Sorted<kDomesticTrade>(), Join({{1104}, Range(1201, 1206), {1208, 1209}}));
    EXPECT_EQ(Sorted<kOverseas>(), Join({{2101}, Range(2103, 2108), {2401, 2504, 2505}}));
    EXPECT_EQ(Sorted<kAccountService>(), Join({{1102, 1103}, Range(1401, 1404), {1407, 1408, 1501, 1502, 1111}}));
    EXPECT_EQ(Sorted<kOrderEntry>(), Join({{1201, 1209, 1302, 2101}}));
    EXPECT_EQ(Sorted<kOrderRelated>(), Join({{1201, 1209, 1302, 1203, 2101, 2103}}));
    EXPECT_EQ(Sorted<kRealtime>(), Join({{1201, 1203, 1208, 1301, 1209, 1302, 2101, 2103}}));
    EXPECT_EQ(Sorted<kLayoutAccount>(), Join({{1103, 1104},
                                              Range(1201, 1206),
                                              {1208, 1209, 1302},
                                              Range(1401, 1404),
                                              {1407, 1408, 1501, 1502, 2101},
                                              Range(2103, 2108),
                                              {2504}}));
    const auto windows = Join({Range(1101, 1112),
                               Range(1201, 1209),
                               {1301, 1302},
                               Range(1401, 1408),
                               Range(1501, 1505),
                               {1601, 1602, 1701, 2101},
                               Range(2103, 2108),
                               {2504, 2505, 9999}});
    EXPECT_EQ(Sorted<kHasWindow>(), windows);
    auto keyLists = windows;
    keyLists.push_back(2401);
    std::sort(keyLists.begin(), keyLists.end());
    EXPECT_EQ(Sorted<kKeyList>(), keyLists);

    // The predicates read the same sets; a number outside the catalogue is in none.
    EXPECT_TRUE(IsDomesticTradeScreen(1208));
    EXPECT_FALSE(IsDomesticTradeScreen(1207));
    EXPECT_TRUE(IsOverseasScreen(2401));
    EXPECT_TRUE(IsAccountServiceScreen(1111));
    EXPECT_FALSE(IsAccountServiceScreen(1201));
    EXPECT_FALSE(InSet(4321, kHasWindow));
}

TEST(ScreenCatalogue, LibrariesByKind)
{
    const std::pair<int, ScreenLibrary> kinds[] = {
        {1201, kLadder},   {2101, kLadder},   {1203, kWindows}, {1302, kWindows}, {1301, kWindows},
        {1104, kCustomer}, {2104, kCustomer}, {1109, kAdmin},   {9999, kAdmin},   {1112, kNone},
        {1701, kNone},     {2401, kNone},     {1001, kMenu},    {1002, kMenu},    {1003, kMenu}};
    for (auto [number, library] : kinds)
        EXPECT_EQ(FindScreen(number)->library, library) << number;
    for (const ScreenRow& row : Catalogue())
        EXPECT_EQ(row.library == kAdmin, row.In(kAdminOnly)) << row.number;
    // The menu's own dialogs: their templates, and no creator, title or registry list.
    for (auto [number, templateId] : {std::pair{1001, 135u}, std::pair{1002, 139u}, std::pair{1003, 140u}}) {
        const ScreenRow* row = FindScreen(number);
        EXPECT_EQ(row->templateId, templateId) << number;
        EXPECT_FALSE(row->Opens()) << number;
        EXPECT_EQ(row->sets, 0u) << number;
    }
}
