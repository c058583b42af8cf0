#include "screens/admin/Admin1505Dlg.h"

#include "core/net/MyIOCPC.h"
#include "core/net/PacketTypes.h"

using namespace admin;

namespace {

constexpr const wchar_t* kDomesticProducts[] = {L"선물", L"옵션", L"주선", L"미선", L"미옵"};
constexpr const wchar_t* kOverseasProducts[] = {L"CrudeOil", L"EuroFX", L"Gold", L"E-mini S&P500"};

bool SendDomestic(MyIOCPC& client, std::uint32_t key, const std::string& admin, std::uint32_t page)
{
    return client.Send(AdminPageRequest<open_interest_accounts_req>(key, admin, page, kOpenPositionPageSize));
}

// The overseas request reports a failed send in a box ("데이터 전송실패!").
bool SendOverseas(MyIOCPC& client, std::uint32_t key, const std::string& admin, std::uint32_t page)
{
    return client.SendReported(
        AdminPageRequest<open_interest_accounts_os_req>(key, admin, page, kOpenPositionPageSize));
}

const OpenPositionVariant kDomestic{L"미결제약정계좌 조회",
                                    IDC_OPEN_POSITION_ACCOUNTS,
                                    IDC_OPEN_POSITION_DETAIL,
                                    3008,
                                    3009,
                                    kDomesticProducts,
                                    75,
                                    110,
                                    111,
                                    {115, 115, 115, 146, 181, 146, 146},
                                    &SendDomestic};
const OpenPositionVariant kOverseas{L"미결제약정계좌 조회(해외)",
                                    IDC_OPEN_POSITION_ACCOUNTS_OVERSEAS,
                                    IDC_OPEN_POSITION_DETAIL_OVERSEAS,
                                    3018,
                                    3019,
                                    kOverseasProducts,
                                    94,
                                    109,
                                    111,
                                    {120, 120, 120, 146, 181, 146, 146},
                                    &SendOverseas};

} // namespace

BEGIN_MESSAGE_MAP(CAdmin1505Dlg, COpenPositionScreen<CAdmin1505>)
    ON_QUERY_REPLY(UM_OPEN_INTEREST_ACCOUNTS_REPLY, &CAdmin1505Dlg::OnAccountsReply)
END_MESSAGE_MAP()

CAdmin1505Dlg::CAdmin1505Dlg() : COpenPositionScreen(kDomestic) {}

BEGIN_MESSAGE_MAP(CAdmin2505Dlg, COpenPositionScreen<CAdmin2505>)
    ON_QUERY_REPLY(UM_OPEN_INTEREST_ACCOUNTS_OS_REPLY, &CAdmin2505Dlg::OnAccountsReply)
END_MESSAGE_MAP()

CAdmin2505Dlg::CAdmin2505Dlg() : COpenPositionScreen(kOverseas) {}
