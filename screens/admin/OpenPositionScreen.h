#pragma once
// COpenPositionScreen: the one body of the open-position screens 1505 (domestic) and 2505
// (overseas) over their two bases: one page of 100 accounts with open positions at a time, the
// holdings of the highlighted account below (the first account of each page without a click),
// and the parent-account popup, whose replies the screen receives for it. The two differ only in
// the account grid's product columns, the list request and the list reply's row record.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"
#include "screens/admin/ParentAccountPopup.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace admin {

// What screens 1505 and 2505 differ in.
struct OpenPositionVariant {
    const wchar_t* caption;
    int accountControl, holdingsControl, accountGrid, holdingsGrid;
    std::span<const wchar_t* const> productColumns;
    int productWidth, valuationWidth, realisedWidth;
    std::array<int, 7> holdingsWidths;
    // Request 144 or 210.
    bool (*sendList)(MyIOCPC& client, std::uint32_t key, const std::string& admin, std::uint32_t page);
};

// One account row as the grid shows it, read from either row record.
struct OpenPositionCells {
    std::wstring userId, name, account;
    std::int32_t product = 0;
    std::vector<std::int32_t> counts;
    std::int64_t valuation = 0, realised = 0;
};
template <class Row> OpenPositionCells CellsOf(const Row& row);

inline constexpr std::uint32_t kOpenPositionPageSize = 100;

// The body the two screens share, holding their grids, frame, paging and popup.
class COpenPositions {
public:
    COpenPositions(CWnd& screen, CScreenMixin& mixin, const OpenPositionVariant& variant)
        : m_Screen(screen), m_Mixin(mixin), m_Variant(variant)
    {
    }

    CGridCtrl m_gridAccounts, m_gridHoldings;
    CAdminFrame m_Frame;
    AdminPaging m_Paging;
    CSCADlg m_Popup;

    void InitControls(CComboBox& admins, CWnd& statusLine, std::uint32_t key, int screenNumber);
    void InitGrid(std::uint32_t key);
    // The list request of page 1 or of the next page; true when it was sent.
    bool Search();
    bool Next();
    void OpenPopup(int screenNumber);
    void ApplyAccounts(std::uint32_t count, const std::vector<OpenPositionCells>& rows);
    void ApplyHoldings(const ReceivedPacket& reply);
    void PopupAccounts(const ReceivedPacket& reply)
    {
        if (m_Popup.IsOpen())
            m_Popup.OnParentAccounts(reply);
    }
    void PopupPositions(const ReceivedPacket& reply)
    {
        if (m_Popup.IsOpen())
            m_Popup.OnPositions(reply);
    }
    // Grid 3008 or 3018: a data row clicked or reached by Up or Down.
    void RequestRowHoldings(int row);
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell);
    void Close() { m_Popup.CloseWithOwner(); }
    void Release() { m_Frame.Release(); }

private:
    bool SendList();

    CWnd& m_Screen;
    CScreenMixin& m_Mixin;
    const OpenPositionVariant& m_Variant;
};

template <class Base> class COpenPositionScreen : public Base, public CScreenMixin {
public:
    explicit COpenPositionScreen(const OpenPositionVariant& variant) : m_Body(*this, *this, variant) {}

    COpenPositions m_Body;

    void RequestRowHoldings(int row) { m_Body.RequestRowHoldings(row); }
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override
    {
        return m_Body.OnGridAction(gridId, action, cell);
    }

protected:
    void InitControls() override
    {
        SetStatusLine(&this->m_staticLog);
        m_Body.InitControls(this->m_comboAdmin, this->m_staticLog, RequesterKey(), ScreenNumber());
        m_Body.m_Popup.SetProcessID(RequesterKey());
        // The first query once the grids exist (the base makes them after InitControls).
        ::PostMessageW(this->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    }
    void InitGrid() override { m_Body.InitGrid(RequesterKey()); }
    void OnScreenClose() override
    {
        m_Body.Close();
        CloseScreen();
    }
    void OnSearchRequest() override
    {
        this->UpdateData(TRUE);
        BeginQuery();
        QuerySent(m_Body.Search());
    }
    void OnNextRequest() override { QuerySent(m_Body.Next()); }
    void OnAdminChanged() override { OnSearchRequest(); }
    void OnButtonSca() override { m_Body.OpenPopup(ScreenNumber()); }
    void OnApplyAccountInfo() override {}
    void FreeScreen() override
    {
        m_Body.Close();
        m_Body.Release();
    }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (DropKey(*this, *msg, {IDC_PARENT_ACCOUNTS, IDC_SEARCH, IDC_NEXT}, true))
            return TRUE;
        return Base::PreTranslateMessage(msg);
    }

    void OnHoldingsReply(const ReceivedPacket& reply) { m_Body.ApplyHoldings(reply); }
    void OnParentAccountListReply(const ReceivedPacket& reply) { m_Body.PopupAccounts(reply); }
    void OnParentPositionsReply(const ReceivedPacket& reply) { m_Body.PopupPositions(reply); }
    template <class Row> void ApplyAccounts(const ReceivedPacket& reply)
    {
        auto list = ReadAdminList<Row>(reply.data(), reply.size());
        if (!list)
            return;
        std::vector<OpenPositionCells> rows;
        rows.reserve(list->rows.size());
        for (std::size_t i = 0; i < list->rows.size(); ++i)
            rows.push_back(CellsOf(list->rows[i]));
        m_Body.ApplyAccounts(static_cast<std::uint32_t>(rows.size()), rows);
    }
    DECLARE_MESSAGE_MAP()
};

// Both screens' entries but their list reply, which each screen reads with its own row.
BEGIN_TEMPLATE_MESSAGE_MAP(COpenPositionScreen, Base, Base)
ON_PACKET(UM_ADMIN_ACCOUNT_QUERY_REPLY, &ThisClass::OnHoldingsReply)
ON_PACKET(UM_PARENT_ACCOUNT_REPLY, &ThisClass::OnParentAccountListReply)
ON_PACKET(UM_PARENT_ACCOUNT_POSITIONS_REPLY, &ThisClass::OnParentPositionsReply)
ON_CHAIN_MEMBER(m_Body.m_Frame)
END_MESSAGE_MAP
()

} // namespace admin
