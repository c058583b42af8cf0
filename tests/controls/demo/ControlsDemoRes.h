#pragma once
// Resource ids of the controls demo dialog.
#define IDD_CONTROLS_DEMO 100
#define IDC_ACCOUNT 1001
#define IDC_QUANTITY 1002
#define IDC_PASSWORD 1003
#define IDC_AMOUNT 1004
#define IDC_PRICE 1005
#define IDC_PRICE_SPIN 1006
#define IDC_HISTORY 1007
#define IDC_NOTICE 1008
#define IDC_QUERY 1009
#define IDC_CHOSEN 1010
#define IDC_ACCOUNT_LIST 1011
