#pragma once
// A dialog base living in its own DLL with its own template, as the screen libraries do.
#include "platform/framework/Framework.h"
#include "tests/platform/framework/TestIds.h"

#ifdef TESTLIB_BUILD
#define TESTLIB_API __declspec(dllexport)
#else
#define TESTLIB_API __declspec(dllimport)
#endif

class TESTLIB_API CLibFormDlg : public CDialog {
public:
    explicit CLibFormDlg(CWnd* parent = nullptr);

    CString m_name;
    int m_count = 0;
    double m_price = 0;
    int m_kind = 0;
    int m_agree = 0;
    int m_side = 0;
    CEdit m_nameEdit;
    CComboBox m_kindCombo;
    int m_nameChanges = 0;
    int m_kindChanges = 0;
    int m_queries = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The derived screen's part of a query.
    virtual void OnQueryHook() {}
    void OnNameChange();
    void OnKindChange();
    void OnQuery();
    LRESULT OnPing(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// The same form, naming its own module instead of relying on the registration.
class TESTLIB_API COwnModuleDlg : public CLibFormDlg {
public:
    HINSTANCE GetResourceModule() const override;
};

constexpr UINT UM_PING = WM_APP + 10;
