#include "trading/orders/OrderModule.h"

#include "core/global/GlobalServices.h"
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
    if (IScreenServices* session = COrderModule::Instance().Session())
        session->AppendLog(LogKind::Stop, line);
}

} // namespace

COrderModule& COrderModule::Instance()
{
    static COrderModule module;
    return module;
}

CString AccountHolderName(const std::string& account)
{
    IScreenServices* session = COrderModule::Instance().Session();
    CVirtualAccount* accounts = session ? session->Accounts() : nullptr;
    if (!accounts)
        return CString();
    const tag_pk_virtual_account_list* row = accounts->FindAccount(account.c_str());
    return row ? CString(ProtocolToWide(FieldText(row->name)).c_str()) : CString();
}

IScreenServices* COrderModule::Session() const
{
    return m_pServices.load();
}

void COrderModule::Install(HWND mainWindow, IScreenServices& services, std::function<void(int kind)> broadcast)
{
    m_pServices = &services;
    m_hMain = mainWindow;
    m_Broadcast = std::move(broadcast);
    m_Orders.SetServices(this);
    m_Positions.SetChangedHook([this] {
        if (m_Broadcast)
            m_Broadcast(3);
    });
    SetOrderLink(this);
    SetStopLogWriter(&WriteStopLog);
    services.SetStoreResetHook([this] {
        m_Orders.OnMasterCodeStoreInstalled();
        // Positions are asked again by the screens that show them.
        m_Positions.RemoveAll();
    });
}

void COrderModule::Uninstall()
{
    SetOrderLink(nullptr);
    SetStopLogWriter(nullptr);
    if (IScreenServices* services = m_pServices.exchange(nullptr)) {
        services->SetStoreResetHook(nullptr);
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
    if (IScreenServices* session = Session())
        if (CVirtualAccount* accounts = session->Accounts())
            accounts->ClearVerified();
}

bool COrderModule::IsConnected() const
{
    const IScreenServices* session = Session();
    return session && session->SessionOpen();
}

bool COrderModule::IsGuest() const
{
    const IScreenServices* session = Session();
    return session && session->GuestLogin();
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
    IScreenServices* session = Session();
    if (!session)
        return false;
    order_req request{};
    static_cast<order_request&>(request) = r;
    return session->Client().Send(request);
}

void COrderModule::WriteOrderLog(const std::wstring& line)
{
    if (IScreenServices* session = Session())
        session->AppendLog(LogKind::Order, line);
}

void COrderModule::WriteFillLog(const std::wstring& line)
{
    if (IScreenServices* session = Session())
        session->AppendLog(LogKind::Contract, line);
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
    const IScreenServices* session = Session();
    if (!session)
        return std::wstring();
    const ScreenUser user = session->User();
    return user.admin ? user.id : std::wstring();
}

void COrderModule::PlayEventSound(int event)
{
    if (IScreenServices* session = Session())
        session->PlayEventSound(event);
}

bool COrderModule::RequestOwnOrders()
{
    return IsConnected() && Session()->Client().Send(my_orders_req{});
}

bool COrderModule::QueryPositions(const std::string& account)
{
    // One question per account at a time: a burst of fills asks once.
    if (!IsConnected() || m_Positions.IsQueryOutstanding(account))
        return false;
    position_query_req query{};
    PutText(query.text, account);
    // Every request 31 names the account its reply answers, as the field holds it; noted before
    // it goes, since the reply may be handled before Send returns.
    const std::string asked(query.text, FieldLength(query.text, sizeof query.text));
    m_Positions.RecordQuery(asked);
    if (Session()->Client().Send(query))
        return true;
    m_Positions.ForgetQuery(asked);
    return false;
}

bool COrderModule::ConfirmBulk(const BulkOrderConfirmation& confirmation)
{
    COrderCheck2Dlg dialog(CWnd::FromHandle(::GetActiveWindow()));
    dialog.SetBulkInfo(confirmation, AccountHolderName(confirmation.account));
    return RunOrderConfirmation(dialog) == IDOK && dialog.m_bAccepted;
}
