#include "trading/orders/OrderStore.h"

#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "trading/orders/OrderSender.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

template <std::size_t N> std::string Text(const char (&field)[N])
{
    return std::string(field, std::find(field, field + N, '\0'));
}

template <std::size_t N, std::size_t M> void CopyText(char (&to)[N], const char (&from)[M])
{
    static_assert(N > M - 1);
    std::memset(to, 0, N);
    std::memcpy(to, from, std::find(from, from + M, '\0') - from);
}

std::wstring Wide(const std::string& text)
{
    return ProtocolToWide(text);
}

bool SameAccountAndCode(const order_data& order, const order_data& templ)
{
    return Text(order.account) == Text(templ.account) && Text(order.code) == Text(templ.code);
}

bool InFlight(const order_data& order)
{
    return OrderNumberValue(order.order_number) == 0 || order.pending_modify > 0 || order.pending_cancel > 0;
}

bool SamePrice(const order_data& order, const char* code, double price)
{
    return PriceToUnits(code, order.price) == PriceToUnits(code, price);
}

// An unfilled order a bulk routine may change: no change of it in flight.
bool Changeable(const order_data& order)
{
    return order.quantity > 0 && (order.action == ORDER_ACTION_NEW || order.action == ORDER_ACTION_MODIFY) &&
           order.pending_modify == 0 && order.pending_cancel == 0 && OrderNumberValue(order.order_number) != 0;
}

std::wstring NoticeLine(const order_data& order)
{
    return LogStamp() + L"주문확인 주문#[" + std::to_wstring(OrderNumberValue(order.order_number)) + L"] 원주문#[" +
           std::to_wstring(OrderNumberValue(order.original_order_number)) + L"] 계좌[" + Wide(Text(order.account)) +
           L"] 종목[" + Wide(Text(order.code)) + L"] 구분[" + SideText(order.side) + L"] 종류[" +
           ActionText(order.action) + L"] 수량[" + std::to_wstring(order.quantity) + L"] 가격[" +
           OrderPriceText(order.code, order.price_type, order.price) + L"] 상태[" + std::to_wstring(order.state) +
           L"]\r\n";
}

} // namespace

std::string CodeTotalsKey(const std::string& account, const std::string& code)
{
    return account + "|" + code;
}

std::pair<std::string, std::string> SplitPipeKey(const std::string& key)
{
    const std::size_t bar = key.find('|');
    if (bar == std::string::npos)
        return {key, std::string()};
    return {key.substr(0, bar), key.substr(bar + 1)};
}

order_data OrderFromReply(const order_reply& reply)
{
    order_data order{};
    std::snprintf(order.order_number, sizeof order.order_number, "%010lld", OrderNumberValue(reply.order_number));
    char original[sizeof reply.original_order_number];
    std::memcpy(original, reply.original_order_number, sizeof original);
    original[sizeof original - 1] = '\0';
    std::snprintf(order.original_order_number, sizeof order.original_order_number, "%010lld",
                  OrderNumberValue(original));
    CopyText(order.account, reply.account);
    CopyText(order.code, reply.code);
    order.side = reply.side;
    order.order_quantity = reply.quantity;
    order.quantity = reply.quantity;
    order.price = reply.price;
    order.price_type = reply.price_type;
    order.condition = reply.condition;
    order.action = reply.action;
    order.state = reply.state;
    return order;
}

std::vector<order_data> OwnOrdersOf(const std::vector<tag_pk_my_order>& rows)
{
    std::vector<order_data> orders;
    orders.reserve(rows.size());
    for (const tag_pk_my_order& row : rows) {
        order_data order{};
        CopyOwnOrderRecord(row, order);
        orders.push_back(order);
    }
    return orders;
}

void OrderStore::AddView(IOrderStoreView* view)
{
    if (view && std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end())
        m_Views.push_back(view);
}

void OrderStore::RemoveView(IOrderStoreView* view)
{
    m_Views.erase(std::remove(m_Views.begin(), m_Views.end(), view), m_Views.end());
}

void OrderStore::Log(const std::wstring& line)
{
    if (m_pServices)
        m_pServices->WriteOrderLog(line);
}

void OrderStore::LoadOwnOrders(const std::vector<order_data>& orders)
{
    {
        std::lock_guard lock(m_ListLock);
        m_Orders.clear();
        for (order_data order : orders) {
            order.pending_modify = 0;
            order.pending_cancel = 0;
            if (order.quantity > 0)
                m_Orders.push_back(order);
        }
        m_bResyncPending = false;
        ++m_nRevision;
    }
    RebuildCodeTotals();
}

void OrderStore::UpsertOrder(order_data order)
{
    order.account[sizeof order.account - 1] = '\0';
    order.code[sizeof order.code - 1] = '\0';
    order.pending_modify = 0;
    order.pending_cancel = 0;
    const bool change = order.action == ORDER_ACTION_MODIFY || order.action == ORDER_ACTION_CANCEL;
    {
        std::lock_guard lock(m_ListLock);
        if (change)
            SettleChangeLocked(order);
        const bool keep =
            order.action != ORDER_ACTION_CANCEL && order.quantity > 0 && OrderNumberValue(order.order_number) != 0;
        auto it = std::find_if(m_Orders.begin(), m_Orders.end(), [&](const order_data& o) {
            return SameOrderNumber(o.order_number, order.order_number);
        });
        if (it != m_Orders.end()) {
            order.pending_modify = it->pending_modify;
            order.pending_cancel = it->pending_cancel;
            if (keep)
                *it = order;
            else
                m_Orders.erase(it);
        } else if (keep) {
            m_Orders.push_back(order);
        }
        ++m_nRevision;
    }
    Log(NoticeLine(order));
    if (m_pServices) {
        const int sound = order.action == ORDER_ACTION_MODIFY   ? 7
                          : order.action == ORDER_ACTION_CANCEL ? 8
                          : order.side == SIDE_SELL             ? 5
                                                                : 6;
        m_pServices->PlayEventSound(sound);
    }
    // The original's remaining quantity after a change is the server's to say.
    if (change)
        RequestResync();
    RebuildCodeTotals();
}

void OrderStore::OnOrderReply(const order_reply& reply)
{
    order_data order = OrderFromReply(reply);
    const std::uint32_t owner = TakeReplyOwner(Text(order.account), Text(order.code), order.action, order.side);
    if (reply.result == ORDER_RESULT_ACCEPTED) {
        UpsertOrder(order);
        return;
    }
    if (order.action == ORDER_ACTION_MODIFY || order.action == ORDER_ACTION_CANCEL) {
        std::lock_guard lock(m_ListLock);
        SettleChangeLocked(order);
        ++m_nRevision;
    }
    char message[sizeof reply.message];
    std::memcpy(message, reply.message, sizeof message);
    message[sizeof message - 1] = '\0';
    std::wstring line = NoticeLine(order);
    line.insert(line.size() - 2, L" 거부[" + Wide(message) + L"]");
    Log(line);
    if (m_pServices) {
        m_pServices->PlayEventSound(9);
        m_pServices->ShowOrderRefusal(owner, Wide(message));
    }
    RebuildCodeTotals();
}

void OrderStore::ApplyFill(const order_event_push& notice)
{
    char number[sizeof notice.order_number], original[sizeof notice.original_order_number];
    std::memcpy(number, notice.order_number, sizeof number);
    std::memcpy(original, notice.original_order_number, sizeof original);
    number[sizeof number - 1] = original[sizeof original - 1] = '\0';
    const bool fill = notice.event == ORDER_EVENT_FILL;
    const char* changed = fill ? number : original;
    const std::int32_t filled = notice.quantity; // a copy: the packed field binds no reference
    const std::int32_t quantity = std::max(filled, 0);
    // The server's unfilled quantity after the fill; below 0 it did not say.
    const std::int32_t remaining = notice.remaining;
    bool found = false, fits = true;
    {
        std::lock_guard lock(m_ListLock);
        if (fill && remaining >= 0) {
            // Each fill of an order leaves less unfilled, so the order and what is left name one
            // fill: a notice delivered again is counted once.
            const std::pair<long long, std::int32_t> key{OrderNumberValue(number), remaining};
            if (std::find(m_SeenFills.begin(), m_SeenFills.end(), key) != m_SeenFills.end())
                return;
            if (m_SeenFills.size() >= kSeenFillsKept)
                m_SeenFills.pop_front();
            m_SeenFills.push_back(key);
        }
        auto it = std::find_if(m_Orders.begin(), m_Orders.end(),
                               [&](const order_data& o) { return SameOrderNumber(o.order_number, changed); });
        if (it != m_Orders.end()) {
            found = true;
            const std::int32_t left = it->quantity - quantity;
            if (fill && remaining >= 0) {
                // The server's figure is the truth; one that does not follow from ours means a
                // notice was missed or changed, and the whole list is asked for again.
                fits = left == remaining;
                it->quantity = remaining;
            } else {
                it->quantity = left;
            }
            if (it->quantity <= 0)
                m_Orders.erase(it);
        }
        ++m_nRevision;
    }
    order_event_push n = notice;
    n.account[sizeof n.account - 1] = '\0';
    n.code[sizeof n.code - 1] = '\0';
    const std::string account = Text(n.account);
    if (fill) {
        std::wstring price;
        FormatPrice(n.code, price, PriceToUnits(n.code, n.price));
        if (m_pServices)
            m_pServices->WriteFillLog(LogStamp() + L"체결 주문#[" + std::to_wstring(OrderNumberValue(number)) +
                                      L"] 계좌[" + Wide(account) + L"] 종목[" + Wide(Text(n.code)) + L"] 구분[" +
                                      SideText(n.side) + L"] 체결수량[" + std::to_wstring(n.quantity) + L"] 체결가[" +
                                      price + L"]\r\n");
    }
    if (m_pServices) {
        m_pServices->PlayEventSound(fill                                   ? (n.side == SIDE_SELL ? 1 : 2)
                                    : notice.event == ORDER_EVENT_MODIFIED ? 3
                                                                           : 4);
        if (fill && !account.empty())
            m_pServices->QueryPositions(account);
    }
    if (!found || !fill || !fits)
        RequestResync();
    RebuildCodeTotals();
}

void OrderStore::SettleChangeLocked(const order_data& change)
{
    for (order_data& o : m_Orders) {
        if (!SameOrderNumber(o.order_number, change.original_order_number))
            continue;
        int32_t& counter = change.action == ORDER_ACTION_MODIFY ? o.pending_modify : o.pending_cancel;
        counter = std::max(counter - 1, 0);
    }
}

bool OrderStore::BeginChange(const order_data& change, order_data* original)
{
    if (change.action != ORDER_ACTION_MODIFY && change.action != ORDER_ACTION_CANCEL)
        return false;
    {
        std::lock_guard lock(m_ListLock);
        auto it = std::find_if(m_Orders.begin(), m_Orders.end(), [&](const order_data& o) {
            return SameOrderNumber(o.order_number, change.original_order_number);
        });
        if (it == m_Orders.end() || !Changeable(*it))
            return false;
        (change.action == ORDER_ACTION_MODIFY ? it->pending_modify : it->pending_cancel)++;
        if (original)
            *original = *it;
        ++m_nRevision;
    }
    return true;
}

void OrderStore::AbandonChange(const order_data& change)
{
    std::lock_guard lock(m_ListLock);
    SettleChangeLocked(change);
    ++m_nRevision;
}

bool OrderStore::FindOrder(const char* number, order_data& out) const
{
    std::lock_guard lock(m_ListLock);
    auto it = std::find_if(m_Orders.begin(), m_Orders.end(),
                           [&](const order_data& o) { return SameOrderNumber(o.order_number, number); });
    if (it == m_Orders.end())
        return false;
    out = *it;
    return true;
}

bool OrderStore::IsChangeInFlight(const order_data& order)
{
    return order.pending_modify > 0 || order.pending_cancel > 0;
}

void OrderStore::RequestResync()
{
    {
        std::lock_guard lock(m_ListLock);
        if (m_bResyncPending)
            return;
        m_bResyncPending = true;
    }
    if (m_pServices && !m_pServices->RequestOwnOrders()) {
        std::lock_guard lock(m_ListLock);
        m_bResyncPending = false;
    }
}

void OrderStore::OnMasterCodeStoreInstalled()
{
    if (m_bMasterStoreSeen)
        RemoveAll();
    m_bMasterStoreSeen = true;
}

void OrderStore::Reset()
{
    RemoveAll();
    {
        std::lock_guard lock(m_ListLock);
        m_SeenFills.clear();
    }
    m_bMasterStoreSeen = false;
}

void OrderStore::RemoveAll()
{
    {
        std::lock_guard lock(m_ListLock);
        m_Orders.clear();
        m_Orders.shrink_to_fit();
        m_bResyncPending = false;
        ++m_nRevision;
    }
    RebuildCodeTotals();
}

void OrderStore::RebuildCodeTotals()
{
    std::map<std::string, CodeTotals> totals;
    {
        std::lock_guard lock(m_ListLock);
        for (const order_data& o : m_Orders) {
            if (o.quantity <= 0)
                continue;
            CodeTotals& t = totals[CodeTotalsKey(Text(o.account), Text(o.code))];
            (o.side == SIDE_SELL ? t.sell : t.buy) += o.quantity;
        }
    }
    {
        std::lock_guard lock(m_TotalsLock);
        m_Totals.swap(totals);
    }
    NotifyViews();
}

void OrderStore::NotifyViews()
{
    // A view may remove itself while it is told.
    const std::vector<IOrderStoreView*> views = m_Views;
    for (IOrderStoreView* view : views)
        if (std::find(m_Views.begin(), m_Views.end(), view) != m_Views.end())
            view->OnOrdersChanged(*this);
}

bool OrderStore::HasOrdersAtPrice(const order_data& templ) const
{
    std::lock_guard lock(m_ListLock);
    return std::any_of(m_Orders.begin(), m_Orders.end(), [&](const order_data& o) {
        return SameAccountAndCode(o, templ) && o.side == templ.side && SamePrice(o, templ.code, templ.price) &&
               InFlight(o);
    });
}

bool OrderStore::HasOrdersOfCode(const order_data& templ) const
{
    std::lock_guard lock(m_ListLock);
    return std::any_of(m_Orders.begin(), m_Orders.end(),
                       [&](const order_data& o) { return SameAccountAndCode(o, templ) && InFlight(o); });
}

int OrderStore::ModifyOrdersAtPrice(const order_data& templ, double targetPrice)
{
    if (PriceToUnits(templ.code, targetPrice) == PriceToUnits(templ.code, templ.price))
        return 0;
    return SendBulk(templ, BULK_MODIFY, targetPrice, Match::AtPrice);
}

int OrderStore::CancelOrdersAtPrice(const order_data& templ)
{
    return SendBulk(templ, BULK_CANCEL, 0.0, Match::AtPrice);
}

int OrderStore::CancelAllOrdersOfCode(const order_data& templ)
{
    return SendBulk(templ, BULK_CANCEL, 0.0, Match::OfCode);
}

int OrderStore::SendBulk(const order_data& templ, int kind, double targetPrice, Match match)
{
    auto matches = [&](const order_data& o) {
        return SameAccountAndCode(o, templ) && o.side == templ.side && Changeable(o) &&
               (match == Match::OfCode || SamePrice(o, templ.code, templ.price));
    };
    BulkOrderConfirmation confirmation;
    confirmation.kind = kind;
    confirmation.account = Text(templ.account);
    confirmation.code = Text(templ.code);
    confirmation.side = templ.side;
    confirmation.targetPrice = targetPrice;
    {
        std::lock_guard lock(m_ListLock);
        for (const order_data& o : m_Orders)
            if (matches(o))
                confirmation.orders.push_back(o);
    }
    if (confirmation.orders.empty() || !m_pServices || !m_pServices->ConfirmBulk(confirmation))
        return 0;

    int sent = 0;
    for (const order_data& shown : confirmation.orders) {
        order_data order{};
        {
            // Fills and replies may have changed the order while the dialog was open.
            std::lock_guard lock(m_ListLock);
            auto it = std::find_if(m_Orders.begin(), m_Orders.end(), [&](const order_data& o) {
                return SameOrderNumber(o.order_number, shown.order_number);
            });
            if (it == m_Orders.end() || !matches(*it))
                continue;
            (kind == BULK_MODIFY ? it->pending_modify : it->pending_cancel)++;
            order.owner_key = templ.owner_key;
            order.screen_number = templ.screen_number;
            std::memcpy(order.account, it->account, sizeof order.account);
            std::memcpy(order.code, it->code, sizeof order.code);
            std::memcpy(order.original_order_number, it->order_number, sizeof order.original_order_number);
            order.side = it->side;
            order.order_quantity = it->quantity;
            order.quantity = it->quantity;
            order.price = kind == BULK_MODIFY ? targetPrice : it->price;
            order.price_type = it->price_type;
            order.condition = it->condition;
            order.action = kind == BULK_MODIFY ? ORDER_ACTION_MODIFY : ORDER_ACTION_CANCEL;
            ++m_nRevision;
        }
        if (SendOrder(order)) {
            ++sent;
            continue;
        }
        std::lock_guard lock(m_ListLock);
        SettleChangeLocked(order);
    }
    return sent;
}

UnfilledLadder OrderStore::CollectUnfilled(const std::string& account, const std::string& code) const
{
    std::map<std::pair<int, std::int32_t>, UnfilledAtPrice> sums;
    UnfilledLadder ladder;
    {
        std::lock_guard lock(m_ListLock);
        for (const order_data& o : m_Orders) {
            if (o.quantity <= 0 || Text(o.account) != account || Text(o.code) != code)
                continue;
            const int side = o.side == SIDE_SELL ? SIDE_SELL : SIDE_BUY;
            const std::int32_t units = PriceToUnits(o.code, o.price);
            UnfilledAtPrice& at = sums[{side, units}];
            at.side = side;
            at.units = units;
            at.price = o.price;
            at.quantity += o.quantity;
            (side == SIDE_SELL ? ladder.sellTotal : ladder.buyTotal) += o.quantity;
        }
    }
    for (const auto& [key, at] : sums)
        ladder.prices.push_back(at);
    return ladder;
}

CodeTotals OrderStore::GetTotals(const std::string& account, const std::string& code) const
{
    std::lock_guard lock(m_TotalsLock);
    auto it = m_Totals.find(CodeTotalsKey(account, code));
    return it == m_Totals.end() ? CodeTotals{} : it->second;
}

int OrderStore::MarkOf(const std::string& account, const std::string& code) const
{
    const CodeTotals t = GetTotals(account, code);
    if (t.sell > 0 && t.buy > 0)
        return 0;
    if (t.sell > 0)
        return 1;
    if (t.buy > 0)
        return 2;
    return -1;
}

std::map<std::string, CodeTotals> OrderStore::CopyTotals() const
{
    std::lock_guard lock(m_TotalsLock);
    return m_Totals;
}

std::vector<order_data> OrderStore::CopyAccountOrders(const std::string& account) const
{
    std::lock_guard lock(m_ListLock);
    std::vector<order_data> out;
    for (const order_data& o : m_Orders)
        if (Text(o.account) == account)
            out.push_back(o);
    return out;
}

std::vector<order_data> OrderStore::CopyOrders() const
{
    std::lock_guard lock(m_ListLock);
    return m_Orders;
}

std::size_t OrderStore::Count() const
{
    std::lock_guard lock(m_ListLock);
    return m_Orders.size();
}

std::uint64_t OrderStore::Revision() const
{
    std::lock_guard lock(m_ListLock);
    return m_nRevision;
}

bool OrderStore::IsResyncPending() const
{
    std::lock_guard lock(m_ListLock);
    return m_bResyncPending;
}
