#pragma once
// Test fixtures for the receive side: a message-only window that records what is posted to it,
// fake screens for every intake interface, and a registry whose product kinds a test sets.
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ScreenRegistry.h"

#include <windows.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct PostedMessage {
    UINT msg;
    std::vector<std::uint8_t> bytes; // the packet copy, taken over and freed by the window
    LPARAM lParam;
};

class RecordingWindow {
public:
    RecordingWindow();
    ~RecordingWindow();
    HWND hwnd() const { return m_hWnd; }
    std::vector<PostedMessage> messages;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hWnd = nullptr;
};

// Pumps this thread's messages until `done` holds or the time-out passes.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
void PumpPending();

std::vector<std::uint8_t> MakePacket(std::uint32_t type, std::uint32_t key, std::size_t size);
std::vector<std::uint8_t> MakeCodePush(std::uint32_t type, const std::string& code, std::size_t size = 46);

struct IntakeCall {
    std::string what;
    int kind;
    std::uint32_t length;
};

// One fake for every kind of screen; each kind of screen reads only the fields it needs.
class FakeScreen : public ILadderIntake {
public:
    bool stopped = false;
    std::string code;
    std::vector<IntakeCall> calls;
    std::function<void()> onIntake; // runs inside every intake call

    bool IsRealtimeStopped() const override { return stopped; }
    void PutLatestJob(int kind, const std::uint8_t*, std::uint32_t len) override { Record("latest", kind, len); }
    void PutLatestJob2(int kind, const std::uint8_t*, std::uint32_t len) override { Record("latest2", kind, len); }
    void EnqueueJob(int kind, const std::uint8_t*, std::uint32_t len) override { Record("enqueue", kind, len); }
    void Record(const char* what, int kind, std::uint32_t len)
    {
        calls.push_back({what, kind, len});
        if (onIntake)
            onIntake();
    }
};

class FakeChart : public IChartIntake {
public:
    bool stopped = false;
    std::string code;
    std::vector<IntakeCall> calls;
    bool IsRealtimeStopped() const override { return stopped; }
    void EnqueueJob(int kind, const std::uint8_t*, std::uint32_t len) override
    {
        calls.push_back({"enqueue", kind, len});
    }
};

class FakeFills : public IFillsIntake {
public:
    bool stopped = false;
    std::string account;
    int mode = 3;
    std::vector<IntakeCall> calls;
    bool IsRealtimeStopped() const override { return stopped; }
    std::string GetCurrentAccount() const override { return account; }
    int GetModeValue() const override { return mode; }
    void PutLatestJob(int kind, const std::uint8_t*, std::uint32_t len) override
    {
        calls.push_back({"latest", kind, len});
    }
    void EnqueueJob(int kind, const std::uint8_t*, std::uint32_t len) override
    {
        calls.push_back({"enqueue", kind, len});
    }
};

class FakeStopLoss : public IStopLossIntake {
public:
    std::vector<std::pair<std::string, double>> prices, checks;
    bool IsRealtimeStopped() const override { return false; }
    void SetLastPrice(std::string_view c, double p) override { prices.emplace_back(std::string(c), p); }
    void CheckStopsOnTick(std::string_view c, double p) override { checks.emplace_back(std::string(c), p); }
};

class FakeBoard : public IOptionBoardIntake {
public:
    bool stopped = false;
    int mode = 1;
    std::string futures, option0, option1;
    std::vector<std::string> listed;
    std::uint32_t series = 0;
    bool slotFull = false;
    std::vector<IntakeCall> calls;
    bool IsRealtimeStopped() const override { return stopped; }
    int GetModeValue() const override { return mode; }
    void OnQuotePacket(int kind, const std::uint8_t*, std::uint32_t len) override
    {
        calls.push_back({"quote", kind, len});
    }
    void OnTradeTick(const std::uint8_t*, std::uint32_t len) override { calls.push_back({"tick", 2, len}); }
    void PutBoardSlotIfEmpty(std::uint32_t s, int kind, const std::uint8_t*, std::uint32_t len) override
    {
        if (s == series && !slotFull) {
            slotFull = true;
            calls.push_back({"board", kind, len});
        }
    }
    void PutFuturesSlot(int kind, const std::uint8_t*, std::uint32_t len) override
    {
        calls.push_back({"futures", kind, len});
    }
};

class FakeDepositNotice : public IDepositNoticeIntake {
public:
    int notices = 0;
    void OnDepositRequestNotice(const std::uint8_t*, std::uint32_t) override { ++notices; }
};

class FakeWithdrawNotice : public IWithdrawNoticeIntake {
public:
    std::vector<std::wstring> texts;
    void OnWithdrawRequestUpdated(const std::wstring& t) override { texts.push_back(t); }
};

class TestRegistry : public CScreenRegistry {
public:
    std::map<std::string, int> productKinds;
    std::int64_t serverTime = 0;
    int GetProductKind(std::string_view code) const override
    {
        auto it = productKinds.find(std::string(code));
        return it == productKinds.end() ? 0 : it->second;
    }
    void SetServerTime(std::int64_t t) override { serverTime = t; }

    // Registers a fake and enters the codes it shows, as the screen itself does.
    void Open(std::uint32_t key, int screenNo, FakeScreen& s, HWND wnd = nullptr)
    {
        RegisterOpenScreen(key, screenNo, wnd, static_cast<IScreenIntake*>(&s));
        SetScreenCode(key, CodeRole::Current, s.code);
    }
    void Open(std::uint32_t key, FakeChart& c)
    {
        RegisterOpenScreen(key, 1301, HWND(nullptr), static_cast<IScreenIntake*>(&c));
        SetScreenCode(key, CodeRole::Current, c.code);
    }
    void Open(std::uint32_t key, int screenNo, FakeBoard& b)
    {
        RegisterOpenScreen(key, screenNo, HWND(nullptr), static_cast<IScreenIntake*>(&b));
        SetScreenCode(key, CodeRole::Futures, b.futures);
        SetScreenCodes(key, CodeRole::Option, {std::string_view(b.option0), std::string_view(b.option1)});
        SetScreenCodes(key, CodeRole::Listed, b.listed);
    }
};
