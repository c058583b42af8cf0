#pragma once
// CResizeDlg: a dialog whose user may resize it. Child controls are anchored per dragged window
// edge; the window never becomes smaller than it was first shown.
#include "platform/framework/Framework.h"
#include "screenbase/common/PanebaseApi.h"
#include "screenbase/common/ScreenIds.h"

#include <vector>

// Anchor modes, the same numbers on both axes.
enum : int {
    RESIZE_NONE = 0,         // stays where it is on this axis
    RESIZE_STRETCH = 1,      // the far edge follows the change of the client extent
    RESIZE_MOVE = 2,         // both edges follow that change
    RESIZE_CENTER = 3,       // keeps its extent, centred at ratio 1 of the client extent
    RESIZE_SCALE = 4,        // both edges scaled by new over initial client extent
    RESIZE_PROPORTIONAL = 5, // near edge by ratio 1, extent by ratio 2, of the change since start
};

struct ResizeEntry {
    UINT id = 0;
    unsigned left : 4 = 0, right : 4 = 0, top : 4 = 0, bottom : 4 = 0;
    unsigned clip : 1 = 0;                                 // left out of the dialog's background erase
    unsigned repaint : 1 = 0;                              // the control and the area it leaves repaint when it moves
    LONG rcLeft = 0, rcTop = 0, rcRight = 0, rcBottom = 0; // client coordinates
    double hRatio1 = 0, hRatio2 = 0, vRatio1 = 0, vRatio2 = 0;
};

class PANEBASE_API CResizeDlg : public CDialog {
public:
    enum { kGripId = 50 };
    CResizeDlg(UINT templateId, CWnd* parent);
    ~CResizeDlg() override;

    BOOL OnInitDialog() override;

    // Adds or replaces the entry of one child control. flags: bit 0 clip, bit 1 repaint.
    void AddControl(UINT id, int leftMode, int rightMode, int topMode, int bottomMode, int flags, double hRatio1,
                    double hRatio2, double vRatio1, double vRatio2);
    // Takes effect at the next WM_GETMINMAXINFO.
    void AllowSizing(int width, int height);
    void HideSizeIcon();
    // Sets the stored rectangle of an entry (null: the control's current one); -1 without entry.
    int UpdateControlRect(UINT id, CRect* rect);

    void OnSizing(UINT edge, LPRECT rect);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnEraseBkgnd(CDC* dc);

    // Read by tests and derived screens.
    const std::vector<ResizeEntry>& Entries() const { return m_entries; }
    UINT SizingEdge() const { return m_sizingEdge; }
    CSize MinTrackSize() const { return CSize(m_minTrackWidth, m_minTrackHeight); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnSizingMessage(WPARAM edge, LPARAM rect);
    void Reposition(HDWP& batch, ResizeEntry& e, UINT moved, const CRect& client);
    CRect ControlRect(UINT id) const;

    std::vector<ResizeEntry> m_entries;
    CRect m_rcLast, m_rcInit; // client areas in screen coordinates
    int m_minTrackWidth = 32, m_minTrackHeight = 32;
    BOOL m_allowWidth = TRUE, m_allowHeight = TRUE;
    UINT m_sizingEdge = 0;
    CStatic* m_pGrip = nullptr;
    HBITMAP m_gripBitmap = nullptr;
};

// The two anchors every resizable screen adds after its hooks: its main control stretches with
// the window; the status line stretches across and keeps to the bottom edge.
inline void AnchorMainAndStatusLine(CResizeDlg& dialog, UINT mainId)
{
    dialog.AddControl(mainId, RESIZE_STRETCH, RESIZE_STRETCH, RESIZE_STRETCH, RESIZE_STRETCH, 1, -1, -1, -1, -1);
    dialog.AddControl(IDC_STATUS_LINE, RESIZE_STRETCH, RESIZE_STRETCH, RESIZE_MOVE, RESIZE_MOVE, 1, -1, -1, -1, -1);
}
