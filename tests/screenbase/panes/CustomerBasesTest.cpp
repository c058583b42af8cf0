// Every customer base and every order and picker dialog base, opened from Custpane's template
// through a recording derived class.
#include "screenbase/custpane/Custpane.h"
#include "tests/screenbase/panes/BaseTable.h"

namespace {
using namespace basetable;

#define ROW(Base, HOOKS, ...)                                                                                          \
    Row                                                                                                                \
    {                                                                                                                  \
#Base, RECORDING(Base, HOOKS), Base::IDD, __VA_ARGS__                                                          \
    }
#define NO_HOOKS(HOOK)
#define ACCOUNT_PERIOD_TRIGGERS                                                                                        \
    {                                                                                                                  \
        BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), CBO(60750, OnAccountChanged),                          \
            PAIR_PICKERS(OnSearchRequest), WMCLOSE(OnScreenClose)                                                      \
    }
#define PERIOD_BOUND BIND(60019, CStatic), BIND(60790, CDateTimeCtrl), BIND(60840, CDateTimeCtrl)
#define LOG_AND_PASSWORD BIND(60019, CStatic), BIND(60820, CEdit)
#define EXCHANGE_TRIGGERS                                                                                              \
    {                                                                                                                  \
        CBO(60750, OnAccountChanged), BTN(60018, OnButtonVaAuth), BTN(60620, OnButtonExchange), WMCLOSE(OnScreenClose) \
    }
#define BALANCE_TRIGGERS                                                                                               \
    {                                                                                                                  \
        CBO(60750, OnAccountChanged), BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), WMCLOSE(OnScreenClose)   \
    }
#define DEPOSIT_TRIGGERS                                                                                               \
    {                                                                                                                  \
        CBO(60750, OnAccountChanged), CBO(60780, OnComboBankChanged), BTN(60730, OnButtonDeposit),                     \
            WMCLOSE(OnScreenClose)                                                                                     \
    }
#define WITHDRAWAL_TRIGGERS                                                                                            \
    {                                                                                                                  \
        BTN(60850, OnSearchRequest), CBO(60750, OnAccountChanged), BTN(60830, OnButtonWithdraw),                       \
            BTN(60831, OnButtonWithdrawAll), WMCLOSE(OnScreenClose)                                                    \
    }
#define HISTORY_TRIGGERS                                                                                               \
    {                                                                                                                  \
        CBO(60750, OnAccountChanged), BTN(60580, OnSearchRequest), BTN(60590, OnNextRequest),                          \
            PAIR_PICKERS(OnSearchRequest), WMCLOSE(OnScreenClose)                                                      \
    }
#define HISTORY_INIT                                                                                                   \
    {                                                                                                                  \
        "InitControls", "InitAccountCombo", "InitGrid", "OnSearchRequest"                                              \
    }

const std::vector<Row>& CustomerRows()
{
    static const std::vector<Row> rows = {
        ROW(CUser1101, CUSER1101_HOOKS, L"[1101] 고객정보변경", TopLevel, {"InitControls"},
            {BTN(61070, OnZipcodeSearch), BTN(60980, OnModifyRequest), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(60270, CEdit), BIND(60140, CEdit), BIND(60800, CEdit), BIND(60160, CEdit),
             BIND(60190, CEdit), BIND(60170, CEdit), BIND(60180, CEdit), BIND(60110, CEdit), BIND(60130, CEdit),
             BIND(60100, CEdit), BIND(61110, CEdit), BIND(61250, CButton), BIND(60360, CButton)},
            {}),
        ROW(CUser1102, CUSER1102_HOOKS, L"[1102] 비밀번호변경", TopLevel, {"InitControls", "InitTabPages"},
            {TABS(61100, OnTabChanged), WMCLOSE(OnScreenClose)}, {BIND(61100, CTabCtrl), BIND(60019, CStatic)}, {}),
        ROW(CUser1102_1, CUSER1102_1_HOOKS, nullptr, Owned, {"InitControls"},
            {BTN(60980, OnModifyRequest), BTN(IDCANCEL, OnScreenClose), WMCLOSE(OnScreenClose)}, {}, {}, true),
        ROW(CUser1102_2, CUSER1102_2_HOOKS, nullptr, Owned, {"InitControls"},
            {CBO(60750, OnAccountChanged), BTN(60980, OnModifyRequest), BTN(IDCANCEL, OnScreenClose),
             WMCLOSE(OnScreenClose)},
            {}, {}, true),
        ROW(CUser1103, CUSER1103_HOOKS, L"[1103] 포인트환전", TopLevel, {"InitControls"}, EXCHANGE_TRIGGERS,
            {LOG_AND_PASSWORD}, {}),
        ROW(CUser2103, CUSER1103_HOOKS, L"[2103] 해외 포인트환전", TopLevel, {"InitControls"}, EXCHANGE_TRIGGERS,
            {LOG_AND_PASSWORD}, {}),
        ROW(CUser1104, CUSER1104_HOOKS, L"[1104] 포인트내역조회", TopLevel, {"InitControls", "InitGrid"},
            ACCOUNT_PERIOD_TRIGGERS, {PERIOD_BOUND, BIND(60001, CEdit)}, {60610}),
        ROW(CUser2108, CUSER1104_HOOKS, L"[2108] 포인트내역조회(해외)", TopLevel, {"InitControls", "InitGrid"},
            ACCOUNT_PERIOD_TRIGGERS, {PERIOD_BOUND, BIND(60001, CEdit)}, {60610}),
        ROW(CUser1105, CUSER1105_HOOKS, L"[1105] 공지사항조회", TopLevel,
            {"InitControls", "InitGrid", "OnSearchRequest"},
            {BTN(60005, OnSearchRequest), BTN(60550, OnSearchRequest), BTN(60560, OnSearchRequest),
             BTN(60570, OnSearchRequest), BTN(60240, OnSearchRequest), CLOSEUP(60520, OnSearchRequest),
             DATECHANGE(60520), BTN(60590, OnNextRequest), WMCLOSE(OnScreenClose)},
            {BIND(60520, CDateTimeCtrl), BIND(60550, CButton), BIND(60019, CStatic)}, {60530}),
        ROW(CUser1202, CUSER1202_HOOKS, L"[1202] 지수선옵 주문", TopLevel, {"InitControls"},
            {CBO(60750, OnAccountChanged), EDT(60820, OnAccountPasswordChanged), WMCLOSE(OnScreenClose)},
            {LOG_AND_PASSWORD}, {}),
        ROW(CUser1204, CUSER1204_HOOKS, L"[1204] 고객담보금 및 잔고현황", TopLevel, {"InitGrid", "InitControls"},
            BALANCE_TRIGGERS, {LOG_AND_PASSWORD}, {61600, 60450, 61610}),
        ROW(CUser2104, CUSER1204_HOOKS, L"[2104] 고객담보금 및 잔고현황(해외)", TopLevel, {"InitGrid", "InitControls"},
            BALANCE_TRIGGERS, {LOG_AND_PASSWORD}, {61600, 60450, 61610}),
        ROW(CUser1205, CUSER1205_HOOKS, L"[1205] 시간대별 체결내역조회", TopLevel, {"InitGrid", "InitControls"},
            ACCOUNT_PERIOD_TRIGGERS, {PERIOD_BOUND}, {61550}),
        ROW(CUser2105, CUSER1205_HOOKS, L"[2105] 시간대별 체결내역조회(해외)", TopLevel, {"InitGrid", "InitControls"},
            ACCOUNT_PERIOD_TRIGGERS, {PERIOD_BOUND}, {61550}),
        ROW(CUser1206, CUSER1206_HOOKS, L"[1206] 기간별거래/손익현황 상세", TopLevel, {"InitGrid", "InitControls"},
            ACCOUNT_PERIOD_TRIGGERS, {PERIOD_BOUND, BIND(60820, CEdit)}, {61620, 61630}),
        ROW(CUser2106, CUSER1206_HOOKS, L"[2106] 기간별거래/손익현황 상세 (해외)", TopLevel,
            {"InitGrid", "InitControls"}, ACCOUNT_PERIOD_TRIGGERS, {PERIOD_BOUND, BIND(60820, CEdit)}, {61620, 61630}),
        ROW(CUser1208, CUSER1208_HOOKS, L"[1208] 스탑로스/트레일링스탑", TopLevel, {},
            {CBO(60750, OnAccountChanged), EDT(60820, OnAccountPasswordChanged), BTN(60320, OnButtonSenseStart),
             BTN(60321, OnButtonSenseStop), BTN(60322, OnButtonMatter), BTN(60323, OnButtonMethod),
             BTN(60350, OnCheckOrderConfirm), WMCLOSE(OnScreenClose)},
            {LOG_AND_PASSWORD, BIND(60055, CAnimateCtrl), BIND(60350, CButton)}, {60034, 1037, 1038, 60056}),
        ROW(CUser1208Matters, CUSER1208MATTERS_HOOKS, L"유의", Owned, {},
            {BTN(IDOK, OnButtonAgree), CMD(IDCANCEL, OnButtonCancel), WMCLOSE(OnButtonCancel),
             BTN(9965, OnButtonCancel)},
            {BIND(60074, CExplorer_matters)}, {}),
        ROW(CUser1301, CUSER1301_HOOKS, L"[1301] 선물종합차트", TopLevel, {"InitControls"}, {WMCLOSE(OnScreenClose)},
            {}, {}),
        ROW(CUser1302, CUSER1302_HOOKS, L"[1302] 옵션시세전광판", TopLevel, {"InitControls", "InitGrid"},
            {BTN(60241, OnButtonMonth1), BTN(60242, OnButtonMonth2), BTN(60243, OnButtonMonth3),
             BTN(60244, OnButtonMonth4), BTN(60084, OnButtonChange), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic)}, {60034}),
        ROW(CUser1302_1, CUSER1302_1_HOOKS, nullptr, Owned, {}, {}, {}, {1037, 60034, 60035}, true),
        ROW(CUser1302_2, CUSER1302_2_HOOKS, nullptr, Owned, {},
            {CBO(60750, OnAccountChanged), BTN(1084, OnButtonAuth), BTN(60240, OnButtonOrder)}, {BIND(60820, CEdit)},
            {60035, 60034, 60036, 60037}, true),
        ROW(CUser1401, CUSER1401_HOOKS, L"[1401] 입금신청", TopLevel, {"InitControls", "InitGrid"}, DEPOSIT_TRIGGERS,
            {BIND(60019, CStatic), BIND(60810, CEdit), BIND(60350, CButton)}, {}),
        ROW(CUser2401, CUSER1401_HOOKS, L"[2401] 입금신청", TopLevel, {"InitControls", "InitGrid"}, DEPOSIT_TRIGGERS,
            {BIND(60019, CStatic), BIND(60810, CEdit), BIND(60350, CButton)}, {}),
        ROW(CUser1402, CUSER1402_HOOKS, L"[1402] 입금내역조회", TopLevel, HISTORY_INIT, HISTORY_TRIGGERS,
            {PERIOD_BOUND}, {60810}),
        ROW(CUser1404, CUSER1402_HOOKS, L"[1404] 출금내역조회", TopLevel, HISTORY_INIT, HISTORY_TRIGGERS,
            {PERIOD_BOUND}, {60820}),
        ROW(CUser1403, CUSER1403_HOOKS, L"[1403] 출금신청", TopLevel, {"InitControls", "InitGrid"}, WITHDRAWAL_TRIGGERS,
            {LOG_AND_PASSWORD, BIND(60350, CButton)}, {}),
        ROW(CUser1408, CUSER1408_HOOKS, L"[1408] 대체입출금", TopLevel, {"InitControls", "InitGrid"},
            WITHDRAWAL_TRIGGERS, {LOG_AND_PASSWORD}, {}),
        ROW(CUser1501, CUSER1501_HOOKS, L"[1501] 계좌폐쇄신청", TopLevel, {"InitControls"},
            {CBO(60750, OnAccountChanged), BTN(60850, OnSearchRequest), BTN(60830, OnButtonWithdraw),
             WMCLOSE(OnScreenClose)},
            {LOG_AND_PASSWORD}, {}),
        ROW(CUser1502, CUSER1502_HOOKS, L"[1502] 상품/구좌수변경", TopLevel, {"InitControls", "InitGrid"},
            {CBO(60750, OnAccountChanged), BTN(60005, OnSearchRequest), BTN(60980, OnModifyRequest),
             WMCLOSE(OnScreenClose)},
            {LOG_AND_PASSWORD}, {}),
        ROW(CUser1503, CUSER1503_HOOKS, L"[1503] 상품 및 구좌수 변경현황", TopLevel, {"InitControls", "InitGrid"},
            {BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), PAIR_PICKERS(OnSearchRequest),
             WMCLOSE(OnScreenClose)},
            {PERIOD_BOUND}, {60006}),
        ROW(CUser2107, CUSER2107_HOOKS, L"[2107] 환율정보(해외)", TopLevel,
            {"InitControls", "InitGrid", "OnSearchRequest"},
            {BTN(60580, OnSearchRequest), BTN(60590, OnNextRequest), PAIR_PICKERS(OnSearchRequest),
             WMCLOSE(OnScreenClose)},
            {PERIOD_BOUND}, {60990}),
        ROW(CZipcode, CZIPCODE_HOOKS, L"우편번호조회", Owned, {"InitGrid", "InitControls"},
            {BTN(60580, OnSearchRequest), BTN(62108, OnButtonClose), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(62109, CEdit)}, {}),
        ROW(CAmount, CAMOUNT_HOOKS, nullptr, Owned, {}, {}, {}, {60034}),
        ROW(CExpcode, CEXPCODE_HOOKS, L"선물/옵션 종목선택", Owned, {},
            {BTN(60200, OnButtonFuture1),
             BTN(60201, OnButtonFuture2),
             BTN(60202, OnButtonFuture3),
             BTN(60203, OnButtonFuture4),
             {Button, 62108, nullptr}},
            {}, {60034}),
        ROW(CHoga, CHOGA_HOOKS, nullptr, Owned, {}, {BTN(60320, OnButtonMax), BTN(60321, OnButtonMin)}, {}, {60025}),
        ROW(COrderCheck, CORDERCHECK_HOOKS, L"주문확인창", Owned, {"InitGrid", "InitControls"},
            {WMCLOSE(OnScreenClose)}, {}, {60029, 60030}),
        ROW(COrderCheck2, CORDERCHECK2_HOOKS, L"일괄주문확인창", Owned, {"InitGrid", "InitControls"},
            {WMCLOSE(OnScreenClose)}, {}, {60029, 60030, 60031}),
        ROW(COrderMini, CORDERMINI_HOOKS, nullptr, Owned, {}, {TABS(60039, OnTabChanged)}, {BIND(60039, CTabCtrl)}, {},
            true),
        ROW(COrderMini_1, CORDERMINI_1_HOOKS, nullptr, Owned, {},
            {BTN(60240, OnButtonOrder), BTN(60042, OnButtonSelect), BTN(60581, OnButtonFo), BTN(60582, OnButtonCp),
             BTN(60044, OnButtonAmount), BTN(60045, OnButtonPrice), BTN(60046, OnButtonAmountNew),
             BTN(60047, OnButtonAmountLiq), BTN(60048, OnButtonAmountPoss), BTN(60049, OnButtonYetContract),
             CBO(1139, OnComboExpcodeChanged), CBO(60041, OnComboTypeChanged)},
            {}, {60034}, true),
        ROW(COrderMini_2, CORDERMINI_2_HOOKS, nullptr, Owned, {}, {}, {}, {}, true),
        ROW(CStopSense, CSTOPSENSE_HOOKS, L"감시설정", Owned, {},
            {WMCLOSE(OnScreenClose), BTN(60360, OnCheckLoss), BTN(60361, OnCheckTrail), BTN(60350, OnCheckLoss1),
             BTN(60351, OnCheckLoss2), BTN(60352, OnCheckTrail1), BTN(60058, OnRadioLossTick),
             BTN(60059, OnRadioLossPrice), BTN(60060, OnRadioLossRate), BTN(60061, OnRadioTrailTick),
             BTN(60062, OnRadioTrailPrice), BTN(60063, OnRadioTrailRate), BTN(IDOK, OnOkButton),
             BTN(IDCANCEL, OnCancelButton), EDT(60064, OnEditLoss1Changed), EDT(60065, OnEditLoss2Changed),
             EDT(60066, OnEditTrail1Changed), EDT(60067, OnEditTrail2Changed)},
            {BIND(60360, CButton), BIND(60361, CButton), BIND(60058, CButton), BIND(60059, CButton),
             BIND(60060, CButton), BIND(60061, CButton), BIND(60062, CButton), BIND(60063, CButton),
             BIND(60350, CButton), BIND(60351, CButton), BIND(60352, CButton)},
            {60057}),
        ROW(CVapwd, CVAPWD_HOOKS, L"계좌비밀번호 확인", Owned, {"InitControls"}, {}, {BIND(62088, CEdit)}, {}),
        ROW(CYetContract, CYETCONTRACT_HOOKS, nullptr, Owned, {}, {}, {}, {61580}),
    };
    return rows;
}

class CustomerBases : public ::testing::TestWithParam<Row> {};

TEST_P(CustomerBases, OpenModelessFromTheLibraryTemplate)
{
    RunModeless(GetParam());
}
TEST_P(CustomerBases, OpenModalFromTheLibraryTemplate)
{
    RunModalCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Custpane, CustomerBases, ::testing::ValuesIn(CustomerRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
