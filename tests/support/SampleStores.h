#pragma once
// The test server's start-up download put straight into the global stores, for programs that
// show screens without running the program's own start-up.

namespace test {

// The sample user's accounts as the global account store; false when the reply does not read.
bool InstallSampleAccounts();
// The master codes of the sample trading day, then InstallSampleAccounts.
bool InstallSampleStores();

} // namespace test
