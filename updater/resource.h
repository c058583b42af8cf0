#pragma once
// Resource ids of Updater.exe.
#define IDR_MAINFRAME 128
#define IDD_UPDATER_DIALOG 102
#define IDC_PROGRESS_PLACE 1000
#define IDC_FILE_LIST 1002
#define IDC_FILE_NAME 1003
