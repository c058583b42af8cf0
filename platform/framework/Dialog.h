#pragma once
// CDialog (modal and modeless, from a template in the module that owns the class) and data exchange.
#include "platform/framework/Wnd.h"

class FRAMEWORK_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);
    // The control's handle, remembered for Fail; a missing control throws CInvalidArgException.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // After the message: focus (and selects) the last prepared control and abandons the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

FRAMEWORK_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, CString& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, int& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, long& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, double& value);
FRAMEWORK_API void DDX_Check(CDataExchange* dx, int id, int& value);
// id is the first radio button of its group; value is the index of the checked one, -1 for none.
FRAMEWORK_API void DDX_Radio(CDataExchange* dx, int id, int& value);
FRAMEWORK_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
FRAMEWORK_API void DDX_CBString(CDataExchange* dx, int id, CString& value);

class FRAMEWORK_API CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog in its own (re-entrant) loop with the owner disabled; -1 when it could not be made.
    virtual INT_PTR DoModal();
    // Modeless: the window lives until DestroyWindow.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(LPCWSTR templateName, CWnd* parent = nullptr);
    // Modal: ends the loop with result; modeless: hides the window.
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    bool IsModal() const { return m_modalDepth > 0; }

    virtual BOOL OnInitDialog(); // TRUE: the dialog manager focuses the first control
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    // The module holding this class's templates; null searches the program and the registered modules.
    virtual HINSTANCE GetResourceModule() const;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void GotoDlgCtrl(CWnd* control);
    // Dialog units to pixels for this dialog's font.
    BOOL MapDialogRect(LPRECT rect) const;
    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

    UINT m_nIDHelp = 0;
    LPCWSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    void SetTemplate(LPCWSTR name);
    HWND CreateFromTemplate(HWND owner);
    CString m_templateNameText;
    int m_modalDepth = 0;
    bool m_endModal = false;
    INT_PTR m_modalResult = -1;
};
