#pragma once
// Screens 1504 and 2504, the status of every account: fees per product, units, whether a balance
// is held, points and collateral, 100 accounts a page under an information row, with a running
// TOTAL line in a one-row grid below. One body for both; 2504 has the overseas fees, its product
// kinds and its reply record.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "core/screens/ScreenLayout.h"
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

namespace admin {

// One product kind of the kind combo and the code its query carries.
struct ProductKind {
    const wchar_t* text;
    std::uint32_t code;
};

// The label of a product code in column 3; empty for a code without one.
const wchar_t* ProductLabel(std::int32_t code);

// One account row, whichever market it came from.
struct AccountStatusFigures {
    std::wstring userId, name, account;
    std::int32_t product = 0;
    std::vector<std::int32_t> fees;
    std::int32_t units = 0, holding = 0, points = 0;
    std::int64_t collateral = 0;
};
AccountStatusFigures FiguresOf(const tag_pk_all_accounts_status_row& row);
AccountStatusFigures FiguresOf(const tag_pk_all_accounts_status_os_row& row);

// What 1504 and 2504 differ in.
struct AccountStatusMarket {
    bool overseas;
    int mainControl, totalControl, gridId;
    std::span<const ProductKind> kinds;
    std::span<const wchar_t* const> feeTitles;
    int feeWidth, holdingWidth;
};
extern const AccountStatusMarket kDomesticStatus;
extern const AccountStatusMarket kOverseasStatus;

// The grids, the totals and the paging of both screens.
class CAccountStatusView {
public:
    static constexpr std::uint32_t kPageSize = 100;
    static constexpr int kHeadingRows = 2;
    static constexpr const wchar_t* kCaption = L"전계좌 현황조회";

    explicit CAccountStatusView(const AccountStatusMarket& market) : m_Market(market) {}

    // InitControls: the frame, "전체" and the kinds in the combos, request 41; then the first query.
    void Init(CDialog& dialog, CScreenMixin& screen, CStatic& status, CComboBox& admins, CComboBox& kinds);
    // InitGrid: both grids with their headings.
    void InitGrids(CDialog& dialog, CScreenMixin& screen);
    // The query of page 1 or of the next page; true when it was sent.
    bool Send(std::uint32_t key, bool firstPage);
    // The kind combo chose `item`: its code goes into the next queries.
    void KindChosen(int item);
    // A reply of the list: rows, totals, highlight, status.
    void ShowReply(const ReceivedPacket& reply);

    int FeeCount() const { return static_cast<int>(m_Market.feeTitles.size()); }
    int ColumnCount() const { return FeeCount() + 10; }
    // Columns of the figures after the fees.
    int FeeSumColumn() const { return 4 + FeeCount(); }
    int UnitsColumn() const { return 5 + FeeCount(); }
    int HoldingColumn() const { return 6 + FeeCount(); }
    int PointsColumn() const { return 7 + FeeCount(); }
    int CollateralColumn() const { return 8 + FeeCount(); }

    const AccountStatusMarket& m_Market;
    CAdminFrame m_Frame;
    CGridCtrl m_Grid, m_Totals;
    AdminPaging m_Paging;
    std::uint32_t m_nProduct = 4;
    std::uint32_t m_nLastResult = 0;
    int m_nGridRows = 0; // data rows and the information row
    // The fees, the fee sum, units, points and collateral, summed over every row shown.
    std::vector<std::int64_t> m_Totals64;
    std::time_t m_tQuery = 0;
    bool m_bQueryTime = false;

private:
    template <class Row> void ShowRows(const AdminListReply<Row>& list);
    void ShowFigures(int row, const AccountStatusFigures& f);
    void WriteTotals();
    void FitLastColumns();
    DWORD ColumnFormat(int col) const;
    CDialog* m_pDialog = nullptr;
    IScreenServices* m_pServices = nullptr;
    CComboBox* m_pKinds = nullptr;
};

} // namespace admin

// The body of both screens; V gives the base, the market and the list reply:
//   struct V { using Base = ...; static const AccountStatusMarket& Market(); static constexpr UINT kReply = ...; };
template <class V> class CAccountStatusScreen : public V::Base, public CScreenMixin {
public:
    using Base = typename V::Base;
    CAccountStatusScreen() : m_View(V::Market()) {}
    admin::CAccountStatusView m_View;

protected:
    void InitControls() override
    {
        m_View.Init(*this, *this, this->m_staticLog, this->m_comboAdmin, this->m_comboKind);
    }
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnAdminChanged() override { OnSearchRequest(); }
    void OnKindChanged() override;
    void OnApplyAccountInfo() override {}
    void FreeScreen() override { m_View.m_Frame.Release(); }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnStatusReply(const ReceivedPacket& reply) { m_View.ShowReply(reply); }
    DECLARE_MESSAGE_MAP()
};

namespace admin {
struct DomesticAccountStatus {
    using Base = CAdmin1504;
    static const AccountStatusMarket& Market() { return kDomesticStatus; }
    static constexpr UINT kReply = UM_ALL_ACCOUNTS_STATUS_REPLY;
};
struct OverseasAccountStatus {
    using Base = CAdmin2504;
    static const AccountStatusMarket& Market() { return kOverseasStatus; }
    static constexpr UINT kReply = UM_ALL_ACCOUNTS_STATUS_OS_REPLY;
};
} // namespace admin

extern template class CAccountStatusScreen<admin::DomesticAccountStatus>;
extern template class CAccountStatusScreen<admin::OverseasAccountStatus>;

using CAdmin1504Dlg = CAccountStatusScreen<admin::DomesticAccountStatus>;

// 2504 is of the screens whose layout keeps an account, but it has none: the account is saved
// empty and nothing is read back from it.
class CAdmin2504Dlg : public CAccountStatusScreen<admin::OverseasAccountStatus>, public IScreenLayout {
public:
    void SaveLayoutValues(screen_layout_data& row) const override;
};
