// Every screen template against what its screen shows: each control's id, kind, caption and
// whether the user may type in it, and the label a field sits beside, so that no label names
// another field's value. The rows come from the screens' descriptions, not from our headers.
#include "tests/screenbase/templates/DialogTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

using templates::Control;
using templates::Kind;
using templates::Template;

namespace {

constexpr Kind S = Kind::Static, E = Kind::Edit, B = Kind::Button, CK = Kind::Check, RD = Kind::Radio, G = Kind::Group,
               CB = Kind::Combo, GR = Kind::Grid, DP = Kind::Picker, TB = Kind::Tab, IP = Kind::IpAddress,
               LV = Kind::List, AN = Kind::Animation;

enum : unsigned {
    RO = 1,  // read-only edit
    RW = 2,  // the user types in it
    HID = 4, // not shown
    TOP = 8, // on the template's top row
};

// One control a screen shows. Id -1: any control of that kind and caption. A null caption is
// not checked; a label is the nearest static to the left on the same row.
struct Want {
    int id; // either form of a signed 16-bit id
    Kind kind;
    const wchar_t* caption = nullptr;
    unsigned flags = 0;
    const wchar_t* label = nullptr;
};

struct Screen {
    const char* name;
    const wchar_t* library;
    UINT templateId;
    std::vector<Want> controls;
};
void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.name;
}

const Want kStatus{-5517, S, L"STATIC LOG"};

std::vector<Want> Join(std::vector<Want> a, const std::vector<Want>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// clang-format off
const std::vector<Want> kPointExchange = {
    {60750, CB, nullptr, 0, L"계좌번호"}, {60820, E}, {60018, B, L"조회"}, {60620, B, L"환전"}, {2, B, L"취소"},
    {61110, E, nullptr, RO, L"아이디"}, {60001, E, nullptr, RO, L"적립 포인트"}, {60002, E, nullptr, RW, L"환전 포인트"},
    {-1, S, L"※ 포인트환전시 유의사항 ※"}, {61680, S, L"1. 포인트환전은 10,000포인트 이상 현금 전환이 가능합니다."},
    {-1, S, L"2. 환전하시면 현재 담보금에 반영됩니다."}, kStatus};
const std::vector<Want> kPointHistory = {
    {60750, CB}, {60720, S}, {60790, DP}, {60840, DP}, {60001, E, nullptr, RO, L"적립 포인트"},
    {60005, B, L"조회"}, {60590, B, L"다음"}, {60610, GR}, kStatus};
const std::vector<Want> kCollateral = {
    {60750, CB, nullptr, 0, L"계좌번호"}, {60820, E}, {60005, B, L"조회"}, {60590, B, L"다음"},
    {60720, S, L"USER_ID"}, {61600, GR}, {60450, GR}, {61610, GR}, kStatus};
const std::vector<Want> kFillsByTime = {
    {61550, GR}, {60750, CB, nullptr, TOP, L"계좌번호"}, {60720, S, L"USER ID", TOP},
    {60790, DP, nullptr, TOP, L"기간"}, {60840, DP, nullptr, TOP, L"~"}, {60005, B, L"조회", TOP},
    {60590, B, L"다음", TOP}, kStatus};
const std::vector<Want> kPeriodPnl = {
    {61620, GR}, {61630, GR}, {60750, CB, nullptr, TOP, L"계좌번호"}, {60820, E, nullptr, TOP},
    {60720, S, L"USER_ID", TOP}, {60790, DP, nullptr, TOP, L"조회일자"}, {60840, DP, nullptr, TOP, L"~"},
    {60005, B, L"조회", TOP}, {60590, B, L"다음", TOP}, kStatus};
const std::vector<Want> kMoneyHistory = {
    {60750, CB, nullptr, 0, L"계좌정보"}, {60720, S, L"USER ID"}, {60790, DP, nullptr, 0, L"기간"},
    {60840, DP, nullptr, 0, L"~"}, {60580, B, L"조회"}, {60590, B, L"다음"}, kStatus};
const std::vector<Want> kCustomerInfo = {
    {1037, E, nullptr, RO, L"아이디"}, {4469, E, nullptr, RO, L"이름"},
    {14418, E, nullptr, RO, L"계좌번호"}, {60270, E, nullptr, RO, L"필명"}, {14416, E, nullptr, RO, L"주민번호"},
    {14406, E, nullptr, RW, L"일반전화"}, {60800, E, nullptr, RW, L"휴대전화"}, {14415, E, nullptr, RW, L"이메일"},
    {14407, E, nullptr, RW, L"접속비번"}, {14408, E, nullptr, RW, L"주문비번"},
    {14410, E, nullptr, RO, L"접속비번 오류횟수"}, {60210, B, L"CLEAR"},
    {14411, E, nullptr, RO, L"주문비번 오류횟수"}, {60220, B, L"CLEAR"},
    // The password labels an administrator's account greys with their boxes.
    {1010, S, L"접속비번"}, {60690, S, L"주문비번"}, {1012, S, L"접속비번 오류횟수"}, {1013, S, L"주문비번 오류횟수"},
    {14419, CB, nullptr, 0, L"거래제한구분"}, {4492, CB, nullptr, 0, L"계좌상태"}, {14417, CB, nullptr, 0, L"SMS수신"},
    {4491, CB, nullptr, 0, L"MAIL수신"}, {14403, E, nullptr, RO, L"우편번호"}, {61070, B, L"우편번호찾기"},
    {14402, E, nullptr, RO, L"우편주소"}, {4493, E, nullptr, RW, L"상세주소"}, {60780, CB, nullptr, 0, L"은행명"},
    {60860, E, nullptr, RW, L"은행계좌"}, {60810, E, nullptr, RW, L"예금주명"},
    {14409, E, nullptr, RW, L"최대운용가능 계좌수"}, {60811, E, nullptr, RO, L"적립포인트"},
    {60812, E, nullptr, RW, L"직권포인트"}, {60007, B, L"직권적립"}, {4488, CB}, {4489, E}, {60005, B, L"조회"},
    {60590, B, L"다음"}, {60980, B, L"변경"}, kStatus};
const std::vector<Want> kAllAccounts = {
    {10062, CB, nullptr, 0, L"관리자"}, {4488, CB, nullptr, 0, L"상품구분"}, {10064, CB, nullptr, 0, L"이용료 구분"},
    {9929, B, L"계좌정보적용"}, {60005, B, L"조회"}, {60590, B, L"다음"}, kStatus};
const std::vector<Want> kOpenPositions = {
    {10062, CB, nullptr, 0, L"관리자"}, {10063, CB, nullptr, 0, L"제외 관리자"}, {9933, B, L"모계좌 조회"},
    {9932, B, L"계좌정보적용"}, {60005, B, L"조회"}, {60590, B, L"다음"}, kStatus};

const Screen kScreens[] = {
    // Customer screens.
    {"1101", L"Custpane.dll", 60000, {
        {61110, E, nullptr, 0, L"ID"}, {60270, E, nullptr, RW, L"필명"}, {60100, E, nullptr, 0, L"이름"},
        {60110, E, nullptr, 0, L"주민등록번호"}, {60130, E, nullptr, 0, L"ㅡ"}, {60140, E, nullptr, RW, L"이메일"},
        {60800, E, nullptr, RW, L"휴대전화번호"}, {60160, E, nullptr, RW, L"일반전화번호"},
        {60180, E, nullptr, 0, L"주소"}, {60170, E}, {60190, E, nullptr, RW}, {61070, B, L"우편번호찾기"},
        {61250, CK, L" 문자메시지 수신동의"}, {60360, CK, L" 메일링 수신동의"}, {60980, B, L"변경"}, {2, B, L"취소"},
        {-1, S, L"※ 비 활성화된 부분은 수정불가합니다."}, kStatus}},
    {"1102 page 1", L"Custpane.dll", 60210, {
        {61110, E, nullptr, RO, L"아이디"}, {61120, E, nullptr, RW}, {61130, E, nullptr, RW}, {61140, E, nullptr, RW},
        {60980, B, L"변경"}, {2, B, L"취소"}, {-1, S, L"※ 접속비밀번호 변경시 유의사항 ※"},
        {-1, S, L"1. 접속비밀번호 변경시 타인에게 알려지지 않도록"}, {-1, S, L"    주의하시기 바랍니다."},
        {-1, S, L"2. 8~20자리 (알파벳+숫자)로 변경하시기 바랍니다."}}},
    {"1102 page 2", L"Custpane.dll", 60220, {
        {60750, CB}, {61110, E, nullptr, RO, L"아이디"}, {61150, E, nullptr, RW}, {61160, E, nullptr, RW},
        {60120, E, nullptr, RW}, {60980, B, L"변경"}, {2, B, L"취소"}, {-1, S, L"※ 주문비밀번호 변경시 유의사항 ※"},
        {-1, S, L"1. 주문비밀번호 변경시 타인에게 알려지지 않도록"}, {-1, S, L"    주의하시기 바랍니다."},
        {-1, S, L"2. 아라비아숫자 4자리로 변경하시기 바랍니다."}}},
    {"1103", L"Custpane.dll", 60214, kPointExchange},
    {"2103", L"Custpane.dll", 62110, kPointExchange},
    {"1104", L"Custpane.dll", 60020, kPointHistory},
    {"2108", L"Custpane.dll", 62115, kPointHistory},
    {"1105", L"Custpane.dll", 60030, {
        {60530, GR}, {60550, RD, L"전체"}, {60560, RD, L"공지사항"}, {60570, RD, L"시황"}, {60240, RD, L"긴급메시지"},
        {60520, DP, nullptr, 0, L"조회일자"}, {60005, B, L"조회"}, {60590, B, L"다음"}, {60540, E, nullptr, RO},
        kStatus}},
    {"1202", L"Custpane.dll", 60050, {
        {60750, CB, nullptr, 0, L"계좌번호"}, {60820, E}, {60690, S}, {60720, S, L"USER_ID"}, kStatus}},
    {"1204", L"Custpane.dll", 60070, kCollateral},
    {"2104", L"Custpane.dll", 62111, kCollateral},
    {"1205", L"Custpane.dll", 60080, kFillsByTime},
    {"2105", L"Custpane.dll", 62112, kFillsByTime},
    {"1206", L"Custpane.dll", 60090, kPeriodPnl},
    {"2106", L"Custpane.dll", 62113, kPeriodPnl},
    {"1208", L"Custpane.dll", 60224, {
        {60750, CB}, {60820, E}, {60720, S, L"USER_ID"}, {60320, B, L"감시시작"}, {60321, B, L"감시중지"},
        {60322, B, L"유의"}, {60323, B, L"사용방법"}, {60350, CK, L" 주문 시 확인창"}, {1037, GR}, {60034, GR},
        {1038, GR}, {-5480, GR}, {60055, AN}, kStatus}},
    {"1208 notice", L"Custpane.dll", 60226, {{1, B, L"동의"}, {9965, B, L"취소"}, {60074, Kind::Other}}},
    {"1302", L"Custpane.dll", 60110, {
        {60034, GR}, {60241, B, L"0000.00"}, {60242, B, L"0000.00"}, {60243, B, L"0000.00"}, {60244, B, L"0000.00"},
        {60084, B}, {60081, S}, {60082, S}, kStatus}},
    {"1401", L"Custpane.dll", 60120, {
        {60750, CB, nullptr, 0, L"계좌번호"}, {60720, S, L"USER_ID"}, {60780, CB, nullptr, 0, L"보내실은행"},
        {1148, S, nullptr, 0, L"보내실은행상세"}, {60810, E, nullptr, RW, L"입금자명"},
        {60760, E, nullptr, RW, L"입금액"}, {-1, S, L"원"}, {60730, B, L"입금신청"},
        {-1, S, L"▶ 입금액을 실제로 보내실 금액을 기입해 주시면 관리자가 실제 입금액을 확인 후 처리해\n     드립니다.\n"
                 L"▶ 보내실 은행은 당사은행계좌이며,  입금하실 은행을 선택해주세요."},
        kStatus}},
    {"1402", L"Custpane.dll", 60130, Join(kMoneyHistory, {{60810, GR}})},
    {"1404", L"Custpane.dll", 60150, Join(kMoneyHistory, {{60820, GR}})},
    {"1403", L"Custpane.dll", 60140, {
        {60750, CB, nullptr, 0, L"계좌번호"}, {60720, S, L"USER_ID"}, {60820, E, nullptr, RW, L"비밀번호"},
        {60850, B, L"조회"}, {60880, E, nullptr, RO, L"받을 은행"}, {60810, E, nullptr, RO, L"예금주"},
        {60860, E, nullptr, RO, L"은행계좌번호"}, {60870, E, nullptr, RO, L"출금가능금액"},
        {60760, E, nullptr, RW, L"출금신청금액"}, {60831, B, L"전액출금"}, {60830, B, L"출금신청"},
        {-1, S, L"▶ 출금신청은 미체결주문 또는 미결제약정이 없어야 합니다."},
        {-1, S, L"▶ 08:00~16:30(휴장일 제외)에 출금신청시 즉시 입금해 드립니다."},
        {-1, S, L"     (16시 30분 이후에는 출금신청이 불가합니다.)"},
        {-1, S, L"▶ 출금신청 후에는 취소가 불가하니 출금신청시 유의하시기 바랍니다."}, kStatus}},
    {"1408", L"Custpane.dll", 62116, {
        {60750, CB, nullptr, 0, L"출금계좌"}, {60820, E, nullptr, RW, L"비밀번호"}, {60850, B, L"조회"},
        {60870, E, nullptr, 0, L"출금가능금액"}, {60770, CB, nullptr, 0, L"입금계좌"},
        {60760, E, nullptr, RW, L"출금신청금액"}, {60831, B, L"전액출금"}, {60830, B, L"대체 출금신청"},
        {60720, S, L"USER_ID"}, {-1, S, L"▶ 각 계좌간 (국내<->해외)담보금을 이체할 때 사용하는 입출금 기능입니다."},
        {-1, S, L"▶ 출금신청은 미체결주문 또는 미결제약정이 없어야 합니다."},
        {-1, S, L"▶ 해외상품 거래시간 종료 후 30분간 대체거래는 불가능 합니다.(정산 시간)"},
        {-1, S, L"▶ 대체신청 후에는 취소가 불가하니 유의하시기 바랍니다."}, kStatus}},
    {"1501", L"Custpane.dll", 60170, {
        {60750, CB, nullptr, 0, L"계좌번호"}, {60820, E, nullptr, RW, L"비밀번호"}, {60850, B, L"조회"},
        {60830, B, L"계좌폐쇄신청"}, {60720, S, L"USER_ID"}, {60880, E, nullptr, 0, L"받을은행"},
        {60860, E, nullptr, 0, L"은행계좌번호"}, {60810, E, nullptr, 0, L"예금주"},
        {60760, E, nullptr, 0, L"계좌폐쇄금액"}, {60014, E, nullptr, 0, L"오픈시담보금"},
        {60015, E, nullptr, 0, L"거래수수료"}, {60016, E, nullptr, 0, L"당일누적실현손익"},
        {60017, E, nullptr, 0, L"이체수수료"}, {60002, E, nullptr, 0, L"적립포인트"},
        {60018, E, nullptr, 0, L"계좌폐쇄금액합계"}, {-5510, S}, {-1, S, L"<< 중도해약 출금액 내역서 >>"},
        {-1, S, L"▶ 계좌폐쇄신청은 계좌를 완전히 폐쇄하고 출금을 하는 것이며 미결제약정, 미체결주문, "},
        {-1, S, L"미처리된 입금이 없어야 가능합니다."},
        {-1, S, L"▶ 계좌폐쇄신청시엔 은행이체수수료가 부과되며, 중도해약출금액에서 공제한후 입금해 드립니다."},
        {-1, S, L"▶ 16시 30분까지 신청시 당일 16시 30분~17시에 일괄 입금해 드립니다."},
        {-1, S, L"  (이후 신청시 익영업일 입금처리)"}, {-1, S, L"▶ 포인트 = 전환포인트 + 적립포인트"},
        {-1, S, L"▶ 계좌폐쇄금액합계 = 오픈시담보금 + 입금액 - 출금액 + 실현손익 - 거래수수료 + 포인트"}, kStatus}},
    {"1502", L"Custpane.dll", 60180, {
        {60750, CB}, {60820, E}, {60005, B, L"조회"}, {60009, S, L"GRID CURRENT ACCOUNT"},
        {60014, S, L"GRID MODIFY ACCOUNT"}, {60980, B, L"변경"}, {2, B, L"취소"}, {60720, S, L"USER_ID"}, kStatus}},
    {"1503", L"Custpane.dll", 60190, {
        {60790, DP, nullptr, 0, L"기간"}, {60840, DP, nullptr, 0, L"~"}, {60005, B, L"조회"}, {60590, B, L"다음"},
        {60006, GR}, kStatus}},
    {"2107", L"Custpane.dll", 62130, {
        {60790, DP}, {60840, DP}, {60580, B, L"조회"}, {60590, B, L"다음"}, {60990, GR}, kStatus}},
    {"postal-code lookup", L"Custpane.dll", 60213, {
        {62109, E, nullptr, RW, L"동(읍/면/리)"}, {60580, B, L"조회"}, {62108, B, L"닫기"},
        {62106, S, L"GRID ZIPCODE"},
        {-1, S, L"☞ 찾고자 하는 주소의 동(읍/면/리)의 이름을 공백없이 입력하신 후 [조회]버튼을 누르세요."},
        {-1, S, L"예) 수유, 두리, 무지 (두글자 이상)"}, kStatus}},

    // Administrator screens.
    {"1106", L"Admpane.dll", 5856, Join(kCustomerInfo, {{4487, GR}})},
    {"2106 (administrator)", L"Admpane.dll", 5875, Join(kCustomerInfo, {{4494, GR}})},
    {"1107", L"Admpane.dll", 9029, {
        {10030, E, nullptr, RO, L"관리자ID"}, {9940, E, nullptr, RW, L"기존비밀번호"},
        {9941, E, nullptr, RW, L"신규비밀번호"}, {9942, E, nullptr, RW, L"비밀번호확인"}, {60980, B, L"변경"},
        {2, B, L"취소"}, kStatus}},
    {"1108", L"Admpane.dll", 5857, {{10045, TB}, kStatus}},
    {"1108 page 1", L"Admpane.dll", 9030, {
        {4488, CB, nullptr, 0, L"구분"}, {10030, E, nullptr, 0, L"관리자ID"}, {10042, E, nullptr, 0, L"비밀번호"},
        {10043, E, nullptr, 0, L"관리자명"}, {10051, E, nullptr, 0, L"비밀번호오류횟수"}, {10050, B, L"CLEAR"},
        {10047, CB, nullptr, 0, L"관리레벨"}, {9937, CB, nullptr, 0, L"폐쇄여부"}, {10044, E, nullptr, 0, L"등록일"},
        {10045, E, nullptr, 0, L"폐쇄일"}, {10057, B}, {60580, B, L"조회"}, {60590, B, L"다음"}, {10046, GR},
        {10048, CB}, {9936, CB}, {10041, E}}},
    {"1108 page 2", L"Admpane.dll", 5869, {
        {10061, E, nullptr, RO, L"증권사명"}, {10058, E, nullptr, RO, L"모계좌번호"},
        {10044, E, nullptr, RO, L"모계좌명"}, {10051, E, nullptr, RO, L"모계좌비밀번호"},
        {10062, E, nullptr, RO, L"모계좌상태"}, {10043, E, nullptr, RO, L"개설일"}, {10050, E, nullptr, RO, L"폐쇄일"},
        {10063, E, nullptr, RO, L"정액정률구분"}, {10045, E, nullptr, RO, L"선물지급수수료(%)"},
        {10052, E, nullptr, RO, L"옵션지급수수료(%)"}, {10064, E, nullptr, RO, L"주선지급수수료(%)"},
        {63058, E, nullptr, RO, L"미선지급수수료(%)"}, {63059, E, nullptr, RO, L"미옵지급수수료(%)"},
        {1037, E, nullptr, RO, L"증권사ID"}, {1038, E, nullptr, RO, L"증권사비밀번호"},
        {10053, E, nullptr, RO, L"공인인증비밀번호"}, {10055, IP, nullptr, 0, L"IP Address"},
        {10081, E, nullptr, RO, L"CrudeOil지급수수료(%)"}, {10082, E, nullptr, RO, L"EuroFX지급수수료(%)"},
        {10083, E, nullptr, RO, L"Gold지급수수료(%)"}, {10084, E, nullptr, RO, L"E-mini S&P500지급수수료(%)"},
        {10054, GR}, {10056, CB}, {60580, B, L"조회"}, {60590, B, L"다음"}, {10057, B, L"확인"}}},
    {"1109", L"Admpane.dll", 5858, {
        {60520, DP, nullptr, 0, L"조회일자:"}, {60550, RD, L"전체"}, {60560, RD, L"공지사항"}, {60570, RD, L"시황"},
        {60240, RD, L"긴급메시지"}, {60580, B, L"조회"}, {60590, B, L"다음"}, {9981, GR}, {10018, E, nullptr, RW},
        {60540, E, nullptr, RW}, {9988, RD, L"공지사항"}, {9989, RD, L"시황"}, {9953, RD, L"긴급메시지"}, {1009, CB},
        {9949, RD, L"전체"}, {9950, RD, L"직원"}, {9951, RD, L"고객"}, {10022, G}, {10020, B, L"등록"},
        {10021, B, L"수정"}, {9963, B, L"삭제"}, {9964, B, L"초기화"}, {2, B, L"취소"},
        {10019, S, L"ADMIN ID", 0, L"처리자 ID :"}, kStatus}},
    {"1110", L"Admpane.dll", 5859, {{10071, TB}, kStatus}},
    {"1110 page 1", L"Admpane.dll", 5870, {
        {9930, LV}, {9931, LV}, {10062, CB, nullptr, 0, L"관리자"}, {1014, CB}, {9949, RD, L"전체"},
        {9950, RD, L"미할당"}, {9951, RD, L"할당"}, {60005, B, L"조회"}, {10063, B, L">"}, {10066, B, L"<"},
        {9963, B, L">>"}, {10065, B, L"<<"}, {9948, B, L"할당처리"}, {9929, B, L"계좌정보적용"},
        {-1, S, L"조회구분"}, {-1, S, L"관리자"}}},
    {"1111", L"Admpane.dll", 5860, {
        {60750, CB, nullptr, 0, L"계좌"}, {60720, S, L"USER_ID"}, {60580, B, L"조회"}, {60980, B, L"변경"},
        {2, B, L"닫기"}, {-1, G, L"기본정보"}, {-1, G, L"협의수수료"}, {-1, G, L"로스컷관련"},
        {1016, E, nullptr, RO, L"소유자아이디"}, {10079, E, nullptr, RO, L"소유자명"},
        {10054, E, nullptr, RO, L"최초주문실행여부"}, {10040, E, nullptr, RO, L"최종거래일"},
        {10031, E, nullptr, RO, L"거래개설일"}, {10050, E, nullptr, RO, L"폐쇄일"},
        {10078, CB, nullptr, 0, L"협의수수료사용여부"},
        {10045, E, nullptr, RW, L"지수선물수수료율(%)"}, {10052, E, nullptr, RW, L"지수옵션수수료율(%)"},
        {10046, E, nullptr, RW, L"주선수수료율(%)"}, {10047, E, nullptr, RW, L"미니선물수수료율(%)"},
        {10055, E, nullptr, RW, L"미니옵션수수료율(%)"}, {10081, E, nullptr, RW, L"CrudeOil수수료($)"},
        {10082, E, nullptr, RW, L"EuroFX수수료($)"}, {10083, E, nullptr, RW, L"Gold수수료($)"},
        {10084, E, nullptr, RW, L"E-mini S&&P500수수료($)"},
        // The labels that follow their edits in and out of use.
        {1063, S, L"지수선물수수료율(%)"}, {1068, S, L"지수옵션수수료율(%)"}, {1065, S, L"주선수수료율(%)"},
        {1064, S, L"미니선물수수료율(%)"}, {1069, S, L"미니옵션수수료율(%)"}, {1070, S, L"CrudeOil수수료($)"},
        {1066, S, L"EuroFX수수료($)"}, {1071, S, L"Gold수수료($)"}, {1067, S, L"E-mini S&&P500수수료($)"},
        {10074, CB, nullptr, 0, L"로스컷 상태"}, {10076, CB, nullptr, HID}, {-1, S, L"로스컷자동계산여부", HID},
        {10051, E, nullptr, RW, L"로스컷설정금액"}, {10075, CB, nullptr, 0, L"거래제한구분"},
        {10077, E, nullptr, RO, L"로스컷발생시각"}, {10053, E, nullptr, RO, L"로스컷주문시각"}, {1000, TB, nullptr, HID},
        kStatus}},
    {"1405", L"Admpane.dll", 5862, {
        {10062, CB, nullptr, 0, L"관리자"}, {4488, CB, nullptr, 0, L"처리구분"}, {60790, DP, nullptr, 0, L"기간"},
        {60840, DP, nullptr, 0, L"~"}, {60005, B, L"조회"}, {60590, B, L"다음"}, {9965, B, L"신청취소"},
        {60730, B, L"입금처리"}, {10079, GR}, kStatus}},
    {"1406", L"Admpane.dll", 5863, {
        {10062, CB, nullptr, 0, L"관리자"}, {10004, CB, nullptr, 0, L"처리구분"}, {60790, DP, nullptr, 0, L"기간"},
        {60840, DP, nullptr, 0, L"~"}, {60005, B, L"조회"}, {60590, B, L"다음"}, {10080, B, L"이체처리"},
        {10085, GR}, kStatus}},
    {"1407", L"Admpane.dll", 104, {
        {60750, CB, nullptr, 0, L"계좌번호"}, {60820, E}, {60790, DP, nullptr, 0, L"기간"},
        {60840, DP, nullptr, 0, L"~"}, {60005, B, L"조회"}, {60590, B, L"다음"}, {60720, S, L"USER_ID"},
        {1018, GR}, kStatus}},
    {"1504", L"Admpane.dll", 5864, Join(kAllAccounts, {{9928, GR}, {61630, GR}})},
    {"2504", L"Admpane.dll", 5876, Join(kAllAccounts, {{9992, GR}, {61631, GR}})},
    {"1505", L"Admpane.dll", 5865, Join(kOpenPositions, {{9930, GR}, {9929, GR}})},
    {"2505", L"Admpane.dll", 5877, Join(kOpenPositions, {{10086, GR}, {10087, GR}})},
    {"1601", L"Admpane.dll", 5866, {
        {9931, GR}, {9933, GR}, {9934, GR}, {9935, GR}, {9936, GR}, {10062, CB, nullptr, 0, L"관리자"}, {1001, CB},
        {1002, S, L"건수: 0"}, {4470, B, L"총계좌"}, {4471, B, L"전체"}, {4472, B, L"예정"}, {4473, B, L"실행"},
        {4476, B, L"원금"}, {60013, B, L"정상"}, {60014, B, L"로스컷"}, {4475, B, L"미실행"}, {60015, B, L"익일"},
        {9932, B, L"계좌정보적용"}, {60005, B, L"조회"}, {60590, B, L"다음"}, kStatus}},
    {"1602", L"Admpane.dll", 5867, {
        {9934, GR}, {9931, GR}, {10062, CB, nullptr, 0, L"관리자"}, {60005, B, L"조회"}, {60590, B, L"다음"},
        kStatus}},
    {"9999", L"Admpane.dll", 106, {
        {41221, B, L"접속자명단"}, {41225, B, L"종목마스터"}, {41226, B, L"가상계좌세션"}, {41227, B, L"주문세션"},
        {41228, B, L"포지션세션"}, {41229, B, L"증거금변동"}, {41230, B, L"스케줄로그"}, {41231, B, L"스케줄실행"},
        {41232, B, L"지우기"}, {41233, B, L"전체복사"}, {41234, B, L"엑셀로"}, {1046, E, nullptr, RO}, kStatus}},
    {"parent-account lookup", L"Admpane.dll", 103, {
        {1005, GR}, {1004, CB}, {60005, B, L"조회"}, {60590, B, L"다음"}, {60211, S, L"IDC_STATIC_Content"},
        kStatus}},
};
// clang-format on

std::string Narrow(const std::wstring& text)
{
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

bool SameRow(const RECT& a, const RECT& b)
{
    return a.top < b.bottom && b.top < a.bottom;
}

// The nearest static that ends left of the control on its row: what a user reads as its label.
const Control* LabelOf(const Template& t, const Control& field)
{
    const Control* best = nullptr;
    for (const Control& c : t.controls) {
        if (c.kind != Kind::Static || &c == &field || !SameRow(c.box, field.box) || c.box.right > field.box.left + 2)
            continue;
        if (!best || c.box.right > best->box.right)
            best = &c;
    }
    return best;
}

const Control* Find(const Template& t, const Want& w)
{
    for (const Control& c : t.controls) {
        if (w.id == -1 ? c.kind == w.kind && w.caption && c.caption == w.caption : c.id == static_cast<short>(w.id))
            return &c;
    }
    return nullptr;
}

HMODULE Library(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    dir.resize(dir.find_last_of(L"\\/") + 1);
    return ::LoadLibraryExW((dir + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

class ScreenTemplate : public testing::TestWithParam<Screen> {};

TEST_P(ScreenTemplate, ShowsEachFieldUnderItsOwnLabel)
{
    const Screen& screen = GetParam();
    HMODULE module = Library(screen.library);
    ASSERT_TRUE(module) << Narrow(screen.library);
    const auto t = templates::ReadTemplate(module, screen.templateId);
    ASSERT_TRUE(t) << "template " << screen.templateId;
    LONG top = LONG_MAX;
    for (const Control& c : t->controls)
        top = std::min(top, c.box.top);

    for (const Want& w : screen.controls) {
        const std::string what =
            "control " + std::to_string(w.id) + (w.caption ? " \"" + Narrow(w.caption) + "\"" : "");
        const Control* c = Find(*t, w);
        if (!c) {
            ADD_FAILURE() << what << " is not in template " << screen.templateId;
            continue;
        }
        EXPECT_EQ(templates::KindName(c->kind), std::string(templates::KindName(w.kind))) << what;
        if (w.caption) {
            EXPECT_EQ(Narrow(c->caption), Narrow(w.caption)) << what;
        }
        if (w.flags & RO) {
            EXPECT_TRUE(c->ReadOnly()) << what << " must be read-only";
        }
        if (w.flags & RW) {
            EXPECT_FALSE(c->ReadOnly()) << what << " must take typing";
        }
        EXPECT_EQ(c->Visible(), !(w.flags & HID)) << what << (w.flags & HID ? " must be hidden" : " must be shown");
        if (w.flags & TOP) {
            EXPECT_LE(c->box.top, top + 8) << what << " must stand on the top row";
        }
        if (w.label) {
            const Control* label = LabelOf(*t, *c);
            EXPECT_EQ(label ? Narrow(label->caption) : std::string("(no label)"), Narrow(w.label)) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTemplate, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
