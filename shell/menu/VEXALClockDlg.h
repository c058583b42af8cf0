#pragma once
// CVEXALClockDlg: the menu window's copy of the desktop clock, with its own template and no
// icon; it keeps its position in the program's profile.
#include "screens/clock/ClockDlg.h"

class CVEXALClockDlg : public CClockDlg {
public:
    enum { IDD = 168 };
    CVEXALClockDlg() : CClockDlg(nullptr, IDD, false) { m_strSection = L"Clock"; }
};
