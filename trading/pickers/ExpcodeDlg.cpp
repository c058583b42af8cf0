#include "trading/pickers/ExpcodeDlg.h"

#include "controls/grid/GridMessages.h"
#include "core/global/SkinIndex.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/screens/ScreenServices.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr COLORREF kHeading = 0xF3EDE7;
constexpr COLORREF kTitle = 0xF3F3F3;
constexpr COLORREF kStrike = 0xE6E6E6;
constexpr COLORREF kMark = 0xFF9600;
constexpr COLORREF kCurrent = 0x0000FF;
constexpr int kStrikeColumn = 4;

std::wstring StrikeText(double strike)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2lf", strike);
    return text;
}

bool ParseCellKey(const std::wstring& key, int& row, int& col)
{
    return std::swscanf(key.c_str(), L"%d|%d", &row, &col) == 2;
}

} // namespace

BEGIN_MESSAGE_MAP(CExpcodeDlg, CExpcode)
    ON_WM_CLOSE()
    ON_MESSAGE(UM_GRID1007_CLICK, &CExpcodeDlg::OnSeriesCellClick)
END_MESSAGE_MAP()

CExpcodeDlg::CExpcodeDlg() : CExpcode(nullptr)
{
    CGridCtrl::RegisterWindowClass();
}

BOOL CExpcodeDlg::OnInitDialog()
{
    CExpcode::OnInitDialog();
    for (int i = 0; i < 4; ++i)
        m_btnFuture[i].SubclassDlgItem(IDC_FUTURE_MONTH1 + i, this);
    m_btnClose.SubclassDlgItem(IDC_CLOSE, this);
    SetButtonSkins();
    SetFutureButtonTexts();
    BuildSeriesGrid();
    return TRUE;
}

void CExpcodeDlg::SetButtonSkins()
{
    if (!m_pSkins)
        return;
    for (MyWBButton& b : m_btnFuture)
        b.SetBitmapStrip(m_pSkins->Skin(SKIN_BUTTON_DEFAULT_SELECT), 2, 2, 2, 2);
    m_btnClose.SetBitmapStrip(m_pSkins->Skin(SKIN_BUTTON_DEFAULT), 2, 2, 2, 2);
}

void CExpcodeDlg::SetFutureButtonTexts()
{
    std::shared_ptr<CMasterCodeStore> store = CurrentMasterCodeStore();
    if (!store || store->IndexFuturesMonths().size() < 4)
        return;
    for (int i = 0; i < 4; ++i) {
        wchar_t text[32];
        std::swprintf(text, 32, L"선물 %02d월물", store->IndexFuturesMonths()[static_cast<std::size_t>(i)]);
        m_btnFuture[i].SetWindowText(text);
    }
}

void CExpcodeDlg::BuildSeriesGrid()
{
    pickers::SetUpPickerGrid(m_grid, m_hWnd, IDC_EXPCODE_GRID, m_hWnd, 1007, 3, 9, kHeading, 0xDCDCDC);
    LOGFONTW bold = pickers::FontRecord(m_grid.GetListFont());
    bold.lfWeight = FW_BOLD;
    m_grid.SetFixedRowsBackColour(2);
    m_grid.SetRowHeight(0, 22);
    m_grid.SetRowHeight(1, 22);
    const int widths[9] = {27, 27, 27, 27, 49, 27, 27, 27, 27};
    for (int c = 0; c < 9; ++c)
        m_grid.SetColumnWidth(c, widths[c]);
    m_grid.MergeCells(CCellRange(0, 0, 0, 3));
    m_grid.MergeCells(CCellRange(0, 4, 1, 4));
    m_grid.MergeCells(CCellRange(0, 5, 0, 8));
    for (auto [col, text] : {std::pair{0, L"콜옵션"}, std::pair{4, L"행사가"}, std::pair{5, L"풋옵션"}}) {
        m_grid.SetCellText(0, col, text);
        m_grid.SetCellFormat(0, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_grid.SetCellBackColour(0, col, kTitle);
    }
    m_CellToCode.clear();
    m_CodeToCell.clear();
    std::shared_ptr<CMasterCodeStore> store = CurrentMasterCodeStore();
    if (!store)
        return;
    const auto& months = store->IndexOptionMonths();
    const int monthCount = static_cast<int>(months.size());
    for (int i = 0; i < monthCount && i < CMasterCodeStore::kMonthGroups; ++i) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%d월", months[static_cast<std::size_t>(i)]);
        for (int col : {5 + i, 3 - i}) {
            m_grid.SetCellText(1, col, text);
            m_grid.SetCellFormat(1, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            m_grid.SetCellBackColour(1, col, kTitle);
            m_grid.SetCellValuePair(1, col, -2, 0);
        }
    }
    int widest = 0;
    for (int i = 1; i < monthCount && i < CMasterCodeStore::kMonthGroups; ++i)
        if (store->IndexOptionStrikes(i).size() > store->IndexOptionStrikes(widest).size())
            widest = i;
    const std::vector<double>& rows = store->IndexOptionStrikes(widest);
    m_grid.SetRowCount(static_cast<int>(rows.size()) + 2);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int r = static_cast<int>(k) + 2;
        m_grid.SetCellText(r, kStrikeColumn, StrikeText(rows[rows.size() - 1 - k]));
        m_grid.SetCellFormat(r, kStrikeColumn, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_grid.SetCellBackColour(r, kStrikeColumn, kStrike);
        m_grid.SetRowHeight(r, 21);
    }
    for (int i = 0; i < monthCount && i < CMasterCodeStore::kMonthGroups; ++i)
        for (double s : store->IndexOptionStrikes(i)) {
            const int row = FindStrikeRow(s);
            if (row < 0)
                continue;
            for (auto [col, right] : {std::pair{5 + i, 1}, std::pair{3 - i, 0}}) {
                const tag_pk_mastercode* r = store->FindOptionByStrike(right, i, s);
                if (!r)
                    continue;
                const std::string code(r->code, strnlen(r->code, sizeof r->code));
                m_grid.SetCellText(row, col, L"○");
                m_grid.SetCellFormat(row, col, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                m_grid.SetCellFont(row, col, &bold);
                m_grid.SetCellTextColour(row, col, kMark);
                const std::wstring key = MakeCellKey(row, col);
                m_CellToCode[key] = code;
                m_CodeToCell[code] = key;
            }
        }
}

int CExpcodeDlg::FindStrikeRow(double strike)
{
    const std::wstring text = StrikeText(strike);
    for (int r = 2; r < m_grid.GetRowCount(); ++r)
        if (m_grid.GetCellText(r, kStrikeColumn) == text)
            return r;
    return -1;
}

void CExpcodeDlg::ShowBelow(IExpcodeOwner* owner, int left, int top, int right, int bottom)
{
    m_pOwner = owner;
    m_rcAnchor = RECT{left, top, right, bottom};
    pickers::MoveKeepingSize(*this, left, bottom + 2);
    MarkCurrentFuture();
    MarkCurrentOption();
}

void CExpcodeDlg::MarkCurrentFuture()
{
    for (MyWBButton& b : m_btnFuture) {
        if (!b.GetSafeHwnd())
            continue;
        b.SetPressedLook(FALSE);
        b.SetTextColour(0x000000);
        b.Invalidate();
    }
    if (!m_pOwner)
        return;
    const std::string code = m_pOwner->CurrentCode();
    if (code.empty() || GetProductKind(code.c_str()) != PRODUCT_INDEX_FUTURES)
        return;
    std::shared_ptr<CMasterCodeStore> store = CurrentMasterCodeStore();
    const int i = store ? store->FindIndexA(code.c_str()) : -1;
    if (i >= 0 && i <= 3 && m_btnFuture[i].GetSafeHwnd()) {
        m_btnFuture[i].SetPressedLook(TRUE);
        m_btnFuture[i].SetTextColour(0xFFFFFF);
        m_btnFuture[i].Invalidate();
    }
}

void CExpcodeDlg::MarkCurrentOption()
{
    for (int r = 2; r < m_grid.GetRowCount(); ++r)
        for (int c = 0; c < 9; ++c)
            if (c != kStrikeColumn)
                m_grid.SetCellTextColour(r, c, kMark);
    m_grid.Invalidate();
    if (!m_pOwner)
        return;
    const std::string code = m_pOwner->CurrentCode();
    if (code.empty() || GetProductKind(code.c_str()) != PRODUCT_INDEX_OPTIONS)
        return;
    auto it = m_CodeToCell.find(code);
    int row = 0, col = 0;
    if (it != m_CodeToCell.end() && ParseCellKey(it->second, row, col)) {
        m_grid.SetCellTextColour(row, col, kCurrent);
        m_grid.RedrawCell(row, col);
    }
}

std::string CExpcodeDlg::CodeAt(int row, int col) const
{
    auto it = m_CellToCode.find(MakeCellKey(row, col));
    return it == m_CellToCode.end() ? std::string() : it->second;
}

bool CExpcodeDlg::Refuses(bool isPut, bool isCall) const
{
    const int restriction = m_pOwner ? m_pOwner->OptionSideRestriction() : 0;
    const wchar_t* text = nullptr;
    if (restriction == 1 && isPut)
        text = L"옵션 콜(Call) 종목만 선택가능합니다.";
    else if (restriction == 2 && isCall)
        text = L"옵션 풋(Put) 종목만 선택가능합니다.";
    if (!text)
        return false;
    AfxShowMessageBox(m_hWnd, text, L"종목선택", MB_OK);
    return true;
}

void CExpcodeDlg::OnSeriesPicked(int col, int row)
{
    if (!m_grid.IsValid(row, col) || m_grid.GetCellText(row, col).empty())
        return;
    const std::string code = CodeAt(row, col);
    if (code.empty() || !m_pOwner)
        return;
    if (Refuses(IsIndexPutCode(code.c_str()), IsIndexCallCode(code.c_str())))
        return;
    m_pOwner->SetCodeFromPicker(code.c_str());
    MarkCurrentFuture();
    MarkCurrentOption();
}

void CExpcodeDlg::OnFutureButton(int index)
{
    // A restricted window trades one option side only: any future is refused.
    if (Refuses(true, true))
        return;
    std::shared_ptr<CMasterCodeStore> store = CurrentMasterCodeStore();
    if (m_pOwner && store && index >= 0 && index < static_cast<int>(store->IndexFutures().size())) {
        const auto& r = store->IndexFutures()[static_cast<std::size_t>(index)];
        m_pOwner->SetCodeFromPicker(std::string(r.code, strnlen(r.code, sizeof r.code)).c_str());
    }
    MarkCurrentFuture();
    MarkCurrentOption();
}

LRESULT CExpcodeDlg::OnSeriesCellClick(WPARAM col, LPARAM row)
{
    OnSeriesPicked(static_cast<int>(col), static_cast<int>(row));
    return 0;
}

int CExpcodeDlg::FindNearestStrikeRow(double price)
{
    int best = -1;
    std::int32_t bestDistance = 999999;
    for (int r = 2; r < m_grid.GetRowCount(); ++r) {
        const std::int32_t d =
            std::abs(PriceToHundredths(price - ParseNumberText(m_grid.GetCellText(r, kStrikeColumn))));
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
        }
    }
    return best;
}

void CExpcodeDlg::HighlightStrikeRow(int row)
{
    const int rows = m_grid.GetRowCount();
    if (rows <= 0 || row == m_nMarkedRow)
        return;
    if (m_nMarkedRow > -1 && m_nMarkedRow < rows) {
        m_grid.SetCellBackColour(m_nMarkedRow, kStrikeColumn, kStrike);
        m_grid.RedrawCell(m_nMarkedRow, kStrikeColumn);
    }
    if (row < 0) {
        m_nMarkedRow = -1;
        return;
    }
    m_grid.SetCellBackColour(row, kStrikeColumn, 0xFFFFFF);
    m_grid.RedrawCell(row, kStrikeColumn);
    m_nPrevMarkedRow = m_nMarkedRow;
    m_nMarkedRow = row;
}

void CExpcodeDlg::SelectByPrice(double price)
{
    const int row = FindNearestStrikeRow(price);
    HighlightStrikeRow(row);
    m_grid.ScrollToRow(row - 4);
}

BOOL CExpcodeDlg::PreTranslateMessage(MSG* msg)
{
    if (pickers::SwallowsKey(msg, {VK_ESCAPE})) {
        ShowWindow(SW_HIDE);
        if (m_HiddenNotice)
            m_HiddenNotice();
        return TRUE;
    }
    if (pickers::SwallowsKey(msg, {VK_SPACE, VK_RETURN}))
        return TRUE;
    return CExpcode::PreTranslateMessage(msg);
}
