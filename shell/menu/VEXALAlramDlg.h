#pragma once
// CVEXALAlramDlg: the skinned popup in the bottom-left corner that shows the notices and alarms
// the server pushes, oldest first, with the count of those waiting; "확인" discards the shown
// one. An emergency notice (kind 76) wears the second skin.
#include "controls/edits/ScrollEdit.h"
#include "core/net/ReplyRecords.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <deque>

class CVEXALAlramDlg : public CDialog {
public:
    enum { IDD = 148 };
    static constexpr std::uint32_t kEmergency = 76;
    // The newest notices kept: a server that floods notices must not fill the memory.
    static constexpr std::size_t kMaxQueued = 300;

    explicit CVEXALAlramDlg(CWnd* parent = nullptr);

    // Bottom-left corner of the work area, at the general skin's size.
    void PlaceWindow();
    // Shows the head of the queue, or hides the popup when the queue is empty.
    void ShowCurrent();
    // A pushed notice: queued, shown and brought up without taking the focus. A packet shorter
    // than the record is refused; beyond kMaxQueued the oldest waiting notice gives way.
    bool AppendNotice(const std::uint8_t* packet, std::size_t length);

    std::size_t QueuedCount() const { return m_Queue.size(); }
    std::uint32_t ShownKind() const { return m_nShownKind; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnConfirm();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnNcHitTest(CPoint pt);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP CurrentSkin() const;
    void ApplyRegion(HBITMAP skin);

    std::deque<tag_pk_notice_alram_sc> m_Queue;
    std::uint32_t m_nShownKind = 75;
    CBrush m_brushPink, m_brushBlue, m_brushWhite;
    CEdit m_edtTitle;
    CScrollEdit m_edtContent;
};
