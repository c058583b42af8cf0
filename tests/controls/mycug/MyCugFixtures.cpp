#include "tests/controls/mycug/MyCugFixtures.h"

namespace mycugtest {

TestWindow::TestWindow(int width, int height)
{
    CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), L"mycug test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, width, height,
             nullptr, nullptr);
}

TestWindow::~TestWindow()
{
    if (m_hWnd)
        DestroyWindow();
}

void TestWindow::AddPlace(UINT id, RECT r)
{
    ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

int TestWindow::Count(UINT message) const
{
    int n = 0;
    for (const Received& r : received)
        n += r.message == message;
    return n;
}

LRESULT TestWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER && message < 0x8000)
        received.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

PostalScreen::PostalScreen(TestServices& services, int key, int screen) : m_services(services), m_key(key)
{
    (void)screen;
    dialog.AddPlace(1001, RECT{10, 10, 410, 260});
    grid.AttachGrid(&dialog, 1001);
    grid.gridId = 1002;
    grid.owner = nullptr; // the postal-code dialog itself asks nothing
    grid.ownerKey = key;
    services.screens[key] = {dialog.m_hWnd, this};
}

PostalScreen::~PostalScreen()
{
    m_services.screens.erase(m_key);
}

void PostalScreen::Fill(const std::vector<std::pair<std::wstring, std::wstring>>& rows)
{
    grid.SetNumberCols(2);
    grid.SetNumberRows(static_cast<long>(rows.size()));
    grid.rowCount = static_cast<int>(rows.size());
    grid.colCount = 2;
    grid.SetColWidth(0, 80);
    grid.SetColWidth(1, 300);
    grid.QuickSetText(0, -1, L"우편번호");
    grid.QuickSetText(1, -1, L"주소");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        grid.QuickSetText(0, static_cast<long>(i), rows[i].first.c_str());
        grid.QuickSetText(1, static_cast<long>(i), rows[i].second.c_str());
    }
}

bool PostalScreen::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != 1002)
        return false;
    if (action == GridAction::PostalLookupActive)
        return lookupFlag;
    if (action == GridAction::PostalRowChosen) {
        returned.push_back(cell.row);
        return true;
    }
    return false;
}

LotsScreen::LotsScreen() : window(700, 300)
{
    window.AddPlace(60009, RECT{10, 10, 510, 80});
    window.AddPlace(60014, RECT{10, 100, 510, 170});
    struct Shape {
        RecordingCug& grid;
        UINT place;
        int id;
        const wchar_t* title;
    };
    for (const Shape& s :
         {Shape{current, 60009, 2022, L"현재 기본 계좌정보"}, Shape{change, 60014, 2020, L"상품 구좌수 선택"}}) {
        s.grid.AttachGrid(&window, s.place);
        s.grid.gridId = s.id;
        s.grid.owner = this;
        s.grid.rowCount = 3;
        s.grid.colCount = 4;
        s.grid.SetTopHeadingHeight(0);
        s.grid.SetNumberCols(4);
        s.grid.SetNumberRows(3);
        const int widths[4] = {129, 130, 129, 110};
        for (int c = 0; c < 4; ++c)
            s.grid.SetColWidth(c, widths[c]);
        s.grid.JoinCells(0, 0, 3, 0);
        s.grid.QuickSetText(0, 0, s.title);
        for (int c = 0; c < 4; ++c)
            for (long r = 0; r < 3; ++r) {
                s.grid.QuickSetAlignment(c, r, UG_ALIGNCENTER | UG_ALIGNVCENTER);
                s.grid.QuickSetBorder(c, r, UG_BDR_LEFT | UG_BDR_TOP | UG_BDR_RIGHT | UG_BDR_BOTTOM);
            }
    }
    current.QuickSetText(0, 1, L"상품계좌 종류");
    current.QuickSetText(1, 1, L"선물");
    current.QuickSetText(2, 1, L"운영구좌수");
    current.QuickSetText(3, 1, L"1,000");
    current.QuickSetText(0, 2, L"잔여담보금");
    current.QuickSetText(1, 2, L"25,000,000");
    change.QuickSetText(0, 1, L"상품계좌 종류");
    change.QuickSetCellType(1, 1, UGCT_DROPLIST);
    change.QuickSetLabelText(1, 1, L"선물\n옵션\n주식선물\n");
    change.QuickSetText(1, 1, L"선물");
    change.QuickSetText(0, 2, L"잔여담보금 변경");
    change.QuickSetText(1, 2, L"25,000,000");
}

bool LotsScreen::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId == 2020 && action == GridAction::ProductKindChosen) {
        LPCWSTR kind = change.QuickGetText(cell.col, cell.row);
        lotUpdates.emplace_back(kind ? kind : L"");
        return true;
    }
    return false;
}

IndicatorPage::IndicatorPage(TestServices& services, int key) : m_services(services), m_key(key)
{
    window.AddPlace(1141, RECT{10, 10, 260, 300});
    grid.AttachGrid(&window, 1141);
    grid.gridId = 2023;
    grid.owner = this;
    grid.ownerKey = key;
    grid.SetNumberCols(1);
    grid.SetNumberRows(8);
    grid.SetColWidth(0, 200);
    grid.rowCount = 8;
    grid.colCount = 1;
    for (long r = 0; r < 8; ++r)
        grid.QuickSetText(0, r, (L"지표 " + std::to_wstring(r)).c_str());
    services.screens[key] = {window.m_hWnd, this};
}

IndicatorPage::~IndicatorPage()
{
    m_services.screens.erase(m_key);
}

bool IndicatorPage::OnGridAction(int gridId, GridAction action, const GridActionCell&)
{
    return gridId == 2023 && action == GridAction::ClicksBlocked && blockWord != 0;
}

LPARAM At(POINT p)
{
    return MAKELPARAM(p.x, p.y);
}

POINT Centre(CUGCtrl& grid, int col, long row)
{
    RECT r{};
    grid.GetCellRect(col, row, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(CUGCtrl& grid, int col, long row)
{
    const POINT p = Centre(grid, col, row);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    grid.SendMessage(WM_LBUTTONUP, 0, At(p));
}

void DoubleClick(CUGCtrl& grid, int col, long row)
{
    const POINT p = Centre(grid, col, row);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    grid.SendMessage(WM_LBUTTONUP, 0, At(p));
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
    grid.SendMessage(WM_LBUTTONUP, 0, At(p));
}

void Key(CUGCtrl& grid, UINT vk)
{
    grid.SendMessage(WM_KEYDOWN, vk, 1);
}

COLORREF BackOf(CUGCtrl& grid, int col, long row)
{
    CUGCell cell;
    grid.GetCell(col, row, &cell);
    return (cell.GetPropertyFlags() & UGCELL_BACKCOLOR_SET) ? cell.GetBackColor() : CLR_NONE;
}

void FillEveryType(MyCug& g)
{
    g.SetNumberCols(2);
    g.SetNumberRows(9);
    g.SetColWidth(0, 150);
    g.SetColWidth(1, 220);
    g.SetDefRowHeight(22);
    g.QuickSetText(0, -1, L"종류");
    g.QuickSetText(1, -1, L"셀");
    g.QuickSetCellType(0, -1, g.GetSortArrowTypeId());
    g.QuickSetCellTypeEx(0, -1, 18);
    g.QuickSetCellType(1, -1, g.GetSortArrowTypeId());
    g.QuickSetCellTypeEx(1, -1, 34);
    const wchar_t* names[] = {L"펼침 (expand)",  L"  하위 행",   L"단추 (button)", L"여러 글꼴 (multi-font)",
                              L"라디오 (radio)", L"드롭 리스트", L"체크 박스",     L"펼침 (expand)",
                              L"  하위 행"};
    for (long r = 0; r < 9; ++r)
        g.QuickSetText(0, r, names[r]);
    g.QuickSetCellType(1, 0, g.GetExpandTypeId());
    g.QuickSetLabelText(1, 0, L"선물 지표");
    g.QuickSetText(1, 1, L"이동평균");
    g.QuickSetCellType(1, 2, g.GetButtonTypeId());
    g.QuickSetText(1, 2, L"조회");
    g.QuickSetAlignment(1, 2, UG_ALIGNCENTER | UG_ALIGNVCENTER);
    g.QuickSetCellType(1, 3, g.GetMultiFontTypeId());
    g.QuickSetText(1, 3, L"가격 <:C,255,0,0>상승<:C,0,0,255> 하락");
    g.QuickSetCellType(1, 4, g.GetRadioTypeId());
    g.QuickSetLabelText(1, 4, L"일봉\n주봉\n월봉\n");
    g.QuickSetNumber(1, 4, 1);
    g.SetRowHeight(4, 54);
    g.QuickSetCellType(1, 5, UGCT_DROPLIST);
    g.QuickSetLabelText(1, 5, L"선물\n옵션\n");
    g.QuickSetText(1, 5, L"선물");
    g.QuickSetCellType(1, 6, UGCT_CHECKBOX);
    g.QuickSetNumber(1, 6, 1);
    g.QuickSetText(1, 6, L"실시간");
    g.QuickSetCellType(1, 7, g.GetExpandTypeId());
    g.QuickSetLabelText(1, 7, L"옵션 지표");
    g.QuickSetText(1, 8, L"볼린저밴드");
}

} // namespace mycugtest
