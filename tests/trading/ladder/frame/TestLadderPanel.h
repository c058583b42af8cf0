#pragma once
// A ladder panel for the display-state tests: its grids are tables of texts and colours, its
// ladders are built from the code's limits, and every call that reaches beyond the grids is
// counted.
#include "trading/ladder/frame/LadderThreadState.h"

#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ladder_test {

class TestLadderPanel : public ILadderPanel {
public:
    std::string code; // the code the ladders are built for
    int shortRows = 61;
    bool dragArmed = false;
    std::wstring status;
    std::vector<double> stopChecks;
    std::vector<std::pair<int, bool>> marks;
    std::vector<int> layouts;
    std::vector<std::vector<int>> movedMarks;
    int repricedMarks = 0, stopMarkRefreshes = 0, stopClears = 0, accountRefreshes = 0, queries = 0, evaluations = 0;

    struct Cell {
        std::wstring text;
        std::uint32_t color = 0;
    };
    std::map<std::tuple<LadderGrid, int, int>, Cell> cells;
    std::map<LadderGrid, int> rowCounts{{LadderGrid::Ladder, 0}, {LadderGrid::Ticks, 51}};

    void SetCell(LadderGrid g, int row, int column, const std::wstring& text, std::uint32_t color) override
    {
        cells[{g, row, column}] = {text, color};
    }
    std::wstring GetCell(LadderGrid g, int row, int column) const override
    {
        auto it = cells.find({g, row, column});
        return it == cells.end() ? L"" : it->second.text;
    }
    std::uint32_t Color(LadderGrid g, int row, int column) const
    {
        auto it = cells.find({g, row, column});
        return it == cells.end() ? 0 : it->second.color;
    }
    int GetRowCount(LadderGrid g) const override
    {
        auto it = rowCounts.find(g);
        return it == rowCounts.end() ? 0 : it->second;
    }
    void SetRowCount(LadderGrid g, int rows) override { rowCounts[g] = rows; }
    void InsertRow(LadderGrid g, int row) override
    {
        const int rows = GetRowCount(g);
        for (int r = rows - 1; r > row; --r) {
            for (int c = 0; c < 7; ++c)
                cells[{g, r, c}] = cells[{g, r - 1, c}];
        }
        for (int c = 0; c < 7; ++c)
            cells[{g, row, c}] = {};
    }
    void ClearValues(LadderGrid g) override
    {
        for (auto& [key, cell] : cells) {
            if (std::get<0>(key) == g)
                cell = {};
        }
    }
    void SetStatusText(const std::wstring& text) override { status = text; }
    bool BuildFullLadder() override
    {
        const int rows = fullRows.empty() ? 0 : int(fullRows.size()) + 1;
        rowCounts[LadderGrid::Ladder] = rows;
        for (std::size_t i = 0; i < fullRows.size(); ++i) {
            std::wstring text;
            FormatPriceFixedWidth(code.c_str(), text, PriceToUnits(code.c_str(), fullRows[i]));
            cells[{LadderGrid::Ladder, int(i) + 1, 3}] = {text, 0};
        }
        return rows > 0;
    }
    bool BuildShortLadder() override
    {
        rowCounts[LadderGrid::Ladder] = shortRows;
        for (int r = 0; r < shortRows; ++r)
            cells[{LadderGrid::Ladder, r, 3}] = {};
        return true;
    }
    int FindPriceRow(double price) const override
    {
        std::wstring text;
        FormatPriceFixedWidth(code.c_str(), text, PriceToUnits(code.c_str(), price));
        for (int r = 1; r < GetRowCount(LadderGrid::Ladder); ++r) {
            if (!text.empty() && GetCell(LadderGrid::Ladder, r, 3) == text)
                return r;
        }
        return -2;
    }
    void MarkPriceRow(int row, bool force) override { marks.push_back({row, force}); }
    void LayoutLadder(int centreRow) override { layouts.push_back(centreRow); }
    bool IsLadderDragArmed() const override { return dragArmed; }
    void EvaluatePosition(double) override { ++evaluations; }
    void QueryLadderAtPrice(double) override { ++queries; }
    void RefreshAccountData() override { ++accountRefreshes; }
    void RefreshOrderMarks() override { ++repricedMarks; }
    void RefreshStopMarks() override { ++stopMarkRefreshes; }
    void MovePriceMarks(const std::vector<int>& fromRow) override { movedMarks.push_back(fromRow); }
    void MarkNearestStrikeOnTabs(double) override {}
    void ClearHighlightOnTabs() override {}
    void CheckStopOrders(double last) override { stopChecks.push_back(last); }
    void RemoveAllStopOrders() override { ++stopClears; }

    std::vector<double> fullRows; // the full ladder's prices, highest first
};

} // namespace ladder_test
