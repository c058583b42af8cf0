#include "tests/support/SampleStores.h"

#include "core/global/Global.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"
#include "tools/testserver/StartupDownload.h"

namespace test {

bool InstallSampleAccounts()
{
    CGlobal& g = *g_pGlobal;
    std::vector<tag_pk_virtual_account_list> rows;
    auto list = testserver::AccountListReply(8, testserver::StartupScale{});
    if (!CVirtualAccount::ReadAccountListReply(list.data(), list.size(), rows))
        return false;
    auto* accounts = new CVirtualAccount();
    accounts->AppendAccounts(rows);
    delete g.m_pVirtualAccount;
    g.m_pVirtualAccount = accounts;
    return true;
}

bool InstallSampleStores()
{
    auto* store = new CMasterCodeStore();
    auto codes = testserver::MasterCodeReply(0, testserver::StartupScale{});
    if (store->Build(codes.data(), codes.size()) != 1) {
        delete store;
        return false;
    }
    g_pGlobal->SetMasterCodeStore(store);
    return InstallSampleAccounts();
}

} // namespace test
