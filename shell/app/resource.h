#pragma once
// Resource ids of Tavrin.exe's shell windows.
#define IDR_MAINFRAME 128
#define IDD_VEXAL_DIALOG 102
#define IDD_LOGIN_DIALOG 129
#define IDC_USER_ID 1037
#define IDC_PASSWORD 1038
#define IDC_SAVE_ID 1019
#define IDC_SERVICE 1075
#define IDC_REMOTE 1076
#define IDC_FIND 1100
