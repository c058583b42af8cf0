#include "trading/windows/stoploss/CodeFeeds.h"

#include "core/global/Global.h"
#include "core/market/MarketCode.h"

namespace codefeeds {

namespace {

void Send(std::uint32_t key, const std::string& code, std::initializer_list<std::uint32_t> feeds, std::uint32_t action)
{
    const auto kind = static_cast<std::uint32_t>(GetProductKind(code.c_str()));
    for (std::uint32_t feed : feeds)
        g_pGlobal->m_Client.SendQuoteSubscribeRequest(key, code, kind, feed, action);
}

} // namespace

bool OtherScreenWatches(std::uint32_t key, const std::string& code)
{
    bool watched = false;
    g_pGlobal->ForEachCodeWatcher(RoutedCode::From(code), [&](const CodeWatcher& w) {
        const int n = w.entry->m_nScreenNo;
        if (w.entry->m_nKey != key && (screens::InSet(n, screens::kRealtime) || screens::InSet(n, screens::kOrderRelated)))
            watched = true;
    });
    return watched;
}

void Register(std::uint32_t key, const std::vector<std::string>& codes, std::initializer_list<std::uint32_t> feeds)
{
    for (const std::string& code : codes)
        Send(key, code, feeds, 5);
}

void Release(std::uint32_t key, const std::vector<std::string>& codes, std::initializer_list<std::uint32_t> feeds)
{
    if (!g_pGlobal->m_bConnected)
        return;
    for (const std::string& code : codes)
        if (!OtherScreenWatches(key, code))
            Send(key, code, feeds, 6);
}

} // namespace codefeeds
