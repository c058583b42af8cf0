#pragma once
// StopOrderBook: the stop orders of one ladder panel. A stop waits at a price for the market
// to trade through it and then sends one order, once.
//
// Threads: the panel adds, moves and removes stops on the user-interface thread; the check
// runs in the ladder's drain (also that thread) after a trade-tick job. Each book has its own
// lock, never held together with another book's or a store's; whatever fires is collected and
// removed under one hold of it, and sent after it is released, so a stop cannot fire twice
// and no order, dialog or screen call ever runs under the lock.
//
// The frame calls: SetOwner at start; AddStop on a double-click in a Stop column (after
// CheckStopPrice); MoveStops / CancelStopsAt from the ladder grid's drag (the grid asks
// CheckStopPrice first, through the panel's OnGridAction); RemoveSide for the cancel buttons;
// RemoveAll at start, on an account, code or quote-type change and from the main window when
// the account list is reloaded; CheckTradePrice from EndTradeTicks, with the trade price of
// the job, never with a depth or price push.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct stop_data {
    std::uint32_t id = 0;   // the book's sequence number, for the log
    int side = 0;           // 61 sell (column 0), 62 buy (column 6)
    std::int32_t units = 0; // stop price in the code's integer units
    double price = 0.0;
    std::int32_t quantity = 0;
    int priceChoice = 0; // STOP_PRICE_LIMIT or STOP_PRICE_MARKET
    int tickOffset = 0;  // -9 to 9, ticks beyond the stop price of a limit order
    int direction = 0;   // +1 fires at or above the price, -1 at or below
};
inline constexpr int STOP_PRICE_LIMIT = 0;  // "지정"
inline constexpr int STOP_PRICE_MARKET = 1; // "시장"

// One ladder row's stop mark: the summed quantity of a side at a price and the tick offset of
// the first stop there (what CGridCtrl::AddLadderMark draws).
struct StopMark {
    int side = 0;
    std::int32_t units = 0;
    double price = 0.0;
    std::int32_t quantity = 0;
    int tickOffset = 0;
};

// What the book needs of its ladder screen; all calls come on the user-interface thread with
// the book's lock released.
class IStopBookOwner {
public:
    virtual ~IStopBookOwner() = default;
    virtual std::uint32_t OwnerKey() const = 0;
    virtual std::string Account() const = 0; // 8-bit texts
    virtual std::string Code() const = 0;
    // The thread-state object's last positive trade price; 0 before the first trade.
    virtual double LastPrice() const = 0;
    // A refusal at placement ("호가클릭 주문" caption, over the screen).
    virtual void ShowStopMessage(const std::wstring& text) = 0;
    // Puts the marks into the ladder (columns 0 and 6, the totals, the ladder marks).
    virtual void RepaintStopMarks(const std::vector<StopMark>& marks) = 0;
    // A fired stop whose order was refused is shown on the panel's status line.
    virtual void ShowStatus(const std::wstring& text) = 0;
};

class StopOrderBook {
public:
    StopOrderBook();
    ~StopOrderBook();
    StopOrderBook(const StopOrderBook&) = delete;
    StopOrderBook& operator=(const StopOrderBook&) = delete;

    // The panel's frame and its screen (1201 or 2101).
    void SetOwner(IStopBookOwner* owner, int screenNumber);
    int ScreenNumber() const { return m_nScreen; }

    // Refusal text for a stop at `price`, or nothing when one may be placed there.
    std::optional<std::wstring> StopPriceRefusal(double price) const;
    // The same, telling the user on refusal; true when a stop may be placed.
    bool CheckStopPrice(double price) const;

    // True when the stop was placed; a refusal has been shown.
    bool AddStop(int side, double price, std::int32_t quantity, int priceChoice, int tickOffset);
    // Moves every stop of the side at `from` to `to` (nothing for a target price of 0).
    void MoveStops(int side, double from, double to);
    void CancelStopsAt(int side, double price);
    void RemoveSide(int side);
    void RemoveAll();

    // Fires every stop the trade at `tradePrice` reaches; returns the number of orders sent.
    int CheckTradePrice(double tradePrice);

    int Count() const;
    std::vector<stop_data> CopyStops() const;
    std::vector<StopMark> Marks() const;
    // The stop-order log: stamps the text and appends it (with CR LF).
    void WriteLog(const std::wstring& text) const;

private:
    void Repaint();
    std::wstring Describe(const stop_data& stop) const;

    mutable std::mutex m_Lock;
    std::vector<stop_data> m_Stops;
    std::uint32_t m_nNextId = 1;
    IStopBookOwner* m_pOwner = nullptr;
    int m_nScreen = 0;
};

// The log writer of every book (the shell sets it to the stop-order log queue).
void SetStopLogWriter(void (*writer)(const std::wstring& line));

// The main window's reload of the account list: empties the books of every open screen with
// that number (1201 or 2101). User-interface thread only, as books come and go there.
void RemoveAllStopsOfScreen(int screenNumber);

// Texts of the stop-order refusals.
inline constexpr wchar_t kStopCaption[] = L"호가클릭 주문";
inline constexpr wchar_t kStopAtZeroPrice[] = L"현재가(0.0)에는 Stop 주문을 실행할 수 없습니다.";
inline constexpr wchar_t kStopAtCurrentPrice[] = L"현재가에는 Stop 주문을 실행할 수 없습니다.";
inline constexpr wchar_t kStopBadQuantity[] = L"주문가능한 수량이 아닙니다.";
inline constexpr wchar_t kStopBadPrice[] = L"주문가능한 금액이 아닙니다.";
inline constexpr wchar_t kStopNotSent[] = L"Stop 주문이 전송되지 않았습니다.";
