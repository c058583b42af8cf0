#pragma once
// The session most window tests start from: a user of a login kind with its own folders, no
// saved layouts, and the test server's start-up download (master codes and accounts) in the
// global stores. The asserts inside end only these functions: call them under
// ASSERT_NO_FATAL_FAILURE.
#include "core/global/Global.h"

#include <gtest/gtest.h>

#include <string>

namespace testserver {
class CTestServer;
}

namespace test {

// The sample user's accounts in the global account store.
void LoadSampleAccounts();
// The master codes of the sample trading day, then LoadSampleAccounts.
void LoadSampleStores();
// `user` logged in as `loginKind` (54 customer, 55 administrator), its files under `folder`
// (the user id when none), no saved layouts, then LoadSampleStores.
void StartSampleSession(int loginKind, const wchar_t* user, const wchar_t* folder = nullptr);
// The global client connected to the started `server` anew and `user` logged in over it as
// `loginKind`; returns once the server counts the login.
void LogIn(testserver::CTestServer& server, const std::string& user, const std::string& password, int loginKind);

// The last opened screen of `number`, as its class; null when none is open or it is another.
template <class Screen> Screen* OpenScreenOf(int number)
{
    const auto keys = g_pGlobal->GetScreenKeys(number);
    if (keys.empty())
        return nullptr;
    CProcessControl* entry = g_pGlobal->FindOpenScreen(keys.back());
    return entry ? dynamic_cast<Screen*>(entry->m_pDialog) : nullptr;
}

} // namespace test
