#include "core/net/ScreenRegistry.h"

#include "core/market/MarketRecords.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketFields.h"
#include "core/screens/ScreenCatalogue.h"
#include "platform/framework/Wnd.h"

#include <algorithm>

CProcessControl::CProcessControl(std::uint32_t key, int screenNo, CWnd* dialog, IScreenIntake* intake)
    : m_nKey(key), m_nScreenNo(screenNo), m_pDialog(dialog), m_pIntake(intake),
      m_nCascadeX(20 + 20 * static_cast<std::int32_t>(key % 10)),
      m_nCascadeY(50 + 30 * static_cast<std::int32_t>(key % 10)), m_pLadder(dynamic_cast<ILadderIntake*>(intake)),
      m_pFills(dynamic_cast<IFillsIntake*>(intake)), m_pStopLoss(dynamic_cast<IStopLossIntake*>(intake)),
      m_pChart(dynamic_cast<IChartIntake*>(intake)), m_pBoard(dynamic_cast<IOptionBoardIntake*>(intake)),
      m_pReplies(dynamic_cast<IReplyIntake*>(intake))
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

void CScreenRegistry::CountOpen(int screenNo, int delta)
{
    if (screenNo >= 0 && screenNo < kCountedNumbers)
        m_OpenByNumber[static_cast<std::size_t>(screenNo)].fetch_add(static_cast<std::uint16_t>(delta),
                                                                     std::memory_order_release);
}

CProcessControl* CScreenRegistry::Add(std::unique_ptr<CProcessControl> entry)
{
    std::lock_guard lock(m_RegistryLock);
    if (CProcessControl* existing = FindOpenScreen(entry->m_nKey))
        return existing;
    auto it = m_ScreenKeys.find(entry->m_nScreenNo);
    if (it != m_ScreenKeys.end() && it->second.size() < kMaxKeysPerScreen)
        it->second.push_back(entry->m_nKey);
    CountOpen(entry->m_nScreenNo, 1);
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
    CountOpen(entry->m_nScreenNo, -1);
    // A closed screen leaves the code index before its entry is freed.
    for (std::size_t r = 0; r < kCodeRoles; ++r) {
        for (const RoutedCode& code : entry->m_Codes[r])
            Unwatch(code, entry.get(), static_cast<std::uint8_t>(1u << r));
        entry->m_Codes[r].clear();
    }
    // Out of the registry, nothing more is posted to the window: what is queued goes before it.
    if (HWND wnd = entry->GetScreenHwnd())
        ReleaseQueuedCopies(wnd);
    OnRemovingScreen(*entry);
}

bool CScreenRegistry::EnterCodes(std::uint32_t key, CodeRole role, const std::string_view* codes, std::size_t count)
{
    std::lock_guard lock(m_RegistryLock);
    CProcessControl* entry = FindOpenScreen(key);
    if (!entry)
        return false;
    const std::uint8_t bit = RoleBit(role);
    std::vector<RoutedCode>& mine = entry->m_Codes[static_cast<std::size_t>(role)];
    for (const RoutedCode& code : mine)
        Unwatch(code, entry, bit);
    mine.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const RoutedCode code = RoutedCode::From(codes[i]);
        if (code.Empty() || std::find(mine.begin(), mine.end(), code) != mine.end())
            continue;
        mine.push_back(code);
        Watch(code, entry, bit);
    }
    return true;
}

std::vector<std::string> CScreenRegistry::GetScreenCodes(std::uint32_t key, CodeRole role) const
{
    std::lock_guard lock(m_RegistryLock);
    std::vector<std::string> out;
    if (const CProcessControl* entry = FindOpenScreen(key))
        for (const RoutedCode& code : entry->m_Codes[static_cast<std::size_t>(role)])
            out.push_back(code.Text());
    return out;
}

void CScreenRegistry::Watch(const RoutedCode& code, CProcessControl* entry, std::uint8_t role)
{
    ForgetCodeHits();
    std::vector<CodeWatcher>& list = m_CodeWatchers[code];
    for (CodeWatcher& w : list) {
        if (w.entry == entry) {
            w.roles |= role;
            return;
        }
    }
    list.push_back({entry, role});
}

void CScreenRegistry::Unwatch(const RoutedCode& code, CProcessControl* entry, std::uint8_t role)
{
    ForgetCodeHits();
    auto it = m_CodeWatchers.find(code);
    if (it == m_CodeWatchers.end())
        return;
    auto& list = it->second;
    for (auto w = list.begin(); w != list.end(); ++w) {
        if (w->entry != entry)
            continue;
        w->roles &= static_cast<std::uint8_t>(~role);
        if (w->roles == 0)
            list.erase(w);
        break;
    }
    if (list.empty())
        m_CodeWatchers.erase(it);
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
