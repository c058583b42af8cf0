#pragma once
// The job processors of the quote ladders: they take the drain's jobs, drop those of a code the
// screen no longer shows, decode the push into the display's records and hand them to the
// screen's display state. They keep nothing of their own. Win32-free.
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/net/LadderPushes.h"
#include "trading/ladder/frame/LadderIntake.h"

#include <cstdint>
#include <string>

using PriceFormatFunction = void (*)(const char* code, std::wstring& output, std::int32_t units);

// The ladder's depth record.
struct depth_data {
    char code[14] = {};
    std::int32_t total1 = 0, total2 = 0, total3 = 0, total4 = 0;
    int levels = 0; // 5 or 10
    double askPrice[10] = {};
    double bidPrice[10] = {};
    std::int32_t askQuantity[10] = {};
    std::int32_t bidQuantity[10] = {};
    TickUnitsFunction tickRule = nullptr;
    PriceFormatFunction formatPrice = nullptr;
};

// The day's reference prices of a code from its master record: the reference (current) price,
// the upper and the lower limit. False when the store does not know the code.
struct ReferencePrices {
    double reference = 0, upper = 0, lower = 0;
};
using ReferenceFunction = bool (*)(const char* code, ReferencePrices& out);
bool GetReferencePrices(const char* code, ReferencePrices& out);
// The E-mini S&P 500 group's form: the upper limit is the constant 1000.
bool GetReferencePricesEmini(const char* code, ReferencePrices& out);

struct price_data {
    double open = 0, high = 0, low = 0, last = 0, reference = 0;
    std::int32_t volume = 0;
    double underlying = 0, underlyingChange = 0;
    ReferenceFunction referencePrices = nullptr;
};

// What the processor paints through: the screen's display state.
class ILadderDisplay {
public:
    virtual ~ILadderDisplay() = default;
    virtual std::string GetCurrentCode() const = 0; // 8-bit
    virtual bool IsReadyToShowDepth() const = 0;
    virtual void MarkDepthSnapshotSeen() = 0;
    virtual void MarkTickSnapshotSeen() = 0;
    virtual void ShowDepth(const depth_data& depth) = 0;
    virtual void ShowPrice(const price_data& price) = 0;
    // Sets the tick list's row count before a batch of several trades.
    virtual void SetTickRows(int rows) = 0;
    virtual void AddTradeTick(const TradeEntry& entry, bool insertTop, int row, std::int32_t quantity,
                              std::uint8_t side, double price) = 0;
    // After each trade-tick job: marks the price row and checks every trade of the job against
    // the stop orders, in order.
    virtual void EndTradeTicks() = 0;
    // Before the jobs a drain took from the list; `rebuild` when older jobs were dropped, so
    // the tick list starts again from the jobs that follow.
    virtual void BeginTickBatch(bool rebuild) { (void)rebuild; }
    // Once a drain has handled the jobs it took: the tick list is written, once.
    virtual void RepaintTickList() = 0;
};

// Decoders; false when the code's product is none the ladder shows (or the push is malformed).
bool DecodeDepthRecord(const std::uint8_t* bytes, std::uint32_t length, depth_data& out);
bool DecodePriceRecord(const std::uint8_t* bytes, std::uint32_t length, price_data& out);

class CLadderProcessor : public ILadderJobSink {
public:
    explicit CLadderProcessor(ILadderDisplay& display) : m_Display(display) {}

    bool IsReadyToShowDepth() const override { return m_Display.IsReadyToShowDepth(); }
    void DispatchJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override;
    void OnJobListTaken(bool overflowed) override { m_Display.BeginTickBatch(overflowed); }
    void OnJobListDrained() override { m_Display.RepaintTickList(); }

    void ApplyDepthJob(const std::uint8_t* bytes, std::uint32_t length);
    void ApplyPriceJob(const std::uint8_t* bytes, std::uint32_t length);
    void ApplyTickJob(const std::uint8_t* bytes, std::uint32_t length);

private:
    bool IsCurrentCode(const char* pushCode) const;

    ILadderDisplay& m_Display;
};

// Screen 1201 (domestic) and screen 2101 (overseas) share the decoding.
class C1201Processor : public CLadderProcessor {
public:
    using CLadderProcessor::CLadderProcessor;
};

class C2101Processor : public CLadderProcessor {
public:
    using CLadderProcessor::CLadderProcessor;
};
