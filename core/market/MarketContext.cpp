#include "core/market/MarketContext.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "core/market/MasterCodeStore.h"

// Chosen per build: the code page converter on Windows, byte widening natively.
std::wstring DefaultProtocolToWide(const char* text, std::size_t width);

namespace {

struct Context {
    std::mutex lock;
    std::shared_ptr<CMasterCodeStore> store;
    std::wstring userId;
    std::function<void(const std::wstring&)> messageSink;
    std::function<void(const std::string&)> codeTextListener;
};

Context& Ctx()
{
    static Context ctx;
    return ctx;
}

// The published store and its readers. A reader counts itself on the side of the current
// epoch; an install publishes the new store, moves the epoch on and waits until the old side
// is empty, so no reader can still be in the store whose reference it then drops.
std::atomic<const CMasterCodeStore*> g_published{nullptr};
std::atomic<unsigned> g_epoch{0};
std::atomic<long> g_readers[2];

std::atomic<double> g_exchangeRate{0.0};
std::atomic<int> g_loginKind{0};
std::atomic<TextConverter> g_converter{&DefaultProtocolToWide};

} // namespace

std::shared_ptr<CMasterCodeStore> CurrentMasterCodeStore()
{
    std::lock_guard<std::mutex> guard(Ctx().lock);
    return Ctx().store;
}

void InstallMasterCodeStore(std::shared_ptr<CMasterCodeStore> store)
{
    static std::mutex installing; // one install at a time, so the epochs alternate
    std::lock_guard<std::mutex> one(installing);
    std::shared_ptr<CMasterCodeStore> previous;
    {
        std::lock_guard<std::mutex> guard(Ctx().lock);
        previous.swap(Ctx().store);
        Ctx().store = std::move(store);
        g_published.store(Ctx().store.get());
    }
    const unsigned old = g_epoch.fetch_add(1);
    while (g_readers[old & 1].load() != 0)
        std::this_thread::yield();
    // The old store is released outside the lock: its destructor need not hold up readers.
}

CurrentStoreReader::CurrentStoreReader()
{
    for (;;) {
        const unsigned e = g_epoch.load();
        g_readers[e & 1].fetch_add(1);
        // Counted before the epoch moved on: an install now waits for us.
        if (g_epoch.load() == e) {
            m_nSide = e & 1;
            break;
        }
        g_readers[e & 1].fetch_sub(1);
    }
    m_pStore = g_published.load();
}

CurrentStoreReader::~CurrentStoreReader()
{
    g_readers[m_nSide].fetch_sub(1, std::memory_order_release);
}

double GetExchangeRate()
{
    return g_exchangeRate.load();
}
void SetExchangeRate(double rate)
{
    g_exchangeRate.store(rate);
}

int GetLoginKind()
{
    return g_loginKind.load();
}

std::wstring GetLoginUserId()
{
    std::lock_guard<std::mutex> guard(Ctx().lock);
    return Ctx().userId;
}

void SetLogin(int loginKind, const std::wstring& userId)
{
    g_loginKind.store(loginKind);
    std::lock_guard<std::mutex> guard(Ctx().lock);
    Ctx().userId = userId;
}

void SetTextConverter(TextConverter converter)
{
    g_converter.store(converter ? converter : &DefaultProtocolToWide);
}

std::wstring ProtocolToWide(std::string_view text)
{
    if (text.empty())
        return {};
    return g_converter.load()(text.data(), text.size());
}

void SetMarketMessageSink(std::function<void(const std::wstring&)> sink)
{
    std::lock_guard<std::mutex> guard(Ctx().lock);
    Ctx().messageSink = std::move(sink);
}

void ShowMarketMessage(const std::wstring& text)
{
    std::function<void(const std::wstring&)> sink;
    {
        std::lock_guard<std::mutex> guard(Ctx().lock);
        sink = Ctx().messageSink;
    }
    if (sink)
        sink(text);
}

void SetCodeTextListener(std::function<void(const std::string& code)> listener)
{
    std::lock_guard<std::mutex> guard(Ctx().lock);
    Ctx().codeTextListener = std::move(listener);
}

void NotifyCodeTextChanged(const std::string& code)
{
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard<std::mutex> guard(Ctx().lock);
        listener = Ctx().codeTextListener;
    }
    if (listener)
        listener(code);
}
