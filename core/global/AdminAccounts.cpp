#include "core/global/AdminAccounts.h"

#include "core/global/Global.h"

#include <cstring>

std::optional<std::wstring> GetAdminAccountText(int index)
{
    if (!g_pGlobal || !g_pGlobal->m_pAdminAccounts || index < 0 ||
        static_cast<std::size_t>(index) >= g_pGlobal->m_pAdminAccounts->size())
        return std::nullopt;
    const tag_pk_admin_account_list& record = (*g_pGlobal->m_pAdminAccounts)[static_cast<std::size_t>(index)];
    return CTamo::CharToString(record.account, strnlen(record.account, sizeof record.account));
}

int GetAdminAccountCount()
{
    return g_pGlobal && g_pGlobal->m_pAdminAccounts ? static_cast<int>(g_pGlobal->m_pAdminAccounts->size()) : 0;
}
