#pragma once
// Resource ids of the ladder frames and their notice pages (LadderFrame.rc).
#define IDD_LADDER_1201 151
#define IDD_LADDER_2101 172
#define IDD_LADDER_1201_NOTICE 159
#define IDD_LADDER_2101_NOTICE 179
#define IDC_LADDER_1201_TABS 61050
#define IDC_LADDER_1201_PANEL 61051
#define IDC_LADDER_2101_TABS 61055
#define IDC_LADDER_2101_PANEL 61056
#define IDC_LADDER_NOTICE_PAGE 1113
