#pragma once
// Screen 1602, deposit valuation changes: per customer account yesterday's and today's valued
// deposit, today's fees and profits and what a liquidation now would cost and leave, 100 accounts
// a page sorted by name; the holdings of the highlighted account below it. After a sort the
// highlighted row is found by its account number, so the row shown highlighted is always the
// account whose holdings are asked for.
#include "controls/grid/GridCtrl.h"
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <string>

class CAdmin1602Dlg : public CAdmin1602, public CScreenMixin {
public:
    CAdmin1602Dlg() = default;

    static constexpr std::uint32_t kPageSize = 100;

    CGridCtrl m_gridValuation, m_gridHoldings;
    admin::CAdminFrame m_Frame;
    admin::AdminPaging m_Paging;
    std::uint32_t m_nLastWord = 0; // bytes 8-11 of the last list reply, kept and not read
    std::string m_strAdmin;        // the administrator of the last query, 8-bit

    // "abc..." for a name longer than three characters.
    static std::wstring ShortName(const std::wstring& name);

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnAdminChanged() override { OnSearchRequest(); }
    void FreeScreen() override { m_Frame.Release(); }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnValuationReply(const ReceivedPacket& reply);
    void OnHoldingsReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void SendList();
    // The data row whose account number (column 2) is `account`, or -1.
    int RowOfAccount(const std::wstring& account);
};
