#include "platform/framework/App.h"
#include "platform/framework/Menu.h"

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}
BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::LoadMenu(UINT id)
{
    HINSTANCE module = nullptr;
    if (!AfxFindResource(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(4) /* RT_MENU */, &module))
        return FALSE;
    return Attach(::LoadMenuW(module, MAKEINTRESOURCEW(id)));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::Attach(HMENU menu)
{
    DestroyMenu();
    m_hMenu = menu;
    return menu != nullptr;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}
