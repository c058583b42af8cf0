#pragma once
// CVEXAL1203Thread: the thread object of the fills and balances screens. The screen drains its
// prices on its own 50 ms window timer, so the thread is never started; the object carries the
// revaluation of the balances page, which the drain and the page's rebuild call.
#include "core/services/Thread.h"

#include <atomic>
#include <string>

class CVEXAL1203Dlg;

class CVEXAL1203Thread : public CThread {
public:
    explicit CVEXAL1203Thread(CVEXAL1203Dlg& owner) : m_Owner(owner) {}
    // The loop a started thread would run: the owner's drain every 50 ms.
    void Run() override;
    // A new price of a code on the balances page: columns 5 to 9 of its row, when page 3 is in
    // front and the price shows differently from what column 5 holds.
    static void RevaluePosition(CVEXAL1203Thread* thread, const std::string& code, double price);

    std::atomic<int> m_nStop{0};
    std::atomic<int> m_nFinished{0};

private:
    CVEXAL1203Dlg& m_Owner;
};
