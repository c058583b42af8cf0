#include "updater/ListBoxST.h"

BEGIN_MESSAGE_MAP(CListBoxST, CListBox)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CListBoxST::~CListBoxST()
{
    if (GetSafeHwnd())
        DeleteAll();
}

CListBoxST::Item* CListBoxST::ItemOf(int line) const
{
    LRESULT data = ::SendMessageW(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(line), 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<Item*>(data);
}

int CListBoxST::AddLine(LPCWSTR text, int image)
{
    int line = static_cast<int>(::SendMessageW(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    if (line < 0)
        return line;
    auto* item = new Item;
    item->image = image;
    ::SendMessageW(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(item));
    return line;
}

int CListBoxST::GetImage(int line) const
{
    const Item* item = ItemOf(line);
    return item ? item->image : -1;
}

void CListBoxST::DeleteAll()
{
    int n = static_cast<int>(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        delete ItemOf(i);
        ::SendMessageW(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    }
    ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0);
}

void CListBoxST::OnDestroy()
{
    DeleteAll();
    Default();
}

void CListBoxST::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    mis->itemHeight = static_cast<UINT>(m_height);
}

void CListBoxST::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (static_cast<int>(dis->itemID) < 0)
        return;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    ::FillRect(dis->hDC, &dis->rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const Item* item = ItemOf(static_cast<int>(dis->itemID));
    int x = dis->rcItem.left + 2;
    if (m_images && item && item->image >= 0) {
        ImageList_Draw(*m_images, item->image, dis->hDC, x, dis->rcItem.top, ILD_TRANSPARENT);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(*m_images, &cx, &cy);
        x += cx + 4;
    }
    wchar_t text[512] = {};
    int len = static_cast<int>(::SendMessageW(m_hWnd, LB_GETTEXTLEN, dis->itemID, 0));
    if (len > 0 && len < 512)
        ::SendMessageW(m_hWnd, LB_GETTEXT, dis->itemID, reinterpret_cast<LPARAM>(text));
    RECT r = dis->rcItem;
    r.left = x;
    ::SetBkMode(dis->hDC, TRANSPARENT);
    ::SetTextColor(dis->hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextW(dis->hDC, text, -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}
