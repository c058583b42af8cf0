#include "core/screens/ScreenHost.h"

#include <mutex>
#include <unordered_map>

namespace {

std::mutex g_CreatorLock;

std::unordered_map<int, ScreenCreator>& Creators()
{
    static std::unordered_map<int, ScreenCreator> creators(17);
    return creators;
}

} // namespace

void RegisterScreenCreator(int screen, ScreenCreator creator)
{
    std::lock_guard lock(g_CreatorLock);
    Creators()[screen] = std::move(creator);
}

ScreenCreator FindScreenCreator(int screen)
{
    std::lock_guard lock(g_CreatorLock);
    auto it = Creators().find(screen);
    return it == Creators().end() ? ScreenCreator() : it->second;
}

void ClearScreenCreators()
{
    std::lock_guard lock(g_CreatorLock);
    Creators().clear();
}
