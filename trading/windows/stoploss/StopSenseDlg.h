#pragma once
// CStopSenseDlg: the watch settings of one position of the stop-loss screen ("감시설정"). Made on
// the first double-click of a position row and kept; each opening is given the row and the
// code's watch item. Confirm stores the item and writes the settings line; cancel puts the item
// back on watch while monitoring is on. Both only hide the dialog.
#include "controls/grid/GridCtrl.h"
#include "screenbase/custpane/OrderDialogs.h"
#include "trading/windows/stoploss/StopMonitor.h"

#include <string>

class IScreenServices;

// The position row the settings are for.
struct StopSenseRow {
    std::string code;    // full code
    std::string account; // 8-bit
    double average = 0;  // entry price
    int quantity = 0;
    int side = 0; // 61 short, 62 long
};

// What the dialog needs of its screen.
class IStopSenseOwner {
public:
    virtual ~IStopSenseOwner() = default;
    virtual StopMonitor& Monitor() = 0;
    virtual void ShowScreenStatus(const std::wstring& text) = 0;
    virtual void WriteTrail(const std::wstring& text) = 0;
    // The session, as the screen's host hands it out.
    virtual IScreenServices& ScreenServices() = 0;
};

class CStopSenseDlg : public CStopSense {
public:
    static constexpr const wchar_t* kCaption = L"감시설정";

    explicit CStopSenseDlg(IStopSenseOwner& owner);

    // Shows the row and its item (zeros: a new watch) beside `screen`.
    void Open(const StopSenseRow& row, const trail_data& item, CWnd& screen);
    // The settings as they stand, or the refusal text when they cannot be stored.
    std::wstring BuildItem(trail_data& out) const;
    // The four computed targets as the statics show them.
    std::wstring ShownTarget(int id) const;

    // CStopSense hooks
    void OnScreenClose() override { OnCancelButton(); }
    void OnCheckLoss() override { UpdateEnabling(); }
    void OnCheckTrail() override { UpdateEnabling(); }
    void OnCheckLoss1() override { UpdateEnabling(); }
    void OnCheckLoss2() override { UpdateEnabling(); }
    void OnCheckTrail1() override { UpdateEnabling(); }
    void OnRadioLossTick() override { Recompute(); }
    void OnRadioLossPrice() override { Recompute(); }
    void OnRadioLossRate() override { Recompute(); }
    void OnRadioTrailTick() override { Recompute(); }
    void OnRadioTrailPrice() override { Recompute(); }
    void OnRadioTrailRate() override { Recompute(); }
    void OnOkButton() override;
    void OnCancelButton() override;
    void OnEditLoss1Changed() override { Recompute(); }
    void OnEditLoss2Changed() override { Recompute(); }
    void OnEditTrail1Changed() override { Recompute(); }
    void OnEditTrail2Changed() override { Recompute(); }

    CGridCtrl m_gridRow; // the position: 종목, 구분, 수량, 매매단가

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Targets {
        double loss = 0, profit = 0, start = 0, stop = 0;
    };
    Targets Compute() const;
    bool IsLong() const { return m_Row.side != 61; }
    std::uint32_t LossUnit() const;
    std::uint32_t TrailUnit() const;
    double Amount(int id) const;
    void SetAmount(int id, double value);
    void UpdateEnabling();
    void Recompute();
    void Close(const wchar_t* status);
    void Step(int editId, std::uint32_t unit, int delta);

    IStopSenseOwner& m_Owner;
    StopSenseRow m_Row;
    bool m_bLoading = false;
};
