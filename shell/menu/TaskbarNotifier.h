#pragma once
// CTaskbarNotifier: the small skinned popup that slides into a corner of the work area to
// report a fill, stays for the chosen time and slides back out; the centre position shows it
// in the middle of the work area at once.
#include "platform/framework/Framework.h"
#include "shell/menu/MenuRules.h"

class CTaskbarNotifier : public CWnd {
public:
    enum State { Hidden = 0, Appearing = 1, Waiting = 2, Disappearing = 3 };

    CTaskbarNotifier();
    ~CTaskbarNotifier() override;

    BOOL Create(CWnd* parent);
    void CreateFonts();
    BOOL SetSkin(UINT bitmapId);
    void SetTextLines(const CString lines[5]);
    void SetTextColours(COLORREF normal, COLORREF hover)
    {
        m_crNormal = normal;
        m_crHover = hover;
    }
    void SetTextRect(const CRect& rect) { m_rcText = rect; }
    // corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right, 4 centre.
    void Show(const CString& title, int stayMs, int corner);
    void Hide();

    int GetState() const { return m_nState; }
    int GetPlacement() const { return m_nPlacement; }
    CSize GetSkinSize() const { return CSize(m_nSkinWidth, m_nSkinHeight); }
    const CString& GetTitle() const { return m_strTitle; }

protected:
    void OnTimer(UINT_PTR id);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint pt);
    LRESULT OnMouseHover(WPARAM, LPARAM);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    void MoveTo(int x, int y);
    // Where the fully shown popup sits.
    CPoint ShownPlace() const;

    CWnd* m_pParent = nullptr;
    CFont m_fontNormal, m_fontHover;
    COLORREF m_crNormal = RGB(133, 146, 181), m_crHover = RGB(10, 36, 106);
    HCURSOR m_hHand = nullptr;
    CBitmap m_skin;
    CRect m_rcTitle;
    CRect m_rcText;
    int m_nSkinWidth = 0, m_nSkinHeight = 0;
    CString m_strTitle;
    int m_bMouseOver = 0;
    int m_nState = Hidden;
    int m_nShowMs = 100, m_nStayMs = 0, m_nHideMs = 100;
    int m_nShowDelay = 0, m_nHideDelay = 0;
    CPoint m_ptStart, m_ptCurrent;
    int m_nPlacement = 4;
    int m_nStep = 2;
    menu::Area m_work{};
    CRect m_rcLines[5];
    CString m_strLines[5];
};
