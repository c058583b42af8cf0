// Opens any screen base by its template id through a derived class whose hooks do nothing but
// close, and fills what the derived screens would fill: sample rows in every grid, items in the
// combos, rows in the list pages, faces on the owner-drawn buttons. For looking at under Xvfb:
//   scripts/screenshot.sh --title "[1106]" shot.png build/ci/bin/pane_viewer.exe 5856
// Pages and captionless popups open inside a frame titled "viewer <id>".
#include "controls/grid/GridCtrl.h"
#include "controls/mycug/MyCug.h"
#include "screenbase/admpane/Admpane.h"
#include "screenbase/custpane/Custpane.h"

#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

#define QUIET(name)                                                                                                    \
    void name() override {}
// A base with quiet hooks; closing ends the viewer.
#define VIEW(Base, HOOKS)                                                                                              \
    {                                                                                                                  \
        Base::IDD, [](CWnd* parent) -> CDialog* {                                                                      \
            struct View final : Base {                                                                                 \
                explicit View(CWnd* p) : Base(p) {}                                                                    \
                HOOKS(QUIET)                                                                                           \
                void PostNcDestroy() override {}                                                                       \
            };                                                                                                         \
            return new View(parent);                                                                                   \
        }                                                                                                              \
    }
#define NO_HOOKS(HOOK)
#define CADMINVIEW_ALL(HOOK) CADMINVIEW_HOOKS(HOOK) CADMINVIEW_BUTTON_HOOKS(HOOK)

struct Entry {
    UINT id;
    std::function<CDialog*(CWnd*)> make;
};

const std::vector<Entry>& Bases()
{
    static const std::vector<Entry> bases = {
        VIEW(CAdmin1106, CADMIN1106_HOOKS),
        VIEW(CAdmin2106, CADMIN1106_HOOKS),
        VIEW(CAdmin1107, CADMIN1107_HOOKS),
        VIEW(CAdmin1108, CADMIN1108_HOOKS),
        VIEW(CAdmin1108_1, CADMIN1108_1_HOOKS),
        VIEW(CAdmin1108_2, CADMIN1108_2_HOOKS),
        VIEW(CAdmin1109, CADMIN1109_HOOKS),
        VIEW(CAdmin1110, CADMIN1110_HOOKS),
        VIEW(CAdmin1110_1, CADMIN1110_1_HOOKS),
        VIEW(CAdmin1110_2, CADMIN1110_2_HOOKS),
        VIEW(CAdmin1111, CADMIN1111_HOOKS),
        VIEW(CAdmin1111_1, CADMIN1111_1_HOOKS),
        VIEW(CAdmin1111_2, CADMIN1111_2_HOOKS),
        VIEW(CAdmin1112, CADMIN1112_HOOKS),
        VIEW(CAdmin1204, CADMIN1204_HOOKS),
        VIEW(CAdmin1207, CADMIN1207_HOOKS),
        VIEW(CAdmin1405, CADMIN1405_HOOKS),
        VIEW(CAdmin1406, CADMIN1406_HOOKS),
        VIEW(CAdmin1407, CADMIN1407_HOOKS),
        VIEW(CAdmin1503, CADMIN1503_HOOKS),
        VIEW(CAdmin1504, CADMIN1504_HOOKS),
        VIEW(CAdmin2504, CADMIN1504_HOOKS),
        VIEW(CAdmin1505, CADMIN1505_HOOKS),
        VIEW(CAdmin2505, CADMIN1505_HOOKS),
        VIEW(CAdmin1601, CADMIN1601_HOOKS),
        VIEW(CAdmin1602, CADMIN1602_HOOKS),
        VIEW(CAdmin1701, CADMIN1701_HOOKS),
        VIEW(CAdmin1701_1, CADMIN1701_1_HOOKS),
        VIEW(CAdmin1701_2, CADMIN1701_2_HOOKS),
        VIEW(CAdminView, CADMINVIEW_ALL),
        VIEW(CSCA, CSCA_HOOKS),
        VIEW(CUser1101, CUSER1101_HOOKS),
        VIEW(CUser1102, CUSER1102_HOOKS),
        VIEW(CUser1102_1, CUSER1102_1_HOOKS),
        VIEW(CUser1102_2, CUSER1102_2_HOOKS),
        VIEW(CUser1103, CUSER1103_HOOKS),
        VIEW(CUser2103, CUSER1103_HOOKS),
        VIEW(CUser1104, CUSER1104_HOOKS),
        VIEW(CUser2108, CUSER1104_HOOKS),
        VIEW(CUser1105, CUSER1105_HOOKS),
        VIEW(CUser1202, CUSER1202_HOOKS),
        VIEW(CUser1204, CUSER1204_HOOKS),
        VIEW(CUser2104, CUSER1204_HOOKS),
        VIEW(CUser1205, CUSER1205_HOOKS),
        VIEW(CUser2105, CUSER1205_HOOKS),
        VIEW(CUser1206, CUSER1206_HOOKS),
        VIEW(CUser2106, CUSER1206_HOOKS),
        VIEW(CUser1208, CUSER1208_HOOKS),
        VIEW(CUser1208Matters, CUSER1208MATTERS_HOOKS),
        VIEW(CUser1301, CUSER1301_HOOKS),
        VIEW(CUser1302, CUSER1302_HOOKS),
        VIEW(CUser1302_1, NO_HOOKS),
        VIEW(CUser1302_2, CUSER1302_2_HOOKS),
        VIEW(CUser1401, CUSER1401_HOOKS),
        VIEW(CUser2401, CUSER1401_HOOKS),
        VIEW(CUser1402, CUSER1402_HOOKS),
        VIEW(CUser1404, CUSER1402_HOOKS),
        VIEW(CUser1403, CUSER1403_HOOKS),
        VIEW(CUser1408, CUSER1408_HOOKS),
        VIEW(CUser1501, CUSER1501_HOOKS),
        VIEW(CUser1502, CUSER1502_HOOKS),
        VIEW(CUser1503, CUSER1503_HOOKS),
        VIEW(CUser2107, CUSER2107_HOOKS),
        VIEW(CZipcode, CZIPCODE_HOOKS),
        VIEW(CAmount, NO_HOOKS),
        VIEW(CExpcode, CEXPCODE_HOOKS),
        VIEW(CHoga, CHOGA_HOOKS),
        VIEW(COrderCheck, CORDERCHECK_HOOKS),
        VIEW(COrderCheck2, CORDERCHECK2_HOOKS),
        VIEW(COrderMini, CORDERMINI_HOOKS),
        VIEW(COrderMini_1, CORDERMINI_1_HOOKS),
        VIEW(COrderMini_2, NO_HOOKS),
        VIEW(CStopSense, CSTOPSENSE_HOOKS),
        VIEW(CVapwd, CVAPWD_HOOKS),
        VIEW(CYetContract, NO_HOOKS),
    };
    return bases;
}

// An owner-drawn button as a skin would show it: a raised face and its caption.
class Face : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        RECT r = dis->rcItem;
        ::DrawFrameControl(dis->hDC, &r, DFC_BUTTON,
                           DFCS_BUTTONPUSH | ((dis->itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
        wchar_t text[64] = {};
        ::GetWindowTextW(dis->hwndItem, text, 64);
        ::SetBkMode(dis->hDC, TRANSPARENT);
        ::SelectObject(dis->hDC, reinterpret_cast<HFONT>(::SendMessageW(::GetParent(dis->hwndItem), WM_GETFONT, 0, 0)));
        ::DrawTextW(dis->hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

std::vector<std::unique_ptr<CWnd>> g_keep;

void FillGrid(HWND dialog, HWND wnd)
{
    auto grid = std::make_unique<CGridCtrl>();
    if (!grid->SubclassDlgItem(static_cast<UINT>(::GetDlgCtrlID(wnd)), dialog))
        return;
    RECT rc;
    ::GetClientRect(wnd, &rc);
    const wchar_t* headings[] = {L"계좌번호", L"이름", L"종목", L"구분", L"수량", L"가격", L"금액", L"일시"};
    const wchar_t* names[] = {L"김민준", L"이서연", L"박지호", L"최수아", L"정도윤", L"강하은"};
    const wchar_t* codes[] = {L"101V3", L"201V3 350", L"301V3 340", L"105V3", L"CLF7"};
    int rows = rc.bottom / 20 < 2 ? 2 : rc.bottom / 20;
    grid->SetColumnCount(8);
    grid->SetFixedRowCount(1);
    grid->SetRowCount(rows);
    for (int c = 0; c < 8; ++c) {
        grid->SetColumnWidth(c, c == 0 ? 110 : 80);
        grid->SetCellText(0, c, headings[c]);
    }
    for (int r = 1; r < rows; ++r) {
        wchar_t text[32];
        std::swprintf(text, 32, L"5012-%02d-%04d", r, 1000 + r * 37);
        grid->SetCellText(r, 0, text);
        grid->SetCellText(r, 1, names[r % 6]);
        grid->SetCellText(r, 2, codes[r % 5]);
        grid->SetCellText(r, 3, r % 2 ? L"매수" : L"매도");
        grid->SetCellText(r, 4, std::to_wstring(r % 7 + 1).c_str());
        std::swprintf(text, 32, L"%.2f", 352.45 + r * 0.05);
        grid->SetCellText(r, 5, text);
        std::swprintf(text, 32, L"%d,%03d,000", 12 + r, (r * 137) % 1000);
        grid->SetCellText(r, 6, text);
        std::swprintf(text, 32, L"2026-12-27 09:%02d", 10 + r);
        grid->SetCellText(r, 7, text);
    }
    g_keep.push_back(std::move(grid));
}

void FillList(HWND list)
{
    HWND header = ListView_GetHeader(list);
    if (!header || Header_GetItemCount(header) == 0)
        return;
    const wchar_t* names[] = {L"김민준", L"이서연", L"박지호", L"최수아", L"정도윤", L"강하은", L"윤서준"};
    for (int i = 0; i < 7; ++i) {
        wchar_t account[32];
        std::swprintf(account, 32, L"5012-00-%04d", 1201 + i * 13);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = account;
        int row = ListView_InsertItem(list, &item);
        ListView_SetItemText(list, row, 1, const_cast<LPWSTR>(names[i]));
        ListView_SetItemText(list, row, 2, const_cast<LPWSTR>(i % 3 ? L"adm01" : L"adm02"));
        ListView_SetItemText(list, row, 3, const_cast<LPWSTR>(i % 3 ? L"강남지점" : L"본점영업"));
        if (i % 2 == 0)
            ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

BOOL CALLBACK FillChild(HWND child, LPARAM dialogHandle)
{
    HWND dialog = reinterpret_cast<HWND>(dialogHandle);
    if (::GetParent(child) != dialog)
        return TRUE;
    wchar_t cls[64] = {};
    ::GetClassNameW(child, cls, 64);
    std::wstring name(cls);
    LONG style = ::GetWindowLongW(child, GWL_STYLE);
    if (name == L"MFCGridCtrl") {
        FillGrid(dialog, child);
    } else if (name == L"ComboBox" && ::SendMessageW(child, CB_GETCOUNT, 0, 0) == 0) {
        for (const wchar_t* item : {L"전체", L"5012-00-1201 김민준", L"5012-00-1214 이서연"})
            ::SendMessageW(child, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        ::SendMessageW(child, CB_SETCURSEL, 0, 0);
    } else if (name == WC_LISTVIEWW && ListView_GetItemCount(child) == 0) {
        FillList(child);
    } else if (name == WC_TABCONTROLW && TabCtrl_GetItemCount(child) == 0) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        for (const wchar_t* text : {L"첫번째", L"두번째"}) {
            item.pszText = const_cast<LPWSTR>(text);
            TabCtrl_InsertItem(child, TabCtrl_GetItemCount(child), &item);
        }
    } else if (name == L"Button" && (style & BS_TYPEMASK) == BS_OWNERDRAW && !CWnd::FromHandlePermanent(child)) {
        auto face = std::make_unique<Face>();
        if (face->SubclassWindow(child))
            g_keep.push_back(std::move(face));
    }
    return TRUE;
}

// The outside-library grid over its placeholders (the postal-code popup, screen 1502).
void AttachProgramGrids(CDialog& dialog)
{
    const wchar_t* places[] = {L"서울특별시 강남구 역삼동", L"서울특별시 강남구 역삼1동", L"부산광역시 해운대구 우동"};
    for (int id : {62106, 60009, 60014}) {
        if (!::GetDlgItem(dialog.m_hWnd, id))
            continue;
        auto grid = std::make_unique<MyCug>();
        if (!grid->AttachGrid(&dialog, static_cast<UINT>(id)))
            continue;
        grid->SetNumberCols(2);
        grid->SetNumberRows(3);
        grid->SetColWidth(0, 80);
        grid->SetColWidth(1, 360);
        grid->QuickSetText(0, -1, L"우편번호");
        grid->QuickSetText(1, -1, L"주소");
        for (int r = 0; r < 3; ++r) {
            wchar_t code[16];
            std::swprintf(code, 16, L"135-%03d", 80 + r * 11);
            grid->QuickSetText(0, r, code);
            grid->QuickSetText(1, r, places[r]);
        }
        grid->RedrawAll();
        g_keep.push_back(std::move(grid));
    }
}

void Fill(CDialog& dialog)
{
    AttachProgramGrids(dialog);
    ::EnumChildWindows(dialog.m_hWnd, FillChild, reinterpret_cast<LPARAM>(dialog.m_hWnd));
    if (HWND log = ::GetDlgItem(dialog.m_hWnd, 60019))
        ::SetWindowTextW(log, L"조회가 완료되었습니다.");
    // The administrator view's log as a server answer fills it.
    if (HWND text = ::GetDlgItem(dialog.m_hWnd, 1046); text && (::GetWindowLongW(text, GWL_STYLE) & ES_MULTILINE))
        ::SetWindowTextW(text, L"[09:12:03] 현재접속자정보\r\n  demo01  5012-00-1201  127.0.0.1  09:01:44\r\n"
                               L"  demo02  5012-00-1214  127.0.0.1  09:05:10\r\n[09:12:03] 접속자 2명");
}

LRESULT CALLBACK FrameProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CLOSE) {
        ::DestroyWindow(wnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR args, int)
{
    UINT id = static_cast<UINT>(std::wcstoul(args, nullptr, 10));
    const Entry* entry = nullptr;
    for (const Entry& e : Bases())
        if (e.id == id)
            entry = &e;
    if (!entry) {
        ::MessageBoxW(nullptr, L"usage: pane_viewer.exe TEMPLATE-ID", L"viewer", MB_OK);
        return 2;
    }
    screenbase::RegisterTemplateClasses();
    CGridCtrl::RegisterWindowClass();

    // A frame for pages and captionless popups, so they have a window to live in and a title.
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = L"PaneViewerFrame";
    ::RegisterClassW(&wc);
    wchar_t title[32];
    std::swprintf(title, 32, L"viewer %u", id);
    HWND frame = ::CreateWindowExW(0, wc.lpszClassName, title, WS_OVERLAPPEDWINDOW, 20, 20, 1000, 620, nullptr, nullptr,
                                   instance, nullptr);
    CWnd frameWnd;
    frameWnd.Attach(frame);

    std::unique_ptr<CDialog> dialog(entry->make(&frameWnd));
    if (!dialog->Create(id, &frameWnd)) {
        frameWnd.Detach();
        return 1;
    }
    Fill(*dialog);
    bool child = (dialog->GetStyle() & WS_CHILD) != 0;
    if (child || !(dialog->GetStyle() & WS_CAPTION)) {
        CRect r;
        dialog->GetWindowRect(&r);
        ::SetWindowPos(frame, nullptr, 0, 0, r.Width() + 40, r.Height() + 60, SWP_NOMOVE | SWP_NOZORDER);
        dialog->SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::ShowWindow(frame, SW_SHOW);
    } else {
        dialog->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    dialog->ShowWindow(SW_SHOW);

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!::IsWindow(dialog->m_hWnd)) {
            break;
        }
        if (!::IsDialogMessageW(dialog->m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    frameWnd.Detach();
    return 0;
}
