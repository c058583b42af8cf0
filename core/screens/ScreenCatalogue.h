#pragma once
// The screen catalogue: one row per screen number with everything the program knows of that
// number without opening it. The launcher, the menu, the global state's titles and screen sets,
// the open-screen registry and the receive code's routing all read it; a new screen is a row
// here, a class in its library and a line in that library's registration.
//
// The table is constexpr so that the sets the receive code walks per packet are fixed arrays
// (ScreensIn<kRealtime>()), built by the compiler rather than on each call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace screens {

// Which library builds the screen's class; kNone: a number with no window of its own; kMenu: a
// modal dialog the menu window keeps and runs itself (settings, toolbar set-up, screen lock),
// never opened through the launcher.
enum ScreenLibrary : std::uint8_t { kNone, kCustomer, kAdmin, kLadder, kWindows, kMenu };

// Sets a screen number belongs to.
enum ScreenSet : std::uint32_t {
    kDomesticTrade = 1u << 0,  // needs a domestic account (account digit 4 is '5')
    kOverseas = 1u << 1,       // needs an overseas account (digit 4 is '3')
    kAccountService = 1u << 2, // needs any account
    kOrderEntry = 1u << 3,     // screens that enter orders for a code
    kOrderRelated = 1u << 4,   // order entry and the fills windows
    kRealtime = 1u << 5,       // screens that take a code's live feed
    kAdminOnly = 1u << 6,      // opens only for an administrator
    kSizeFromLayout = 1u << 7, // a saved layout gives position and size, not the position only
    kKeyList = 1u << 8,        // the registry keeps a list of this number's requester keys
    kHasWindow = 1u << 9,      // replies to this number's keys are posted to its window
    kLayoutAccount = 1u << 10, // a saved layout keeps the shown account
};

struct ScreenRow {
    int number;
    ScreenLibrary library;
    const char* className;        // null when nothing opens under the number
    unsigned templateId;          // dialog resource given to Create; 0 with no class
    int openLimit;                // windows of this number open at once
    std::uint32_t sets;           // ScreenSet bits
    const wchar_t* adminTitle;    // menu title for an administrator (login kind 55), or null
    const wchar_t* customerTitle; // for a customer (login kind 54), or null

    constexpr bool In(ScreenSet set) const { return (sets & set) != 0; }
    // The launcher opens the number through a registered creator.
    constexpr bool Opens() const { return className != nullptr && library != kMenu; }
};

inline constexpr int kAdminLoginKind = 55;

inline constexpr ScreenRow kScreens[] = {
    {1001, kMenu, "CVEXAL1001Dlg", 135, 1, 0, nullptr, nullptr},
    {1002, kMenu, "CVEXAL1002Dlg", 139, 1, 0, nullptr, nullptr},
    {1003, kMenu, "CVEXAL1003Dlg", 140, 1, 0, nullptr, nullptr},
    {1101, kCustomer, "CUser1101Dlg", 60000, 10, kKeyList | kHasWindow, nullptr, L"고객정보변경"},
    {1102, kCustomer, "CUser1102Dlg", 60010, 10, kAccountService | kKeyList | kHasWindow, nullptr, L"비밀번호변경"},
    {1103, kCustomer, "CUser1103Dlg", 60214, 10, kAccountService | kKeyList | kHasWindow | kLayoutAccount, nullptr,
     L"포인트환전"},
    {1104, kCustomer, "CUser1104Dlg", 60020, 10, kDomesticTrade | kKeyList | kHasWindow | kLayoutAccount,
     L"고객포인트관리", L"포인트내역조회"},
    {1105, kCustomer, "CUser1105Dlg", 60030, 10, kKeyList | kHasWindow, L"공지사항조회", L"공지사항조회"},
    {1106, kAdmin, "CAdmin1106Dlg", 5856, 10, kAdminOnly | kSizeFromLayout | kKeyList | kHasWindow, L"고객정보종합변경",
     nullptr},
    {1107, kAdmin, "CAdmin1107Dlg", 9029, 10, kAdminOnly | kKeyList | kHasWindow, L"관리자 비밀번호변경", nullptr},
    {1108, kAdmin, "CAdmin1108Dlg", 5857, 10, kAdminOnly | kKeyList | kHasWindow, L"관리자등록 및 모계좌조회", nullptr},
    {1109, kAdmin, "CAdmin1109Dlg", 5858, 10, kAdminOnly | kKeyList | kHasWindow, L"공지사항입력", nullptr},
    {1110, kAdmin, "CAdmin1110Dlg", 5859, 10, kAdminOnly | kKeyList | kHasWindow, L"가상계좌 할당관리", nullptr},
    {1111, kAdmin, "CAdmin1111Dlg", 5860, 10, kAccountService | kAdminOnly | kKeyList | kHasWindow,
     L"계좌정보 조회 및 변경", nullptr},
    {1112, kNone, nullptr, 0, 10, kKeyList | kHasWindow, L"서비스 기본값 설정", nullptr},
    {1201, kLadder, "CVEXAL1201Dlg", 151, 4,
     kDomesticTrade | kOrderEntry | kOrderRelated | kRealtime | kSizeFromLayout | kKeyList | kHasWindow |
         kLayoutAccount,
     L"호가클릭 주문", L"호가클릭 주문"},
    {1202, kWindows, "CUser1202Dlg", 60050, 10, kDomesticTrade | kKeyList | kHasWindow | kLayoutAccount,
     L"지수선옵 주문", L"지수선옵 주문"},
    {1203, kWindows, "CVEXAL1203Dlg", 164, 3,
     kDomesticTrade | kOrderRelated | kRealtime | kKeyList | kHasWindow | kLayoutAccount, L"체결/미체결/잔고",
     L"체결/미체결/잔고"},
    {1204, kCustomer, "CUser1204Dlg", 60070, 10, kDomesticTrade | kKeyList | kHasWindow | kLayoutAccount,
     L"고객담보금 및 잔고현황", L"고객담보금 및 잔고현황"},
    {1205, kCustomer, "CUser1205Dlg", 60080, 10, kDomesticTrade | kKeyList | kHasWindow | kLayoutAccount,
     L"전계좌 체결내역조회", L"시간대별 체결내역조회"},
    {1206, kCustomer, "CUser1206Dlg", 60090, 10, kDomesticTrade | kKeyList | kHasWindow | kLayoutAccount,
     L"기간별 거래/손익현황 상세", L"기간별 거래/손익현황 상세"},
    {1207, kNone, nullptr, 0, 10, kKeyList | kHasWindow, L"시스템트레이딩", nullptr},
    {1208, kWindows, "CUser1208Dlg", 60224, 1, kDomesticTrade | kRealtime | kKeyList | kHasWindow | kLayoutAccount,
     L"스탑로스/트레일링스탑", L"스탑로스/트레일링스탑"},
    {1209, kWindows, "CUser1302Dlg", 60110, 1,
     kDomesticTrade | kOrderEntry | kOrderRelated | kRealtime | kKeyList | kHasWindow | kLayoutAccount,
     L"옵션동시 주문", L"옵션동시 주문"},
    {1301, kWindows, "CVEXAL1301Dlg", 160, 3, kRealtime | kSizeFromLayout | kKeyList | kHasWindow, L"선물종합차트",
     L"선물종합차트"},
    {1302, kWindows, "CUser1302Dlg", 60110, 1,
     kOrderEntry | kOrderRelated | kRealtime | kKeyList | kHasWindow | kLayoutAccount, L"옵션시세전광판",
     L"옵션시세전광판"},
    {1401, kCustomer, "CUser1401Dlg", 60120, 1, kAccountService | kKeyList | kHasWindow | kLayoutAccount, L"입금신청",
     L"입금신청"},
    {1402, kCustomer, "CUser1402Dlg", 60130, 10, kAccountService | kKeyList | kHasWindow | kLayoutAccount,
     L"입금내역조회", L"입금내역조회"},
    {1403, kCustomer, "CUser1403Dlg", 60140, 1, kAccountService | kKeyList | kHasWindow | kLayoutAccount, L"출금신청",
     L"출금신청"},
    {1404, kCustomer, "CUser1404Dlg", 60150, 10, kAccountService | kKeyList | kHasWindow | kLayoutAccount,
     L"출금신청조회", L"출금신청조회"},
    {1405, kAdmin, "CAdmin1405Dlg", 5862, 10, kAdminOnly | kSizeFromLayout | kKeyList | kHasWindow, L"입금신청현황",
     nullptr},
    {1406, kAdmin, "CAdmin1406Dlg", 5863, 10, kAdminOnly | kSizeFromLayout | kKeyList | kHasWindow, L"출금신청현황",
     nullptr},
    {1407, kAdmin, "CAdmin1407Dlg", 104, 10,
     kAccountService | kAdminOnly | kSizeFromLayout | kKeyList | kHasWindow | kLayoutAccount, L"입출금신청현황",
     nullptr},
    {1408, kCustomer, "CUser1408Dlg", 62116, 1, kAccountService | kKeyList | kHasWindow | kLayoutAccount, L"대체입출금",
     L"대체입출금"},
    {1501, kCustomer, "CUser1501Dlg", 60170, 1, kAccountService | kKeyList | kHasWindow | kLayoutAccount,
     L"계좌폐쇄신청", L"계좌폐쇄신청"},
    {1502, kCustomer, "CUser1502Dlg", 60180, 1, kAccountService | kKeyList | kHasWindow | kLayoutAccount,
     L"관리자 상품/구좌수변경", L"상품/구좌수변경"},
    {1503, kCustomer, "CUser1503Dlg", 60190, 1, kKeyList | kHasWindow, L"상품 및 구좌수 변경현황",
     L"상품 및 구좌수 변경현황"},
    {1504, kAdmin, "CAdmin1504Dlg", 5864, 1, kAdminOnly | kKeyList | kHasWindow, L"전계좌 현황조회", nullptr},
    {1505, kAdmin, "CAdmin1505Dlg", 5865, 1, kAdminOnly | kKeyList | kHasWindow, L"미결제약정계좌 조회", nullptr},
    {1601, kAdmin, "CAdmin1601Dlg", 5866, 10, kAdminOnly | kKeyList | kHasWindow, L"Loss_Cut 모니터링", nullptr},
    {1602, kAdmin, "CAdmin1602Dlg", 5867, 10, kAdminOnly | kKeyList | kHasWindow, L"평가예특금 변동현황", nullptr},
    {1701, kNone, nullptr, 0, 10, kKeyList | kHasWindow, nullptr, nullptr},
    {2101, kLadder, "CVEXAL2101Dlg", 172, 4,
     kOverseas | kOrderEntry | kOrderRelated | kRealtime | kSizeFromLayout | kKeyList | kHasWindow | kLayoutAccount,
     L"호가클릭 주문(해외)", L"호가클릭 주문(해외)"},
    {2103, kWindows, "CVEXAL2103Dlg", 180, 3,
     kOverseas | kOrderRelated | kRealtime | kKeyList | kHasWindow | kLayoutAccount, L"체결/미체결/잔고(해외)",
     L"체결/미체결/잔고(해외)"},
    {2104, kCustomer, "CUser2104Dlg", 62111, 10, kOverseas | kKeyList | kHasWindow | kLayoutAccount,
     L"고객담보금 및 잔고현황(해외)", L"고객담보금 및 잔고현황(해외)"},
    {2105, kCustomer, "CUser2105Dlg", 62112, 10, kOverseas | kKeyList | kHasWindow | kLayoutAccount,
     L"전계좌 체결내역조회(해외)", L"전계좌 체결내역조회(해외)"},
    {2106, kCustomer, "CUser2106Dlg", 62113, 10, kOverseas | kKeyList | kHasWindow | kLayoutAccount,
     L"기간별 거래/손익현황 상세(해외)", L"기간별 거래/손익현황 상세(해외)"},
    {2107, kCustomer, "CUser2107Dlg", 62130, 10, kOverseas | kKeyList | kHasWindow | kLayoutAccount, L"환율정보",
     L"환율정보"},
    {2108, kCustomer, "CUser2108Dlg", 62115, 10, kOverseas | kKeyList | kHasWindow | kLayoutAccount,
     L"고객포인트관리(해외)", L"포인트내역조회(해외)"},
    {2401, kNone, nullptr, 0, 1, kOverseas | kKeyList, L"입금신청", L"입금신청"},
    {2504, kAdmin, "CAdmin2504Dlg", 5876, 10, kOverseas | kAdminOnly | kKeyList | kHasWindow | kLayoutAccount,
     L"전계좌 현황조회(해외)", nullptr},
    {2505, kAdmin, "CAdmin2505Dlg", 5877, 10, kOverseas | kAdminOnly | kKeyList | kHasWindow,
     L"미결제약정계좌 조회(해외)", nullptr},
    {9999, kAdmin, "CAdminViewDlg", 106, 1, kAdminOnly | kKeyList | kHasWindow, L"관리자뷰", nullptr},
};

// The row of a number, or null.
constexpr const ScreenRow* FindScreen(int number)
{
    for (const ScreenRow& row : kScreens)
        if (row.number == number)
            return &row;
    return nullptr;
}

constexpr bool InSet(int number, ScreenSet set)
{
    const ScreenRow* row = FindScreen(number);
    return row && row->In(set);
}

constexpr bool IsDomesticTradeScreen(int number)
{
    return InSet(number, kDomesticTrade);
}
constexpr bool IsOverseasScreen(int number)
{
    return InSet(number, kOverseas);
}
constexpr bool IsAccountServiceScreen(int number)
{
    return InSet(number, kAccountService);
}

// Windows of one number that may be open at once; 10 for a number outside the catalogue.
constexpr int OpenLimit(const ScreenRow* row)
{
    return row ? row->openLimit : 10;
}
constexpr int OpenLimit(int number)
{
    return OpenLimit(FindScreen(number));
}

// The menu title of a row (null: outside the catalogue) for a login kind; empty when it has none.
constexpr std::wstring_view ScreenTitle(const ScreenRow* row, int loginKind)
{
    if (!row)
        return {};
    const wchar_t* title = loginKind == kAdminLoginKind ? row->adminTitle : row->customerTitle;
    return title ? std::wstring_view(title) : std::wstring_view();
}
constexpr std::wstring_view ScreenTitle(int number, int loginKind)
{
    return ScreenTitle(FindScreen(number), loginKind);
}

namespace detail {
template <std::uint32_t Set> constexpr std::size_t CountIn()
{
    std::size_t n = 0;
    for (const ScreenRow& row : kScreens)
        n += (row.sets & Set) != 0;
    return n;
}
} // namespace detail

// The numbers of a set, in number order, as a fixed array.
template <std::uint32_t Set> constexpr auto ScreensIn()
{
    std::array<int, detail::CountIn<Set>()> out{};
    std::size_t i = 0;
    for (const ScreenRow& row : kScreens)
        if (row.sets & Set)
            out[i++] = row.number;
    return out;
}

inline constexpr std::span<const ScreenRow> Catalogue()
{
    return kScreens;
}

} // namespace screens
