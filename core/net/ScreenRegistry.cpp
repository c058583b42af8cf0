#include "core/net/ScreenRegistry.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketFields.h"
#include "core/screens/ScreenCatalogue.h"
#include "platform/framework/Wnd.h"

#include <algorithm>

namespace {

constexpr int kProductIndexOptions = PRODUCT_INDEX_OPTIONS;
constexpr int kKindQuote = 1;

} // namespace

CProcessControl::CProcessControl(std::uint32_t key, int screenNo, CWnd* dialog, IScreenIntake* intake)
    : m_nKey(key), m_nScreenNo(screenNo), m_pDialog(dialog), m_pIntake(intake),
      m_nCascadeX(20 + 20 * static_cast<std::int32_t>(key % 10)),
      m_nCascadeY(50 + 30 * static_cast<std::int32_t>(key % 10))
{
}

void CProcessControl::SetPlacement(int left, int top, int right, int bottom)
{
    m_rcRestore = {left, top, right, bottom};
}

bool CProcessControl::IsScreenNumber(int n)
{
    return screens::InSet(n, screens::kHasWindow);
}

HWND CProcessControl::GetScreenHwnd() const
{
    if (!IsScreenNumber(m_nScreenNo))
        return nullptr;
    return m_pDialog ? m_pDialog->m_hWnd : m_hWnd;
}

CScreenRegistry::CScreenRegistry()
{
    // 2401 has a key list but no window of its own.
    for (int n : screens::ScreensIn<screens::kKeyList>())
        m_ScreenKeys[n];
}

CScreenRegistry::~CScreenRegistry() = default;

CProcessControl* CScreenRegistry::FindOpenScreen(std::uint32_t key) const
{
    std::lock_guard lock(m_RegistryLock);
    for (const auto& e : m_OpenScreens)
        if (e->m_nKey == key)
            return e.get();
    return nullptr;
}

CProcessControl* CScreenRegistry::FindOpenScreenByNumber(int screenNo) const
{
    std::lock_guard lock(m_RegistryLock);
    for (const auto& e : m_OpenScreens)
        if (e->m_nScreenNo == screenNo)
            return e.get();
    return nullptr;
}

CProcessControl* CScreenRegistry::Add(std::unique_ptr<CProcessControl> entry)
{
    std::lock_guard lock(m_RegistryLock);
    if (CProcessControl* existing = FindOpenScreen(entry->m_nKey))
        return existing;
    auto it = m_ScreenKeys.find(entry->m_nScreenNo);
    if (it != m_ScreenKeys.end() && it->second.size() < kMaxKeysPerScreen)
        it->second.push_back(entry->m_nKey);
    m_OpenScreens.push_back(std::move(entry));
    return m_OpenScreens.back().get();
}

CProcessControl* CScreenRegistry::RegisterOpenScreen(std::uint32_t key, int screenNo, CWnd* dialog,
                                                     IScreenIntake* intake)
{
    return Add(std::make_unique<CProcessControl>(key, screenNo, dialog, intake));
}

CProcessControl* CScreenRegistry::RegisterOpenScreen(std::uint32_t key, int screenNo, HWND window,
                                                     IScreenIntake* intake)
{
    auto entry = std::make_unique<CProcessControl>(key, screenNo, nullptr, intake);
    entry->m_hWnd = window;
    return Add(std::move(entry));
}

void CScreenRegistry::RemoveOpenScreen(std::uint32_t key)
{
    std::lock_guard lock(m_RegistryLock);
    auto it = std::find_if(m_OpenScreens.begin(), m_OpenScreens.end(), [&](const auto& e) { return e->m_nKey == key; });
    if (it == m_OpenScreens.end())
        return;
    auto keys = m_ScreenKeys.find((*it)->m_nScreenNo);
    if (keys != m_ScreenKeys.end()) {
        auto k = std::find(keys->second.begin(), keys->second.end(), key);
        if (k != keys->second.end())
            keys->second.erase(k);
    }
    std::unique_ptr<CProcessControl> entry = std::move(*it);
    m_OpenScreens.erase(it);
    OnRemovingScreen(*entry);
}

std::size_t CScreenRegistry::GetOpenScreenCount() const
{
    std::lock_guard lock(m_RegistryLock);
    return m_OpenScreens.size();
}

std::vector<std::uint32_t> CScreenRegistry::GetScreenKeys(int screenNo) const
{
    std::lock_guard lock(m_RegistryLock);
    auto it = m_ScreenKeys.find(screenNo);
    return it == m_ScreenKeys.end() ? std::vector<std::uint32_t>{} : it->second;
}

void CScreenRegistry::RouteQuoteToScreens(const std::uint8_t* packet, std::uint32_t length)
{
    const auto pushCode = ReadPushCode(packet, length);
    if (!pushCode)
        return;
    const std::string& code = *pushCode;
    ForEachLiveIntake<ILadderIntake>(1201, [&](ILadderIntake& ladder) {
        if (ladder.GetCurrentCode() == code)
            ladder.PutLatestJob(kKindQuote, packet, length);
    });
    if (GetProductKind(code) != kProductIndexOptions)
        return;
    for (int screen : {1209, 1302}) {
        ForEachLiveIntake<IOptionBoardIntake>(screen, [&](IOptionBoardIntake& board) {
            if (board.ShowsOption(code))
                board.OnQuotePacket(kKindQuote, packet, length);
        });
    }
}
