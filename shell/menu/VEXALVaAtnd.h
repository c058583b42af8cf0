#pragma once
// CVEXALVaAtnd: the account opening guide, which shows the local page "account_matters.html"
// of the program's page folder.
#include "platform/browser/Explorer_argee.h"
#include "platform/framework/Framework.h"

class CVEXALVaAtnd : public CDialog {
public:
    enum { IDD = 186 };
    explicit CVEXALVaAtnd(CWnd* parent = nullptr);

    int m_nUnused = 0;
    CString m_strPage;
    CExplorer_argee m_Browser;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
