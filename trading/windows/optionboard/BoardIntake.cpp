#include "trading/windows/optionboard/BoardIntake.h"

#include "core/net/LadderPushes.h"
#include "core/net/PacketFields.h"

#include <cstring>

namespace {

// Byte 3 of an index option's code: '2' call, '3' put.
char RightMarker(std::string_view code)
{
    return code.size() > 3 ? code[3] : '\0';
}

} // namespace

CBoardIntake::CBoardIntake(DropLog log)
    : m_Log(std::move(log)), m_Quote{BufferSlot(kBoardQuoteBytes), BufferSlot(kBoardQuoteBytes)},
      m_FuturesQuote(kBoardFuturesBytes)
{
}

CBoardIntake::~CBoardIntake() = default;

void CBoardIntake::Drop(const char* what, std::uint32_t length)
{
    m_nDropped.fetch_add(1, std::memory_order_relaxed);
    if (m_Log)
        m_Log(std::string("option board ") + what + " dropped: " + std::to_string(length) + " bytes");
}

void CBoardIntake::SetWatch(const Watch& watch)
{
    std::lock_guard lock(m_DataLock);
    m_Watch = watch;
}

CBoardIntake::Watch CBoardIntake::GetWatch() const
{
    std::lock_guard lock(m_DataLock);
    return m_Watch;
}

int CBoardIntake::GetModeValue() const
{
    std::lock_guard lock(m_DataLock);
    return m_Watch.mode;
}

void CBoardIntake::Fill(BufferSlot& slot, int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (!slot.buffer)
        return;
    const std::uint32_t n = length < slot.capacity ? length : slot.capacity;
    std::memcpy(slot.buffer.get(), bytes, n);
    slot.kind = kind;
    slot.length = n;
    slot.dirty = true;
}

void CBoardIntake::OnQuotePacket(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (IsRealtimeStopped() || !bytes)
        return;
    // The ladder and the strip read these fixed lengths: a shorter push would be drawn over the
    // bytes of the one before it.
    const std::uint32_t need = kind == kPushJobPrice ? kBoardFuturesBytes : kBoardQuoteBytes;
    const auto code = ReadPushCodeView(bytes, length);
    if (!code || length < need) {
        Drop(kind == kPushJobPrice ? "futures quote" : "option quote", length);
        return;
    }
    if (kind == kPushJobPrice) {
        {
            std::lock_guard lock(m_DataLock);
            if (m_Watch.futures.empty() || *code != m_Watch.futures)
                return;
        }
        std::lock_guard lock(m_FuturesQuoteLock);
        Fill(m_FuturesQuote, kind, bytes, length);
        return;
    }
    if (kind != kPushJobDepth)
        return;
    int leg = -1;
    {
        std::lock_guard lock(m_DataLock);
        if (m_Watch.mode != kOptionMode)
            return;
        const char right = RightMarker(*code);
        if (right == '2' && *code == m_Watch.call)
            leg = kCallLeg;
        else if (right == '3' && *code == m_Watch.put)
            leg = kPutLeg;
    }
    if (leg < 0)
        return;
    std::lock_guard lock(m_QuoteLock);
    Fill(m_Quote[leg], kind, bytes, length);
}

void CBoardIntake::PutFuturesSlot(int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    OnQuotePacket(kind, bytes, length);
}

void CBoardIntake::OnTradeTick(const std::uint8_t* bytes, std::uint32_t length)
{
    if (IsRealtimeStopped() || !bytes)
        return;
    const auto head = ReadTradeHead(bytes, length);
    if (!head) {
        Drop("trade", length);
        return;
    }
    // Only the first fill is shown; a trade push without one carries nothing for the board.
    if (!head->quantity || !head->price)
        return;
    const std::string_view code = head->code;
    const double price = *head->price;
    const auto quantity = static_cast<std::uint32_t>(*head->quantity);
    enum { kNone, kFutures, kCall, kPut } target = kNone;
    {
        std::lock_guard lock(m_DataLock);
        const char right = RightMarker(code);
        if (!m_Watch.futures.empty() && code == m_Watch.futures)
            target = kFutures;
        else if (m_Watch.mode == kOptionMode && right == '2' && code == m_Watch.call)
            target = kCall;
        else if (m_Watch.mode == kOptionMode && right == '3' && code == m_Watch.put)
            target = kPut;
    }
    if (target == kFutures) {
        std::lock_guard lock(m_FuturesTradeLock);
        m_FuturesTrade.price = price;
        m_nFuturesVolume += quantity;
        m_FuturesTrade.dirty = true;
    } else if (target != kNone) {
        std::lock_guard lock(m_PriceLock);
        PriceSlot& slot = m_Price[target == kCall ? kCallLeg : kPutLeg];
        slot.price = price;
        slot.dirty = true;
    }
}

void CBoardIntake::PutBoardSlotIfEmpty(std::uint32_t month, int kind, const std::uint8_t* bytes, std::uint32_t length)
{
    if (IsRealtimeStopped() || !bytes || kind != kPushJobBoard)
        return;
    {
        std::lock_guard lock(m_DataLock);
        if (month != m_Watch.month)
            return;
    }
    std::unique_ptr<std::uint8_t[]> copy;
    {
        std::lock_guard lock(m_PushLock);
        // One push waits at a time; the next one for the month repairs what a dropped one missed.
        if (m_pPush || m_bPushSlotFreed)
            return;
    }
    // Copied outside the lock so that a large push does not hold up the drain.
    copy.reset(new std::uint8_t[length ? length : 1]);
    std::memcpy(copy.get(), bytes, length);
    std::lock_guard lock(m_PushLock);
    if (m_pPush || m_bPushSlotFreed)
        return;
    m_pPush = std::move(copy);
    m_nPushLength = length;
    m_bPushDirty = true;
}

bool CBoardIntake::IsBoardPushPending() const
{
    std::lock_guard lock(m_PushLock);
    return m_pPush != nullptr;
}

double CBoardIntake::LegLastPrice(BoardLeg leg) const
{
    std::lock_guard lock(m_PriceLock);
    return m_Price[leg].price;
}

void CBoardIntake::SetFuturesVolume(std::uint32_t volume)
{
    std::lock_guard lock(m_FuturesTradeLock);
    m_nFuturesVolume = volume;
}

std::uint32_t CBoardIntake::Take(BufferSlot& slot, std::uint8_t* out)
{
    if (!slot.dirty || !slot.buffer)
        return 0;
    slot.dirty = false;
    std::memcpy(out, slot.buffer.get(), slot.length);
    return slot.length;
}

void CBoardIntake::Drain(IBoardDrainSink& sink)
{
    if (IsRealtimeStopped())
        return;
    // 1. The board push: the pending copy is taken whole, so the slot is free for the next one.
    std::unique_ptr<std::uint8_t[]> push;
    std::uint32_t pushLength = 0;
    {
        std::lock_guard lock(m_PushLock);
        if (m_bPushDirty) {
            m_bPushDirty = false;
            push = std::move(m_pPush);
            pushLength = m_nPushLength;
        }
    }
    if (push)
        sink.ApplyBoardPush(push.get(), pushLength);
    // 2. The call quote, then the put quote.
    std::uint8_t quote[2][kBoardQuoteBytes];
    std::uint32_t quoteLength[2] = {};
    {
        std::lock_guard lock(m_QuoteLock);
        for (int leg : {kCallLeg, kPutLeg})
            quoteLength[leg] = Take(m_Quote[leg], quote[leg]);
    }
    for (BoardLeg leg : {kCallLeg, kPutLeg})
        if (quoteLength[leg] && !IsRealtimeStopped())
            sink.DrawLegLadder(leg, quote[leg], quoteLength[leg]);
    // 3. The call price, then the put price.
    PriceSlot price[2];
    {
        std::lock_guard lock(m_PriceLock);
        for (int leg : {kCallLeg, kPutLeg}) {
            price[leg] = m_Price[leg];
            m_Price[leg].dirty = false;
        }
    }
    for (BoardLeg leg : {kCallLeg, kPutLeg})
        if (price[leg].dirty)
            sink.DrawLegLastPrice(leg, price[leg].price);
    // 4. The futures quote.
    std::uint8_t futures[kBoardFuturesBytes];
    std::uint32_t futuresLength = 0;
    {
        std::lock_guard lock(m_FuturesQuoteLock);
        futuresLength = Take(m_FuturesQuote, futures);
    }
    if (futuresLength && !IsRealtimeStopped())
        sink.ApplyFuturesQuote(futures, futuresLength);
    // 5. The futures trade.
    PriceSlot trade;
    std::uint32_t volume = 0;
    {
        std::lock_guard lock(m_FuturesTradeLock);
        trade = m_FuturesTrade;
        volume = m_nFuturesVolume;
        m_FuturesTrade.dirty = false;
    }
    if (trade.dirty)
        sink.DrawFuturesLine(trade.price, volume);
}

void CBoardIntake::ReleaseSlots()
{
    {
        std::lock_guard lock(m_PushLock);
        m_pPush.reset();
        m_bPushDirty = false;
        m_bPushSlotFreed = true;
    }
    {
        std::lock_guard lock(m_QuoteLock);
        for (BufferSlot& slot : m_Quote) {
            slot.buffer.reset();
            slot.dirty = false;
        }
    }
    std::lock_guard lock(m_FuturesQuoteLock);
    m_FuturesQuote.buffer.reset();
    m_FuturesQuote.dirty = false;
}
