#include "trading/windows/stoploss/CodeFeeds.h"

#include "core/market/MarketCode.h"
#include "core/net/MyIOCPC.h"
#include "core/net/ScreenRegistry.h"
#include "core/screens/ScreenCatalogue.h"
#include "core/screens/ScreenServices.h"

namespace codefeeds {

namespace {

void Send(IScreenServices& services, std::uint32_t key, const std::string& code,
          std::initializer_list<std::uint32_t> feeds, std::uint32_t action)
{
    const auto kind = static_cast<std::uint32_t>(GetProductKind(code.c_str()));
    for (std::uint32_t feed : feeds)
        services.Client().Send(QuoteSubscribeRequest(key, code, kind, feed, action));
}

} // namespace

bool OtherScreenWatches(IScreenServices& services, std::uint32_t key, const std::string& code)
{
    bool watched = false;
    services.OpenScreens().ForEachCodeWatcher(RoutedCode::From(code), [&](const CodeWatcher& w) {
        const int n = w.entry->m_nScreenNo;
        if (w.entry->m_nKey != key &&
            (screens::InSet(n, screens::kRealtime) || screens::InSet(n, screens::kOrderRelated)))
            watched = true;
    });
    return watched;
}

void Register(IScreenServices& services, std::uint32_t key, const std::vector<std::string>& codes,
              std::initializer_list<std::uint32_t> feeds)
{
    for (const std::string& code : codes)
        Send(services, key, code, feeds, 5);
}

void Release(IScreenServices& services, std::uint32_t key, const std::vector<std::string>& codes,
             std::initializer_list<std::uint32_t> feeds)
{
    if (!services.User().connected)
        return;
    for (const std::string& code : codes)
        if (!OtherScreenWatches(services, key, code))
            Send(services, key, code, feeds, 6);
}

} // namespace codefeeds
