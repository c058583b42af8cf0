// The senders that do more than send a record: the login, the account check, the position
// listener, the password wipes, the failure message and the variable-length assignment; and
// those the trading windows still call with their fields.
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

password_change_request PasswordChange(std::uint32_t type, std::uint32_t key, Text password1, Text password2)
{
    auto r = Keyed<password_change_request>(type, key);
    PutText(r.password1, password1.bytes());
    PutText(r.password2, password2.bytes());
    return r;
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

// ---- customer service ----

bool MyIOCPC::SendExchangeRateRequest(std::uint32_t key, std::int64_t from, std::int64_t to, std::uint32_t start)
{
    auto r = Keyed<exchange_rate_request>(PKT_EXCHANGE_RATE_REQ, key);
    PutDay(r.first_day, from);
    PutDay(r.last_day, to);
    r.start = start;
    r.rows = 20;
    return SendReported(SendRecord(r));
}

bool MyIOCPC::SendAccountTransferRequest(std::uint32_t key, Text account, Text account2, std::int64_t amount)
{
    auto r = Keyed<account_transfer_request>(PKT_ACCOUNT_TRANSFER_REQ, key);
    PutText(r.account, account.bytes());
    PutText(r.account2, account2.bytes());
    r.amount = amount;
    return SendReported(SendRecord(r));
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

// ---- administrator ----

bool MyIOCPC::SendAccountInfoQueryRequest(std::uint32_t key, Text account)
{
    return SendReported(Send(AccountRequest<account_info_query_req>(key, account.bytes())));
}

bool MyIOCPC::SendOpenInterestAccountsOverseasRequest(std::uint32_t key, Text text, std::uint32_t value)
{
    return SendReported(Send(AdminPageRequest<open_interest_accounts_os_req>(key, text.bytes(), value, 100)));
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
