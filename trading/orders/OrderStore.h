#pragma once
// OrderStore: the user's unfilled orders, kept from the own-orders list (reply 34), the order
// replies (23) and the fill and change notices (push 26), with per-code totals for the marks
// of the ladder screens and the bulk modify and cancel of the ladder panels.
//
// Locks: the list lock guards the orders, the totals lock the totals; the list lock is taken
// first when both are needed. No lock is held while an order is sent, a dialog runs or a
// screen is called. Every writer runs on the user-interface thread; readers on other threads
// use the copying reads (CopyAccountOrders, GetTotals), which take the locks.
#include "core/market/OrderData.h"
#include "core/net/ReplyRecords.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class OrderStore;

// The bulk confirmation as the dialog shows it: what will be sent if the user agrees.
struct BulkOrderConfirmation {
    int kind = 0; // BULK_MODIFY or BULK_CANCEL
    std::string account;
    std::string code;
    int side = 0;
    double targetPrice = 0.0; // the new price of a modify
    std::vector<order_data> orders;
};
inline constexpr int BULK_MODIFY = 2;
inline constexpr int BULK_CANCEL = 3;

// What the store needs of the program; the shell installs the real one, tests a fake.
class IOrderStoreServices {
public:
    virtual ~IOrderStoreServices() = default;
    // Events 1 to 4 (fill sell, fill buy, modify, cancel), 5 to 9 (order sell, buy, modify,
    // cancel, refused).
    virtual void PlayEventSound(int event) = 0;
    virtual void WriteOrderLog(const std::wstring& line) = 0; // finished lines
    virtual void WriteFillLog(const std::wstring& line) = 0;
    // Sends request 33; the reply-34 load brings the server's view of every order.
    virtual bool RequestOwnOrders() = 0;
    // Sends request 31 for an account (the position store records it).
    virtual bool QueryPositions(const std::string& account) = 0;
    // Runs the bulk confirmation modally; true when the user agreed. The dialog may pump
    // messages, so the store changes meanwhile; the store checks every order again after it.
    virtual bool ConfirmBulk(const BulkOrderConfirmation& confirmation) = 0;
    // The server refused an order: the screen that sent it (by requester key; 0 when unknown)
    // shows the server's reason on its status line.
    virtual void ShowOrderRefusal(std::uint32_t /*ownerKey*/, const std::wstring& /*reason*/) {}
};

// A screen that shows the store (the ladder screens' order marks and pages). Views are added
// and removed on the user-interface thread and called there, after every rebuild of the totals
// and with no store lock held. A view decides itself whether it shows orders (a ladder screen
// whose account password is not yet known does not).
class IOrderStoreView {
public:
    virtual ~IOrderStoreView() = default;
    virtual void OnOrdersChanged(const OrderStore& store) = 0;
};

// Unfilled quantities of one side at one price, and per side: what a ladder's order columns
// and totals show (the panel's FillUnfilledGrid writes it into its grids).
struct UnfilledAtPrice {
    int side = 0;
    std::int32_t units = 0;
    double price = 0.0;
    std::int32_t quantity = 0;
};
struct UnfilledLadder {
    std::vector<UnfilledAtPrice> prices; // by side, then by price
    std::int32_t sellTotal = 0;
    std::int32_t buyTotal = 0;
};

struct CodeTotals {
    std::int32_t sell = 0; // side 61
    std::int32_t buy = 0;  // every other side
};

class OrderStore {
public:
    OrderStore() = default;
    OrderStore(const OrderStore&) = delete;
    OrderStore& operator=(const OrderStore&) = delete;

    void SetServices(IOrderStoreServices* services) { m_pServices = services; }
    void AddView(IOrderStoreView* view);
    void RemoveView(IOrderStoreView* view);

    // Reply 34 (and the start-up download): replaces every order with the listed ones; the
    // pending counters start again at 0. The caller broadcasts update kind 2.
    void LoadOwnOrders(const std::vector<order_data>& orders);
    // Reply 23 as a record: an accepted new or modify order with a number and a quantity is
    // stored (or updates the stored one of the same number); a modify or cancel reply settles
    // its original's pending counter and asks the server for the whole list.
    void UpsertOrder(order_data order);
    // Reply 23 as received: refused replies settle counters and are logged; accepted ones go
    // through UpsertOrder.
    void OnOrderReply(const order_reply& reply);
    // Push 26: a fill sets the order's unfilled quantity to what the server says is left
    // (dropped at 0), counting a notice delivered twice once; a modify or cancel taking effect
    // lowers the changed order. An unknown order, a change, or a fill that does not follow from
    // the stored quantity asks for the whole list.
    void ApplyFill(const order_event_push& notice);

    // A master-code store is being installed: the orders belong to the codes of the store
    // they came with, so a replacement empties them; the first install of a login keeps the
    // orders that the start-up download has just loaded.
    void OnMasterCodeStoreInstalled();
    // Logout: everything goes, and the next login starts afresh.
    void Reset();
    void RemoveAll();

    // Rebuilds the totals from the orders, then tells the views.
    void RebuildCodeTotals();

    // An order of the template's account, code, side and price that is still in flight: no
    // number yet, or a modify or cancel of it sent and not answered.
    bool HasOrdersAtPrice(const order_data& templ) const;
    // The same for any order of the account and code, whatever its side or price.
    bool HasOrdersOfCode(const order_data& templ) const;

    // A modify or cancel of one stored order is about to be sent (`change` names it by its
    // original number): its pending counter goes up, and the reply 23 of the change, accepted
    // or refused, brings it down. Fails, changing nothing, when the order is no longer stored or
    // a change of it is still in flight; `original` then receives nothing, else the order as
    // the store holds it now.
    bool BeginChange(const order_data& change, order_data* original = nullptr);
    // The change could not be sent after all.
    void AbandonChange(const order_data& change);
    // The stored order of that number, as the store holds it now.
    bool FindOrder(const char* number, order_data& out) const;
    static bool IsChangeInFlight(const order_data& order);

    // The bulk routines confirm, always, then send one order per stored order that is still
    // unchanged; they return the number of orders sent (0 when the user declined). The
    // template gives owner, screen number, account, code and side; the price routines its price.
    int ModifyOrdersAtPrice(const order_data& templ, double targetPrice);
    int CancelOrdersAtPrice(const order_data& templ);
    int CancelAllOrdersOfCode(const order_data& templ);

    UnfilledLadder CollectUnfilled(const std::string& account, const std::string& code) const;
    // Totals of account and code (zeros when none); MarkOf: 0 both sides, 1 sell only, 2 buy
    // only, -1 none.
    CodeTotals GetTotals(const std::string& account, const std::string& code) const;
    int MarkOf(const std::string& account, const std::string& code) const;
    std::map<std::string, CodeTotals> CopyTotals() const;

    std::vector<order_data> CopyAccountOrders(const std::string& account) const;
    std::vector<order_data> CopyOrders() const;
    std::size_t Count() const;
    // Grows with every change of the orders, for screens that redraw on their own tick.
    std::uint64_t Revision() const;
    bool IsResyncPending() const;

private:
    enum class Match { AtPrice, OfCode };
    int SendBulk(const order_data& templ, int kind, double targetPrice, Match match);
    void RequestResync();
    // Under the list lock: one down on the change's counter of the order it changes.
    void SettleChangeLocked(const order_data& change);
    void Log(const std::wstring& line);
    void NotifyViews();

    mutable std::mutex m_ListLock;
    std::vector<order_data> m_Orders;
    // The fills counted lately, by order number and the unfilled quantity they left.
    static constexpr std::size_t kSeenFillsKept = 1024;
    std::deque<std::pair<long long, std::int32_t>> m_SeenFills;
    std::uint64_t m_nRevision = 0;
    bool m_bResyncPending = false;

    mutable std::mutex m_TotalsLock;
    std::map<std::string, CodeTotals> m_Totals;

    bool m_bMasterStoreSeen = false;
    IOrderStoreServices* m_pServices = nullptr;
    std::vector<IOrderStoreView*> m_Views;
};

// The key of the totals: account, "|", code.
std::string CodeTotalsKey(const std::string& account, const std::string& code);
// The two parts of a key joined by "|" (the second empty when there is no "|").
std::pair<std::string, std::string> SplitPipeKey(const std::string& key);
// A reply-23 record as the store keeps it.
order_data OrderFromReply(const order_reply& reply);
// The rows of reply 34 as the store keeps them.
std::vector<order_data> OwnOrdersOf(const std::vector<tag_pk_my_order>& rows);
