#pragma once
// How the ladder library's registration list (RegisterLadderScreens, trading/ladder) hands the
// screen frames their panel class and their product tab page classes. The frame library sits
// below the panel and the tab pages, so it cannot name them; it is told them by these explicit
// calls instead, which run when the shell registers its screens (no self-registering objects:
// a static library's file that nothing names is dropped by the linker).
//
//   void RegisterLadderScreens()
//   {
//       RegisterLadderScreen(1201, LadderPanelClass<CVEXAL1201Page2>());
//       SetLadderTabPages(1201, {LadderTabClass<CVEXAL1201Page1_1>(), LadderTabClass<CVEXAL1201Page1_2>(),
//                                LadderTabClass<CVEXAL1201Page1_3>()});
//       ...
//   }
//
// The two calls may come in either order. A screen opens only once it has a panel class; its
// tab pages are optional (a screen without them shows an empty tab area). The frame makes the
// panel and the pages in its constructor, one fresh object each per open screen.
#include <functional>
#include <memory>
#include <vector>

class CLadderPanel;
class CLadderTabPage;

using LadderPanelMaker = std::function<std::unique_ptr<CLadderPanel>()>;
using LadderTabMaker = std::function<std::unique_ptr<CLadderTabPage>()>;

template <class Panel> LadderPanelMaker LadderPanelClass()
{
    return [] { return std::unique_ptr<CLadderPanel>(new Panel()); };
}
template <class Page> LadderTabMaker LadderTabClass()
{
    return [] { return std::unique_ptr<CLadderTabPage>(new Page()); };
}

// Registers the screen's creator (1201 or 2101) with its panel class.
void RegisterLadderScreen(int screen, LadderPanelMaker panel);
// The screen's tab pages, in tab order (1201: futures/options, stock futures, mini; 2101:
// index, currency, metals, energy).
void SetLadderTabPages(int screen, std::vector<LadderTabMaker> pages);

// What the frames read; a missing panel class gives an empty maker.
LadderPanelMaker FindLadderPanelClass(int screen);
const std::vector<LadderTabMaker>& FindLadderTabPages(int screen);
// Tests: forgets every class handed over.
void ClearLadderPlugins();
