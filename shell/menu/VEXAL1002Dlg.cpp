#include "shell/menu/VEXAL1002Dlg.h"

#include "controls/grid/GridMessages.h"
#include "platform/matrixui/UGEditBase.h"
#include "shell/menu/VEXAL1002Res.h"
#include "shell/menu/resource.h"

namespace {

constexpr wchar_t kCaption[] = L"화면툴바설정";
constexpr UINT UM_1002_REFRESH = WM_APP + 0x102;
constexpr COLORREF kTitleBack = RGB(100, 100, 100);

// The left grid's hidden first column: "0" a menu heading, "1" a screen.
constexpr wchar_t kHeadingMark[] = L"0";
constexpr wchar_t kScreenMark[] = L"1";

} // namespace

BEGIN_MESSAGE_MAP(CVEXAL1002Dlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(UM_GRID2000_DBLCLK, &CVEXAL1002Dlg::OnMenuGridDoubleClick)
    ON_MESSAGE(UM_GRID2001_DBLCLK, &CVEXAL1002Dlg::OnChosenGridDoubleClick)
    ON_MESSAGE(UM_1002_REFRESH, &CVEXAL1002Dlg::OnRefreshChosen)
    ON_BN_CLICKED(IDC_1002_ADD, &CVEXAL1002Dlg::OnAdd)
    ON_BN_CLICKED(IDC_1002_DELETE, &CVEXAL1002Dlg::OnDelete)
    ON_BN_CLICKED(IDC_1002_DELETE_ALL, &CVEXAL1002Dlg::OnDeleteAll)
    ON_BN_CLICKED(IDC_1002_RESET, &CVEXAL1002Dlg::OnReset)
    ON_BN_CLICKED(IDC_1002_TOP, &CVEXAL1002Dlg::OnTop)
    ON_BN_CLICKED(IDC_1002_UP, &CVEXAL1002Dlg::OnUp)
    ON_BN_CLICKED(IDC_1002_DOWN, &CVEXAL1002Dlg::OnDown)
    ON_BN_CLICKED(IDC_1002_BOTTOM, &CVEXAL1002Dlg::OnBottom)
    ON_BN_CLICKED(IDC_1002_RENAME, &CVEXAL1002Dlg::OnRename)
END_MESSAGE_MAP()

CVEXAL1002Dlg::CVEXAL1002Dlg(CWnd* parent) : CDialog(IDD, parent) {}

CVEXAL1002Dlg::~CVEXAL1002Dlg()
{
    if (m_hWnd)
        DestroyWindow();
}

menu::ToolbarItem CVEXAL1002Dlg::Bounded(std::wstring number, std::wstring name)
{
    if (number.size() > static_cast<std::size_t>(kNumberLength))
        number.resize(kNumberLength);
    if (name.size() > static_cast<std::size_t>(kNameLength))
        name.resize(kNameLength);
    return menu::ToolbarItem{std::move(number), std::move(name)};
}

std::vector<menu::ToolbarItem> CVEXAL1002Dlg::ResetItems(int loginKind)
{
    // The administrator's 1701 has no screen yet; its button answers as any unknown number does.
    static const wchar_t* const kAdmin[] = {L"1201,호가클릭", L"1203,체결미체결", L"1502,구좌수변경", L"1601,LossCut",
                                            L"1701,정산내역"};
    static const wchar_t* const kCustomer[] = {L"1201,호가클릭", L"1203,체결미체결", L"1204,고객담보금",
                                               L"1205,체결내역", L"1502,구좌수변경"};
    std::vector<menu::ToolbarItem> out;
    for (const wchar_t* value : loginKind == 55 ? kAdmin : kCustomer) {
        const std::wstring_view v(value);
        const std::size_t comma = v.find(L',');
        out.push_back(Bounded(std::wstring(v.substr(0, 4)), std::wstring(v.substr(comma + 1))));
    }
    return out;
}

BOOL CVEXAL1002Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (!m_brTitle.GetSafeHandle())
        m_brTitle.CreateSolidBrush(kTitleBack);

    m_pMenuGrid = std::make_unique<MyCug>();
    if (m_pMenuGrid->AttachGrid(this, IDC_1002_MENU_GRID)) {
        m_pMenuGrid->gridId = 2000;
        m_pMenuGrid->owner = this;
        m_pMenuGrid->colCount = 2;
        FillMenuGrid();
    }
    m_pChosenGrid = std::make_unique<MyCug>();
    if (m_pChosenGrid->AttachGrid(this, IDC_1002_CHOSEN_GRID)) {
        MyCug& g = *m_pChosenGrid;
        g.gridId = 2001;
        g.owner = this;
        g.colCount = 2;
        g.rowCount = menu::kMaxToolbarItems;
        g.SetNumberCols(2);
        g.SetNumberRows(menu::kMaxToolbarItems);
        g.SetColWidth(0, 80);
        g.SetColWidth(1, 200);
        g.QuickSetText(0, -1, L"화면번호");
        g.QuickSetText(1, -1, L"화면이름");
        for (int c = 0; c < 2; ++c)
            g.QuickSetAlignment(c, -1, UG_ALIGNCENTER | UG_ALIGNVCENTER);
    }
    m_Working = m_pSaved ? *m_pSaved : std::vector<menu::ToolbarItem>();
    if (m_Working.size() > static_cast<std::size_t>(menu::kMaxToolbarItems))
        m_Working.resize(menu::kMaxToolbarItems);
    ShowChosen();
    return TRUE;
}

void CVEXAL1002Dlg::FillMenuGrid()
{
    MyCug& g = *m_pMenuGrid;
    g.SetTopHeadingHeight(0);
    g.SetNumberCols(2);
    g.SetColWidth(0, 0);
    g.SetColWidth(1, 262);
    CMenu bar;
    if (!bar.LoadMenu(m_nLoginKind == 55 ? IDR_MENU_ADMIN : IDR_MENU_CUSTOMER))
        return;
    HMENU top = bar.GetSubMenu(0);
    struct Line {
        bool heading;
        std::wstring text;
    };
    std::vector<Line> lines;
    // Every screen group: the pop-ups before the first separator, after which the settings and
    // system entries follow.
    const int entries = ::GetMenuItemCount(top);
    for (int i = 0; i < entries; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        ::GetMenuItemInfoW(top, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            break;
        if (!info.hSubMenu)
            continue;
        wchar_t caption[128] = {};
        ::GetMenuStringW(top, static_cast<UINT>(i), caption, 128, MF_BYPOSITION);
        lines.push_back({true, caption});
        const int items = ::GetMenuItemCount(info.hSubMenu);
        for (int j = 0; j < items; ++j) {
            wchar_t text[128] = {};
            if (::GetMenuStringW(info.hSubMenu, static_cast<UINT>(j), text, 128, MF_BYPOSITION) > 0)
                lines.push_back({false, text});
        }
    }
    g.SetNumberRows(static_cast<long>(lines.size()));
    g.rowCount = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long row = static_cast<long>(i);
        g.QuickSetText(0, row, lines[i].heading ? kHeadingMark : kScreenMark);
        g.QuickSetText(1, row, lines[i].text.c_str());
        if (lines[i].heading) {
            g.QuickSetAlignment(1, row, UG_ALIGNCENTER | UG_ALIGNVCENTER);
            g.QuickSetFont(1, row, g.GetFont(2));
        } else {
            g.QuickSetAlignment(1, row, UG_ALIGNLEFT | UG_ALIGNVCENTER);
        }
    }
}

void CVEXAL1002Dlg::ShowChosen()
{
    if (!m_pChosenGrid || !m_pChosenGrid->GetSafeHwnd())
        return;
    MyCug& g = *m_pChosenGrid;
    for (long row = 0; row < menu::kMaxToolbarItems; ++row) {
        const bool has = row < static_cast<long>(m_Working.size());
        g.QuickSetText(0, row, has ? m_Working[static_cast<std::size_t>(row)].number.c_str() : L"");
        g.QuickSetText(1, row, has ? m_Working[static_cast<std::size_t>(row)].name.c_str() : L"");
        g.QuickSetAlignment(0, row, UG_ALIGNCENTER | UG_ALIGNVCENTER);
    }
    g.RedrawAll();
}

int CVEXAL1002Dlg::SelectedItem() const
{
    if (!m_pChosenGrid)
        return -1;
    const int row = m_pChosenGrid->GetRequestedRow();
    return row >= 0 && row < static_cast<int>(m_Working.size()) ? row : -1;
}

void CVEXAL1002Dlg::OnAdd()
{
    if (!m_pMenuGrid)
        return;
    const int row = m_pMenuGrid->GetRequestedRow();
    LPCWSTR mark = m_pMenuGrid->QuickGetText(0, row);
    LPCWSTR text = m_pMenuGrid->QuickGetText(1, row);
    if (row < 0 || !mark || std::wstring_view(mark) != kScreenMark || !text)
        return;
    // "[1201] 호가클릭 주문": the number inside the brackets, the name after them.
    const std::wstring line(text);
    if (line.size() < 7)
        return;
    if (m_Working.size() >= static_cast<std::size_t>(menu::kMaxToolbarItems)) {
        CString message;
        message.Format(L"선택메뉴 등록 갯수는 최대 %d개 입니다.", menu::kMaxToolbarItems);
        AfxShowMessageBox(m_hWnd, message, kCaption, MB_OK);
        return;
    }
    m_Working.push_back(Bounded(line.substr(1, 4), line.substr(7)));
    ShowChosen();
}

void CVEXAL1002Dlg::OnDelete()
{
    const int row = SelectedItem();
    if (row < 0)
        return;
    m_Working.erase(m_Working.begin() + row);
    m_pChosenGrid->SetHighlightRow(-1);
    ShowChosen();
}

void CVEXAL1002Dlg::OnDeleteAll()
{
    m_Working.clear();
    if (m_pChosenGrid)
        m_pChosenGrid->SetHighlightRow(-1);
    ShowChosen();
}

void CVEXAL1002Dlg::OnReset()
{
    m_Working = ResetItems(m_nLoginKind);
    ShowChosen();
}

void CVEXAL1002Dlg::MoveSelected(int step, bool toEnd)
{
    const int from = SelectedItem();
    if (from < 0)
        return;
    const int last = static_cast<int>(m_Working.size()) - 1;
    const int to = toEnd ? (step > 0 ? last : 0) : from + step;
    if (to < 0 || to > last || to == from)
        return;
    menu::ToolbarItem item = m_Working[static_cast<std::size_t>(from)];
    m_Working.erase(m_Working.begin() + from);
    m_Working.insert(m_Working.begin() + to, std::move(item));
    ShowChosen();
    m_pChosenGrid->SetHighlightRow(to);
    m_pChosenGrid->GotoRow(to); // the focus goes with the item, so the keys move on from there
}

void CVEXAL1002Dlg::OnRename()
{
    const int row = SelectedItem();
    if (row < 0)
        return;
    m_pChosenGrid->GotoCell(1, row);
    m_pChosenGrid->StartEdit();
}

void CVEXAL1002Dlg::SetToolbarItemLabel(int row, const wchar_t* text)
{
    if (row < 0 || row >= static_cast<int>(m_Working.size()))
        return;
    menu::ToolbarItem& item = m_Working[static_cast<std::size_t>(row)];
    item = Bounded(item.number, text ? text : L"");
    // The grid writes the editor's text into the cell after this returns; show the kept name.
    PostMessage(UM_1002_REFRESH);
}

LRESULT CVEXAL1002Dlg::OnRefreshChosen(WPARAM, LPARAM)
{
    ShowChosen();
    return 0;
}

bool CVEXAL1002Dlg::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId == 2001 && action == GridAction::LabelEdited) {
        SetToolbarItemLabel(cell.row, cell.text);
        return true;
    }
    return false;
}

LRESULT CVEXAL1002Dlg::OnMenuGridDoubleClick(WPARAM, LPARAM)
{
    OnAdd();
    return 0;
}

LRESULT CVEXAL1002Dlg::OnChosenGridDoubleClick(WPARAM, LPARAM)
{
    OnDelete();
    return 0;
}

bool CVEXAL1002Dlg::EditorHasFocus() const
{
    CUGEditBase* edit = m_pChosenGrid ? m_pChosenGrid->GetEditWindow() : nullptr;
    return edit && m_pChosenGrid->IsEditing() && ::GetFocus() == edit->GetSafeHwnd();
}

BOOL CVEXAL1002Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        // Escape never closes the dialog; it only cancels a rename in progress.
        if (EditorHasFocus())
            m_pChosenGrid->GetEditWindow()->Finish(true);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (EditorHasFocus()) {
            m_pChosenGrid->GetEditWindow()->Finish(false);
            return TRUE;
        }
        const HWND focus = ::GetFocus();
        if (focus && (focus == ::GetDlgItem(m_hWnd, IDOK) || focus == ::GetDlgItem(m_hWnd, IDCANCEL)))
            return CDialog::PreTranslateMessage(msg);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CVEXAL1002Dlg::OnOK()
{
    if (m_pSaved)
        *m_pSaved = m_Working;
    CDialog::OnOK();
}

void CVEXAL1002Dlg::OnDestroy()
{
    // The grids go before the window that holds them.
    m_pMenuGrid.reset();
    m_pChosenGrid.reset();
    Default();
}

HBRUSH CVEXAL1002Dlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    const int id = wnd ? wnd->GetDlgCtrlID() : 0;
    if (ctlColor == CTLCOLOR_STATIC && (id == IDC_1002_MENU_TITLE || id == IDC_1002_CHOSEN_TITLE)) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(kTitleBack);
        return static_cast<HBRUSH>(m_brTitle.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}
