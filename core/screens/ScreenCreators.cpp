#include "core/screens/LibraryRegistration.h"

#include <mutex>
#include <unordered_map>

namespace {

std::mutex g_CreatorLock;
std::function<void(const std::wstring&)> g_CreatorLog;

const wchar_t* LibraryName(screens::ScreenLibrary library)
{
    switch (library) {
    case screens::kCustomer:
        return L"the customer screens";
    case screens::kAdmin:
        return L"the administrator screens";
    case screens::kLadder:
        return L"the ladder";
    case screens::kWindows:
        return L"the trading windows";
    case screens::kMenu:
        return L"the menu";
    case screens::kNone:
        break;
    }
    return L"no library";
}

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

bool RegisterLibraryScreen(screens::ScreenLibrary library, int screen, ScreenCreator creator)
{
    const screens::ScreenRow* row = screens::FindScreen(screen);
    if (row && row->library == library) {
        RegisterScreenCreator(screen, std::move(creator));
        return true;
    }
    std::wstring line = L"screen " + std::to_wstring(screen) + L" registered by " + LibraryName(library) + L": ";
    line +=
        row ? std::wstring(L"its catalogue row names ") + LibraryName(row->library) : std::wstring(L"no catalogue row");
    line += L"; refused";
    std::function<void(const std::wstring&)> log;
    {
        std::lock_guard lock(g_CreatorLock);
        log = g_CreatorLog;
    }
    if (log)
        log(line);
    return false;
}

void SetScreenCreatorLog(std::function<void(const std::wstring&)> log)
{
    std::lock_guard lock(g_CreatorLock);
    g_CreatorLog = std::move(log);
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
