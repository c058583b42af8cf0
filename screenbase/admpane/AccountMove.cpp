#include "screenbase/admpane/AccountMove.h"

#include "screenbase/common/PaneControls.h"

#include <oleauto.h>

#include <cwchar>
#include <cwctype>
#include <vector>

// ---- sorting ----

CListCtrlSortClass::CListCtrlSortClass(CListCtrl* list, int column) : m_list(list)
{
    int rows = m_list->GetItemCount();
    for (int i = 0; i < rows; ++i)
        m_list->SetItemData(
            i, reinterpret_cast<DWORD_PTR>(new CSortItem(m_list->GetItemData(i), m_list->GetItemText(i, column))));
}

CListCtrlSortClass::~CListCtrlSortClass()
{
    int rows = m_list->GetItemCount();
    for (int i = 0; i < rows; ++i) {
        auto* item = reinterpret_cast<CSortItem*>(m_list->GetItemData(i));
        if (!item)
            continue;
        m_list->SetItemData(i, item->m_data);
        delete item;
    }
}

void CListCtrlSortClass::Sort(int kind)
{
    m_list->SortItems(&CListCtrlSortClass::Compare, static_cast<DWORD_PTR>(static_cast<LPARAM>(kind)));
}

namespace {
int Sign(double d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

bool ParseDate(const CString& text, DATE* date)
{
    BSTR s = ::SysAllocString(text.GetString());
    bool ok = s && SUCCEEDED(::VarDateFromStr(s, LOCALE_USER_DEFAULT, 0, date));
    ::SysFreeString(s);
    return ok;
}
} // namespace

int CListCtrlSortClass::CompareTexts(const CString& a, const CString& b, int kind)
{
    int order = 0;
    switch (kind < 0 ? -kind : kind) {
    case 1: // a plain difference of two longs could overflow: only its sign counts
        order = Sign(static_cast<double>(std::wcstol(a.GetString(), nullptr, 10)) -
                     std::wcstol(b.GetString(), nullptr, 10));
        break;
    case 2: { // values less than 1 apart compare equal
        double d = std::wcstod(a.GetString(), nullptr) - std::wcstod(b.GetString(), nullptr);
        order = d > -1 && d < 1 ? 0 : Sign(d);
        break;
    }
    case 3:
        order = std::wcscmp(a.GetString(), b.GetString());
        break;
    case 4:
        order = _wcsicmp(a.GetString(), b.GetString());
        break;
    case 5: {
        DATE da = 0, db = 0;
        if (ParseDate(a, &da) && ParseDate(b, &db))
            order = Sign(da - db);
        break;
    }
    default:
        return 0;
    }
    return kind < 0 ? -order : order;
}

int CALLBACK CListCtrlSortClass::Compare(LPARAM a, LPARAM b, LPARAM kind)
{
    auto* ia = reinterpret_cast<CSortItem*>(a);
    auto* ib = reinterpret_cast<CSortItem*>(b);
    if (!ia || !ib)
        return 0;
    return CompareTexts(ia->m_text, ib->m_text, static_cast<int>(kind));
}

// ---- drag image ----

CImageList* CreateListDragImage(CListCtrl* list, POINT* origin)
{
    if (!list || list->GetSelectedCount() == 0)
        return nullptr;
    int first = ListView_GetTopIndex(list->m_hWnd);
    int last = first + ListView_GetCountPerPage(list->m_hWnd) - 1;
    if (last > list->GetItemCount() - 1)
        last = list->GetItemCount() - 1;
    CRect client;
    list->GetClientRect(&client);

    std::vector<std::pair<int, CRect>> rows;
    CRect all;
    for (int i = first; i <= last; ++i) {
        if (!(list->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        CRect r;
        ListView_GetItemRect(list->m_hWnd, i, &r, LVIR_BOUNDS);
        if (r.left < 0)
            r.left = 0;
        if (r.right > client.Width())
            r.right = client.Width();
        rows.emplace_back(i, r);
        if (all.IsRectEmpty())
            all = r;
        else
            all.UnionRect(&all, &r);
    }
    if (rows.empty() || all.IsRectEmpty())
        return nullptr;

    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, all.Width(), all.Height());
    {
        // The bitmap is given to the image list only once it is out of the DC.
        CMemoryDC dc(screen, bitmap);
        ::ReleaseDC(nullptr, screen);
        CBrush green(RGB(0, 255, 0));
        RECT fill{0, 0, all.Width(), all.Height()};
        dc.FillRect(&fill, &green);
        for (const auto& [row, r] : rows) {
            POINT pt{};
            HIMAGELIST one = ListView_CreateDragImage(list->m_hWnd, row, &pt);
            if (!one)
                continue;
            ImageList_Draw(one, 0, dc, r.left - all.left - 2, r.top - all.top, ILD_NORMAL);
            ImageList_Destroy(one);
        }
    }

    auto* image = new CImageList;
    if (!image->Create(all.Width(), all.Height(), ILC_COLOR24 | ILC_MASK, 0, 1)) {
        delete image;
        ::DeleteObject(bitmap);
        return nullptr;
    }
    ImageList_AddMasked(image->m_hImageList, bitmap, RGB(0, 255, 0));
    ::DeleteObject(bitmap);
    if (origin)
        *origin = all.TopLeft();
    return image;
}

// ---- the pages ----

namespace {
struct Column {
    const wchar_t* title;
    int width;
};

void SetUpLists(CListCtrl& left, CListCtrl& right, CImageList& rows, const Column (&leftColumns)[4],
                const Column (&rightColumns)[4])
{
    rows.Create(1, 1, ILC_COLOR24, 0, 1);
    for (CListCtrl* list : {&left, &right}) {
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list->SetImageList(&rows, LVSIL_SMALL);
        const Column(&columns)[4] = list == &left ? leftColumns : rightColumns;
        for (int c = 0; c < 4; ++c)
            list->InsertColumn(c, columns[c].title, LVCFMT_LEFT, columns[c].width);
    }
}

void SelectAll(CListCtrl& list)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void ClearSelection(CListCtrl& list)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, 0, LVIS_SELECTED);
}

void FinishMove(CListCtrl& target)
{
    target.EnsureVisible(0, FALSE);
    target.SetFocus();
}

// A header click on the sort column flips the order; another column sorts ascending.
void SortByHeader(CListCtrl& list, NMHDR* nm, int& sortColumn, bool& ascending)
{
    int column = reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem;
    if (column == sortColumn)
        ascending = !ascending;
    else {
        sortColumn = column;
        ascending = true;
    }
    CListCtrlSortClass(&list, column).Sort(ascending ? 3 : -3);
}

// The drag of one page: starts over the desktop with the mouse captured by the page.
void BeginListDrag(CWnd& page, CListCtrl* list, NMHDR* nm, CListCtrl*& dragList, CImageList*& dragImage)
{
    if (dragList || list->GetSelectedCount() == 0)
        return;
    POINT origin{};
    CImageList* image = CreateListDragImage(list, &origin);
    if (!image)
        return;
    CPoint at = reinterpret_cast<NMLISTVIEW*>(nm)->ptAction;
    dragList = list;
    dragImage = image;
    screenbase::BeginDrag(*image, 0, CPoint(at.x - origin.x, at.y - origin.y));
    list->ClientToScreen(&at);
    screenbase::DragEnter(CWnd::FromHandle(::GetDesktopWindow()), at);
    page.SetCapture();
}

void MoveListDrag(CWnd& page, CPoint point, CListCtrl& left, CListCtrl& right, HCURSOR arrow, HCURSOR no)
{
    page.ClientToScreen(&point);
    screenbase::DragMove(point);
    HWND under = ::WindowFromPoint(point);
    ::SetCursor(under == left.m_hWnd || under == right.m_hWnd ? arrow : no);
}

// Ends the drag and returns the window under the cursor (null when none).
HWND EndListDrag(CWnd& page, CPoint point, CListCtrl*& dragList, CImageList*& dragImage)
{
    ::ReleaseCapture();
    screenbase::DragLeave(CWnd::FromHandle(::GetDesktopWindow()));
    screenbase::EndDrag();
    page.ClientToScreen(&point);
    HWND under = ::WindowFromPoint(point);
    delete dragImage;
    dragImage = nullptr;
    dragList = nullptr;
    return under;
}

constexpr Column kPage1Left[4] = {{L"계좌번호", 110}, {L"소유자명", 87}, {L"관리자ID", 90}, {L"관리자명", 90}};
constexpr Column kPage1Right[4] = {{L"계좌번호", 110}, {L"소유자명", 87}, {L"신규관리자ID", 90}, {L"관리자명", 90}};
constexpr Column kPage2[4] = {{L"계좌번호", 110}, {L"계좌명", 87}, {L"관리사원ID", 90}, {L"관리사원명", 90}};
} // namespace

CAdminMovePage::CAdminMovePage(UINT templateId, CWnd* parent, int page) : CDialog(templateId, parent), m_page(page) {}
CAdminMovePage::~CAdminMovePage() = default;

void CAdminMovePage::InitListControl()
{
    if (m_page == 1)
        SetUpLists(m_listLeft, m_listRight, m_imageRows, kPage1Left, kPage1Right);
    else
        SetUpLists(m_listLeft, m_listRight, m_imageRows, kPage2, kPage2);
    m_nSortColumnLeft = m_nSortColumnRight = -1;
    m_hArrowCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    m_hNoCursor = ::LoadCursorW(nullptr, IDC_NO);
}

BOOL CAdminMovePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    InitListControl();
    return TRUE;
}

void CAdminMovePage::OnBnClickedButtonRightAll()
{
    SelectAll(m_listLeft);
    MoveRight();
}

void CAdminMovePage::OnBnClickedButtonLeftAll()
{
    SelectAll(m_listRight);
    MoveLeft();
}

void CAdminMovePage::OnLvnColumnclickListLeft(NMHDR* nm, LRESULT* result)
{
    SortByHeader(m_listLeft, nm, m_nSortColumnLeft, m_bAscendingLeft);
    *result = 0;
}

void CAdminMovePage::OnLvnColumnclickListRight(NMHDR* nm, LRESULT* result)
{
    SortByHeader(m_listRight, nm, m_nSortColumnRight, m_bAscendingRight);
    *result = 0;
}

void CAdminMovePage::OnBegindrag(CListCtrl* list, NMHDR* nm)
{
    BeginListDrag(*this, list, nm, m_pDragList, m_pDragImage);
}

void CAdminMovePage::OnMouseMove(UINT, CPoint point)
{
    if (m_pDragList)
        MoveListDrag(*this, point, m_listLeft, m_listRight, m_hArrowCursor, m_hNoCursor);
    Default();
}

void CAdminMovePage::OnLButtonUp(UINT, CPoint point)
{
    if (m_pDragList) {
        CListCtrl* source = m_pDragList;
        HWND target = EndListDrag(*this, point, m_pDragList, m_pDragImage);
        if (source == &m_listLeft && target == m_listRight.m_hWnd)
            MoveRight();
        else if (source == &m_listRight && target == m_listLeft.m_hWnd)
            MoveLeft();
    }
    Default();
}

BEGIN_MESSAGE_MAP(CAdminMovePage, CDialog)
    ON_WM_CLOSE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_BN_CLICKED(IDC_MOVE_RIGHT_ONE, &ThisClass::OnBnClickedButtonRightOne)
    ON_BN_CLICKED(IDC_MOVE_RIGHT_ALL, &ThisClass::OnBnClickedButtonRightAll)
    ON_BN_CLICKED(IDC_MOVE_LEFT_ONE, &ThisClass::OnBnClickedButtonLeftOne)
    ON_BN_CLICKED(IDC_MOVE_LEFT_ALL, &ThisClass::OnBnClickedButtonLeftAll)
END_MESSAGE_MAP()

// The page's own two lists.
#define ON_ADMIN_MOVE_LISTS(leftId, rightId)                                                                           \
    ON_NOTIFY(NM_DBLCLK, leftId, &ThisClass::OnNMDblclkListLeft)                                                       \
    ON_NOTIFY(NM_DBLCLK, rightId, &ThisClass::OnNMDblclkListRight)                                                     \
    ON_NOTIFY(LVN_BEGINDRAG, leftId, &ThisClass::OnLvnBegindragListLeft)                                               \
    ON_NOTIFY(LVN_BEGINDRAG, rightId, &ThisClass::OnLvnBegindragListRight)                                             \
    ON_NOTIFY(LVN_COLUMNCLICK, leftId, &ThisClass::OnLvnColumnclickListLeft)                                           \
    ON_NOTIFY(LVN_COLUMNCLICK, rightId, &ThisClass::OnLvnColumnclickListRight)

CAdmin1110_1::CAdmin1110_1(CWnd* parent) : CAdminMovePage(IDD, parent, 1) {}
CAdmin1110_1::~CAdmin1110_1() = default;
HINSTANCE CAdmin1110_1::GetResourceModule() const
{
    return ScreenLibraryModule();
}

SCREEN_EXCHANGE(CAdmin1110_1, CAdminMovePage, {IDC_MOVE_LEFT, &m_listLeft}, {IDC_MOVE_RIGHT, &m_listRight},
                {IDC_ADMIN_SELECT, &m_comboAdmin}, {IDC_MOVE_TO_ADMIN, &m_comboToAdmin},
                {IDC_MOVE_SHOW_ALL, &m_radioGubun1}, {IDC_MOVE_SHOW_FREE, &m_radioGubun2},
                {IDC_MOVE_SHOW_ASSIGNED, &m_radioGubun3})

BEGIN_MESSAGE_MAP(CAdmin1110_1, CAdminMovePage)
    ON_ADMIN_MOVE_LISTS(IDC_MOVE_LEFT, IDC_MOVE_RIGHT)
    ON_BN_CLICKED(IDC_MOVE_SHOW_ALL, &ThisClass::OnRadioGubun1)
    ON_BN_CLICKED(IDC_MOVE_SHOW_FREE, &ThisClass::OnRadioGubun2)
    ON_BN_CLICKED(IDC_MOVE_SHOW_ASSIGNED, &ThisClass::OnRadioGubun3)
    ON_CBN_SELCHANGE(IDC_ADMIN_SELECT, &ThisClass::OnAdminChanged)
    ON_CBN_SELCHANGE(IDC_MOVE_TO_ADMIN, &ThisClass::OnComboToAdminChanged)
    ON_BN_CLICKED(IDC_SEARCH, &ThisClass::OnSearchRequest)
    ON_BN_CLICKED(IDC_MOVE_ASSIGN, &ThisClass::OnButtonAlloc)
    ON_BN_CLICKED(IDC_APPLY_ACCOUNTS, &ThisClass::OnApplyAccountInfo)
END_MESSAGE_MAP()

bool CAdmin1110_1::CheckMoveVANumber(CString text, CListCtrl& list)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == text)
            return true;
    return false;
}

void CAdmin1110_1::MoveListItems(CListCtrl& source, CListCtrl& target, int mode)
{
    if (source.GetSelectedCount() == 0)
        return;
    ClearSelection(target);
    if (mode == 1) {
        for (int i = source.GetNextItem(-1, LVNI_SELECTED); i != -1; i = source.GetNextItem(i, LVNI_SELECTED)) {
            CString account = source.GetItemText(i, 0);
            if (CheckMoveVANumber(account, target) || source.GetItemText(i, 2) == m_strToAdminId ||
                m_strToAdminId.IsEmpty())
                continue;
            int row = target.InsertItem(target.GetItemCount(), account);
            target.SetItemText(row, 1, source.GetItemText(i, 1));
            target.SetItemText(row, 2, m_strToAdminId);
            target.SetItemText(row, 3, m_strToAdminName);
            target.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    } else {
        for (int i = source.GetItemCount() - 1; i >= 0; --i)
            if (source.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
                source.DeleteItem(i);
    }
    FinishMove(target);
}

CAdmin1110_2::CAdmin1110_2(CWnd* parent) : CAdminMovePage(IDD, parent, 2) {}
CAdmin1110_2::~CAdmin1110_2() = default;
HINSTANCE CAdmin1110_2::GetResourceModule() const
{
    return ScreenLibraryModule();
}

SCREEN_EXCHANGE(CAdmin1110_2, CAdminMovePage, {IDC_MOVE2_LEFT, &m_listLeft}, {IDC_MOVE2_RIGHT, &m_listRight})

BEGIN_MESSAGE_MAP(CAdmin1110_2, CAdminMovePage)
    ON_ADMIN_MOVE_LISTS(IDC_MOVE2_LEFT, IDC_MOVE2_RIGHT)
END_MESSAGE_MAP()

void CAdmin1110_2::MoveListItems(CListCtrl& source, CListCtrl& target)
{
    if (source.GetSelectedCount() == 0)
        return;
    ClearSelection(target);
    for (int i = source.GetNextItem(-1, LVNI_SELECTED); i != -1; i = source.GetNextItem(-1, LVNI_SELECTED)) {
        target.InsertItem(0, source.GetItemText(i, 0));
        for (int c = 1; c < 4; ++c)
            target.SetItemText(0, c, source.GetItemText(i, c));
        target.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        source.DeleteItem(i);
    }
    FinishMove(target);
}
