// The request builders: each fills a zeroed body, sends it with its type's flag and frees it.
#include "core/net/MyIOCPC.h"

#include "core/net/PacketFields.h"
#include "platform/tamolib/Tamo.h"

#include <vector>

namespace {

const wchar_t* kSendFailed = L"데이터 전송실패!";
const wchar_t* kClosedAccount = L"폐쇄계좌는 인증할 수 없습니다.";

template <class T> T Zeroed(std::uint32_t type)
{
    T record;
    std::memset(&record, 0, sizeof record);
    record.type = type;
    return record;
}

// Zeroes a record that held a secret; the volatile writes are not dropped as dead stores.
template <class T> void WipeRecord(T& record)
{
    volatile auto* p = reinterpret_cast<volatile unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i)
        p[i] = 0;
}

template <class T> T Keyed(std::uint32_t type, std::uint32_t key)
{
    T record = Zeroed<T>(type);
    record.key = key;
    return record;
}

// The dated lists share one layout but for the account field's width.
template <class T>
T DatedList(std::uint32_t type, std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
            std::uint32_t start, std::uint32_t rows)
{
    T r = Keyed<T>(type, key);
    PutText(r.account, account.bytes());
    PutDay(r.first_day, from);
    PutDay(r.last_day, to);
    r.start = start;
    r.rows = rows;
    return r;
}

value_text_request ValueText(std::uint32_t type, std::uint32_t key, std::uint32_t value, Text text)
{
    auto r = Keyed<value_text_request>(type, key);
    r.value = value;
    PutText(r.text, text.bytes());
    return r;
}

password_change_request PasswordChange(std::uint32_t type, std::uint32_t key, Text password1, Text password2)
{
    auto r = Keyed<password_change_request>(type, key);
    PutText(r.password1, password1.bytes());
    PutText(r.password2, password2.bytes());
    return r;
}

admin_list3_request AdminList3(std::uint32_t type, std::uint32_t key, Text text, std::uint32_t value1,
                               std::uint32_t value2, std::uint32_t rows)
{
    auto r = Keyed<admin_list3_request>(type, key);
    PutText(r.text, text.bytes());
    r.value1 = value1;
    r.value2 = value2;
    r.rows = rows;
    return r;
}

admin_list2_request AdminList2(std::uint32_t type, std::uint32_t key, Text text, std::uint32_t value)
{
    auto r = Keyed<admin_list2_request>(type, key);
    PutText(r.text, text.bytes());
    r.value = value;
    r.rows = 100;
    return r;
}

money_request_list_request MoneyList(std::uint32_t type, std::uint32_t key, Text text, std::uint32_t value,
                                     Text firstDay, Text lastDay, std::uint32_t start)
{
    auto r = Keyed<money_request_list_request>(type, key);
    PutText(r.text, text.bytes());
    r.value = value;
    PutText(r.first_day, firstDay.bytes());
    PutText(r.last_day, lastDay.bytes());
    r.start = start;
    r.rows = 150;
    return r;
}

std::uint32_t NoticeCategoryCode(int category)
{
    switch (category) {
    case 1:
        return 72;
    case 2:
        return 73;
    case 3:
        return 74;
    default:
        return 71;
    }
}

} // namespace

bool MyIOCPC::SendBody(const std::uint8_t* body, std::size_t size)
{
    std::uint32_t type = 0;
    std::memcpy(&type, body, sizeof type);
    const PacketInfo* info = FindPacketInfo(type);
    const int flag = (info && info->flag > 0) ? info->flag : 0;
    // The body goes out from a heap copy of the catalogue size, freed once the send returns.
    std::vector<std::uint8_t> heap(body, body + size);
    return BuildPackageAndSend(m_nConnectionId, static_cast<unsigned>(heap.size()), heap.data(), flag) != 0;
}

bool MyIOCPC::SendReported(bool sent)
{
    if (!sent)
        ShowMessage(kSendFailed);
    return sent;
}

bool MyIOCPC::SendKeyBody(std::uint32_t type, std::uint32_t key)
{
    return SendRecord(Keyed<key_request>(type, key));
}

bool MyIOCPC::SendAccountBody(std::uint32_t type, std::uint32_t key, Text account)
{
    auto r = Keyed<account_request>(type, key);
    PutText(r.account, account.bytes());
    return SendRecord(r);
}

bool MyIOCPC::SendAccountValueBody(std::uint32_t type, std::uint32_t key, Text account, std::uint32_t value)
{
    auto r = Keyed<account_value_request>(type, key);
    PutText(r.account, account.bytes());
    r.value = value;
    return SendRecord(r);
}

bool MyIOCPC::SendDatedBody(std::uint32_t type, std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                            std::uint32_t start, std::uint32_t rows)
{
    return SendRecord(DatedList<dated_list_request>(type, key, account, from, to, start, rows));
}

// ---- connection and start-up ----

void MyIOCPC::BuildLoginRecord(Text userId, Text password, std::uint32_t loginKind)
{
    auto r = Zeroed<login_request>(PKT_LOGIN_REQ);
    PutText(r.user_id, userId.bytes());
    PutText(r.password, password.bytes());
    r.login_kind = loginKind;
    r.key = kLoginRequesterKey;
    PutText(r.local_address, CTamo::StringToChar(GetHostIP()));
    PutText(r.version, CTamo::StringToChar(GetVersion()));
    m_LoginRecord = r;
    m_nLoginKind = static_cast<int>(loginKind);
}

bool MyIOCPC::SendLoginRecord()
{
    const bool sent = SendRecord(m_LoginRecord);
    std::memset(&m_LoginRecord, 0, sizeof m_LoginRecord);
    return sent;
}

bool MyIOCPC::SendTypeOnlyRequest(std::uint32_t type)
{
    return SendRecord(Zeroed<type_only_request>(type));
}

bool MyIOCPC::SendAccountListRequest(std::uint32_t key)
{
    return SendKeyBody(PKT_ACCOUNT_LIST_REQ, key);
}

bool MyIOCPC::SendAccountAuthRequest(std::uint32_t key, Text account, Text password)
{
    if (m_pRegistry) {
        if (auto status = m_pRegistry->GetAccountStatus(account.bytes()); status && *status == kClosedAccountStatus) {
            ShowMessage(kClosedAccount);
            return false;
        }
    }
    auto r = Keyed<account_auth_request>(PKT_ACCOUNT_AUTH_REQ, key);
    PutText(r.account, account.bytes());
    PutText(r.password, password.bytes());
    return SendRecord(r);
}

bool MyIOCPC::SendOrderRequest(Text account, std::uint32_t value1, Text code, std::uint32_t value2,
                               std::uint32_t value3, double price, std::uint32_t value4, std::uint32_t value5,
                               Text originalOrder, std::uint32_t value6, double price2)
{
    auto r = Zeroed<order_request>(PKT_ORDER_REQ);
    PutText(r.account, account.bytes());
    r.value1 = value1;
    PutText(r.code, code.bytes());
    r.value2 = value2;
    r.value3 = value3;
    r.price = price;
    r.value4 = value4;
    r.value5 = value5;
    PutText(r.original_order, originalOrder.bytes());
    r.value6 = value6;
    r.price2 = price2;
    return SendRecord(r);
}

void MyIOCPC::SetPositionQueryListener(PositionQueryListener listener)
{
    std::lock_guard lock(m_SinkLock);
    m_PositionQueryListener = std::move(listener);
}

bool MyIOCPC::SendPositionQueryRequest(Text account)
{
    auto r = Zeroed<type_text_request<27>>(PKT_POSITION_QUERY_REQ);
    PutText(r.text, account.bytes());
    PositionQueryListener listener;
    {
        std::lock_guard lock(m_SinkLock);
        listener = m_PositionQueryListener;
    }
    const std::string text(r.text, FieldLength(r.text, sizeof r.text));
    if (listener)
        listener(text, true);
    const bool sent = SendRecord(r);
    if (!sent && listener)
        listener(text, false);
    return sent;
}

bool MyIOCPC::SendQuoteSubscribeRequest(std::uint32_t key, Text code, std::uint32_t value1, std::uint32_t value2,
                                        std::uint32_t value3)
{
    auto r = Keyed<quote_subscribe_request>(PKT_QUOTE_SUBSCRIBE_REQ, key);
    PutText(r.code, code.bytes());
    r.value1 = value1;
    r.value2 = value2;
    r.value3 = value3;
    return SendRecord(r);
}

bool MyIOCPC::SendLadderCodeQueryRequest(std::uint32_t key, Text account, Text code, double price)
{
    auto r = Keyed<ladder_code_query_request>(PKT_LADDER_CODE_QUERY_REQ, key);
    PutText(r.account, account.bytes());
    PutText(r.code, code.bytes());
    r.price = price;
    return SendRecord(r);
}

bool MyIOCPC::SendCodeAccountQueryRequest(std::uint32_t key, Text text, std::uint32_t value)
{
    auto r = Keyed<code_account_query_request>(PKT_CODE_ACCOUNT_QUERY_REQ, key);
    PutText(r.text, text.bytes());
    r.value = value;
    return SendRecord(r);
}

bool MyIOCPC::SendFillsQueryRequest(std::uint32_t key, Text account, std::uint32_t start)
{
    auto r = Keyed<fills_query_request>(PKT_FILLS_QUERY_REQ, key);
    PutText(r.account, account.bytes());
    r.start = start;
    r.rows = 100;
    return SendRecord(r);
}

bool MyIOCPC::SendFillsAuxRequest(Text account)
{
    auto r = Zeroed<type_text_request<18>>(PKT_FILLS_AUX_REQ);
    PutText(r.text, account.bytes());
    return SendRecord(r);
}

bool MyIOCPC::SendChartBarsRequest(std::uint32_t key, Text code, std::uint32_t value1, std::uint32_t value2,
                                   std::uint32_t value3, Text text2, std::uint32_t value4)
{
    auto r = Keyed<chart_bars_request>(PKT_CHART_BARS_REQ, key);
    PutText(r.code, code.bytes());
    r.value1 = value1;
    r.value2 = value2;
    r.value3 = value3;
    PutText(r.text2, text2.bytes());
    r.value4 = value4;
    return SendRecord(r);
}

bool MyIOCPC::SendServiceApplyCheckRequest(Text text)
{
    auto r = Zeroed<type_text_request<21>>(PKT_SERVICE_APPLY_CHECK_REQ);
    PutText(r.text, text.bytes());
    return SendRecord(r);
}

bool MyIOCPC::SendServiceApplyRequest(Text text1, std::uint32_t value1, std::uint32_t value2, Text text8, Text text2,
                                      std::uint32_t value3, Text text3, Text text4, Text text5, Text text6)
{
    auto r = Zeroed<service_apply_request>(PKT_SERVICE_APPLY_REQ);
    PutText(r.text1, text1.bytes());
    r.value1 = value1;
    r.value2 = value2;
    PutText(r.text8, text8.bytes());
    PutText(r.text2, text2.bytes());
    r.value3 = value3;
    PutText(r.text3, text3.bytes());
    PutText(r.text4, text4.bytes());
    PutText(r.text5, text5.bytes());
    PutText(r.text6, text6.bytes());
    return SendRecord(r);
}

// ---- customer service ----

bool MyIOCPC::SendCollateralQueryRequest(std::uint32_t key, Text account)
{
    return SendAccountBody(PKT_COLLATERAL_QUERY_REQ, key, account);
}
bool MyIOCPC::SendCollateralQueryOverseasRequest(std::uint32_t key, Text account)
{
    return SendAccountBody(PKT_COLLATERAL_QUERY_OS_REQ, key, account);
}
bool MyIOCPC::SendFillsByTimeRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                     std::uint32_t start)
{
    return SendDatedBody(PKT_FILLS_BY_TIME_REQ, key, account, from, to, start, 20);
}
bool MyIOCPC::SendPeriodPnlRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                   std::uint32_t start)
{
    return SendDatedBody(PKT_PERIOD_PNL_REQ, key, account, from, to, start, 20);
}
bool MyIOCPC::SendDepositHistoryRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                        std::uint32_t start)
{
    return SendDatedBody(PKT_DEPOSIT_HISTORY_REQ, key, account, from, to, start, 20);
}
bool MyIOCPC::SendWithdrawHistoryRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                         std::uint32_t start)
{
    return SendDatedBody(PKT_WITHDRAW_HISTORY_REQ, key, account, from, to, start, 20);
}
bool MyIOCPC::SendPointHistoryRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                      std::uint32_t start)
{
    return SendDatedBody(PKT_POINT_HISTORY_REQ, key, account, from, to, start, 100);
}
bool MyIOCPC::SendPeriodPnlOverseasRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                           std::uint32_t start)
{
    return SendDatedBody(PKT_PERIOD_PNL_OS_REQ, key, account, from, to, start, 20);
}
bool MyIOCPC::SendPointHistory2OverseasRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                               std::uint32_t start)
{
    return SendDatedBody(PKT_POINT_HISTORY2_OS_REQ, key, account, from, to, start, 100);
}

bool MyIOCPC::SendProductLotsHistoryRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                            std::uint32_t start)
{
    return SendRecord(
        DatedList<product_lots_history_request>(PKT_PRODUCT_LOTS_HISTORY_REQ, key, account, from, to, start, 20));
}

bool MyIOCPC::SendExchangeRateRequest(std::uint32_t key, std::int64_t from, std::int64_t to, std::uint32_t start)
{
    auto r = Keyed<exchange_rate_request>(PKT_EXCHANGE_RATE_REQ, key);
    PutDay(r.first_day, from);
    PutDay(r.last_day, to);
    r.start = start;
    r.rows = 20;
    return SendReported(SendRecord(r));
}

bool MyIOCPC::SendNoticeListRequest(std::uint32_t key, std::int64_t day, int category, std::uint32_t start)
{
    auto r = Keyed<notice_list_request>(PKT_NOTICE_LIST_REQ, key);
    PutDay(r.day, day);
    r.category = NoticeCategoryCode(category);
    r.start = start;
    r.rows = 10;
    r.login_kind = static_cast<std::uint32_t>(m_nLoginKind.load());
    return SendRecord(r);
}

bool MyIOCPC::SendNoticeDetailRequest(std::uint32_t key, std::uint32_t notice)
{
    auto r = Keyed<notice_detail_request>(PKT_NOTICE_DETAIL_REQ, key);
    r.notice = notice;
    return SendRecord(r);
}

bool MyIOCPC::SendAccountTransferRequest(std::uint32_t key, Text account, Text account2, std::int64_t amount)
{
    auto r = Keyed<account_transfer_request>(PKT_ACCOUNT_TRANSFER_REQ, key);
    PutText(r.account, account.bytes());
    PutText(r.account2, account2.bytes());
    r.amount = amount;
    return SendReported(SendRecord(r));
}

bool MyIOCPC::SendCustomerInfoUpdateRequest(std::uint32_t key, Text text1, Text text2, Text email, Text mobile,
                                            Text phone, Text postalCode, Text address, Text addressDetail,
                                            std::uint32_t value1, std::uint32_t value2)
{
    auto r = Keyed<customer_info_update_request>(PKT_CUSTOMER_INFO_UPDATE_REQ, key);
    PutText(r.text1, text1.bytes());
    PutText(r.text2, text2.bytes());
    PutText(r.email, email.bytes());
    PutText(r.mobile, mobile.bytes());
    PutText(r.phone, phone.bytes());
    PutText(r.postal_code, postalCode.bytes());
    PutText(r.address, address.bytes());
    PutText(r.address_detail, addressDetail.bytes());
    r.value1 = value1;
    r.value2 = value2;
    return SendRecord(r);
}

// The password records are wiped once sent, as the login record is.
bool MyIOCPC::SendLoginPasswordChangeRequest(std::uint32_t key, Text password1, Text password2)
{
    auto r = PasswordChange(PKT_LOGIN_PASSWORD_CHANGE_REQ, key, password1, password2);
    const bool sent = SendRecord(r);
    WipeRecord(r);
    return sent;
}

bool MyIOCPC::SendOrderPasswordChangeRequest(std::uint32_t key, Text account, Text password1, Text password2)
{
    auto r = Keyed<order_password_change_request>(PKT_ORDER_PASSWORD_CHANGE_REQ, key);
    PutText(r.account, account.bytes());
    PutText(r.password1, password1.bytes());
    PutText(r.password2, password2.bytes());
    const bool sent = SendRecord(r);
    WipeRecord(r);
    return sent;
}

bool MyIOCPC::SendProductLotsChangeRequest(std::uint32_t key, Text account, std::uint32_t value1, std::int64_t value2,
                                           std::int64_t value3, std::uint32_t value4)
{
    auto r = Keyed<product_lots_change_request>(PKT_PRODUCT_LOTS_CHANGE_REQ, key);
    PutText(r.account, account.bytes());
    r.value1 = value1;
    r.value2 = value2;
    r.value3 = value3;
    r.value4 = value4;
    return SendRecord(r);
}

// ---- administrator ----

bool MyIOCPC::SendAdminListRequest(std::uint32_t key)
{
    return SendKeyBody(PKT_ADMIN_LIST_REQ, key);
}
bool MyIOCPC::SendLosscutList2Request(std::uint32_t key, Text account)
{
    return SendAccountBody(PKT_LOSSCUT_LIST2_REQ, key, account);
}
bool MyIOCPC::SendAdminAccountQueryRequest(std::uint32_t key, Text account)
{
    return SendAccountBody(PKT_ADMIN_ACCOUNT_QUERY_REQ, key, account);
}
bool MyIOCPC::SendAccountInfoQueryRequest(std::uint32_t key, Text account)
{
    return SendReported(SendAccountBody(PKT_ACCOUNT_INFO_QUERY_REQ, key, account));
}

bool MyIOCPC::SendLosscutList1Request(std::uint32_t key, Text text, std::uint32_t value1, std::uint32_t value2)
{
    return SendRecord(AdminList3(PKT_LOSSCUT_LIST1_REQ, key, text, value1, value2, 2000));
}
bool MyIOCPC::SendAllAccountsStatusRequest(std::uint32_t key, Text text, std::uint32_t value1, std::uint32_t value2)
{
    return SendRecord(AdminList3(PKT_ALL_ACCOUNTS_STATUS_REQ, key, text, value1, value2, 100));
}
bool MyIOCPC::SendAllAccountsStatusOverseasRequest(std::uint32_t key, Text text, std::uint32_t value1,
                                                   std::uint32_t value2)
{
    return SendRecord(AdminList3(PKT_ALL_ACCOUNTS_STATUS_OS_REQ, key, text, value1, value2, 100));
}
bool MyIOCPC::SendDepositValuationRequest(std::uint32_t key, Text text, std::uint32_t value)
{
    return SendRecord(AdminList2(PKT_DEPOSIT_VALUATION_REQ, key, text, value));
}
bool MyIOCPC::SendOpenInterestAccountsRequest(std::uint32_t key, Text text, std::uint32_t value)
{
    return SendRecord(AdminList2(PKT_OPEN_INTEREST_ACCOUNTS_REQ, key, text, value));
}
bool MyIOCPC::SendOpenInterestAccountsOverseasRequest(std::uint32_t key, Text text, std::uint32_t value)
{
    return SendReported(SendRecord(AdminList2(PKT_OPEN_INTEREST_ACCOUNTS_OS_REQ, key, text, value)));
}
bool MyIOCPC::SendAdminDepositListRequest(std::uint32_t key, Text text, std::uint32_t value, Text firstDay,
                                          Text lastDay, std::uint32_t start)
{
    return SendRecord(MoneyList(PKT_ADMIN_DEPOSIT_LIST_REQ, key, text, value, firstDay, lastDay, start));
}
bool MyIOCPC::SendAdminWithdrawListRequest(std::uint32_t key, Text text, std::uint32_t value, Text firstDay,
                                           Text lastDay, std::uint32_t start)
{
    return SendRecord(MoneyList(PKT_ADMIN_WITHDRAW_LIST_REQ, key, text, value, firstDay, lastDay, start));
}
bool MyIOCPC::SendAdminCashListRequest(std::uint32_t key, Text account, std::int64_t from, std::int64_t to,
                                       std::uint32_t start)
{
    return SendDatedBody(PKT_ADMIN_CASH_LIST_REQ, key, account, from, to, start, 20);
}

bool MyIOCPC::SendAdminDepositUpdateRequest(std::uint32_t key, std::uint32_t value1, std::uint32_t value2,
                                            std::uint32_t value3, std::uint32_t value4, std::uint32_t value5)
{
    auto r = Keyed<admin_deposit_update_request>(PKT_ADMIN_DEPOSIT_UPDATE_REQ, key);
    r.value[0] = value1;
    r.value[1] = value2;
    r.value[2] = value3;
    r.value[3] = value4;
    r.value[4] = value5;
    return SendRecord(r);
}

bool MyIOCPC::SendAdminCustomerQueryRequest(std::uint32_t key, std::uint32_t value1, Text text, std::uint32_t value2)
{
    auto r = Keyed<admin_customer_query_request>(PKT_ADMIN_CUSTOMER_QUERY_REQ, key);
    r.value1 = value1;
    PutText(r.text, text.bytes());
    r.value2 = value2;
    r.rows = 90;
    return SendRecord(r);
}

bool MyIOCPC::SendAdminCustomerUpdateRequest(std::uint32_t key, Text text1, Text text2, Text text3, Text text4,
                                             Text text5, Text text6, Text text7, Text text8, Text text9, Text text10,
                                             Text text11, std::uint32_t value1, std::uint32_t value2,
                                             std::uint32_t value3, std::uint32_t value4, Text text12, Text text13,
                                             std::uint32_t value5, std::uint32_t value6, std::uint32_t value7)
{
    auto r = Keyed<admin_customer_update_request>(PKT_ADMIN_CUSTOMER_UPDATE_REQ, key);
    PutText(r.text1, text1.bytes());
    PutText(r.text2, text2.bytes());
    PutText(r.text3, text3.bytes());
    PutText(r.text4, text4.bytes());
    PutText(r.text5, text5.bytes());
    PutText(r.text6, text6.bytes());
    PutText(r.text7, text7.bytes());
    PutText(r.text8, text8.bytes());
    PutText(r.text9, text9.bytes());
    PutText(r.text10, text10.bytes());
    PutText(r.text11, text11.bytes());
    r.value1 = value1;
    r.value2 = value2;
    r.value3 = value3;
    r.value4 = value4;
    PutText(r.text12, text12.bytes());
    PutText(r.text13, text13.bytes());
    r.value5 = value5;
    r.value6 = value6;
    r.value7 = value7;
    return SendRecord(r);
}

bool MyIOCPC::SendAdminPasswordChangeRequest(std::uint32_t key, Text password1, Text password2)
{
    return SendRecord(PasswordChange(PKT_ADMIN_PASSWORD_CHANGE_REQ, key, password1, password2));
}

bool MyIOCPC::SendAdminUserSaveRequest(std::uint32_t key, std::uint32_t value1, Text text1, Text text2, Text text3,
                                       std::uint32_t value2, std::uint32_t value3, std::uint32_t value4)
{
    auto r = Keyed<admin_user_save_request>(PKT_ADMIN_USER_SAVE_REQ, key);
    r.value1 = value1;
    PutText(r.text1, text1.bytes());
    PutText(r.text2, text2.bytes());
    PutText(r.text3, text3.bytes());
    r.value2 = value2;
    r.value3 = value3;
    r.value4 = value4;
    return SendRecord(r);
}

bool MyIOCPC::SendNoticeSaveRequest(std::uint32_t key, std::uint32_t value1, std::uint32_t value2, std::uint32_t value3,
                                    std::uint32_t value4, std::uint32_t value5, Text title, Text body)
{
    auto r = Keyed<notice_save_request>(PKT_NOTICE_SAVE_REQ, key);
    r.value[0] = value1;
    r.value[1] = value2;
    r.value[2] = value3;
    r.value[3] = value4;
    r.value[4] = value5;
    PutText(r.title, title.bytes());
    PutText(r.body, body.bytes());
    return SendRecord(r);
}

bool MyIOCPC::SendVirtualAccountQueryRequest(std::uint32_t key, std::uint32_t value, Text text)
{
    return SendRecord(ValueText(PKT_VACCOUNT_QUERY_REQ, key, value, text));
}

bool MyIOCPC::SendVirtualAccountAssignRequest(std::uint32_t key, const std::uint8_t* records, std::uint32_t count)
{
    if (!records)
        count = 0;
    auto header = Keyed<vaccount_assign_header>(PKT_VACCOUNT_ASSIGN_REQ, key);
    header.count = count;
    std::vector<std::uint8_t> body(sizeof header + std::size_t(count) * kVaccountAssignRecordSize);
    std::memcpy(body.data(), &header, sizeof header);
    if (count)
        std::memcpy(body.data() + sizeof header, records, std::size_t(count) * kVaccountAssignRecordSize);
    return SendBody(body.data(), body.size());
}

bool MyIOCPC::SendAccountInfoUpdateRequest(std::uint32_t key, Text account, std::uint32_t value1,
                                           const std::array<double, 9>& amounts, std::uint32_t value2,
                                           std::int64_t value3, std::uint32_t value4)
{
    auto r = Keyed<account_info_update_request>(PKT_ACCOUNT_INFO_UPDATE_REQ, key);
    PutText(r.account, account.bytes());
    r.value1 = value1;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        r.amounts[i] = amounts[i];
    r.value2 = value2;
    r.value3 = value3;
    r.value4 = value4;
    return SendRecord(r);
}

bool MyIOCPC::SendParentAccountPositionsRequest(std::uint32_t key, std::uint32_t value, Text text)
{
    return SendRecord(ValueText(PKT_PARENT_ACCOUNT_POSITIONS_REQ, key, value, text));
}
