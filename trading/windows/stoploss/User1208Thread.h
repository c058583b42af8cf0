#pragma once
// CUser1208Thread: the stop-loss screen's display thread. Every 50 ms it takes the latest price
// of each code that traded out of the screen's table and hands the batch to the screen, which
// repaints price and valuation on its own thread. It never touches a window beyond one post,
// and it holds the price lock only for the swap, so a screen that stops it while painting (or
// a tick that arrives meanwhile) never waits on it. Nothing depends on its priority.
#include "core/services/Thread.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <string>

// What the thread drains: the screen's latest prices, and the batch handed over.
class CLatestPrices {
public:
    // A tick's price (network worker thread); an earlier one of the code is replaced.
    void Put(const std::string& code, double price);
    // Moves what came in since the last swap into the batch; true when the owner must be told
    // (the batch was empty: one post per batch, however many swaps fill it).
    bool SwapIntoBatch();
    // The batch, taken by the owner's window (user-interface thread).
    std::map<std::string, double> TakeBatch();
    void Clear();
    std::size_t Pending() const;

private:
    mutable std::mutex m_Lock;
    std::map<std::string, double> m_Latest;
    std::map<std::string, double> m_Batch;
    bool m_bPosted = false;
};

class CUser1208Thread : public CThread {
public:
    static constexpr int kPriority = 15; // time critical
    static constexpr unsigned kPeriodMs = 50;

    CUser1208Thread(CLatestPrices& prices, HWND owner, UINT message)
        : m_Prices(prices), m_hOwner(owner), m_nMessage(message)
    {
    }
    void Run() override;
    bool StartMonitor();
    // Stops the loop and waits (dispatching this thread's messages) until it has ended.
    void StopAndWait();

    std::atomic<int> m_nStop{0};
    std::atomic<int> m_nFinished{0};

private:
    CLatestPrices& m_Prices;
    HWND m_hOwner;
    UINT m_nMessage;
};
