// Every administrator base, opened from Admpane's template through a recording derived class.
#include "screenbase/admpane/Admpane.h"
#include "tests/screenbase/panes/BaseTable.h"

namespace {
using namespace basetable;

#define CADMINVIEW_ALL_HOOKS(HOOK) CADMINVIEW_HOOKS(HOOK) CADMINVIEW_BUTTON_HOOKS(HOOK)
#define ROW(Base, HOOKS, ...)                                                                                          \
    Row                                                                                                                \
    {                                                                                                                  \
#Base, RECORDING(Base, HOOKS), Base::IDD, __VA_ARGS__                                                          \
    }
#define CUSTOMER_INFO_TRIGGERS                                                                                         \
    {                                                                                                                  \
        CBO(4488, OnKindChanged), BTN(60210, OnButtonClearJoin), BTN(60220, OnButtonClearOrder),                       \
            BTN(61070, OnZipcodeSearch), BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest),                       \
            BTN(60980, OnModifyRequest), BTN(60007, OnButtonSavePa), WMCLOSE(OnScreenClose)                            \
    }
#define CUSTOMER_INFO_BOUND                                                                                            \
    {                                                                                                                  \
        BIND(60019, CStatic), BIND(4488, CComboBox), BIND(14417, CComboBox), BIND(4491, CComboBox),                    \
            BIND(14419, CComboBox), BIND(4492, CComboBox), BIND(4489, CEdit), BIND(1037, CEdit), BIND(4469, CEdit),    \
            BIND(14406, CEdit), BIND(60800, CEdit), BIND(14415, CEdit), BIND(14416, CEdit), BIND(14410, CEdit),        \
            BIND(14411, CEdit), BIND(14418, CEdit), BIND(60270, CEdit), BIND(14403, CEdit), BIND(14402, CEdit),        \
            BIND(4493, CEdit), BIND(60860, CEdit), BIND(60810, CEdit), BIND(60811, CEdit)                              \
    }
#define ALL_ACCOUNTS_TRIGGERS                                                                                          \
    {                                                                                                                  \
        BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), CBO(10062, OnAdminChanged), CBO(4488, OnKindChanged),  \
            BTN(9929, OnApplyAccountInfo), WMCLOSE(OnScreenClose)                                                      \
    }
#define OPEN_POSITIONS_TRIGGERS                                                                                        \
    {                                                                                                                  \
        BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), CBO(10062, OnAdminChanged), BTN(9933, OnButtonSca),    \
            BTN(9932, OnApplyAccountInfo), WMCLOSE(OnScreenClose)                                                      \
    }
#define SETTLEMENT_TRIGGERS                                                                                            \
    CBO(10062, OnAdminChanged), CBO(60013, OnMonthChanged), BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest),    \
        WMCLOSE(OnScreenClose)

const std::vector<Row>& AdminRows()
{
    static const std::vector<Row> rows = {
        ROW(CAdmin1106, CADMIN1106_HOOKS, L"[1106] 고객정보종합변경", TopLevel, {"InitGrid", "InitControls"},
            CUSTOMER_INFO_TRIGGERS, CUSTOMER_INFO_BOUND, {4487}),
        ROW(CAdmin2106, CADMIN1106_HOOKS, L"[2106] 고객정보종합변경", TopLevel, {"InitGrid", "InitControls"},
            CUSTOMER_INFO_TRIGGERS, CUSTOMER_INFO_BOUND, {4494}),
        ROW(CAdmin1107, CADMIN1107_HOOKS, L"[1107] 관리자 비밀번호변경", TopLevel, {"InitControls"},
            {BTN(60980, OnModifyRequest), WMCLOSE(OnScreenClose)}, {BIND(60019, CStatic), BIND(10030, CEdit)}, {}),
        ROW(CAdmin1108, CADMIN1108_HOOKS, L"[1108] 관리자등록 및 모계좌조회", TopLevel,
            {"InitControls", "InitTabPages"}, {TABS(10045, OnTabChanged), WMCLOSE(OnScreenClose)},
            {BIND(10045, CTabCtrl), BIND(60019, CStatic)}, {}),
        ROW(CAdmin1108_1, CADMIN1108_1_HOOKS, nullptr, Owned, {"InitControls", "InitGrid"},
            {CBO(4488, OnKindChanged), BTN(10057, OnButtonOk), BTN(60580, OnSearchRequest), BTN(10050, OnButtonMissCnt),
             WMCLOSE(OnScreenClose)},
            {BIND(4488, CComboBox), BIND(10047, CComboBox), BIND(9937, CComboBox), BIND(10043, CEdit),
             BIND(10051, CEdit), BIND(10044, CEdit), BIND(10045, CEdit)},
            {10046}, true),
        ROW(CAdmin1108_2, CADMIN1108_2_HOOKS, nullptr, Owned, {"InitControls", "InitGrid"},
            {BTN(60580, OnSearchRequest), WMCLOSE(OnScreenClose)},
            {BIND(10061, CEdit),         BIND(10058, CEdit), BIND(10062, CEdit), BIND(10063, CEdit), BIND(1037, CEdit),
             BIND(1038, CEdit),          BIND(10044, CEdit), BIND(10051, CEdit), BIND(10043, CEdit), BIND(10050, CEdit),
             BIND(10045, CEdit),         BIND(10052, CEdit), BIND(10064, CEdit), BIND(63058, CEdit), BIND(63059, CEdit),
             BIND(10053, CEdit),         BIND(10081, CEdit), BIND(10082, CEdit), BIND(10083, CEdit), BIND(10084, CEdit),
             BIND(10055, CIPAddressCtrl)},
            {10054}, true),
        ROW(CAdmin1109, CADMIN1109_HOOKS, L"[1109] 공지사항입력", TopLevel, {"InitGrid", "InitControls"},
            {BTN(60580, OnSearchRequest), BTN(60590, OnNextRequest), BTN(10020, OnButtonInsert),
             BTN(10021, OnButtonUpdate), BTN(9963, OnButtonDelete), BTN(9964, OnButtonClear), BTN(9988, OnRadioInsert1),
             BTN(9989, OnRadioInsert2), BTN(9953, OnRadioInsert3), BTN(60550, OnSearchRequest),
             BTN(60560, OnSearchRequest), BTN(60570, OnSearchRequest), BTN(60240, OnSearchRequest),
             CLOSEUP(60520, OnSearchRequest), DATECHANGE(60520), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(60520, CDateTimeCtrl), BIND(60550, CButton), BIND(9988, CButton),
             BIND(9989, CButton), BIND(9953, CButton), BIND(9949, CButton), BIND(9950, CButton), BIND(9951, CButton),
             BIND(10018, CEdit), BIND(1009, CComboBox)},
            {9981}),
        ROW(CAdmin1110, CADMIN1110_HOOKS, L"[1110] 가상계좌 할당관리", TopLevel, {"InitControls", "InitTabPages"},
            {TABS(10071, OnTabChanged), WMCLOSE(OnScreenClose)}, {BIND(10071, CTabCtrl), BIND(60019, CStatic)}, {}),
        ROW(CAdmin1110_1, CADMIN1110_1_HOOKS, nullptr, Owned, {"InitControls"},
            {BTN(9949, OnRadioGubun1), BTN(9950, OnRadioGubun2), BTN(9951, OnRadioGubun3), CBO(10062, OnAdminChanged),
             CBO(1014, OnComboToAdminChanged), BTN(60005, OnSearchRequest), BTN(9948, OnButtonAlloc),
             BTN(9929, OnApplyAccountInfo), WMCLOSE(OnScreenClose)},
            {BIND(9930, CListCtrl), BIND(9931, CListCtrl), BIND(10062, CComboBox), BIND(1014, CComboBox),
             BIND(9949, CButton), BIND(9950, CButton), BIND(9951, CButton)},
            {}, true),
        ROW(CAdmin1110_2, CADMIN1110_2_HOOKS, nullptr, Owned, {"InitControls"}, {WMCLOSE(OnScreenClose)},
            {BIND(10069, CListCtrl), BIND(10070, CListCtrl)}, {}, true),
        ROW(CAdmin1111, CADMIN1111_HOOKS, L"[1111] 계좌정보 조회 및 변경", TopLevel, {"InitControls", "InitTabPages"},
            {TABS(1000, OnTabChanged), CBO(60750, OnAccountChanged), CBO(10078, OnComboFeeUsageChanged),
             BTN(60980, OnModifyRequest), BTN(60580, OnSearchRequest), WMCLOSE(OnScreenClose)},
            {BIND(1000, CTabCtrl),   BIND(60019, CStatic),   BIND(10078, CComboBox), BIND(10074, CComboBox),
             BIND(10076, CComboBox), BIND(10075, CComboBox), BIND(1016, CEdit),      BIND(10079, CEdit),
             BIND(10040, CEdit),     BIND(10031, CEdit),     BIND(10050, CEdit),     BIND(10045, CEdit),
             BIND(10052, CEdit),     BIND(10047, CEdit),     BIND(10055, CEdit),     BIND(10046, CEdit),
             BIND(10077, CEdit),     BIND(10053, CEdit),     BIND(10054, CEdit),     BIND(10081, CEdit),
             BIND(10083, CEdit),     BIND(10082, CEdit),     BIND(10084, CEdit)},
            {}),
        ROW(CAdmin1111_1, CADMIN1111_1_HOOKS, nullptr, Owned, {"InitControls"}, {WMCLOSE(OnScreenClose)}, {}, {}, true),
        ROW(CAdmin1111_2, CADMIN1111_2_HOOKS, nullptr, Owned, {"InitControls"}, {WMCLOSE(OnScreenClose)}, {}, {}, true),
        ROW(CAdmin1112, CADMIN1112_HOOKS, L"[1112] 서비스 기본값 설정", TopLevel, {"InitGrid", "InitControls"},
            {WMCLOSE(OnScreenClose)}, {BIND(60019, CStatic)}, {1039, 1046, 1050, 1054, 1058}),
        ROW(CAdmin1204, CADMIN1204_HOOKS, L"[1204] 고객담보금 및 잔고현황", TopLevel, {"InitControls", "InitGrid"},
            {WMCLOSE(OnScreenClose)}, {BIND(60019, CStatic), BIND(10062, CComboBox)}, {}),
        ROW(CAdmin1207, CADMIN1207_HOOKS, L"[1207] 시스템트레이딩", TopLevel, {"InitControls"},
            {WMCLOSE(OnScreenClose)}, {}, {}),
        ROW(CAdmin1405, CADMIN1405_HOOKS, L"[1405] 입금신청현황", TopLevel, {"InitControls", "InitGrid"},
            {CBO(10062, OnAdminChanged), CBO(4488, OnKindChanged), BTN(9965, OnButtonCancel),
             BTN(60730, OnButtonDeposit), BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest),
             PAIR_PICKERS(OnSearchRequest), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(10062, CComboBox), BIND(4488, CComboBox), BIND(60790, CDateTimeCtrl),
             BIND(60840, CDateTimeCtrl)},
            {10079}),
        ROW(CAdmin1406, CADMIN1406_HOOKS, L"[1406] 출금신청현황", TopLevel, {"InitControls", "InitGrid"},
            {CBO(10062, OnAdminChanged), CBO(10004, OnComboGugunChanged), BTN(10080, OnButtonTransfer),
             BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), PAIR_PICKERS(OnSearchRequest),
             WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(10062, CComboBox), BIND(10004, CComboBox), BIND(60790, CDateTimeCtrl),
             BIND(60840, CDateTimeCtrl)},
            {10085}),
        ROW(CAdmin1407, CADMIN1407_HOOKS, L"[1407] 입출금신청현황", TopLevel, {"InitGrid", "InitControls"},
            {CBO(60750, OnAccountChanged), BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest),
             PAIR_PICKERS(OnSearchRequest), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(60820, CEdit), BIND(60790, CDateTimeCtrl), BIND(60840, CDateTimeCtrl)}, {1018}),
        ROW(CAdmin1503, CADMIN1503_HOOKS, L"[1503] 상품 및 구좌수 변경현황", TopLevel, {"InitControls", "InitGrid"},
            {BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), CBO(10062, OnAdminChanged),
             PAIR_PICKERS(OnSearchRequest), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(60790, CDateTimeCtrl), BIND(60840, CDateTimeCtrl), BIND(10062, CComboBox)},
            {60006}),
        ROW(CAdmin1504, CADMIN1504_HOOKS,
            L"[1504] 전계좌 현황조회 (확정된 정산내역과 같은 값이 아닙니다; 정산내역은 웹에서 확인할 수 있습니다)",
            TopLevel, {"InitControls", "InitGrid"}, ALL_ACCOUNTS_TRIGGERS,
            {BIND(60019, CStatic), BIND(10062, CComboBox), BIND(4488, CComboBox)}, {9928, 61630}),
        ROW(CAdmin2504, CADMIN1504_HOOKS,
            L"[2504] 전계좌 현황조회(해외)(확정된 정산내역과 같은 값이 아닙니다; 정산내역은 웹에서 확인할 수 있습니다)",
            TopLevel, {"InitControls", "InitGrid"}, ALL_ACCOUNTS_TRIGGERS,
            {BIND(60019, CStatic), BIND(10062, CComboBox), BIND(4488, CComboBox)}, {9992, 61631}),
        ROW(CAdmin1505, CADMIN1505_HOOKS, L"[1505] 미결제약정계좌 조회", TopLevel, {"InitControls", "InitGrid"},
            OPEN_POSITIONS_TRIGGERS, {BIND(60019, CStatic), BIND(10062, CComboBox)}, {9930, 9929}),
        ROW(CAdmin2505, CADMIN1505_HOOKS, L"[2505] 미결제약정계좌 조회(해외)", TopLevel, {"InitControls", "InitGrid"},
            OPEN_POSITIONS_TRIGGERS, {BIND(60019, CStatic), BIND(10062, CComboBox)}, {10086, 10087}),
        ROW(CAdmin1601, CADMIN1601_HOOKS, L"[1601] Loss_Cut 모니터링", TopLevel, {"InitGrid", "InitControls"},
            {BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), BTN(4470, OnButtonTotalAccount),
             BTN(4471, OnButtonAll), BTN(4472, OnButtonSchedule), BTN(4473, OnButtonExecute),
             BTN(4475, OnButtonNotExecute), BTN(4476, OnButtonPrincipal), BTN(60013, OnButtonNormal),
             BTN(60014, OnButtonLosscut), BTN(60015, OnButtonOvernight), BTN(9932, OnApplyAccountInfo),
             CBO(1001, OnComboRangeChanged), CBO(10062, OnAdminChanged), WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(1002, CStatic), BIND(10062, CComboBox), BIND(1001, CComboBox)},
            {9931, 9933, 9934, 9935, 9936}),
        ROW(CAdmin1602, CADMIN1602_HOOKS, L"[1602] 평가예탁금 변동현황", TopLevel, {"InitGrid", "InitControls"},
            {BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), CBO(10062, OnAdminChanged),
             WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(10062, CComboBox)}, {9934, 9931}),
        ROW(CAdmin1701, CADMIN1701_HOOKS, L"[1701] 일별 정산내역", TopLevel, {"InitControls", "InitTabPages"},
            {TABS(9935, OnTabChanged), WMCLOSE(OnScreenClose)}, {BIND(9935, CTabCtrl), BIND(60019, CStatic)}, {}),
        ROW(CAdmin1701_1, CADMIN1701_1_HOOKS, nullptr, Owned, {"InitControls", "InitGrid"},
            {SETTLEMENT_TRIGGERS, BTN(60006, OnButtonProcess)}, {BIND(10062, CComboBox), BIND(60013, CComboBox)},
            {9937}, true),
        ROW(CAdmin1701_2, CADMIN1701_2_HOOKS, nullptr, Owned, {"InitControls", "InitGrid"}, {SETTLEMENT_TRIGGERS},
            {BIND(10062, CComboBox), BIND(60013, CComboBox)}, {9938}, true),
        ROW(CAdminView, CADMINVIEW_ALL_HOOKS, L"관리자뷰", TopLevel, {"InitControls"},
            {BTN(41221, ClickedButtonViewLoginlist),
             BTN(41225, ClickedButtonViewMaster),
             BTN(41226, ClickedButtonViewVacntlist),
             BTN(41227, ClickedButtonViewOrdsession),
             BTN(41228, ClickedButtonViewPossession),
             BTN(41229, ClickedButtonViewRtrsession),
             BTN(41230, ClickedButtonViewRes01),
             BTN(41231, ClickedButtonViewRes02),
             {Button, 41232, nullptr},
             BTN(41233, ClickedButtonViewSelectAll),
             BTN(41234, ClickedButtonViewToExcel),
             WMCLOSE(OnScreenClose)},
            {BIND(60019, CStatic), BIND(1046, CEdit)}, {}),
        ROW(CSCA, CSCA_HOOKS, L"모계좌조회", Owned, {"InitControls", "InitGrid"},
            {BTN(60005, OnSearchRequest), BTN(60590, OnNextRequest), CBO(1004, OnComboStockChanged),
             WMCLOSE(OnScreenClose)},
            {BIND(1004, CComboBox), BIND(60019, CStatic), BIND(60211, CStatic)}, {1005}),
    };
    return rows;
}

class AdminBases : public ::testing::TestWithParam<Row> {};

TEST_P(AdminBases, OpenModelessFromTheLibraryTemplate)
{
    RunModeless(GetParam());
}
TEST_P(AdminBases, OpenModalFromTheLibraryTemplate)
{
    RunModalCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Admpane, AdminBases, ::testing::ValuesIn(AdminRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
