#pragma once
// What the receive code asks of the screens it feeds. Each screen class implements the interface
// of its kind; the registry entry keeps it beside the dialog. All calls come on the network
// worker thread with the registry lock held, so a screen cannot be freed during a call; an
// intake takes only its own data lock and copies what it keeps (the bytes are the receiver's).
// Lock order: the registry lock first, a screen's data lock second. A screen therefore never
// asks the registry for anything while it holds its own data lock, or the two threads deadlock.
// The codes a screen shows are not asked of it: it enters them in the registry
// (CScreenRegistry::SetScreenCodes), which routes each push by its code in one lookup.
#include "core/net/PushJobKinds.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class IScreenIntake {
public:
    virtual ~IScreenIntake() = default;
    virtual bool IsRealtimeStopped() const = 0;
};

// Quote ladders 1201 and 2101 (their code: role Current).
class ILadderIntake : public IScreenIntake {
public:
    virtual void PutLatestJob(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void PutLatestJob2(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
};

// Fills and balances 1203 and 2103.
class IFillsIntake : public IScreenIntake {
public:
    virtual std::string GetCurrentAccount() const = 0; // 8-bit
    virtual int GetModeValue() const = 0;
    virtual void PutLatestJob(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
};

// Stop-loss monitor 1208.
class IStopLossIntake : public IScreenIntake {
public:
    // Stores the last price of a code under the screen's lock.
    virtual void SetLastPrice(std::string_view code, double price) = 0;
    virtual void CheckStopsOnTick(std::string_view code, double price) = 0;
};

// Chart 1301 (its code: role Current).
class IChartIntake : public IScreenIntake {
public:
    virtual void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
};

// Option board 1302 and simultaneous option orders 1209 (one class). Their codes: the futures
// code (role Futures), the two option codes (role Option) and, for 1302, the listed codes (role
// Listed).
class IOptionBoardIntake : public IScreenIntake {
public:
    static constexpr int kOptionMode = 1;

    virtual int GetModeValue() const = 0; // kOptionMode: option mode
    virtual void OnQuotePacket(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual void OnTradeTick(const std::uint8_t* bytes, std::uint32_t length) = 0;
    // Under the data lock: when `series` is the screen's series value and the board slot is
    // empty, keeps a copy as `kind` and marks the screen dirty; a full slot is left alone.
    virtual void PutBoardSlotIfEmpty(std::uint32_t series, int kind, const std::uint8_t* bytes,
                                     std::uint32_t length) = 0;
    // Under the data lock: keeps a copy in the futures slot and marks the screen dirty.
    virtual void PutFuturesSlot(int kind, const std::uint8_t* bytes, std::uint32_t length) = 0;
};

// A screen that takes the replies of some of its window messages into a queue of its own,
// drained on the user-interface thread in one pass after one wake-up, instead of one posted copy
// each (a post is a trip to the window system per reply).
class IReplyIntake : public IScreenIntake {
public:
    enum class Taken {
        NotTaken, // not one of the screen's queued messages: the reply goes as a posted copy
        Queued,
        Full,   // the queue holds its bound: the reply is dropped
        Closed, // the screen is closing: the reply is dropped
    };
    bool IsRealtimeStopped() const override { return false; }
    // `message` is the reply's window message; the bytes are the receiver's, copied if kept.
    virtual Taken PutReply(std::uint32_t message, const std::uint8_t* bytes, std::uint32_t length) = 0;
    virtual std::size_t BytesWaiting() const = 0;
};

// Deposit requests 1405.
class IDepositNoticeIntake : public IScreenIntake {
public:
    bool IsRealtimeStopped() const override { return false; }
    virtual void OnDepositRequestNotice(const std::uint8_t* bytes, std::uint32_t length) = 0;
};

// Withdrawal requests 1406: sets its "updated" flag and shows the status text.
class IWithdrawNoticeIntake : public IScreenIntake {
public:
    bool IsRealtimeStopped() const override { return false; }
    virtual void OnWithdrawRequestUpdated(const std::wstring& statusText) = 0;
};
