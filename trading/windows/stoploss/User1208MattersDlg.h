#pragma once
// CUser1208MattersDlg: the caution page the stop-loss screen shows when it opens (mode 0), and
// the caution and usage pages its buttons show (modes 1 and 2). Only the program's own two
// pages are shown, as text; nothing in them runs. In mode 0 "동의" (or Enter) lets the screen
// be used and "취소", Escape or the close box close the screen; in modes 1 and 2 the page only
// hides, and Enter and Escape do nothing.
#include "screenbase/custpane/UserScreens.h"

class IScreenServices;

class IMattersOwner {
public:
    virtual ~IMattersOwner() = default;
    virtual void OnCautionAgreed() = 0;
    virtual void OnCautionRefused() = 0;
    // The session, as the screen's host hands it out.
    virtual IScreenServices& ScreenServices() = 0;
};

class CUser1208MattersDlg : public CUser1208Matters {
public:
    enum Mode { kCautionAtOpen = 0, kCaution = 1, kUsage = 2 };
    static constexpr const wchar_t* kCautionPage = L"trail_matters.html";
    static constexpr const wchar_t* kUsagePage = L"trail_method.html";

    explicit CUser1208MattersDlg(IMattersOwner& owner) : m_Owner(owner) {}

    // Shows a page over `screen` (mode 0 centred on it, else at its top-left corner).
    void ShowPage(Mode mode, CWnd& screen);
    void HidePage();
    bool IsShown() const { return m_bShown; }
    Mode GetMode() const { return m_nMode; }

    void OnButtonAgree() override;
    void OnButtonCancel() override; // "취소"

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClose();
    void OnEnterKey() { Answer(true); }
    void OnEscapeKey();
    DECLARE_MESSAGE_MAP()

private:
    void Answer(bool agreed);

    IMattersOwner& m_Owner;
    Mode m_nMode = kCautionAtOpen;
    bool m_bShown = false;
    int m_nFirstWidth = 0, m_nFirstHeight = 0;
};
