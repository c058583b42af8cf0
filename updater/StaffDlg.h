#pragma once
// CStaffDlg: on a staff workstation, the choice of the trading server and of the login as an
// administrator or as a customer. OK stays off until a server is chosen.
#include "updater/FrameworkNames.h" // first: it names the framework's functions
#include "controls/buttons/AutoFont.h"
#include "controls/buttons/MyWBButton.h"
#include "platform/framework/Framework.h"
#include "core/handoff/HandOff.h"
#include "updater/UpdaterSettings.h"

#include <string>
#include <vector>

class CStaffDlg : public CDialog {
public:
    enum { IDD = 135 };

    CStaffDlg(std::wstring sysDir, UpdaterSettings settings, CWnd* parent = nullptr);
    ~CStaffDlg() override;

    std::vector<_server_info> m_Servers;
    int m_AdminFlag = 1;
    int m_ChosenIndex = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTimer(UINT_PTR id);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnNcHitTest(CPoint point);
    void OnServerChanged();
    void OnAdmin();
    void OnCustomer();
    DECLARE_MESSAGE_MAP()

private:
    void DrawDetails(HDC dc);
    void UpdateOk();

    std::wstring m_SysDir;
    UpdaterSettings m_Settings;
    MyWBButton m_btnOk, m_btnCancel;
    HBITMAP m_background = nullptr, m_okStrip = nullptr, m_cancelStrip = nullptr;
    HFONT m_font = nullptr;
    HBRUSH m_radioBrush = nullptr;
};
