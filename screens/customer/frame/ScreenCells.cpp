#include "screens/customer/frame/ScreenCells.h"

namespace customer {

void BindScreenGrid(CGridCtrl& grid, CWnd& dialog, CScreenMixin& screen, int control, int gridId)
{
    grid.SubclassDlgItem(static_cast<UINT>(control), dialog.GetSafeHwnd());
    grid.SetOwner(dialog.GetSafeHwnd());
    grid.SetOwnerScreen(&screen);
    grid.SetRequesterKey(static_cast<int>(screen.RequesterKey()));
    grid.SetGridId(gridId);
    grid.EnableExcelMenu();
    DisableGridSelection(grid);
    grid.SetEditable(FALSE);
    grid.SetColumnResize(FALSE);
}

std::int64_t PickerTime(CDateTimeCtrl& picker)
{
    CTime time;
    if (!picker.GetSafeHwnd() || picker.GetTime(time) != GDT_VALID)
        return CTime::GetCurrentTime().GetTime();
    return time.GetTime();
}

} // namespace customer
