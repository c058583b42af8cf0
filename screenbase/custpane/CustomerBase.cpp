#include "screenbase/custpane/CustomerBase.h"

// Defined here and instantiated for both dialogs, so that the screens import these members from
// the library as they do any other base's.
template <class Dialog> CCustomerBase<Dialog>::CCustomerBase(UINT templateId, CWnd* parent) : Dialog(templateId, parent)
{
}
template <class Dialog> CCustomerBase<Dialog>::~CCustomerBase() = default;
template <class Dialog> void CCustomerBase<Dialog>::DoDataExchange(CDataExchange* dx)
{
    Dialog::DoDataExchange(dx);
    screenbase::BindControls(dx, {{IDC_STATUS_LINE, &m_staticLog}});
}
// clang-format off
BEGIN_TEMPLATE_MESSAGE_MAP(CCustomerBase, Dialog, Dialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

template class CCustomerBase<CDialog>;
template class CCustomerBase<CResizeDlg>;
// clang-format on
