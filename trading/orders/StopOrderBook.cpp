#include "trading/orders/StopOrderBook.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "trading/orders/OrderSender.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

namespace {

std::atomic<void (*)(const std::wstring&)> g_LogWriter{nullptr};

std::mutex g_BooksLock;
std::vector<StopOrderBook*> g_Books;

struct DayLimits {
    double lower = 0.0, upper = 0.0;
    bool Known() const { return upper > 0.0 && lower > 0.0; }
};

// The day's limits of a domestic code; overseas codes have none.
DayLimits LimitsOf(const std::string& code)
{
    DayLimits limits;
    if (!IsDomesticCode(code.c_str()))
        return limits;
    if (auto store = CurrentMasterCodeStore())
        if (const tag_pk_mastercode* r = store->FindRecord(code.c_str())) {
            limits.lower = r->lower_limit;
            limits.upper = r->upper_limit;
        }
    return limits;
}

std::wstring PriceText(const std::string& code, double price)
{
    std::wstring text;
    FormatPrice(code.c_str(), text, PriceToUnits(code.c_str(), price));
    return text;
}

template <std::size_t N> void PutField(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

} // namespace

void SetStopLogWriter(void (*writer)(const std::wstring& line))
{
    g_LogWriter.store(writer);
}

void RemoveAllStopsOfScreen(int screenNumber)
{
    std::vector<StopOrderBook*> books;
    {
        std::lock_guard lock(g_BooksLock);
        books = g_Books;
    }
    for (StopOrderBook* book : books)
        if (book->ScreenNumber() == screenNumber)
            book->RemoveAll();
}

StopOrderBook::StopOrderBook()
{
    std::lock_guard lock(g_BooksLock);
    g_Books.push_back(this);
}

StopOrderBook::~StopOrderBook()
{
    if (Count() > 0)
        WriteLog(L"호가클릭종료");
    std::lock_guard lock(g_BooksLock);
    g_Books.erase(std::remove(g_Books.begin(), g_Books.end(), this), g_Books.end());
}

void StopOrderBook::SetOwner(IStopBookOwner* owner, int screenNumber)
{
    m_pOwner = owner;
    m_nScreen = screenNumber;
}

void StopOrderBook::WriteLog(const std::wstring& text) const
{
    if (auto writer = g_LogWriter.load())
        writer(LogStamp() + text + L"\r\n");
}

std::optional<std::wstring> StopOrderBook::StopPriceRefusal(double price) const
{
    const double last = m_pOwner ? m_pOwner->LastPrice() : 0.0;
    if (last <= 0.0)
        return std::wstring(kStopAtZeroPrice);
    const std::string code = m_pOwner->Code();
    if (PriceToUnits(code.c_str(), price) == PriceToUnits(code.c_str(), last))
        return std::wstring(kStopAtCurrentPrice);
    return std::nullopt;
}

bool StopOrderBook::CheckStopPrice(double price) const
{
    auto refusal = StopPriceRefusal(price);
    if (refusal && m_pOwner)
        m_pOwner->ShowStopMessage(*refusal);
    return !refusal;
}

std::wstring StopOrderBook::Describe(const stop_data& stop) const
{
    const std::string account = m_pOwner ? m_pOwner->Account() : std::string();
    const std::string code = m_pOwner ? m_pOwner->Code() : std::string();
    return L"계좌[" + ProtocolToWide(account) + L"], 종목[" + ProtocolToWide(code) + L"], 구분[" + SideText(stop.side) +
           L"], Stop가[" + PriceText(code, stop.price) + L"]";
}

bool StopOrderBook::AddStop(int side, double price, std::int32_t quantity, int priceChoice, int tickOffset)
{
    if (!m_pOwner)
        return false;
    IOrderLink* link = GetOrderLink();
    if (link && link->IsGuest()) {
        m_pOwner->ShowStopMessage(kGuestOrderRefusal);
        return false;
    }
    if (quantity <= 0 || (side != 61 && side != 62)) {
        m_pOwner->ShowStopMessage(kStopBadQuantity);
        return false;
    }
    const std::string code = m_pOwner->Code();
    const DayLimits limits = LimitsOf(code);
    if (price <= 0.0 || (limits.Known() && (price > limits.upper || price < limits.lower))) {
        m_pOwner->ShowStopMessage(kStopBadPrice);
        return false;
    }
    if (!CheckStopPrice(price))
        return false;
    stop_data stop;
    stop.side = side;
    stop.price = price;
    stop.units = PriceToUnits(code.c_str(), price);
    stop.quantity = quantity;
    stop.priceChoice = priceChoice == STOP_PRICE_MARKET ? STOP_PRICE_MARKET : STOP_PRICE_LIMIT;
    stop.tickOffset = stop.priceChoice == STOP_PRICE_MARKET ? 0 : std::clamp(tickOffset, -9, 9);
    stop.direction = stop.units > PriceToUnits(code.c_str(), m_pOwner->LastPrice()) ? 1 : -1;
    {
        std::lock_guard lock(m_Lock);
        stop.id = m_nNextId++;
        m_Stops.push_back(stop);
    }
    WriteLog(L"Stop등록: " + Describe(stop) + L", 수량[" + std::to_wstring(quantity) + L"], 호가유형[" +
             (stop.priceChoice == STOP_PRICE_MARKET ? L"시장" : L"지정") + L"], 틱[" +
             std::to_wstring(stop.tickOffset) + L"]");
    Repaint();
    return true;
}

void StopOrderBook::MoveStops(int side, double from, double to)
{
    if (!m_pOwner || to <= 0.0)
        return;
    const std::string code = m_pOwner->Code();
    const std::int32_t fromUnits = PriceToUnits(code.c_str(), from);
    const std::int32_t toUnits = PriceToUnits(code.c_str(), to);
    if (fromUnits == toUnits)
        return;
    const std::int32_t lastUnits = PriceToUnits(code.c_str(), m_pOwner->LastPrice());
    int moved = 0;
    {
        std::lock_guard lock(m_Lock);
        for (stop_data& stop : m_Stops) {
            if (stop.side != side || stop.units != fromUnits)
                continue;
            stop.units = toUnits;
            stop.price = to;
            stop.direction = toUnits > lastUnits ? 1 : -1;
            ++moved;
        }
    }
    if (!moved)
        return;
    WriteLog(L"Stop이동: 계좌[" + ProtocolToWide(m_pOwner->Account()) + L"], 종목[" + ProtocolToWide(code) +
             L"], 구분[" + SideText(side) + L"], " + PriceText(code, from) + L" → " + PriceText(code, to));
    Repaint();
}

void StopOrderBook::CancelStopsAt(int side, double price)
{
    if (!m_pOwner)
        return;
    const std::string code = m_pOwner->Code();
    const std::int32_t units = PriceToUnits(code.c_str(), price);
    std::size_t removed = 0;
    {
        std::lock_guard lock(m_Lock);
        const std::size_t before = m_Stops.size();
        std::erase_if(m_Stops, [&](const stop_data& s) { return s.side == side && s.units == units; });
        removed = before - m_Stops.size();
    }
    if (!removed)
        return;
    stop_data shown;
    shown.side = side;
    shown.price = price;
    WriteLog(L"Stop취소: " + Describe(shown));
    Repaint();
}

void StopOrderBook::RemoveSide(int side)
{
    std::size_t removed = 0;
    {
        std::lock_guard lock(m_Lock);
        const std::size_t before = m_Stops.size();
        std::erase_if(m_Stops, [&](const stop_data& s) { return s.side == side; });
        removed = before - m_Stops.size();
    }
    if (removed)
        WriteLog(L"Stop전체취소: 구분[" + SideText(side) + L"], " + std::to_wstring(removed) + L"건");
    Repaint();
}

void StopOrderBook::RemoveAll()
{
    std::size_t removed = 0;
    {
        std::lock_guard lock(m_Lock);
        removed = m_Stops.size();
        m_Stops.clear();
    }
    if (removed)
        WriteLog(L"Stop초기화: " + std::to_wstring(removed) + L"건");
    Repaint();
}

int StopOrderBook::CheckTradePrice(double tradePrice)
{
    if (!m_pOwner || tradePrice <= 0.0)
        return 0;
    const std::string code = m_pOwner->Code();
    const std::int32_t units = PriceToUnits(code.c_str(), tradePrice);
    std::vector<stop_data> fired;
    {
        std::lock_guard lock(m_Lock);
        auto reached = [&](const stop_data& s) {
            return (s.direction > 0 && units >= s.units) || (s.direction < 0 && units <= s.units);
        };
        for (const stop_data& s : m_Stops)
            if (reached(s))
                fired.push_back(s);
        std::erase_if(m_Stops, reached);
    }
    if (fired.empty())
        return 0;

    const std::string account = m_pOwner->Account();
    const DayLimits limits = LimitsOf(code);
    int sent = 0;
    for (const stop_data& stop : fired) {
        order_data order{};
        order.owner_key = m_pOwner->OwnerKey();
        order.screen_number = m_nScreen;
        PutField(order.account, account);
        PutField(order.code, code);
        order.side = stop.side;
        order.order_quantity = stop.quantity;
        order.quantity = stop.quantity;
        order.condition = ORDER_CONDITION_NORMAL;
        order.action = ORDER_ACTION_NEW;
        order.stop_flag = 1;
        order.order_source = ORDER_SOURCE_STOP_BOOK;
        const bool sells = stop.side == SIDE_SELL;
        order.price_type = PRICE_TYPE_LIMIT;
        if (stop.priceChoice == STOP_PRICE_MARKET) {
            order.price = stop.price;
            SetStopOrderPrice(order.code, order, sells, stop.price);
        } else {
            // A sell stop's order lies below its price, a buy stop's above, as the ladder mark shows.
            order.price = StepPriceByTicks(order.code, sells ? -stop.tickOffset : stop.tickOffset, stop.price);
        }
        if (order.price_type == PRICE_TYPE_LIMIT && limits.Known())
            order.price = std::clamp(order.price, limits.lower, limits.upper);
        const bool ok = SendOrder(order);
        sent += ok ? 1 : 0;
        WriteLog(L"Stop발동: " + Describe(stop) + L", 현재가[" + PriceText(code, tradePrice) + L"], 주문유형[" +
                 PriceTypeText(order.price_type) + L"], 주문가[" +
                 OrderPriceText(order.code, order.price_type, order.price) + L"], 수량[" +
                 std::to_wstring(stop.quantity) + L"], 전송[" + (ok ? L"성공" : L"실패") + L"]");
        if (!ok)
            m_pOwner->ShowStatus(kStopNotSent);
    }
    Repaint();
    return sent;
}

int StopOrderBook::Count() const
{
    std::lock_guard lock(m_Lock);
    return static_cast<int>(m_Stops.size());
}

std::vector<stop_data> StopOrderBook::CopyStops() const
{
    std::lock_guard lock(m_Lock);
    return m_Stops;
}

std::vector<StopMark> StopOrderBook::Marks() const
{
    std::map<std::pair<int, std::int32_t>, StopMark> marks;
    {
        std::lock_guard lock(m_Lock);
        for (const stop_data& s : m_Stops) {
            auto [it, fresh] = marks.try_emplace({s.side, s.units});
            StopMark& m = it->second;
            if (fresh) {
                m.side = s.side;
                m.units = s.units;
                m.price = s.price;
                m.tickOffset = s.tickOffset;
            }
            m.quantity += s.quantity;
        }
    }
    std::vector<StopMark> out;
    for (const auto& [key, m] : marks)
        out.push_back(m);
    return out;
}

void StopOrderBook::Repaint()
{
    if (m_pOwner)
        m_pOwner->RepaintStopMarks(Marks());
}
