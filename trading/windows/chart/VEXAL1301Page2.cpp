#include "trading/windows/chart/VEXAL1301Page2.h"

#include "trading/windows/chart/VEXAL1301Dlg.h"

#include <algorithm>

namespace {

const wchar_t* VolumeText(bool shown)
{
    return shown ? L"■ 거래량" : L"□ 거래량";
}

} // namespace

BEGIN_MESSAGE_MAP(CVEXAL1301Page2, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVEXAL1301Page2::CVEXAL1301Page2() : CDialog(IDD_1301_PAGE2) {}

BOOL CVEXAL1301Page2::Create(CVEXAL1301Dlg& screen, int key)
{
    m_pScreen = &screen;
    m_nKey = key;
    if (!CDialog::Create(IDD_1301_PAGE2, &screen))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CVEXAL1301Page2::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Grid.AttachGrid(this, IDC_1301_INDICATORS);
    m_Grid.gridId = 2023;
    m_Grid.owner = this;
    m_Grid.ownerKey = m_nKey;
    m_Grid.SetNumberCols(1);
    m_Grid.SetNumberRows(1);
    // The heading block (rows 0 to 3), then one indicator a row.
    m_Grid.SetNumberRows(kVolumeRow + 1);
    m_Grid.rowCount = kVolumeRow + 1;
    m_Grid.colCount = 1;
    m_Grid.QuickSetText(0, 0, L"차트 형태");
    m_Grid.QuickSetCellType(0, kStyleRow, m_Grid.GetRadioTypeId());
    m_Grid.QuickSetLabelText(0, kStyleRow, L"바차트\n캔들차트\n");
    m_Grid.QuickSetNumber(0, kStyleRow, 1);
    m_Grid.SetRowHeight(kStyleRow, 36);
    m_Grid.QuickSetText(0, 3, L"지표");
    m_Grid.QuickSetText(0, kVolumeRow, VolumeText(m_bVolume));
    return TRUE;
}

void CVEXAL1301Page2::OnSize(UINT, int cx, int cy)
{
    if (m_Grid.m_hWnd) {
        m_Grid.MoveWindow(0, 0, cx, cy);
        m_Grid.SetColWidth(0, std::max(20, cx - 4));
    }
}

void CVEXAL1301Page2::ShowLook(bool candles, bool volume)
{
    m_bVolume = volume;
    if (!m_Grid.m_hWnd)
        return;
    m_Grid.QuickSetNumber(0, kStyleRow, candles ? 1 : 0);
    m_Grid.QuickSetText(0, kVolumeRow, VolumeText(volume));
    m_Grid.RedrawAll();
}

void CVEXAL1301Page2::OnCellClick(int, long row)
{
    if (row < kFirstIndicatorRow || m_nBlock != 0)
        return;
    chart::IChartView* view = m_pScreen ? m_pScreen->m_Page1.View() : nullptr;
    if (!view || row != kVolumeRow)
        return;
    view->ShowVolume(!view->IsVolumeShown());
    m_bVolume = view->IsVolumeShown();
    m_Grid.QuickSetText(0, kVolumeRow, VolumeText(m_bVolume));
    m_Grid.RedrawRow(kVolumeRow);
    m_pScreen->ViewLookChanged();
}

void CVEXAL1301Page2::OnRadio(int option)
{
    chart::IChartView* view = m_pScreen ? m_pScreen->m_Page1.View() : nullptr;
    if (!view || (option != 0 && option != 1))
        return;
    view->SetStyle(option == 0 ? chart::Style::Bars : chart::Style::Candles);
    m_pScreen->ViewLookChanged();
}

bool CVEXAL1301Page2::OnGridAction(int gridId, GridAction action, const GridActionCell&)
{
    return gridId == 2023 && action == GridAction::ClicksBlocked && m_nBlock != 0;
}
