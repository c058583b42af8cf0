#include "tests/platform/framework/TestLib.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        AfxRegisterResourceModule(instance);
    if (reason == DLL_PROCESS_DETACH)
        AfxUnregisterResourceModule(instance);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CLibFormDlg, CDialog)
    ON_EN_CHANGE(IDC_NAME, &CLibFormDlg::OnNameChange)
    ON_CBN_SELCHANGE(IDC_KIND, &CLibFormDlg::OnKindChange)
    ON_BN_CLICKED(IDC_QUERY, &CLibFormDlg::OnQuery)
    ON_MESSAGE(UM_PING, &CLibFormDlg::OnPing)
END_MESSAGE_MAP()

CLibFormDlg::CLibFormDlg(CWnd* parent) : CDialog(IDD_LIB_FORM, parent) {}

BOOL CLibFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CLibFormDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_NAME, m_nameEdit);
    DDX_Control(dx, IDC_KIND, m_kindCombo);
    if (!dx->m_bSaveAndValidate && m_kindCombo.GetCount() == 0) {
        m_kindCombo.AddString(L"지수선물");
        m_kindCombo.AddString(L"지수옵션");
        m_kindCombo.AddString(L"주식선물");
    }
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_COUNT, m_count);
    DDX_Text(dx, IDC_PRICE, m_price);
    DDX_CBIndex(dx, IDC_KIND, m_kind);
    DDX_Check(dx, IDC_AGREE, m_agree);
    DDX_Radio(dx, IDC_SELL, m_side);
}

void CLibFormDlg::OnNameChange()
{
    ++m_nameChanges;
}
void CLibFormDlg::OnKindChange()
{
    ++m_kindChanges;
}
void CLibFormDlg::OnQuery()
{
    ++m_queries;
    OnQueryHook();
}
LRESULT CLibFormDlg::OnPing(WPARAM, LPARAM)
{
    return 1;
}

HINSTANCE COwnModuleDlg::GetResourceModule() const
{
    return AFX_THIS_MODULE();
}
