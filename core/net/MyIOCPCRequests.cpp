// The sends that do more than send a record: the body copy and its wipe, the failure message,
// the login, the account check and the variable-length assignment.
#include "core/net/MyIOCPC.h"

#include "core/net/PacketFields.h"
#include "platform/tamolib/Tamo.h"

#include <vector>

namespace {

const wchar_t* kSendFailed = L"데이터 전송실패!";
const wchar_t* kClosedAccount = L"폐쇄계좌는 인증할 수 없습니다.";

} // namespace

bool MyIOCPC::SendBody(std::uint32_t type, const std::uint8_t* body, std::size_t size)
{
    const PacketInfo* info = FindPacketInfo(type);
    const int flag = (info && info->flag > 0) ? info->flag : 0;
    // The body goes out from a heap copy of the catalogue size, freed once the send returns.
    std::vector<std::uint8_t> heap(body, body + size);
    std::memcpy(heap.data(), &type, sizeof type);
    const bool sent = BuildPackageAndSend(m_nConnectionId, static_cast<unsigned>(heap.size()), heap.data(), flag) != 0;
    // Some bodies hold a password; wiping every one costs a few hundred bytes of stores.
    ::SecureZeroMemory(heap.data(), heap.size());
    return sent;
}

bool MyIOCPC::ReportFailure(bool sent)
{
    if (!sent)
        ShowMessage(kSendFailed);
    return sent;
}

void MyIOCPC::BuildLoginRecord(Text userId, Text password, std::uint32_t loginKind)
{
    login_req r{};
    PutText(r.user_id, userId.bytes());
    PutText(r.password, password.bytes());
    r.login_kind = loginKind;
    r.key = kLoginRequesterKey;
    PutText(r.local_address, CTamo::StringToChar(GetHostIP()));
    PutText(r.version, CTamo::StringToChar(GetVersion()));
    m_LoginRecord = r;
    ::SecureZeroMemory(&r, sizeof r);
    m_nLoginKind = static_cast<int>(loginKind);
}

bool MyIOCPC::SendLoginRecord()
{
    return SendWiped(m_LoginRecord);
}

bool MyIOCPC::SendAccountAuth(account_auth_req& record)
{
    if (m_pRegistry) {
        const std::string_view account(record.account, FieldLength(record.account, sizeof record.account));
        if (auto status = m_pRegistry->GetAccountStatus(account); status && *status == kClosedAccountStatus) {
            ::SecureZeroMemory(&record, sizeof record);
            ShowMessage(kClosedAccount);
            return false;
        }
    }
    return SendWiped(record);
}

bool MyIOCPC::Send(vaccount_assign_req header, std::span<const tag_pk_vaccount_assign_data> records)
{
    header.count = static_cast<std::uint32_t>(records.size());
    std::vector<std::uint8_t> body(sizeof header + records.size_bytes());
    std::memcpy(body.data(), &header, sizeof header);
    if (!records.empty())
        std::memcpy(body.data() + sizeof header, records.data(), records.size_bytes());
    return SendBody(vaccount_assign_req::kType, body.data(), body.size());
}
