#pragma once
// CSkinProgress: the update window's progress bar, drawn from a skin of nine equal slices
// (left edge, done part's caps, fill and middle, the empty track, right edge) in place of a
// placeholder control. It redraws only when its drawn geometry changes.
#include "platform/framework/Framework.h"

class CSkinProgress : public CStatic {
public:
    enum { kSlices = 9 };

    // Creates the bar over `placeholder` with the range 0..range (at least 1).
    CSkinProgress(CWnd* placeholder, int range, HBITMAP skin);
    ~CSkinProgress() override;
    CSkinProgress(const CSkinProgress&) = delete;
    CSkinProgress& operator=(const CSkinProgress&) = delete;

    void StepIt();
    void Refresh();
    int GetPos() const { return m_pos; }
    int GetUpper() const { return m_upper; }

    // Where the done part of a bar `width` wide with slices `slice` wide ends.
    static int DoneEnd(int width, int slice, int pos, int lower, int upper);
    // Draws the bar into the DC at (0, 0).
    void Draw(HDC dc, int width, int height) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_skin = nullptr; // the skin at the bar's inner height, slices side by side
    int m_slice = 0;
    int m_lower = 0, m_upper = 1, m_step = 1, m_pos = 0, m_prevPos = 0, m_start = 0;
    int m_drawnEnd = -1;
};
