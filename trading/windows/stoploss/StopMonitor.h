#pragma once
// StopMonitor: the watch table of the stop-loss screen and the check each trade tick makes
// against it. The screen owns one; the receive code calls CheckStopsOnTick on the network worker
// thread, everything else runs on the user-interface thread.
//
// A watch fires at most once: the tick check decides and removes the item under one hold of the
// table lock, and the closing order is sent after the lock is released. The lock is never held
// with another store's lock, nor while an order is sent or the screen is told anything. The
// screen hears of changes only through IStopMonitorView, whose calls may come from any thread
// (the screen posts them to its window, so no grid is written off the user-interface thread).
#include "trading/orders/PositionStore.h"
#include "trading/windows/stoploss/TrailData.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class IStopMonitorView {
public:
    virtual ~IStopMonitorView() = default;
    // The item of a code was stored, changed state, fired or went: its row shows it again.
    virtual void ItemChanged(const std::string& code) = 0;
    // A line at the top of the screen's order log.
    virtual void AddOrderLog(const std::wstring& text, bool highlighted) = 0;
    // A trail-log line without its stamp.
    virtual void WriteTrailLog(const std::wstring& text) = 0;
    // The server's time of day, "hh:mm:ss".
    virtual std::wstring ServerClock() const = 0;
};

// The price `amount` (in `unit`) above (up) or below the base, on the code's tick grid.
double ComputeTargetPrice(const char* code, std::uint32_t unit, double base, double amount, bool up);
// TRAIL_FIRED_* for a price, in hundredths; the first match wins.
int EvaluateTargets(const trail_data& item, double price);
// The trailing update of one price: true when the water mark (and the stop) moved.
bool UpdateTrailing(const char* code, trail_data& item, double price);

// What firing a watch did: whether the position allowed the order, whether it went out, and how.
struct StopFireResult {
    bool positionMatched = false;
    bool sent = false;
    int positionSide = 0; // what the position was (0: none)
    std::int32_t positionQuantity = 0;
    int priceType = 0; // of the order sent
    double orderPrice = 0;
};

class StopMonitor {
public:
    static constexpr int kScreenNumber = 1208;

    void SetOwner(IStopMonitorView* view, std::uint32_t ownerKey);
    // Where the closing order looks up the position (the session's store).
    void SetPositionStore(const PositionStore* store) { m_pPositions = store; }

    // The screen's account (8-bit); a change empties the table in the same hold, so no tick sees
    // an item of the old account with the new one.
    void ChangeAccount(const std::string& account);
    std::string Account() const;
    void SetMonitoring(bool on) { m_bMonitoring.store(on); }
    bool IsMonitoring() const { return m_bMonitoring.load(); }

    // One trade tick of a code (any thread).
    void CheckStopsOnTick(std::string_view code, double price);

    // A copy of a code's item; all zeros when it has none.
    trail_data GetItem(const std::string& code) const;
    bool HasItem(const std::string& code) const;
    void StoreItem(const std::string& code, const trail_data& item);
    void RemoveItem(const std::string& code);
    // Watched again when its stop quantity is above 0; false when nothing changed.
    bool ActivateItem(const std::string& code);
    void SuspendItem(const std::string& code);
    // Every item with a stop quantity: not watched, last price reset.
    void DeactivateAll();
    // After a position refresh: an item goes when its code has no position, another side or
    // fewer lots than its stop quantity. Returns the codes removed.
    std::vector<std::string> PruneItems(const std::map<std::string, tag_pk_myposition_list>& positions);
    void ClearAll();
    std::size_t Count() const;
    // The codes of every item joined by "|".
    std::string CodeList() const;

private:
    StopFireResult FireOrder(int kind, const std::string& code, const trail_data& item, const std::string& account,
                             double price) const;
    void LogFired(int kind, const std::string& code, const trail_data& item, const std::string& account, double price,
                  const StopFireResult& result) const;

    IStopMonitorView* m_pView = nullptr;
    const PositionStore* m_pPositions = nullptr;
    std::uint32_t m_nOwnerKey = 0;
    std::atomic<bool> m_bMonitoring{false};
    mutable std::mutex m_Lock;
    std::map<std::string, trail_data> m_Items;
    std::string m_Account;
};

// The texts of the trail log and the order log (no stamps), shared with the settings dialog.
namespace traillog {
std::wstring Widen(std::string_view text);
std::wstring SideText(std::uint32_t side); // "매도" / "매수"
std::wstring UnitText(std::uint32_t unit); // "　틱", "가격", "　 %"
std::wstring PriceText(const char* code, double price);
std::wstring Start(const std::string& account, const std::string& codes);
std::wstring Stop(const std::string& account);
std::wstring Settings(const std::string& account, const std::string& code, const trail_data& item);
std::wstring Suspended(const std::string& account, const std::string& code);
std::wstring AccountChanged(const std::string& from, const std::string& to);
std::wstring ScreenClosed();
// The stamp and the line end: "[hh:mm:ss.mmm] 서버시각[hh:mm:ss] text\r\n".
std::wstring Line(int hour, int minute, int second, int millisecond, int serverHour, int serverMinute, int serverSecond,
                  const std::wstring& text);
} // namespace traillog
