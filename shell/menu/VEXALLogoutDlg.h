#pragma once
// CVEXALLogoutDlg: the skinned confirmation before logging out. It shows when the user logged
// in, the logout time from the server clock and how long the connection lasted.
#include "controls/buttons/MyWBButton.h"
#include "platform/framework/Framework.h"

#include <cstdint>

class CVEXALLogoutDlg : public CDialog {
public:
    enum { IDD = 130 };
    explicit CVEXALLogoutDlg(CWnd* parent = nullptr);

    std::int64_t m_nConnectedSeconds = 0;

    // The three texts as they stand in the edits.
    static CString TimeText(std::int64_t seconds);

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNcHitTest(CPoint pt);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void FillTexts();
    void PlaceOnSkin();
    MyWBButton m_btnOk, m_btnCancel;
};
