#pragma once
// CVEXAL1001Dlg: settings screen 1001. The dialog object holds the settings: the open-screen
// limit and the close order, the start layout and the always-notice switch (page 1), and the
// fill and order sounds with the fill message's position and time (page 2). It never touches
// a file; the menu window loads and saves the values.
#include "platform/framework/Framework.h"

// What both pages share: the grey face their labels stand on, and the keys they swallow
// (the tab dialog around them decides what Enter does).
class CVEXAL1001Page : public CDialog {
public:
    explicit CVEXAL1001Page(UINT templateId) : CDialog(templateId) {}

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnDestroy();
    void OnOK() override {}
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brush;
};

class CVEXAL1001Page1 : public CVEXAL1001Page {
public:
    enum { IDD = 136 };
    CVEXAL1001Page1();

    int m_nRunScreenCount = 20;
    int m_nCloseOrder = 0;
    int m_nStartScreenStatus = 1;
    int m_nAlwaysNotice = 1;

    void FillControls();
    void ReadControls();

protected:
    BOOL OnInitDialog() override;
};

class CVEXAL1001Page2 : public CVEXAL1001Page {
public:
    enum { IDD = 137 };
    static constexpr int kSwitches = 10;
    CVEXAL1001Page2();

    // CONTRACT_SOUND_ALL, CONTRACT_SOUND1..4, ORDER_SOUND1..5.
    int m_nSound[kSwitches] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int m_nMsgCheck = 1;
    int m_nMsgPosition = 3;
    int m_nMsgTime = 3;
    CString m_strFillPath[4];
    CString m_strOrderPath[5];
    // What the path edits stand for; copied to the stored paths on OK only.
    CString m_strWorkPath[9];
    // What each path edit shows of its path: shortened in the middle when the edit is too narrow.
    CString m_strShownPath[9];

    // The menu window's set-up from "setting.ini".
    void Setup(const int fillOn[4], const CString fillPaths[4], const int orderOn[5], const CString orderPaths[5],
               int allOn, int msgCheck, int msgPosition, int msgTime);
    void FillControls();
    void ReadControls();
    void TakeEdits();
    void ShowPath(int row);

    // The file chooser; tests replace it. True with the chosen full path.
    virtual bool PickSoundFile(CString& path);

protected:
    BOOL OnInitDialog() override;
    void OnPick(UINT id);
    void OnPlay(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CVEXAL1001Dlg : public CDialog {
public:
    enum { IDD = 135 };
    explicit CVEXAL1001Dlg(CWnd* parent = nullptr);

    CVEXAL1001Page1 m_Page1;
    CVEXAL1001Page2 m_Page2;
    CDialog* m_pShown = nullptr;
    CTabCtrl m_Tab;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnTabChange(NMHDR* nm, LRESULT* result);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
