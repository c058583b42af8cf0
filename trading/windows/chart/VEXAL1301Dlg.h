#pragma once
// CVEXAL1301Dlg: the chart screen 1301. A day of bars of one future or option (request 154,
// reply 155) with the trades of its code folded into the last bar live (push 172 through the
// intake, drained every 50 ms); pickers of the index futures (grid 2500) and of the nearest
// option month's strikes (grid 2501); the chart page and the indicator page.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketEntry.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/common/ScreenMixin.h"
#include "trading/windows/chart/Chart1301Res.h"
#include "trading/windows/chart/ChartIntake.h"
#include "trading/windows/chart/ChartSeries.h"
#include "trading/windows/chart/VEXAL1301Page1.h"
#include "trading/windows/chart/VEXAL1301Page2.h"

#include <string>
#include <vector>

inline constexpr const wchar_t* kChartMissingText = L"차트 라이브러리를 찾을 수 없습니다.";

class CVEXAL1301Dlg : public CDialog, public CScreenMixin, public IScreenUpdate, public IScreenLayout {
public:
    enum { IDD = IDD_1301_DIALOG };
    static constexpr UINT_PTR kDrainTimer = 1301;
    static constexpr UINT kDrainMs = 50;
    static constexpr std::uint32_t kTradeFeed = 18;

    CVEXAL1301Dlg();
    ~CVEXAL1301Dlg() override;

    // The creator of the screen table: refuses (and counts the call as handled) while the
    // chart view's class is not registered.
    static ScreenCreator Creator();

    // ---- what the pages and the pickers ask ----
    // A code chosen by the user: it goes into the code history and the chart shows it.
    void ChooseCode(const std::string& code);
    void SetCode(const std::string& code);
    void SetUnit(std::uint32_t unit);
    void ViewLookChanged(); // style or volume changed on a page
    bool IsAwaitingBars() const { return m_Series.IsAwaiting(); }

    // Stops the updates at once, without waiting (the intake refuses from now on).
    void DisableRealtime();
    void StopRealtime() override;
    void OnScreenUpdate(int kind) override;
    void SaveLayoutValues(screen_layout_data& row) const override;

    const std::string& Code() const { return m_Code; }
    std::uint32_t Unit() const { return m_nUnit; }
    std::uint32_t Kind() const { return m_nKind; }
    int TemplateSlot() const { return m_nTemplateSlot; }
    const std::wstring& TemplateFile() const { return m_strTemplate; }
    const chart1301::CChartSeries& Series() const { return m_Series; }
    chart1301::CChartIntake& ChartIntake() { return m_Intake; }
    // The template file's name for the slot, picking a slot when it has none (-1, or not 0 to 9).
    std::wstring MakeChartTemplateName();
    // The drain of the job list, as the 50 ms timer runs it.
    void DrainJobs();

    CVEXAL1301Page1 m_Page1;
    CVEXAL1301Page2 m_Page2;
    CGridCtrl m_FuturesGrid; // 2500
    CGridCtrl m_OptionsGrid; // 2501
    CStatic m_staticStatus;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { CloseScreen(); }
    void PostNcDestroy() override { delete this; }
    void FreeScreen() override;
    IScreenIntake* Intake() override { return &m_Intake; }
    void OnClose() { CloseScreen(); }
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnBarsReply(const ReceivedPacket& reply);
    LRESULT OnFuturesClick(WPARAM col, LPARAM row);
    LRESULT OnOptionsClick(WPARAM col, LPARAM row);
    LRESULT OnIndicatorClick(WPARAM col, LPARAM row);
    LRESULT OnIndicatorRadio(WPARAM option, LPARAM);
    LRESULT OnViewMissing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ReadSavedValues();
    void RequestBars();
    void Subscribe(const std::string& code);
    void Release(const std::string& code);
    void SyncView();
    void FillPickers();
    void LayOut(int cx, int cy);
    void ReadTemplate();
    void WriteTemplate() const;

    chart1301::CChartIntake m_Intake;
    chart1301::CChartSeries m_Series;
    std::string m_Code;
    std::string m_Subscribed;
    std::uint32_t m_nKind;
    std::uint32_t m_nUnit;
    int m_nZoom;
    int m_nTemplateSlot;
    int m_nBlinkWidth = 0;
    bool m_bCandles = true;
    bool m_bVolume = true;
    bool m_bZoomSaved = false;
    std::wstring m_strTemplate;
    std::vector<std::string> m_FuturesCodes;          // by column of 2500
    std::vector<std::string> m_CallCodes, m_PutCodes; // by row of 2501
};
