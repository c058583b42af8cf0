#pragma once
// One test screen per account combo variant, each on the customer base its number has:
//   domestic only   1204 on CUser1204 (password box, kinds 1 and 4)
//   overseas only   2104 on CUser2104 (password box, kinds 1 and 4)
//   all, tagged     1401 on CUser1401 (no password box, kind 4 only)
//   all             1501 on CUser1501 (password box, query button 60850, kinds 1 and 4)
// Their own query is a list of 20-row pages (test message UM_FRAME_TEST_LIST).
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"

#include <string>
#include <vector>

inline constexpr UINT UM_FRAME_TEST_LIST = WM_APP + 311;

struct FrameTestLog {
    std::vector<std::wstring> queries; // "<screen> <account> p<page>" per request
    int cleared = 0;                   // ClearScreenValues calls
};
FrameTestLog& FrameLog();

// The steps every variant shares; Base is the library base.
template <class Base> class CFrameTestScreen : public CCustomerScreen<Base> {
public:
    explicit CFrameTestScreen(const CustomerFrameSpec& spec) : CCustomerScreen<Base>(spec) {}
    using CCustomerFrame::FilterMessage;
    using CCustomerFrame::Pager;
    using CCustomerFrame::RefuseFailedReply;
    using CCustomerFrame::ShowPageRows;
    using CScreenMixin::Query;
    CGridCtrl m_Grid;

    void InitControls() override
    {
        this->InitFrame();
        m_Grid.Create(RECT{0, 60, 300, 200}, this, 61600);
        m_Grid.SetColumnCount(1);
        m_Grid.SetFixedRowCount(1);
        m_Grid.SetRowCount(1);
    }
    void OnScreenClose() override { this->CloseScreen(); }
    void OnAccountChanged() override { this->ChangeAccount(); }
    void SendScreenQuery() override
    {
        std::uint32_t page = 0;
        if (this->FirstPage(page))
            Record(page);
    }
    void ClearScreenValues() override { ++FrameLog().cleared; }
    void Record(std::uint32_t page)
    {
        FrameLog().queries.push_back(std::to_wstring(this->ScreenNumber()) + L" " + this->Account() + L" p" +
                                     std::to_wstring(page));
        this->QuerySent(true);
    }
    // Rows: u32 type, u32 key, u32 result, u32 count, then u32 values.
    void OnList(const ReceivedPacket& reply);
};

class CFrame1204 : public CFrameTestScreen<CUser1204> {
public:
    CFrame1204();
    void InitGrid() override {}
    void OnSearchRequest() override { SearchWithPasswordCheck(); }
    void OnNextRequest() override
    {
        std::uint32_t page = 0;
        if (NextPage(page))
            Record(page);
    }
    DECLARE_MESSAGE_MAP()
};

class CFrame2104 : public CFrameTestScreen<CUser2104> {
public:
    CFrame2104();
    void InitGrid() override {}
    void OnSearchRequest() override { SearchWithPasswordCheck(); }
    void OnNextRequest() override { NextPageOrNothing(); }
};

class CFrame1401 : public CFrameTestScreen<CUser1401> {
public:
    CFrame1401();
    void InitGrid() override {}
    void OnComboBankChanged() override {}
    void OnButtonDeposit() override {}
};

class CFrame1501 : public CFrameTestScreen<CUser1501> {
public:
    CFrame1501();
    void OnSearchRequest() override { SearchWithPasswordCheck(); }
    void OnButtonWithdraw() override {}
};

void RegisterFrameTestScreens();
