#pragma once
// The order module in the running program: the order and position stores the session keeps,
// the order sender's link to the session, the network client and the logs, the store's
// services (sounds, logs, resync, position queries, the bulk confirmation) and the stop-order
// log. The main window installs it at start with the session's services and routes the order
// replies to the stores.
#include "trading/orders/OrderSender.h"
#include "trading/orders/OrderStore.h"
#include "trading/orders/PositionStore.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/framework/Framework.h"

class IScreenServices;

// Posted to the main window when a refusal waits in the module (no pointer travels in it).
inline constexpr UINT UM_ORDER_REFUSAL = WM_APP + 0x3A1;

class COrderModule : public IOrderLink, public IOrderStoreServices {
public:
    static COrderModule& Instance();

    OrderStore& Orders() { return m_Orders; }
    PositionStore& Positions() { return m_Positions; }

    // Links the sender, the store and the stop-order log to the session of `services`;
    // `mainWindow` shows the refusals posted from other threads and broadcasts (through
    // `broadcast`) the updates. The services outlive the installation.
    void Install(HWND mainWindow, IScreenServices& services, std::function<void(int kind)> broadcast);
    void Uninstall();
    // The session the module reaches: the installed services; null while nothing is installed,
    // when nothing is sent, logged or played.
    IScreenServices* Session() const;
    // Logout and a lost connection: the stores empty, the accounts need their passwords again.
    void EndSession();
    // The main window's UM_ORDER_REFUSAL: shows what was posted.
    void ShowPostedRefusals();
    // What a screen that sends orders lends the module, under its requester key, while it is
    // open: its last trade price of a code (the second price of its orders; it may be read from
    // any thread that sends) and its status line for the server's refusals (called on the
    // user-interface thread). Set and removed on the user-interface thread.
    struct ScreenOrderHooks {
        std::function<double(const std::string& code)> lastPrice;
        std::function<void(const std::wstring& reason)> showRefusal;
    };
    void SetScreenOrderHooks(std::uint32_t key, ScreenOrderHooks hooks);
    void RemoveScreenOrderHooks(std::uint32_t key);

    // IOrderLink
    bool IsConnected() const override;
    bool IsGuest() const override;
    bool OnInterfaceThread() const override;
    void ShowRefusal(const std::wstring& text) override;
    void PostRefusal(const std::wstring& text) override;
    bool Send(const order_request& request) override;
    void WriteOrderLog(const std::wstring& line) override;
    double ScreenLastPrice(std::uint32_t ownerKey, const std::string& code) const override;
    std::wstring OperatorId() const override;

    // IOrderStoreServices
    void PlayEventSound(int event) override;
    void WriteFillLog(const std::wstring& line) override;
    bool RequestOwnOrders() override;
    bool QueryPositions(const std::string& account) override;
    bool ConfirmBulk(const BulkOrderConfirmation& confirmation) override;
    void ShowOrderRefusal(std::uint32_t ownerKey, const std::wstring& reason) override;

private:
    COrderModule() = default;

    OrderStore m_Orders;
    PositionStore m_Positions;
    // Read on the threads that send and route; written only while no worker runs.
    std::atomic<IScreenServices*> m_pServices{nullptr};
    HWND m_hMain = nullptr;
    std::function<void(int)> m_Broadcast;
    mutable std::mutex m_HooksLock;
    std::map<std::uint32_t, ScreenOrderHooks> m_ScreenHooks;
    std::mutex m_RefusalLock;
    std::deque<std::wstring> m_Refusals;
};

inline OrderStore& TheOrderStore()
{
    return COrderModule::Instance().Orders();
}
inline PositionStore& ThePositionStore()
{
    return COrderModule::Instance().Positions();
}

// The holder name of one of the user's accounts (8-bit account text), empty when unknown.
CString AccountHolderName(const std::string& account);
