#pragma once
// The stop-order notes beside a ladder screen ("Stop 유의사항"): the local page
// "stop_matters.html" in a page view. The panel owns it and opens it with its caution button;
// closing it only hides it.
#include "platform/browser/Explorer_argee.h"
#include "platform/framework/Framework.h"

#include <string>

inline constexpr UINT IDC_LADDER_NOTICE_VIEW = 1113;

class CLadderNoticePage : public CDialog {
public:
    bool IsShown() const { return m_bShown; }
    // Creates the window on first use and shows it; the page is read from `pageFolder`, the
    // installation's page folder the owner's services name.
    void ShowNotice(CWnd* owner, const std::wstring& pageFolder);
    const CExplorer_argee& View() const { return m_View; }

protected:
    explicit CLadderNoticePage(UINT templateId);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { OnClose(); }
    void OnClose();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nTemplateId;
    bool m_bShown = false;
    std::wstring m_strPageFolder;
    CExplorer_argee m_View;
};

class CVEXAL1201Atnd : public CLadderNoticePage {
public:
    enum { IDD = 159 };
    CVEXAL1201Atnd() : CLadderNoticePage(IDD) {}
};

class CVEXAL2101Atnd : public CLadderNoticePage {
public:
    enum { IDD = 179 };
    CVEXAL2101Atnd() : CLadderNoticePage(IDD) {}
    // Puts the page 2 pixels right of a point (screen coordinates), at its height.
    void MoveBeside(POINT point);
};
