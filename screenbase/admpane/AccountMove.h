#pragma once
// The two pages of the virtual-account allocation screen 1110: two report lists side by side,
// rows moved between them by buttons, double-click and dragging, each list sortable by column.
#include "screenbase/admpane/AdmpaneApi.h"
#include "screenbase/admpane/AdmpaneIds.h"
#include "screenbase/common/ScreenBase.h"

// Sorts a list view by the text of one column. While the object lives every row's item data is
// a CSortItem holding the row's own data and its column text; the destructor puts the data back.
class ADMPANE_API CListCtrlSortClass {
public:
    // kind: 1 integers, 2 reals, 3 text, 4 text ignoring case, 5 date and time; negative
    // values sort the same way descending; any other kind leaves every pair equal.
    CListCtrlSortClass(CListCtrl* list, int column);
    virtual ~CListCtrlSortClass();
    CListCtrlSortClass(const CListCtrlSortClass&) = delete;
    CListCtrlSortClass& operator=(const CListCtrlSortClass&) = delete;
    void Sort(int kind);

    class ADMPANE_API CSortItem {
    public:
        CSortItem(DWORD_PTR data, const CString& text) : m_data(data), m_text(text) {}
        virtual ~CSortItem() = default;
        DWORD_PTR m_data;
        CString m_text;
    };

    // The order of two column texts under a kind (the list view's comparison).
    static int CompareTexts(const CString& a, const CString& b, int kind);

private:
    static int CALLBACK Compare(LPARAM a, LPARAM b, LPARAM kind);
    CListCtrl* m_list;
};

// A group-of-rows drag image: the selected visible rows' own images on one green-keyed bitmap.
// Null when the list has no selection; the caller owns the result. origin receives the top-left
// corner of the rows' union in list client coordinates.
ADMPANE_API CImageList* CreateListDragImage(CListCtrl* list, POINT* origin);

#define CADMIN1110_1_HOOKS(HOOK)                                                                                       \
    HOOK(InitControls)                                                                                                 \
    HOOK(OnScreenClose)                                                                                                \
    HOOK(OnRadioGubun1)                                                                                                \
    HOOK(OnRadioGubun2)                                                                                                \
    HOOK(OnRadioGubun3)                                                                                                \
    HOOK(OnAdminChanged) HOOK(OnComboToAdminChanged) HOOK(OnSearchRequest) HOOK(OnButtonAlloc) HOOK(OnApplyAccountInfo)
#define CADMIN1110_2_HOOKS(HOOK) HOOK(InitControls) HOOK(OnScreenClose)

// The list handling both pages of 1110 share: lists, sort state, drag state and the cursors.
// Each page says how a move goes; page 1 or 2 picks the columns.
class ADMPANE_API CAdminMovePage : public CDialog {
    SCREEN_REQUESTER_KEY()
public:
    CAdminMovePage(UINT templateId, CWnd* parent, int page);
    ~CAdminMovePage() override;

    SCREEN_HOOK(InitControls)
    SCREEN_HOOK(OnScreenClose)

    CListCtrl m_listLeft, m_listRight;
    int m_nSortColumnLeft = -1, m_nSortColumnRight = -1;
    bool m_bAscendingLeft = true, m_bAscendingRight = true;
    CListCtrl* m_pDragList = nullptr;   // the list a running drag started in
    CImageList* m_pDragImage = nullptr; // owned while a drag runs
    HCURSOR m_hArrowCursor = nullptr, m_hNoCursor = nullptr;
    CImageList m_imageRows; // 1 x 1: gives the rows their height

    void InitListControl();
    void OnBegindrag(CListCtrl* list, NMHDR* nm);
    CImageList* CreateDragImageEx(CListCtrl* list, POINT* origin) { return CreateListDragImage(list, origin); }

protected:
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    void OnBnClickedButtonRightOne() { MoveRight(); }
    void OnBnClickedButtonLeftOne() { MoveLeft(); }
    void OnBnClickedButtonRightAll();
    void OnBnClickedButtonLeftAll();
    void OnNMDblclkListLeft(NMHDR*, LRESULT* result)
    {
        MoveRight();
        *result = 0;
    }
    void OnNMDblclkListRight(NMHDR*, LRESULT* result)
    {
        MoveLeft();
        *result = 0;
    }
    void OnLvnBegindragListLeft(NMHDR* nm, LRESULT* result)
    {
        OnBegindrag(&m_listLeft, nm);
        *result = 0;
    }
    void OnLvnBegindragListRight(NMHDR* nm, LRESULT* result)
    {
        OnBegindrag(&m_listRight, nm);
        *result = 0;
    }
    void OnLvnColumnclickListLeft(NMHDR* nm, LRESULT* result);
    void OnLvnColumnclickListRight(NMHDR* nm, LRESULT* result);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    // The selected rows of one list to the other.
    virtual void MoveRight() = 0;
    virtual void MoveLeft() = 0;
    DECLARE_MESSAGE_MAP()

private:
    int m_page;
};

class ADMPANE_API CAdmin1110_1 : public CAdminMovePage {
    SCREEN_BASE(CAdmin1110_1, IDD_ADMIN1110_1)
public:
    CADMIN1110_1_HOOKS(SCREEN_HOOK)

    CComboBox m_comboAdmin, m_comboToAdmin;
    CButton m_radioGubun1, m_radioGubun2, m_radioGubun3;
    CString m_strToAdminId, m_strToAdminName; // the administrator chosen in IDC_MOVE_TO_ADMIN

    // mode 1 allocates (left to right), mode 2 withdraws (right to left).
    void MoveListItems(CListCtrl& source, CListCtrl& target, int mode);
    // True when some row of list has text in column 0 (case-sensitive).
    bool CheckMoveVANumber(CString text, CListCtrl& list);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void MoveRight() override { MoveListItems(m_listLeft, m_listRight, 1); }
    void MoveLeft() override { MoveListItems(m_listRight, m_listLeft, 2); }
    DECLARE_MESSAGE_MAP()
};

class ADMPANE_API CAdmin1110_2 : public CAdminMovePage {
    SCREEN_BASE(CAdmin1110_2, IDD_ADMIN1110_2)
public:
    CADMIN1110_2_HOOKS(SCREEN_HOOK)

    // Selected rows go to the top of target, so they arrive in reverse order.
    void MoveListItems(CListCtrl& source, CListCtrl& target);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void MoveRight() override { MoveListItems(m_listLeft, m_listRight); }
    void MoveLeft() override { MoveListItems(m_listRight, m_listLeft); }
    DECLARE_MESSAGE_MAP()
};
