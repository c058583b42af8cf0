// The resizable dialog base driven by real size messages: a drag is the WM_SIZING of its edge
// followed by the window's new size, as the window manager sends them.
#include "screenbase/common/ResizeDlg.h"
#include "screenbase/admpane/Admpane.h"
#include "screenbase/custpane/Custpane.h"
#include "tests/support/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

class ModesDialog : public CResizeDlg {
public:
    ModesDialog() : CResizeDlg(100, nullptr) {}
    BOOL OnInitDialog() override
    {
        CResizeDlg::OnInitDialog();
        for (int mode = 0; mode <= 5; ++mode)
            AddControl(1000 + mode, mode, mode, mode, mode, 0, 0.5, 0.25, 0.5, 0.25);
        AnchorMainAndStatusLine(*this, 1006);
        return TRUE;
    }
};

CRect ChildRect(CWnd& dialog, int id)
{
    CRect r;
    ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &r);
    dialog.ScreenToClient(&r);
    return r;
}

CRect WindowRect(CWnd& w)
{
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

// Drags one edge of the window by dx (horizontal edges) or dy (vertical ones).
void Drag(CWnd& w, UINT edge, int dx, int dy)
{
    CRect r = WindowRect(w);
    switch (edge) {
    case WMSZ_LEFT:
        r.left -= dx;
        break;
    case WMSZ_RIGHT:
        r.right += dx;
        break;
    case WMSZ_TOP:
        r.top -= dy;
        break;
    case WMSZ_BOTTOM:
        r.bottom += dy;
        break;
    default:
        r.right += dx;
        r.bottom += dy;
        break;
    }
    w.SendMessage(WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
    w.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

struct ModesFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(100));
        dlg.ShowWindow(SW_SHOW);
        for (int id = 1000; id <= 1006; ++id)
            start[id - 1000] = ChildRect(dlg, id);
        logStart = ChildRect(dlg, 60019);
        dlg.GetClientRect(&client);
    }
    void TearDown() override { dlg.DestroyWindow(); }
    ModesDialog dlg;
    CRect start[7], logStart, client;
};

TEST_F(ModesFixture, EachModeFollowsARightEdgeDrag)
{
    const int dx = 60;
    Drag(dlg, WMSZ_RIGHT, dx, 0);
    CRect now[6];
    for (int m = 0; m <= 5; ++m)
        now[m] = ChildRect(dlg, 1000 + m);
    int width = client.Width() + dx;
    EXPECT_EQ(now[0], start[0]);
    EXPECT_EQ(now[1], CRect(start[1].left, start[1].top, start[1].right + dx, start[1].bottom));
    EXPECT_EQ(now[2], CRect(start[2].left + dx, start[2].top, start[2].right + dx, start[2].bottom));
    double ratio = (start[3].left + start[3].right) * 0.5 / client.Width();
    LONG centreLeft = static_cast<LONG>(width * ratio - start[3].Width() * 0.5);
    EXPECT_EQ(now[3], CRect(centreLeft, start[3].top, centreLeft + start[3].Width(), start[3].bottom));
    EXPECT_EQ(now[4].left, static_cast<LONG>(static_cast<double>(width) * start[4].left / client.Width()));
    EXPECT_EQ(now[4].right, static_cast<LONG>(static_cast<double>(width) * start[4].right / client.Width()));
    EXPECT_EQ(now[5].left, start[5].left + static_cast<LONG>(dx * 0.5));
    EXPECT_EQ(now[5].right, static_cast<LONG>(start[5].left + start[5].Width() + dx * 0.5 + dx * 0.25));
    // Nothing moved vertically: only the right edge was dragged.
    for (int m = 0; m <= 5; ++m)
        EXPECT_EQ(now[m].top, start[m].top) << "mode " << m;
    EXPECT_EQ(dlg.SizingEdge(), 0u);
}

TEST_F(ModesFixture, LeftEdgeDragStretchesTheGridAndKeepsTheLogLine)
{
    Drag(dlg, WMSZ_LEFT, 50, 0);
    CRect grid = ChildRect(dlg, 1006), log = ChildRect(dlg, 60019);
    // The client origin follows the left edge, so stretching moves the right edge by the change.
    EXPECT_EQ(grid, CRect(start[6].left, start[6].top, start[6].right + 50, start[6].bottom));
    EXPECT_EQ(log, CRect(logStart.left, logStart.top, logStart.right + 50, logStart.bottom));

    Drag(dlg, WMSZ_BOTTOM, 0, 40);
    EXPECT_EQ(ChildRect(dlg, 60019),
              CRect(logStart.left, logStart.top + 40, logStart.right + 50, logStart.bottom + 40));
    EXPECT_EQ(ChildRect(dlg, 1006).bottom, start[6].bottom + 40);
}

TEST_F(ModesFixture, MaximiseAndRestoreActAsABottomRightDrag)
{
    dlg.ShowWindow(SW_MAXIMIZE);
    test::PumpPending();
    CRect maxClient;
    dlg.GetClientRect(&maxClient);
    ASSERT_GT(maxClient.Height(), client.Height());
    int dh = maxClient.Height() - client.Height(), dw = maxClient.Width() - client.Width();
    EXPECT_EQ(ChildRect(dlg, 60019),
              CRect(logStart.left, logStart.top + dh, logStart.right + dw, logStart.bottom + dh));
    dlg.ShowWindow(SW_RESTORE);
    test::PumpPending();
    EXPECT_EQ(ChildRect(dlg, 60019), logStart);
    EXPECT_EQ(ChildRect(dlg, 1006), start[6]);
}

TEST_F(ModesFixture, ScaleReturnsExactlyToItsPlace)
{
    CRect window = WindowRect(dlg);
    Drag(dlg, WMSZ_RIGHT, 37, 0);
    Drag(dlg, WMSZ_BOTTOMRIGHT, 23, 51);
    Drag(dlg, WMSZ_RIGHT, -11, 0);
    dlg.SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ChildRect(dlg, 1004), start[4]);
    EXPECT_EQ(ChildRect(dlg, 1005), start[5]);
}

TEST_F(ModesFixture, NeverSmallerThanFirstShownAndAnAxisCanBeLocked)
{
    CRect window = WindowRect(dlg);
    MINMAXINFO info{};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, window.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height());
    // The window manager holds a resize to the minimum.
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() - 80, window.Height() - 50, SWP_NOMOVE | SWP_NOZORDER);
    CRect after = WindowRect(dlg);
    EXPECT_GE(after.Width(), window.Width());
    EXPECT_GE(after.Height(), window.Height());

    dlg.AllowSizing(0, 1);
    MINMAXINFO locked{};
    locked.ptMaxTrackSize = {4000, 4000};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&locked));
    EXPECT_EQ(locked.ptMaxTrackSize.x, window.Width());
    EXPECT_EQ(locked.ptMaxSize.x, window.Width());
    EXPECT_EQ(locked.ptMaxTrackSize.y, 4000);
}

TEST_F(ModesFixture, ASecondAddKeepsOneEntryAndUnknownIdsAreRefused)
{
    size_t count = dlg.Entries().size();
    dlg.AddControl(1001, 2, 2, 0, 0, 3, -1, -1, -1, -1);
    ASSERT_EQ(dlg.Entries().size(), count);
    const ResizeEntry* e = nullptr;
    for (const ResizeEntry& x : dlg.Entries())
        if (x.id == 1001)
            e = &x;
    ASSERT_TRUE(e);
    EXPECT_EQ(e->left, 2u);
    EXPECT_EQ(e->top, 0u);
    EXPECT_EQ(e->clip, 1u);
    EXPECT_EQ(e->repaint, 1u);
    // Modes and flags keep only their low bits.
    dlg.AddControl(1002, 17, 18, 0, 0, 4, -1, -1, -1, -1);
    for (const ResizeEntry& x : dlg.Entries())
        if (x.id == 1002) {
            EXPECT_EQ(x.left, 1u);
            EXPECT_EQ(x.right, 2u);
            EXPECT_EQ(x.clip, 0u);
        }
    EXPECT_EQ(dlg.UpdateControlRect(4242, nullptr), -1);
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(dlg.UpdateControlRect(1001, &r), 0);
    // The grip exists, hidden, anchored to the bottom-right corner.
    HWND grip = ::GetDlgItem(dlg.m_hWnd, CResizeDlg::kGripId);
    ASSERT_TRUE(grip);
    EXPECT_FALSE(::IsWindowVisible(grip));
}

TEST_F(ModesFixture, EraseLeavesOutTheClippedControlsOnly)
{
    // The grid and the status line carry the clip flag; the mode statics do not.
    HDC dc = ::GetDC(dlg.m_hWnd);
    dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
    CPoint inGrid = start[6].CenterPoint(), inLog = logStart.CenterPoint(), inStatic = start[1].CenterPoint();
    EXPECT_FALSE(::PtVisible(dc, inGrid.x, inGrid.y));
    EXPECT_FALSE(::PtVisible(dc, inLog.x, inLog.y));
    EXPECT_TRUE(::PtVisible(dc, inStatic.x, inStatic.y));
    ::ReleaseDC(dlg.m_hWnd, dc);
}

// The resizable screen bases anchor their grid (or log edit) and the status line after their hooks.
#define NOTHING(name)                                                                                                  \
    void name() override {}
#define RESIZABLE(Base, HOOKS, mainId)                                                                                 \
    {                                                                                                                  \
#Base, Base::IDD, mainId, [] {                         \
         struct R final : Base {                            \
             HOOKS(NOTHING)                                 \
             void PostNcDestroy() override {}               \
         };                                                 \
         return std::unique_ptr<CResizeDlg>(new R);         \
     }                                                               \
    }
struct Resizable {
    const char* name;
    UINT templateId;
    int mainId;
    std::function<std::unique_ptr<CResizeDlg>()> make;
};

std::vector<Resizable> ResizableCases()
{
    return {
        RESIZABLE(CAdmin1106, CADMIN1106_HOOKS, 4487),  RESIZABLE(CAdmin2106, CADMIN1106_HOOKS, 4494),
        RESIZABLE(CAdmin1405, CADMIN1405_HOOKS, 10079), RESIZABLE(CAdmin1406, CADMIN1406_HOOKS, 10085),
        RESIZABLE(CAdmin1407, CADMIN1407_HOOKS, 1018),  RESIZABLE(CAdminView, CADMINVIEW_HOOKS, 1046),
        RESIZABLE(CUser1404, CUSER1402_HOOKS, 60820),
    };
}

TEST(ResizableBases, GridStretchesAndTheStatusLineKeepsToTheBottom)
{
    for (const Resizable& c : ResizableCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CResizeDlg> dlg = c.make();
        ASSERT_TRUE(dlg->Create(c.templateId));
        dlg->ShowWindow(SW_SHOW);
        DWORD style = dlg->GetStyle();
        EXPECT_TRUE(style & WS_THICKFRAME);
        EXPECT_FALSE(style & WS_CLIPCHILDREN) << "the erase clipping needs the children drawn over";
        ASSERT_EQ(dlg->Entries().size(), 3u); // the grip, the main control, the status line
        CRect main = ChildRect(*dlg, c.mainId), log = ChildRect(*dlg, 60019), client;
        dlg->GetClientRect(&client);
        const int gapBelow = client.bottom - log.bottom, gapRight = client.right - main.right;

        // The window manager may hold the window to the screen: the expectations follow the
        // client area the drag really gave.
        auto clientSize = [&] {
            CRect r;
            dlg->GetClientRect(&r);
            return r.Size();
        };
        CSize before = clientSize();
        Drag(*dlg, WMSZ_LEFT, 30, 0);
        int dl = clientSize().cx - before.cx;
        ASSERT_GT(dl, 0);
        EXPECT_EQ(ChildRect(*dlg, c.mainId), CRect(main.left, main.top, main.right + dl, main.bottom));
        EXPECT_EQ(ChildRect(*dlg, 60019), CRect(log.left, log.top, log.right + dl, log.bottom));

        CSize wider = clientSize();
        Drag(*dlg, WMSZ_BOTTOMRIGHT, 40, 60);
        int dw = clientSize().cx - wider.cx + dl, dh = clientSize().cy - wider.cy;
        ASSERT_GT(dh, 0);
        EXPECT_EQ(ChildRect(*dlg, c.mainId), CRect(main.left, main.top, main.right + dw, main.bottom + dh));
        EXPECT_EQ(ChildRect(*dlg, 60019), CRect(log.left, log.top + dh, log.right + dw, log.bottom + dh));

        dlg->ShowWindow(SW_MAXIMIZE);
        test::PumpPending();
        dlg->GetClientRect(&client);
        EXPECT_EQ(client.bottom - ChildRect(*dlg, 60019).bottom, gapBelow);
        EXPECT_EQ(client.right - ChildRect(*dlg, c.mainId).right, gapRight);
        dlg->ShowWindow(SW_RESTORE);
        test::PumpPending();
        EXPECT_EQ(ChildRect(*dlg, 60019).top, log.top + dh);
        dlg->DestroyWindow();
    }
}

} // namespace
