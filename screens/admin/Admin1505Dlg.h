#pragma once
// Screens 1505 and 2505, accounts with open positions (domestic and overseas): one body
// (OpenPositionScreen.h) over the two bases.
#include "screenbase/admpane/AdminScreens.h"
#include "screens/admin/OpenPositionScreen.h"

class CAdmin1505Dlg : public admin::COpenPositionScreen<CAdmin1505> {
public:
    CAdmin1505Dlg();

protected:
    void OnAccountsReply(const ReceivedPacket& reply) { ApplyAccounts<open_position_account_row>(reply); }
    DECLARE_MESSAGE_MAP()
};

class CAdmin2505Dlg : public admin::COpenPositionScreen<CAdmin2505> {
public:
    CAdmin2505Dlg();

protected:
    void OnAccountsReply(const ReceivedPacket& reply) { ApplyAccounts<open_position_account_os_row>(reply); }
    DECLARE_MESSAGE_MAP()
};
