#pragma once
// Control and template ids shared by the test library's and the test program's resources.
#define IDD_LIB_FORM 101
#define IDD_EXE_CONFIRM 201
#define IDS_GREETING 301
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_PRICE 1003
#define IDC_KIND 1004
#define IDC_AGREE 1005
#define IDC_SELL 1006
#define IDC_BUY 1007
#define IDC_QUERY 1008
#define IDC_NOTE 1009
