#pragma once
// A ladder panel for the frame tests: the six real grids of the panel template (test template
// 3158), a full ladder of every tick between the code's limits or a short one of 61 rows, and
// a record of every order path the frame takes. Everything else is the panel base's.
#include "controls/grid/GridCtrl.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/global/Global.h"
#include "core/screens/ScreenLayout.h"
#include "trading/ladder/frame/LadderFrame.h"
#include "trading/ladder/frame/LadderPanel.h"
#include "trading/ladder/frame/LadderTabPage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ladder_test {

inline constexpr UINT IDD_TEST_LADDER_PANEL = 3158;
inline constexpr UINT IDD_TEST_LADDER_PAGE = 3153;

// What the test panels of one run did (the frame frees its panel with itself).
struct PanelLog {
    int started = 0;
    std::vector<int> updates;
    std::vector<std::pair<int, int>> orders;         // row, side
    std::vector<std::tuple<int, int, int>> modifies; // column, from, to
    std::vector<std::pair<int, int>> cancels;        // column, row
    std::wstring price;
    std::int32_t quantity = 0;
    std::vector<std::string> shownCodes;
    int stopChecks = 0;
};
inline PanelLog& Log()
{
    static PanelLog log;
    return log;
}

class TestFramePanel : public CLadderPanel {
public:
    TestFramePanel() : CLadderPanel(IDD_TEST_LADDER_PANEL) {}

    CGridCtrl ladder, totals, summary, ticks, account, presets;
    StopOrderBook book;
    std::int32_t orderQuantity = 1;
    int shortRows = 61;

    CGridCtrl& Grid(LadderGrid g) override
    {
        switch (g) {
        case LadderGrid::Ladder:
            return ladder;
        case LadderGrid::Totals:
            return totals;
        case LadderGrid::Summary:
            return summary;
        case LadderGrid::Ticks:
            return ticks;
        case LadderGrid::AccountSummary:
            return account;
        case LadderGrid::Presets:
            break;
        }
        return presets;
    }
    StopOrderBook& StopBook() override { return book; }
    void StartPanel() override
    {
        ++Log().started;
        book.SetOwner(Frame(), Frame()->Traits().screen);
        book.RemoveAll();
    }
    void RestoreLayout(const screen_layout_data&) override {}
    void SaveLayout(screen_layout_data& row) const override { row.stopType = 0; }
    void OnFrameUpdate(int kind) override { Log().updates.push_back(kind); }
    void SetOrderPrice(const std::wstring& text) override { Log().price = text; }
    void SetOrderQuantity(std::int32_t q) override { Log().quantity = q; }
    std::int32_t GetOrderQuantity() const override { return orderQuantity; }
    void GetStopSettings(int& choice, int& offset) const override
    {
        choice = STOP_PRICE_MARKET;
        offset = 0;
    }
    bool CanPlaceOrderNow() override { return true; }
    void PlaceOrderAtRow(int row, int side) override { Log().orders.push_back({row, side}); }
    void CancelOrdersAtRow(int column, int row) override { Log().cancels.push_back({column, row}); }
    void ModifyOrders(int column, int from, int to) override { Log().modifies.push_back({column, from, to}); }
    void ShowCode(const std::string& code) override { Log().shownCodes.push_back(code); }
    void EnableMarketOrderButton(bool) override {}

    // ILadderPanel's ladder builders, plainly.
    bool BuildFullLadder() override
    {
        const std::string code = Frame()->GetCurrentCode();
        const tag_pk_mastercode* record =
            g_pGlobal->m_pMasterCode ? g_pGlobal->m_pMasterCode->FindRecord(code.c_str()) : nullptr;
        if (!record)
            return false;
        std::vector<double> prices;
        for (double p = record->upper_limit; prices.size() < 4000;) {
            prices.push_back(p);
            const double next = StepPriceByTicks(code.c_str(), -1, p);
            if (next >= p || next < record->lower_limit)
                break;
            p = next;
        }
        ladder.SetRowCount(static_cast<int>(prices.size()) + 1);
        for (std::size_t i = 0; i < prices.size(); ++i) {
            std::wstring text;
            FormatPriceFixedWidth(code.c_str(), text, PriceToUnits(code.c_str(), prices[i]));
            ladder.SetCellText(static_cast<int>(i) + 1, 3, text);
        }
        return true;
    }
    bool BuildShortLadder() override
    {
        ladder.SetRowCount(shortRows);
        for (int r = 1; r < shortRows; ++r)
            ladder.SetCellText(r, 3, L"");
        return true;
    }
    int FindPriceRow(double price) const override
    {
        const std::string code = Frame()->GetCurrentCode();
        std::wstring text;
        FormatPriceFixedWidth(code.c_str(), text, PriceToUnits(code.c_str(), price));
        CGridCtrl& g = GridOf(LadderGrid::Ladder);
        // The full ladder's row 1 is the upper limit: the row is the tick count down to the price.
        const tag_pk_mastercode* record =
            g_pGlobal->m_pMasterCode ? g_pGlobal->m_pMasterCode->FindRecord(code.c_str()) : nullptr;
        if (record && Frame()->ThreadState().GetLadderMode() == 1 && price <= record->upper_limit &&
            price >= record->lower_limit) {
            const int row = CountTicksInclusive(code.c_str(), record->upper_limit, price);
            if (row > 0 && row < g.GetRowCount() && g.GetCellText(row, 3) == text)
                return row;
        }
        for (int r = 1; r < g.GetRowCount(); ++r) {
            if (g.GetCellText(r, 3) == text)
                return r;
        }
        return -2;
    }
    void MarkPriceRow(int, bool) override {}
    // The full ladder scrolls its last price to the middle, the short one its centre row.
    void LayoutLadder(int centreRow) override
    {
        const int priceRow = FindPriceRow(Frame()->GetCurrentPrice());
        const int row = Frame()->ThreadState().GetLadderMode() == 1 && priceRow > 0 ? priceRow : centreRow;
        if (row <= 0 || row >= ladder.GetRowCount())
            return;
        ladder.EnsureVisible(std::min(ladder.GetRowCount() - 1, row + 11), 3);
        ladder.EnsureVisible(std::max(1, row - 11), 3);
    }
    void EvaluatePosition(double) override {}
    void QueryLadderAtPrice(double) override {}
    void RefreshAccountData() override {}
    void RefreshOrderMarks() override {}
    void CheckStopOrders(double last) override
    {
        ++Log().stopChecks;
        CLadderPanel::CheckStopOrders(last);
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto make = [this](CGridCtrl& g, RECT r, UINT id, int gridId, int rows, int cols) {
            g.Create(r, this, id);
            g.SetGridId(gridId);
            g.SetRequesterKey(static_cast<int>(RequesterKey()));
            g.SetColumnCount(cols);
            g.SetRowCount(rows);
            g.SetFixedRowCount(rows > 1 ? 1 : 0);
            for (int c = 0; c < cols; ++c)
                g.SetColumnWidth(c, (r.right - r.left - 4) / cols);
        };
        const bool overseas = Frame()->Traits().overseas;
        make(account, RECT{4, 4, 380, 64}, 60440, overseas ? 2038 : 2003, 3, 6);
        make(summary, RECT{4, 68, 380, 150}, 60460, 0, overseas ? 4 : 5, 6);
        summary.SetFixedRowCount(0);
        make(ladder, RECT{4, 154, 380, 560}, 1110, overseas ? 2039 : 2004, 2, 7);
        make(totals, RECT{4, 562, 380, 600}, 60430, overseas ? 2040 : 2005, 2, 7);
        totals.SetFixedRowCount(0);
        make(ticks, RECT{384, 4, 560, 560}, 60470, 0, 51, 3);
        make(presets, RECT{384, 562, 560, 616}, 60450, overseas ? 2041 : 2006, 3, 5);
        presets.SetFixedRowCount(0);
        const wchar_t* heads[7] = {L"Stop", L"매도", L"잔량", L"", L"잔량", L"매수", L"Stop"};
        for (int c = 0; c < 7; ++c)
            ladder.SetCellText(0, c, heads[c]);
        const wchar_t* tickHeads[3] = {L"체결시각", L"체결가", L"체결량"};
        for (int c = 0; c < 3; ++c)
            ticks.SetCellText(0, c, tickHeads[c]);
        return TRUE;
    }
};

// A product page that owns index futures (kind 13) and records the hooks it got.
struct PageLog {
    std::vector<std::string> selected;
    int resets = 0, clears = 0, strikes = 0, clicks = 0;
};
inline PageLog& Pages()
{
    static PageLog log;
    return log;
}

class TestFuturesPage : public CVEXAL1201Page1Child {
public:
    TestFuturesPage() : CVEXAL1201Page1Child(IDD_TEST_LADDER_PAGE) {}
    void SelectCode(const std::string& code) override
    {
        if (g_pGlobal->m_pMasterCode && g_pGlobal->m_pMasterCode->GetProductKind(code.c_str()) == PRODUCT_INDEX_FUTURES)
            Pages().selected.push_back(code);
    }
    void ShowPositions(const std::string&, const PositionStore&) override {}
    void UpdateUnfilledMarks(const std::string&, const OrderStore&) override {}
    void MarkNearestStrike(double) override { ++Pages().strikes; }
    void ClearHighlight() override { ++Pages().clears; }
    void ResetSelection() override { ++Pages().resets; }
};

// An overseas page that owns crude oil and shows its contract terms table.
class TestCrudePage : public CVEXAL2101Page1Child {
public:
    TestCrudePage() : CVEXAL2101Page1Child(IDD_TEST_LADDER_PAGE) {}
    void SelectCode(const std::string& code) override
    {
        if (g_pGlobal->m_pMasterCode && g_pGlobal->m_pMasterCode->GetProductKind(code.c_str()) == PRODUCT_CRUDE_OIL)
            Pages().selected.push_back(code);
    }
    void ShowPositions(const std::string&, const PositionStore&) override {}
    void UpdateUnfilledMarks(const std::string&, const OrderStore&) override {}
    void MarkNearestStrike(double) override {}
    void ClearHighlight() override {}
    void ResetSelection() override {}

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_strSpecCode = g_pGlobal->m_pMasterCode->GetDefaultOverseasCode();
        CreateContractTermsGrid(RECT{2, 20, 160, 300});
        return TRUE;
    }
};

} // namespace ladder_test
