#include "core/global/GlobalServices.h"

ScreenUser CGlobalServices::User() const
{
    ScreenUser user;
    user.id = m_Global.m_strUserId.GetString();
    user.loginName = m_Global.m_strLoginText1.GetString();
    user.guest = m_Global.m_bGuest != 0;
    user.admin = m_Global.m_nLoginKind == LOGIN_KIND_ADMIN;
    user.loggedIn = m_Global.m_bLoggedIn != 0;
    user.connected = m_Global.m_bConnected != 0;
    return user;
}

std::optional<std::wstring> CGlobalServices::ScreenTitle(int screen) const
{
    auto it = m_Global.m_ScreenTitles.find(screen);
    if (it == m_Global.m_ScreenTitles.end())
        return std::nullopt;
    return std::wstring(it->second.GetString());
}

ScreenFolders CGlobalServices::Folders() const
{
    return {m_Global.Paths().htmlFolder.GetString(), m_Global.UserFiles().chartTemplateFolder.GetString(),
            m_Global.Paths().soundFolder.GetString()};
}
