#pragma once
// The always-on-top desktop clock: local date, weekday and time, dragged by its face, its
// rectangle kept in the application profile. Clock.exe runs it modally; Tavrin's menu window
// derives its own copy with a different template and profile section.
#include "platform/framework/Framework.h"

#include <cstdint>

class CClockDlg : public CDialog {
public:
    enum { IDD = 102 };
    explicit CClockDlg(CWnd* parent = nullptr, UINT templateId = IDD, bool ownIcon = true);
    ~CClockDlg() override;

    // The profile section holding "left", "top", "right", "bottom".
    CString m_strSection = L"Clock";

    // Renders the face for `now` into dc, over a client area of `size`.
    void DrawFace(CDC& dc, CSize size, std::int64_t now);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnTimer(UINT_PTR id);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNcHitTest(CPoint pt);
    void OnDestroy();
    // The machine's clock; tests replace it.
    virtual std::int64_t Now() const;

    DECLARE_MESSAGE_MAP()

private:
    void DrawClock();
    void SetTitleText();

    std::int64_t m_tShown = 0;
    CFont m_fontSmall, m_fontLarge;
    HICON m_hIcon = nullptr;
    bool m_ownIcon;
};
