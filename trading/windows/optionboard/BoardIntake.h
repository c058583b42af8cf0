#pragma once
// The real-time intake of the option board (1302, and 1209 with its order panel). Network
// worker threads leave the newest packet of each kind in a slot of its own; the screen's 50 ms
// timer drains the slots on the user-interface thread.
//
// What the receive side routes by (the view mode, the selected month, the futures and the two
// leg codes) is a snapshot the screen writes under the data lock; every intake reads it under
// that lock, so no worker sees a code half written. Each slot has its own lock, tested for its
// buffer before every write, so a slot freed by the close hook is never written. The drain takes
// one slot lock at a time and only to copy the slot out: drawing happens after the lock is
// released, so a worker never waits on a paint. Win32-free.
#include "core/net/ScreenIntake.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

inline constexpr std::uint32_t kBoardQuoteBytes = 200;    // five levels a side
inline constexpr std::uint32_t kBoardFuturesBytes = 89;   // the futures quote as the strip reads it
inline constexpr std::uint32_t kBoardTradeFillBytes = 48; // a trade with its first fill

enum BoardLeg { kCallLeg = 0, kPutLeg = 1 };

// What the drain hands its slots to, on the user-interface thread. The bytes are the drain's
// copy, valid for the call only.
class IBoardDrainSink {
public:
    virtual ~IBoardDrainSink() = default;
    virtual void ApplyBoardPush(const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void DrawLegLadder(BoardLeg leg, const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void DrawLegLastPrice(BoardLeg leg, double price) = 0;
    virtual void ApplyFuturesQuote(const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void DrawFuturesLine(double price, std::uint32_t cumulativeVolume) = 0;
};

class CBoardIntake : public IOptionBoardIntake {
public:
    using DropLog = std::function<void(const std::string&)>;

    // What the screen shows now: the router and the intake read it under the data lock.
    struct Watch {
        int mode = 0;            // 1: the order panel is shown, the legs take quotes
        std::uint32_t month = 1; // the board month index sent with the registration
        std::string futures, call, put;
    };

    explicit CBoardIntake(DropLog log = {});
    ~CBoardIntake() override;
    CBoardIntake(const CBoardIntake&) = delete;
    CBoardIntake& operator=(const CBoardIntake&) = delete;

    // User-interface thread.
    void SetWatch(const Watch& watch);
    Watch GetWatch() const;
    // The stop flag is set once and never cleared; a stopped intake takes nothing more.
    void Stop() { m_bStopped.store(true, std::memory_order_release); }
    // The drain: board push, quotes, prices, futures quote, futures trade.
    void Drain(IBoardDrainSink& sink);
    // The last traded price of a leg (0 until a trade), which the leg ladder centres on.
    double LegLastPrice(BoardLeg leg) const;
    // The futures quote's cumulative volume replaces the one the trades added up.
    void SetFuturesVolume(std::uint32_t volume);
    // The close hook: frees every buffer under its lock; later pushes find no buffer.
    void ReleaseSlots();
    bool IsBoardPushPending() const;
    std::uint64_t DroppedCount() const { return m_nDropped.load(); }

    // Receive side (network worker threads).
    bool IsRealtimeStopped() const override { return m_bStopped.load(std::memory_order_acquire); }
    int GetModeValue() const override;
    void OnQuotePacket(int kind, const std::uint8_t* bytes, std::uint32_t length) override;
    void OnTradeTick(const std::uint8_t* bytes, std::uint32_t length) override;
    void PutBoardSlotIfEmpty(std::uint32_t month, int kind, const std::uint8_t* bytes, std::uint32_t length) override;
    void PutFuturesSlot(int kind, const std::uint8_t* bytes, std::uint32_t length) override;

private:
    struct BufferSlot {
        std::uint32_t capacity;
        std::unique_ptr<std::uint8_t[]> buffer;
        std::uint32_t length = 0;
        int kind = 0;
        bool dirty = false;
        explicit BufferSlot(std::uint32_t size) : capacity(size), buffer(new std::uint8_t[size]()) {}
    };
    struct PriceSlot {
        double price = 0;
        bool dirty = false;
    };

    void Drop(const char* what, std::uint32_t length);
    static void Fill(BufferSlot& slot, int kind, const std::uint8_t* bytes, std::uint32_t length);
    static std::uint32_t Take(BufferSlot& slot, std::uint8_t* out);

    std::atomic<bool> m_bStopped{false};
    std::atomic<std::uint64_t> m_nDropped{0};
    DropLog m_Log;

    mutable std::mutex m_DataLock;
    Watch m_Watch;

    mutable std::mutex m_PushLock; // the board push: one pending heap copy, later ones dropped
    std::unique_ptr<std::uint8_t[]> m_pPush;
    std::uint32_t m_nPushLength = 0;
    bool m_bPushDirty = false;
    bool m_bPushSlotFreed = false;

    mutable std::mutex m_QuoteLock; // both leg quotes
    BufferSlot m_Quote[2];

    mutable std::mutex m_PriceLock; // both leg prices
    PriceSlot m_Price[2];

    mutable std::mutex m_FuturesQuoteLock;
    BufferSlot m_FuturesQuote;

    mutable std::mutex m_FuturesTradeLock;
    PriceSlot m_FuturesTrade;
    std::uint32_t m_nFuturesVolume = 0;
};
