#include "trading/ladder/frame/LadderPlugins.h"

#include "core/screens/LibraryRegistration.h"
#include "core/screens/ScreenHost.h"
#include "trading/ladder/frame/LadderFrame.h"

#include <map>

namespace {

struct Plugins {
    std::map<int, LadderPanelMaker> panels;
    std::map<int, std::vector<LadderTabMaker>> pages;
};
Plugins& All()
{
    static Plugins plugins;
    return plugins;
}

template <class Screen> ScreenCreator FrameCreator(int screen)
{
    auto open = CScreenMixin::Creator<Screen>(screen);
    // Without a panel class the frame could show nothing: the number stays closed.
    return [screen, open](IScreenHost& host, int layoutIndex, int adminMode) {
        return FindLadderPanelClass(screen) ? open(host, layoutIndex, adminMode) : 0;
    };
}

} // namespace

void RegisterLadderScreen(int screen, LadderPanelMaker panel)
{
    if (screen != 1201 && screen != 2101)
        return;
    All().panels[screen] = std::move(panel);
    RegisterLibraryScreen(screens::kLadder, screen,
                          screen == 1201 ? FrameCreator<CVEXAL1201Dlg>(screen) : FrameCreator<CVEXAL2101Dlg>(screen));
}

void SetLadderTabPages(int screen, std::vector<LadderTabMaker> pages)
{
    All().pages[screen] = std::move(pages);
}

LadderPanelMaker FindLadderPanelClass(int screen)
{
    auto it = All().panels.find(screen);
    return it == All().panels.end() ? LadderPanelMaker() : it->second;
}

const std::vector<LadderTabMaker>& FindLadderTabPages(int screen)
{
    static const std::vector<LadderTabMaker> kNone;
    auto it = All().pages.find(screen);
    return it == All().pages.end() ? kNone : it->second;
}

void ClearLadderPlugins()
{
    All() = {};
}
