#pragma once
// Screen 9999, the administrator view: each button asks the trading server for one of its own
// lists (connected users, instrument master, sessions, margin changes, the schedule log) or runs
// one server schedule, after a confirmation; the text that comes back is appended to the log,
// which can be copied whole, emptied or exported as a spreadsheet. Every request sent, and the
// result that came back, goes to the frame's action log.
#include "controls/grid/GridText.h"
#include "screenbase/admpane/AdminView.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <cstdint>
#include <string>

namespace admin {

// The log exported: line 0 is the heading, split at commas and tabs (empty fields skipped); the
// data lines that follow are split the same way and cut to the heading's field count. Blank lines
// at the end are left out. Nothing (no heading) when the log has no heading or no data line.
bool LogToSheet(const std::wstring& log, gridtext::SheetData& sheet);

} // namespace admin

class CAdminViewDlg : public CAdminView, public CScreenMixin {
public:
    CAdminViewDlg() = default;

    // The request of one view button: its kind (95 .. 101), or 102 with a schedule code.
    struct ViewButton {
        int id;
        const wchar_t* caption;
        const wchar_t* question;
        std::uint32_t kind;
    };
    static const ViewButton kViews[8];
    static constexpr const wchar_t* kExportFailed = L"엑셀을 찾을 수 없습니다";

    // Where the export was written last (empty when none).
    const std::wstring& LastExport() const { return m_strLastExport; }

    admin::CAdminFrame m_Frame;
    CComboBox m_comboSchedule;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void ClickedButtonViewLoginlist() override { AskView(0, 0); }
    void ClickedButtonViewMaster() override { AskView(1, 0); }
    void ClickedButtonViewVacntlist() override { AskView(2, 0); }
    void ClickedButtonViewOrdsession() override { AskView(3, 0); }
    void ClickedButtonViewPossession() override { AskView(4, 0); }
    void ClickedButtonViewRtrsession() override { AskView(5, 0); }
    void ClickedButtonViewRes01() override { AskView(6, 0); }
    void ClickedButtonViewRes02() override;
    void ClickedButtonViewSelectAll() override;
    void ClickedButtonViewToExcel() override;

    void FreeScreen() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnViewReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void AskView(int button, std::uint32_t value);
    bool WriteExport(const gridtext::SheetData& sheet);

    HBRUSH m_brWhite = nullptr;
    HFONT m_hLogFont = nullptr;
    std::wstring m_strLastExport;
};
