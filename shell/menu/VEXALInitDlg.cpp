#include "shell/menu/VEXALInitDlg.h"

#include "core/global/Global.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketFields.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "shell/menu/resource.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr UINT_PTR kProgressTimer = 0;
constexpr UINT_PTR kEndTimer = 1;
constexpr std::uint32_t kStartupAccountsKey = 8;
constexpr std::uint32_t kMainWindowKey = 7;

std::mutex g_SinkLock;
CVEXALInitDlg::OwnOrdersSink g_OwnOrdersSink;

// Reply 12: exchange rate, two counts, then the administrator accounts and the service goods.
constexpr std::size_t kAdminRowsOffset = 24;

} // namespace

BEGIN_MESSAGE_MAP(CVEXALInitDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(UM_ADMIN_ACCOUNT_LIST_REPLY, &CVEXALInitDlg::OnAdminAccountList)
    ON_MESSAGE(UM_ACCOUNT_LIST_REPLY, &CVEXALInitDlg::OnAccountList)
    ON_MESSAGE(UM_MY_ORDERS_REPLY, &CVEXALInitDlg::OnMyOrders)
    ON_MESSAGE(UM_MASTER_CODE_REPLY, &CVEXALInitDlg::OnMasterCodes)
END_MESSAGE_MAP()

CVEXALInitDlg::CVEXALInitDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CVEXALInitDlg::SetOwnOrdersSink(OwnOrdersSink sink)
{
    std::lock_guard lock(g_SinkLock);
    g_OwnOrdersSink = std::move(sink);
}

BOOL CVEXALInitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_nReceived = 0;
    m_nSucceeded = 0;
    m_bFailed = m_bTimedOut = m_bDone = false;
    m_Progress.SubclassDlgItem(IDC_INIT_PROGRESS, this);
    m_Progress.SetRange(0, 3);
    m_Progress.SetPos(0);
    // Replies are routed to this window from now on.
    g_pGlobal->SetDownloadDialog(m_hWnd);
    m_nStarted = ::GetTickCount64();
    SendRequests();
    SetTimer(kProgressTimer, 100);
    return TRUE;
}

void CVEXALInitDlg::SendRequests()
{
    MyIOCPC& client = g_pGlobal->m_Client;
    client.Send(admin_account_list_req{});
    client.Send(KeyedRequest<account_list_req>(kStartupAccountsKey));
    client.Send(my_orders_req{});
    client.Send(master_code_req{});
}

void CVEXALInitDlg::OnDestroy()
{
    if (g_pGlobal->GetDownloadDialog() == m_hWnd)
        g_pGlobal->SetDownloadDialog(nullptr);
    m_Progress.UnsubclassWindow();
    CDialog::OnDestroy();
}

void CVEXALInitDlg::SetStatus(const wchar_t* text)
{
    // Once failed, the failure stays in view: replies that still come in do not cover it.
    if (!m_bFailed)
        SetDlgItemText(IDC_INIT_STATUS, text);
}

void CVEXALInitDlg::Count(bool succeeded)
{
    ++m_nReceived;
    if (succeeded)
        ++m_nSucceeded;
}

void CVEXALInitDlg::Refuse(const wchar_t* what, std::size_t size)
{
    g_pGlobal->WriteLog(L"start-up: " + std::wstring(what) + L" refused (" + std::to_wstring(size) + L" bytes)");
    Count(false);
    // The download cannot succeed any more: the user is told now, not at the time bound.
    if (!m_bFailed && !m_bDone)
        Fail();
}

LRESULT CVEXALInitDlg::OnAdminAccountList(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    CGlobal& g = *g_pGlobal;
    auto rate = packet.Read<double>(8);
    auto accounts = packet.Read<std::uint32_t>(16);
    auto goods = packet.Read<std::uint32_t>(20);
    const std::uint64_t need = kAdminRowsOffset +
                               (accounts ? std::uint64_t(*accounts) * sizeof(tag_pk_admin_account_list) : 0) +
                               (goods ? std::uint64_t(*goods) * sizeof(tag_pk_svc_goods_list) : 0);
    if (!rate || !accounts || !goods || need > packet.size()) {
        // A reply whose counts run past its end is refused, not read.
        Refuse(L"administrator account list", packet.size());
        return 0;
    }
    g.SetExchangeRate(*rate);
    auto list = std::make_unique<std::vector<tag_pk_admin_account_list>>(*accounts);
    const std::uint8_t* p = packet.data() + kAdminRowsOffset;
    if (*accounts)
        std::memcpy(list->data(), p, *accounts * sizeof(tag_pk_admin_account_list));
    p += *accounts * sizeof(tag_pk_admin_account_list);
    g.m_pAdminAccounts = std::move(list);
    g.m_SvcGoods.clear();
    g.m_SvcGoods.resize(*goods);
    if (*goods)
        std::memcpy(g.m_SvcGoods.data(), p, *goods * sizeof(tag_pk_svc_goods_list));
    Count(true);
    return 0;
}

LRESULT CVEXALInitDlg::OnAccountList(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    CGlobal& g = *g_pGlobal;
    const auto reply = ReadAccountListReply(packet.data(), packet.size());
    if (!reply) {
        Refuse(L"account list", packet.size());
        return 0;
    }
    const std::vector<tag_pk_virtual_account_list> rows = reply->rows.ToVector();
    // The administrator's own accounts go first; the order rule reads the login from here.
    SetLogin(g.m_nLoginKind, g.m_strUserId.GetString());
    auto* accounts = new CVirtualAccount();
    accounts->AppendStartupAccounts(rows);
    delete g.m_pVirtualAccount;
    g.m_pVirtualAccount = accounts;
    SetStatus(L"계좌 정보를 받았습니다.");
    Count(true);
    return 0;
}

LRESULT CVEXALInitDlg::OnMyOrders(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    if (packet.Read<std::uint32_t>(4).value_or(0) == kMainWindowKey)
        return 0;
    const auto reply = ReadOwnOrdersReply(packet.data(), packet.size());
    if (!reply) {
        Refuse(L"own orders", packet.size());
        return 0;
    }
    m_OwnOrders.clear();
    for (std::size_t i = 0; i < reply->rows.size(); ++i) {
        order_data order;
        std::memset(&order, 0, sizeof order);
        CopyOwnOrderRecord(reply->rows[i], order);
        m_OwnOrders.push_back(order);
    }
    {
        std::lock_guard lock(g_SinkLock);
        if (g_OwnOrdersSink)
            g_OwnOrdersSink(m_OwnOrders);
    }
    if (!reply->rows.empty())
        SetStatus(L"내 주문 정보를 받았습니다.");
    Count(true);
    return 0;
}

LRESULT CVEXALInitDlg::OnMasterCodes(WPARAM wParam, LPARAM lParam)
{
    ReceivedPacket packet(wParam, lParam);
    if (packet.Read<std::uint32_t>(4).value_or(0) == kMainWindowKey)
        return 0;
    auto* store = new CMasterCodeStore();
    if (packet.data() && store->Build(packet.data(), packet.size()) == 1)
        g_pGlobal->SetMasterCodeStore(store);
    else
        delete store;
    auto current = CurrentMasterCodeStore();
    if (current && current->GetCodeCount() > 0) {
        SetStatus(L"종목정보를 받았습니다.");
        Count(true);
    } else {
        SetStatus(L"종목정보를 받지못하였습니다.");
        Count(false);
    }
    return 0;
}

void CVEXALInitDlg::Fail()
{
    KillTimer(kProgressTimer);
    SetStatus(L"초기화 작업이 실패되었습니다.");
    m_bFailed = true;
}

void CVEXALInitDlg::OnTimer(UINT_PTR id)
{
    if (id == kEndTimer) {
        KillTimer(kEndTimer);
        EndDialog(IDOK);
        return;
    }
    if (id != kProgressTimer || m_bFailed || m_bDone)
        return;
    m_Progress.SetPos(m_nReceived);
    if (m_nReceived < kReplies) {
        // A reply that never comes must not hold the start for ever.
        if (::GetTickCount64() - m_nStarted >= m_nTimeoutMs) {
            m_bTimedOut = true;
            g_pGlobal->WriteLog(L"start-up: " + std::to_wstring(m_nReceived) + L" of 4 replies within the time bound");
            Fail();
        }
        return;
    }
    KillTimer(kProgressTimer);
    if (m_nSucceeded >= kReplies) {
        m_bDone = true;
        SetStatus(L"초기화가 정상적으로 완료되었습니다.");
        SetTimer(kEndTimer, 100);
    } else {
        Fail();
    }
}

void CVEXALInitDlg::OnOK()
{
    // Enter does not end the download.
}

void CVEXALInitDlg::OnCancel()
{
    // Only a failed download can be left; while replies come in the window stays.
    if (m_bFailed)
        EndDialog(IDCANCEL);
}
