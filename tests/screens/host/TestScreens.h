#pragma once
// One small screen of each kind, built as every numbered screen is: a dialog base, the screen
// mixin, the catalogue's row for its number, and one registration line (RegisterTestScreens).
//   customer  1104 on the customer library's base CUser1104
//   admin     1109 on the administrator library's base CAdmin1109
//   trading   1203 on a plain dialog of the program's own (template 164 of the test resources)
#include "controls/grid/GridCtrl.h"
#include "screenbase/admpane/Admin1109.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/custpane/UserHistory.h"

#include <cstdint>
#include <vector>

// Test replies: the first 4 bytes after the 8-byte reply head are a sequence number.
inline constexpr UINT UM_TEST_LIST_REPLY = WM_APP + 301;
inline constexpr UINT UM_TEST_PUSH = WM_APP + 302;

// What the screens did, for the test to read after the objects are gone.
struct TestScreenLog {
    int alive = 0;
    int freed = 0; // FreeScreen calls
    std::vector<std::uint32_t> rows;
    std::vector<std::uint32_t> pushes;
    std::vector<int> updates;
    std::vector<int> chosenRows; // grid 2013's RowChosen actions
};
TestScreenLog& ScreenLog();

class CTestCustomerScreen : public CUser1104, public CScreenMixin {
public:
    CTestCustomerScreen() { ++ScreenLog().alive; }
    ~CTestCustomerScreen() override { --ScreenLog().alive; }
    using CScreenMixin::Query;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override {}
    void OnAccountChanged() override {}
    void OnSearchRequest() override;
    void OnNextRequest() override { QuerySent(true); }
    void FreeScreen() override { ++ScreenLog().freed; }
    void OnList(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};

class CTestAdminScreen : public CAdmin1109, public CScreenMixin {
public:
    CTestAdminScreen() { ++ScreenLog().alive; }
    ~CTestAdminScreen() override { --ScreenLog().alive; }

protected:
    void InitControls() override { SetStatusLine(&m_staticLog); }
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override {}
    void OnSearchRequest() override { BeginQuery(); }
    void OnNextRequest() override {}
    void OnButtonInsert() override {}
    void OnButtonUpdate() override {}
    void OnButtonDelete() override {}
    void OnButtonClear() override {}
    void OnRadioInsert1() override {}
    void OnRadioInsert2() override {}
    void OnRadioInsert3() override {}
    void FreeScreen() override { ++ScreenLog().freed; }
};

class CTestTradingScreen : public CDialog, public CScreenMixin, public IScreenUpdate {
public:
    enum { IDD = 164 };
    CTestTradingScreen() : CDialog(IDD) { ++ScreenLog().alive; }
    ~CTestTradingScreen() override { --ScreenLog().alive; }
    void OnScreenUpdate(int kind) override { ScreenLog().updates.push_back(kind); }
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    // The position grid of the trading windows (id 2013): a click chooses a row in its screen.
    CGridCtrl m_Grid;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { CloseScreen(); }
    void PostNcDestroy() override { delete this; }
    void FreeScreen() override { ++ScreenLog().freed; }
    void OnClose() { CloseScreen(); }
    void OnPush(const ReceivedPacket& push);
    DECLARE_MESSAGE_MAP()
};

// The one line per screen, as each screen library has it.
void RegisterTestScreens();
