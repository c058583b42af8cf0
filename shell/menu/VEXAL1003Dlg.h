#pragma once
// CVEXAL1003Dlg: the screen lock. Only the login password leaves it: "확인" unlocks, "종료"
// ends the session.
#include "platform/framework/Framework.h"

class CVEXAL1003Dlg : public CDialog {
public:
    enum { IDD = 140 };
    explicit CVEXAL1003Dlg(CWnd* parent = nullptr);

    CEdit m_edtPassword;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Ends the dialog with result when the typed password is the login password.
    void CheckAndEnd(int result);
};
