#include "trading/orders/OrderModule.h"

#include "core/global/Global.h"
#include "core/market/FieldText.h"
#include "core/market/MarketContext.h"
#include "core/market/VirtualAccount.h"
#include "core/net/PacketTypes.h"
#include "core/services/LogThread.h"
#include "screenbase/common/ScreenBase.h"
#include "trading/orders/OrderCheckDlg.h"
#include "trading/orders/StopOrderBook.h"

#include <cmath>

namespace {

void WriteStopLog(const std::wstring& line)
{
    g_pGlobal->AppendLog(LogKind::Stop, line);
}

} // namespace

COrderModule& COrderModule::Instance()
{
    static COrderModule module;
    return module;
}

CString AccountHolderName(const std::string& account)
{
    CVirtualAccount* accounts = g_pGlobal ? g_pGlobal->m_pVirtualAccount : nullptr;
    if (!accounts)
        return CString();
    const tag_pk_virtual_account_list* row = accounts->FindAccount(account.c_str());
    return row ? CString(ProtocolToWide(FieldText(row->name)).c_str()) : CString();
}

void COrderModule::Install(HWND mainWindow, std::function<void(int kind)> broadcast)
{
    m_hMain = mainWindow;
    m_Broadcast = std::move(broadcast);
    m_Orders.SetServices(this);
    m_Positions.SetChangedHook([this] {
        if (m_Broadcast)
            m_Broadcast(3);
    });
    SetOrderLink(this);
    SetStopLogWriter(&WriteStopLog);
    CGlobal& g = *g_pGlobal;
    g.SetStoreResetHook([this] {
        m_Orders.OnMasterCodeStoreInstalled();
        // Positions are asked again by the screens that show them.
        m_Positions.RemoveAll();
    });
    // Every request 31 names the account its reply answers.
    g.m_Client.SetPositionQueryListener([this](const std::string& account, bool sent) {
        if (sent)
            m_Positions.RecordQuery(account);
        else
            m_Positions.ForgetQuery(account);
    });
}

void COrderModule::Uninstall()
{
    SetOrderLink(nullptr);
    SetStopLogWriter(nullptr);
    if (g_pGlobal) {
        g_pGlobal->SetStoreResetHook(nullptr);
        g_pGlobal->m_Client.SetPositionQueryListener(nullptr);
    }
    m_Orders.SetServices(nullptr);
    m_Positions.SetChangedHook(nullptr);
    m_Broadcast = nullptr;
    m_hMain = nullptr;
}

void COrderModule::EndSession()
{
    m_Orders.Reset();
    m_Positions.RemoveAll();
    if (g_pGlobal && g_pGlobal->m_pVirtualAccount)
        g_pGlobal->m_pVirtualAccount->ClearVerified();
}

bool COrderModule::IsConnected() const
{
    const CGlobal& g = *g_pGlobal;
    return g.m_bConnected && g.m_bLoggedIn;
}

bool COrderModule::IsGuest() const
{
    return g_pGlobal->m_bGuest != 0;
}

bool COrderModule::OnInterfaceThread() const
{
    return m_hMain && ::GetWindowThreadProcessId(m_hMain, nullptr) == ::GetCurrentThreadId();
}

void COrderModule::ShowRefusal(const std::wstring& text)
{
    ScreenMessageBox(::GetActiveWindow(), text.c_str(), L"Tavrin", MB_OK | MB_ICONWARNING);
}

void COrderModule::PostRefusal(const std::wstring& text)
{
    {
        std::lock_guard lock(m_RefusalLock);
        // A worker that refuses order after order shows the user one box, not a stack of them.
        if (m_Refusals.size() >= 4)
            return;
        m_Refusals.push_back(text);
    }
    if (m_hMain)
        ::PostMessageW(m_hMain, UM_ORDER_REFUSAL, 0, 0);
}

void COrderModule::ShowPostedRefusals()
{
    for (;;) {
        std::wstring text;
        {
            std::lock_guard lock(m_RefusalLock);
            if (m_Refusals.empty())
                return;
            text = std::move(m_Refusals.front());
            m_Refusals.pop_front();
        }
        ShowRefusal(text);
    }
}

bool COrderModule::Send(const order_request& r)
{
    return g_pGlobal->m_Client.SendOrderRequest(r.account, r.value1, r.code, r.value2, r.value3, r.price, r.value4,
                                                r.value5, r.original_order, r.value6, r.price2);
}

void COrderModule::WriteOrderLog(const std::wstring& line)
{
    g_pGlobal->AppendLog(LogKind::Order, line);
}

void COrderModule::WriteFillLog(const std::wstring& line)
{
    g_pGlobal->AppendLog(LogKind::Contract, line);
}

void COrderModule::SetScreenOrderHooks(std::uint32_t key, ScreenOrderHooks hooks)
{
    std::lock_guard lock(m_HooksLock);
    m_ScreenHooks[key] = std::move(hooks);
}

void COrderModule::RemoveScreenOrderHooks(std::uint32_t key)
{
    std::lock_guard lock(m_HooksLock);
    m_ScreenHooks.erase(key);
}

double COrderModule::ScreenLastPrice(std::uint32_t ownerKey, const std::string& code) const
{
    std::function<double(const std::string&)> price;
    {
        std::lock_guard lock(m_HooksLock);
        if (auto it = m_ScreenHooks.find(ownerKey); it != m_ScreenHooks.end())
            price = it->second.lastPrice;
    }
    const double last = price ? price(code) : 0.0;
    return std::isfinite(last) && last > 0 ? last : 0.0;
}

void COrderModule::ShowOrderRefusal(std::uint32_t ownerKey, const std::wstring& reason)
{
    std::function<void(const std::wstring&)> show;
    {
        std::lock_guard lock(m_HooksLock);
        if (auto it = m_ScreenHooks.find(ownerKey); it != m_ScreenHooks.end())
            show = it->second.showRefusal;
    }
    if (show)
        show(reason);
}

std::wstring COrderModule::OperatorId() const
{
    const CGlobal& g = *g_pGlobal;
    return g.m_nLoginKind == LOGIN_KIND_ADMIN ? std::wstring(g.m_strUserId.GetString()) : std::wstring();
}

void COrderModule::PlayEventSound(int event)
{
    g_pGlobal->PlayEventSound(event);
}

bool COrderModule::RequestOwnOrders()
{
    return IsConnected() && g_pGlobal->m_Client.SendTypeOnlyRequest(PKT_MY_ORDERS_REQ);
}

bool COrderModule::QueryPositions(const std::string& account)
{
    // One question per account at a time: a burst of fills asks once.
    if (!IsConnected() || m_Positions.IsQueryOutstanding(account))
        return false;
    return g_pGlobal->m_Client.SendPositionQueryRequest(account);
}

bool COrderModule::ConfirmBulk(const BulkOrderConfirmation& confirmation)
{
    COrderCheck2Dlg dialog(CWnd::FromHandle(::GetActiveWindow()));
    dialog.SetBulkInfo(confirmation, AccountHolderName(confirmation.account));
    return RunOrderConfirmation(dialog) == IDOK && dialog.m_bAccepted;
}
