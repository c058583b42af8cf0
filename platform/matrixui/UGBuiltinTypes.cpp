#include "platform/matrixui/UGBuiltinTypes.h"

#include "platform/matrixui/UGCtrl.h"

#include <vector>

namespace {

// The lines of a drop list's label, each ended by a line feed (a last line without one counts too).
std::vector<CString> ChoicesOf(LPCWSTR label)
{
    std::vector<CString> out;
    if (!label)
        return out;
    CString line;
    for (const wchar_t* p = label; *p; ++p) {
        if (*p == L'\n') {
            line.Remove(L'\r');
            out.push_back(line);
            line.Empty();
        } else {
            line += *p;
        }
    }
    if (!line.IsEmpty())
        out.push_back(line);
    return out;
}

// Width of the drop button at the right of a drop-list cell.
constexpr int kButtonWidth = 15;

} // namespace

// The open list of a drop-list cell: a pop-up list box that ends on a click, Enter, Escape or
// losing the focus.
class CUGDropListWnd : public CWnd {
public:
    CUGDropListWnd(CUGDropListType& type, int col, long row) : m_col(col), m_row(row), m_type(type) {}
    int m_col;
    long m_row;

protected:
    void OnLButtonUp(UINT, CPoint)
    {
        Default();
        Take();
    }
    void OnKeyDown(UINT key, UINT, UINT)
    {
        if (key == VK_RETURN)
            Take();
        else if (key == VK_ESCAPE)
            m_type.CloseList();
        else
            Default();
    }
    UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    void OnKillFocus(CWnd*)
    {
        Default();
        // Closing from inside the focus change would destroy the window under the system's feet.
        PostMessage(WM_CLOSE);
    }
    void OnClose() { m_type.CloseList(); }
    DECLARE_MESSAGE_MAP()

private:
    void Take()
    {
        const int index = static_cast<int>(SendMessage(LB_GETCURSEL));
        if (index >= 0)
            m_type.Choose(m_col, m_row, index);
    }
    CUGDropListType& m_type;
};

BEGIN_MESSAGE_MAP(CUGDropListWnd, CWnd)
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_KILLFOCUS()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CUGDropListType::CUGDropListType()
{
    SetTextEditMode(0);
}
CUGDropListType::~CUGDropListType()
{
    CloseList();
}

bool CUGDropListType::IsListOpen() const
{
    return m_list && m_list->GetSafeHwnd();
}
HWND CUGDropListType::GetListWindow() const
{
    return m_list ? m_list->GetSafeHwnd() : nullptr;
}

void CUGDropListType::CloseList()
{
    if (!m_list)
        return;
    std::unique_ptr<CUGDropListWnd> list = std::move(m_list);
    if (list->GetSafeHwnd())
        list->DestroyWindow();
}

bool CUGDropListType::OpenList(int col, long row)
{
    CloseList();
    CUGCell cell;
    if (!m_ctrl || !m_ctrl->GetCell(col, row, &cell) || cell.GetReadOnly())
        return false;
    const std::vector<CString> choices = ChoicesOf(cell.GetLabelText());
    RECT rect;
    if (choices.empty() || !m_ctrl->GetCellRect(col, row, &rect))
        return false;
    OnCellTypeNotify(col, row, UGCT_DROPLISTSTART, 0);
    m_ctrl->ClientToScreen(&rect);
    const int lineHeight = 16;
    const int lines = static_cast<int>(choices.size() < 8 ? choices.size() : 8);
    auto list = std::make_unique<CUGDropListWnd>(*this, col, row);
    HWND owner = ::GetAncestor(m_ctrl->GetSafeHwnd(), GA_ROOT);
    if (!list->CreateEx(WS_EX_TOOLWINDOW, L"LISTBOX", L"", WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, rect.left,
                        rect.bottom, rect.right - rect.left, lines * lineHeight + 4, owner, nullptr))
        return false;
    list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(&cell)), FALSE);
    list->SendMessage(LB_SETITEMHEIGHT, 0, lineHeight);
    int current = -1;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choices[i].GetString()));
        if (cell.GetText() && choices[i] == cell.GetText())
            current = static_cast<int>(i);
    }
    list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(current));
    list->ShowWindow(SW_SHOW);
    list->SetFocus();
    m_list = std::move(list);
    return true;
}

bool CUGDropListType::Choose(int col, long row, int index)
{
    CUGCell cell;
    if (!m_ctrl || !m_ctrl->GetCell(col, row, &cell))
        return false;
    const std::vector<CString> choices = ChoicesOf(cell.GetLabelText());
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return false;
    CloseList();
    cell.SetText(choices[static_cast<std::size_t>(index)]);
    m_ctrl->SetCell(col, row, &cell);
    m_ctrl->RedrawCell(col, row);
    if (m_ctrl->GetSafeHwnd())
        m_ctrl->SetFocus();
    OnCellTypeNotify(col, row, UGCT_DROPLISTSELECT, index);
    return true;
}

BOOL CUGDropListType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (!updn || !rect || !point)
        return FALSE;
    if (point->x < rect->right - kButtonWidth)
        return FALSE;
    return OpenList(col, row) ? TRUE : FALSE;
}

BOOL CUGDropListType::OnKeyDown(int col, long row, UINT* vcKey)
{
    const bool altDown = *vcKey == VK_DOWN && (::GetKeyState(VK_MENU) & 0x8000);
    if (*vcKey == VK_RETURN || *vcKey == VK_F4 || altDown)
        return OpenList(col, row) ? TRUE : FALSE;
    return FALSE;
}

void CUGDropListType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    RECT text = *rect;
    text.right -= kButtonWidth;
    CUGCellType::OnDraw(dc, &text, col, row, cell, selected, current);
    RECT button = *rect;
    button.left = button.right - kButtonWidth;
    ::DrawFrameControl(dc->GetSafeHdc(), &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
}

void CUGCheckBoxType::Toggle(int col, long row)
{
    CUGCell cell;
    if (!m_ctrl || !m_ctrl->GetCell(col, row, &cell) || cell.GetReadOnly())
        return;
    const double next = cell.GetNumber() != 0 ? 0 : 1;
    cell.SetNumber(next);
    m_ctrl->SetCell(col, row, &cell);
    m_ctrl->RedrawCell(col, row);
    OnCellTypeNotify(col, row, UGCT_CHECKBOXSET, static_cast<LONG_PTR>(next));
}

BOOL CUGCheckBoxType::OnLClicked(int col, long row, int updn, RECT* rect, POINT* point)
{
    if (!updn || !rect || !point)
        return FALSE;
    if (point->x > rect->left + 16)
        return FALSE;
    Toggle(col, row);
    return TRUE;
}

BOOL CUGCheckBoxType::OnKeyDown(int col, long row, UINT* vcKey)
{
    if (*vcKey != VK_SPACE)
        return FALSE;
    Toggle(col, row);
    return TRUE;
}

void CUGCheckBoxType::OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current)
{
    DrawBackground(dc, rect, BackColourOf(cell, row, selected, current));
    const int size = 13;
    RECT box{rect->left + 2, rect->top + ((rect->bottom - rect->top) - size) / 2, 0, 0};
    box.right = box.left + size;
    box.bottom = box.top + size;
    ::DrawFrameControl(dc->GetSafeHdc(), &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | DFCS_FLAT | (cell->GetNumber() != 0 ? DFCS_CHECKED : 0));
    RECT text = *rect;
    DrawText(dc, &text, size + 3, col, row, cell, selected, current);
}
