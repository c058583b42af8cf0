#pragma once
// The real-time feeds the trading windows ask for codes (packet 20) and give back: a feed of a
// code is released only when no other open live-data or order screen shows the code, as the
// screens tell the router their codes.
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class IScreenServices;

namespace codefeeds {

// Takes the codes of `subscribed` that are not in `keep` out of it, and returns them.
template <class Set> std::vector<std::string> TakeReleased(Set& subscribed, const std::set<std::string>& keep)
{
    std::vector<std::string> released;
    for (auto it = subscribed.begin(); it != subscribed.end();) {
        if (keep.count(*it)) {
            ++it;
            continue;
        }
        released.push_back(*it);
        it = subscribed.erase(it);
    }
    return released;
}

// Another open screen than `key`, of the live-data or order sets, shows the code.
bool OtherScreenWatches(IScreenServices& services, std::uint32_t key, const std::string& code);
// Registers (action 5) each feed of each code under the screen's key.
void Register(IScreenServices& services, std::uint32_t key, const std::vector<std::string>& codes,
              std::initializer_list<std::uint32_t> feeds);
// Releases (action 6) the feeds of the codes no other screen shows; nothing while disconnected.
void Release(IScreenServices& services, std::uint32_t key, const std::vector<std::string>& codes,
             std::initializer_list<std::uint32_t> feeds);

} // namespace codefeeds
