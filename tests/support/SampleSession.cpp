#include "tests/support/SampleSession.h"

#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "shell/menu/ScreenLauncher.h"
#include "tools/testserver/StartupDownload.h"

namespace test {

void LoadSampleAccounts()
{
    CGlobal& g = *g_pGlobal;
    testserver::StartupScale s;
    std::vector<tag_pk_virtual_account_list> rows;
    auto list = testserver::AccountListReply(8, s);
    ASSERT_TRUE(CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows));
    auto* accounts = new CVirtualAccount();
    accounts->AppendAccounts(rows);
    delete g.m_pVirtualAccount;
    g.m_pVirtualAccount = accounts;
}

void LoadSampleStores()
{
    auto* store = new CMasterCodeStore();
    auto codes = testserver::MasterCodeReply(0, testserver::StartupScale{});
    ASSERT_EQ(store->Build(codes.data(), codes.size()), 1);
    g_pGlobal->SetMasterCodeStore(store);
    LoadSampleAccounts();
}

void StartSampleSession(int loginKind, const wchar_t* user, const wchar_t* folder)
{
    CGlobal& g = *g_pGlobal;
    g.m_nLoginKind = loginKind;
    g.m_strUserId = user;
    g.SetUserPaths(folder ? folder : user);
    CGlobal::CreateFolderIfMissing(g.m_strUsersFolder);
    CGlobal::CreateFolderIfMissing(g.m_strUserFolder);
    ScreenLayouts().clear();
    LoadSampleStores();
}

} // namespace test
