#pragma once
// Screens 1203 and 2103, "(실시간)체결/미체결/잔고" and its overseas twin: one account's fills,
// unfilled orders and balances on three tabs, on the customer frame (account combo, password
// check, paging). One implementation; 2103 is the same class with the overseas flag.
//
// Real time: the receive code hands push 59 ("this account's positions changed") and every
// trade tick (172) to the intake on the network thread; the intake only notes them under its
// lock (one flag, the newest price of each held code). The 50 ms window timer then asks for the
// positions once and revalues the balances page, so no grid is touched off this thread.
#include "core/net/ScreenIntake.h"
#include "screenbase/common/StaysOpen.h"
#include "screenbase/frames/CustomerFrame.h"
#include "trading/pickers/HogaDlg.h"
#include "trading/windows/fills/FillsPages.h"
#include "trading/windows/fills/FillsResource.h"
#include "trading/windows/fills/VEXAL1203Thread.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

// The program's own dialog base of the two screens: the status line and the password box, and
// the hooks the frame drives. The host creates it from the catalogue's template (164 or 180).
class CFillsBase : public CDialog {
    SCREEN_STAYS_OPEN()

public:
    enum { IDD = IDD_FILLS_1203 };
    explicit CFillsBase(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    virtual void InitControls() = 0;
    virtual void OnScreenClose() = 0;
    virtual void InitGrid() = 0;
    virtual void OnAccountChanged() = 0;
    virtual void OnSearchRequest() = 0;
    virtual void OnNextRequest() = 0;

    CStatic m_staticLog;
    CEdit m_editPassword;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnClose() { OnScreenClose(); }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

class CVEXAL1203Dlg : public CCustomerScreen<CFillsBase>, public IFillsIntake {
public:
    static constexpr int kFillsPage = 1, kUnfilledPage = 2, kBalancesPage = 3;

    CVEXAL1203Dlg() : CVEXAL1203Dlg(false) {}

    bool IsOverseas() const { return m_bOverseas; }
    // The page in front (1 to 3): the "mode value" the receive code reads.
    int GetModeValue() const override { return m_nPage.load(); }
    void ShowPage(int page);
    CVEXAL1203Page1& Page1() { return m_Page1; }
    CVEXAL1203Page2& Page2() { return m_Page2; }
    CVEXAL1203Page3& Page3() { return m_Page3; }
    CVEXAL1203Thread& Thread() { return m_Thread; }

    // The 50 ms drain: the positions asked for once after push 59, the prices revalued, page 2
    // refilled when the order store changed.
    void DrainPrices();
    void RefreshPositionGrid();
    void RequestIfAuthorized();
    void RefillUnfilled();
    // A row of the balances page clicked: its closing order in the inputs.
    void OnPositionRowClicked(int row);
    void OnOrderButton();
    // "호": the price picker below the button, centred on the price box or the day's price.
    void OnHogaButton();
    CHogaDlg& PricePicker() { return m_hoga; }

    // IFillsIntake (network worker thread)
    bool IsRealtimeStopped() const override { return m_bStopped.load(); }
    std::string GetCurrentAccount() const override;
    void PutLatestJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override;
    void EnqueueJob(int kind, const std::uint8_t* bytes, std::uint32_t length) override;

    void StopRealtime() override;
    void DisableRealtime();
    void OnScreenUpdate(int kind) override;
    void SaveLayoutValues(screen_layout_data& row) const override;

    // CFillsBase hooks
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnAccountChanged() override { ChangeAccount(); }
    void OnSearchRequest() override { SearchWithPasswordCheck(); }
    void OnNextRequest() override;

    ~CVEXAL1203Dlg() override;

protected:
    explicit CVEXAL1203Dlg(bool overseas);
    static CustomerFrameSpec SpecFor(bool overseas);

    void SendScreenQuery() override;
    void ClearScreenValues() override;
    void FreeScreen() override;
    IScreenIntake* Intake() override { return static_cast<IFillsIntake*>(this); }
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    void OnTimer(UINT_PTR id);
    void OnTabChanged(NMHDR*, LRESULT* result);
    void OnFillsReply(const ReceivedPacket& packet);
    LRESULT OnPricePicked(WPARAM, LPARAM row);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR TimerId() const { return m_bOverseas ? 2103 : 1203; }
    int ScreenNo() const { return m_bOverseas ? 2103 : 1203; }
    void SetAccountShown();
    // The frame's 8-bit account, as the requests take it.
    std::string AccountText() const;
    void Subscribe(const std::vector<std::string>& codes);
    void ReleaseFeeds(const std::set<std::string>& keep);

    const bool m_bOverseas;
    std::atomic<int> m_nPage{kFillsPage};
    std::atomic<bool> m_bStopped{false};
    CTabCtrl m_tab;
    CVEXAL1203Page1 m_Page1;
    CVEXAL1203Page2 m_Page2;
    CVEXAL1203Page3 m_Page3;
    CVEXAL1203Thread m_Thread{*this};
    std::uint64_t m_nOrderRevision = ~0ull;

    // What the intake notes (under the lock) for the next drain.
    mutable std::mutex m_IntakeLock;
    std::string m_strIntakeAccount;    // the account the intake compares (8-bit)
    bool m_bPositionsChanged = false;  // push 59 of the account
    std::set<std::string> m_HeldCodes; // codes whose prices are kept
    std::map<std::string, double> m_Prices;

    std::set<std::string> m_Subscribed; // user-interface thread only
    CHogaDlg m_hoga;
    bool m_bHogaCreated = false;
};

class CVEXAL2103Dlg : public CVEXAL1203Dlg {
public:
    CVEXAL2103Dlg() : CVEXAL1203Dlg(true) {}
};
