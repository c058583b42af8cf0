#pragma once
// The product tab pages of the quote-click order screens and their registration with the
// frames. Screen 1201: CVEXAL1201Page1_1 (index futures and options), CVEXAL1201Page1_2 (stock
// futures), CVEXAL1201Page1_3 (mini futures and options, the first page on the mini data).
// Screen 2101: CVEXAL2101Page1_1 to CVEXAL2101Page1_4 (index, currency, metals, energy), one
// contract each. The frame drives them through the tab base's six hooks (LadderTabPage.h) and
// forwards their grids' clicks to them.
#include "trading/ladder/frame/LadderTabPage.h"
#include "trading/ladder/tabs/LadderTabsRes.h"

#include <functional>
#include <string>
#include <vector>

class CMasterCodeStore;
struct tag_pk_mastercode;

// Hands the frames the page classes of 1201 and 2101, in tab order (one call from the ladder
// library's registration list).
void RegisterLadderTabPages();

// What every domestic page shares: the key filter, the resize steps, the background erase, the
// close, the stop-order question and the code-selection sequence.
class CDomesticTabPage : public CVEXAL1201Page1Child {
public:
    using CVEXAL1201Page1Child::CVEXAL1201Page1Child;

    // 1 while SelectCode runs: only then does the highlight scroll the chosen row into view.
    int m_nSelecting = 0;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnClose() { DestroyWindow(); }
    LRESULT OnResizedMessage(WPARAM grown, LPARAM);
    virtual void OnLadderResized(int grown) = 0;
    // The grid kept out of the background erase.
    virtual CGridCtrl& MainGrid() = 0;
    virtual std::vector<CComboBox*> MonthLists() = 0;

    // Step 1: false when the user keeps the code (stop orders would be lost). A new code
    // writes one stop-order log line, old code first.
    bool ConfirmCodeChange(const std::string& next);
    // Steps 3 to 9 of the sequence: the frame's code, the panel's code and market-order
    // switch, the highlight, the title, the tab marks and the positions on every page. The
    // futures order runs the positions before the highlight.
    struct Selection {
        const wchar_t* title;
        int tab;
        bool marketOrders;
        bool futuresOrder;
    };
    void FinishSelection(const std::string& code, const Selection& s, const std::function<void()>& highlight);
    void BroadcastPositions();
    // The order store rebuilds its totals; the screen's pages show the marks again.
    void RebuildOrderMarks();
    // The start code: the screen's saved code when reopened from a layout, else the last code.
    std::string StartCode() const;
    // A start code the page copies into the screen's code (before the screen's feed starts).
    void TakeStartCode(const std::string& code);

    void SetUpGrid(CGridCtrl& grid, UINT control, int id, COLORREF lines);
    DECLARE_MESSAGE_MAP()
};

// The index futures and options page; the mini page is the same page on other data.
class CStrikeTabPage : public CDomesticTabPage {
public:
    struct Params {
        UINT templateId;
        int tab;
        UINT futuresMonths, optionMonths, futuresCell, board;
        int futuresGridId, boardGridId;
        UINT futuresClick, boardClick;
        const wchar_t *callHeading, *putHeading;
        int futuresKind, optionKind;
        const wchar_t *futuresTitle, *optionTitle;
        bool marketOrders;
    };
    explicit CStrikeTabPage(const Params& params);

    void SelectCode(const std::string& code) override;
    void ShowPositions(const std::string& account, const PositionStore& positions) override;
    void UpdateUnfilledMarks(const std::string& account, const OrderStore& orders) override;
    void MarkNearestStrike(double price) override;
    void ClearHighlight() override;
    void ResetSelection() override;

    void SelectFuturesMonth(int index);
    void SelectFuturesCode(const std::string& code);
    void SelectOptionCode(const std::string& code);
    void FillStrikeBoard();
    void AdjustBoardColumns();
    void OnFuturesMonthChanged();
    void OnOptionMonthChanged();

    // The month lists' records of the page's data.
    const std::vector<int32_t>& FuturesMonths() const;
    const std::vector<int32_t>& OptionMonths() const;
    const std::vector<double>& Strikes(int month) const;
    std::string FuturesCodeOfMonth(int index) const;
    std::string OptionCode(int month, int right, double strike) const;
    int OptionMonthIndex(const std::string& code) const;

    const Params m_Params;
    CGridCtrl m_gridFutures, m_gridBoard;
    RECT m_rcBoard{};
    int m_nNearestRow = -1, m_nPrevNearestRow = -1;
    CComboBox m_comboFutures, m_comboOptions;

protected:
    BOOL OnInitDialog() override;
    void OnLadderResized(int grown) override;
    CGridCtrl& MainGrid() override { return m_gridBoard; }
    std::vector<CComboBox*> MonthLists() override { return {&m_comboFutures, &m_comboOptions}; }
    LRESULT OnFuturesClick(WPARAM column, LPARAM row);
    LRESULT OnBoardClick(WPARAM column, LPARAM row);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void InitGrids();
    void InitProductLists();
    void HighlightFuturesCell(const std::string& code);
    void HighlightOptionCell(const std::string& code);
    // Board cells (row, column) whose strike and side are the code's in the shown month.
    std::vector<std::pair<int, int>> CellsOfOption(const std::string& code);
    bool IsFutures(const std::string& code) const;
    bool IsOption(const std::string& code) const;
    void RepaintCells();
    void PaintStrikeCell(int row, COLORREF colour);
};

class CVEXAL1201Page1_1 : public CStrikeTabPage {
public:
    CVEXAL1201Page1_1();
};

class CVEXAL1201Page1_3 : public CStrikeTabPage {
public:
    CVEXAL1201Page1_3();
};

class CVEXAL1201Page1_2 : public CDomesticTabPage {
public:
    CVEXAL1201Page1_2();

    void SelectCode(const std::string& code) override;
    void ShowPositions(const std::string& account, const PositionStore& positions) override;
    void UpdateUnfilledMarks(const std::string& account, const OrderStore& orders) override;
    void MarkNearestStrike(double) override {}
    void ClearHighlight() override {}
    void ResetSelection() override;

    void FillStockFuturesList(int month);
    void SelectStockFuturesCode(const std::string& code);
    void AdjustListColumns();
    void OnMonthChanged();
    std::string CodeAtRow(int row) const;

    CGridCtrl m_gridList;
    RECT m_rcList{};
    CComboBox m_comboMonths;

protected:
    BOOL OnInitDialog() override;
    void OnLadderResized(int grown) override;
    CGridCtrl& MainGrid() override { return m_gridList; }
    std::vector<CComboBox*> MonthLists() override { return {&m_comboMonths}; }
    LRESULT OnListClick(WPARAM column, LPARAM row);
    void OnMonthSelChange() { OnMonthChanged(); }
    DECLARE_MESSAGE_MAP()

private:
    void HighlightStockFuturesRow(const std::string& code);
};

// The four overseas pages: one contract each, the front one of the page's product.
class COverseasTabPage : public CVEXAL2101Page1Child {
public:
    struct Params {
        UINT templateId;
        int tab;
        int kind;
        UINT cellControl;
        int gridId;
        UINT click;
        const wchar_t* title;
    };
    explicit COverseasTabPage(const Params& params);

    void SelectCode(const std::string& code) override;
    void ShowPositions(const std::string& account, const PositionStore& positions) override;
    void UpdateUnfilledMarks(const std::string& account, const OrderStore& orders) override;
    void MarkNearestStrike(double) override {}
    void ClearHighlight() override {}
    void ResetSelection() override;

    // The page's contract (the first of its product group); empty when the group is.
    std::string Contract() const;
    void SelectProductCode(const std::string& code);
    void SelectProductCell();

    const Params m_Params;
    CGridCtrl m_gridCell;
    int m_nSelecting = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClose() { DestroyWindow(); }
    LRESULT OnLadderResized(WPARAM, LPARAM) { return 0; }
    LRESULT OnCellClick(WPARAM, LPARAM);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    DECLARE_MESSAGE_MAP()

private:
    void MarkStartCode();
    void ShowContractMonth();
    void Highlight();
};

class CVEXAL2101Page1_1 : public COverseasTabPage {
public:
    CVEXAL2101Page1_1();
};
class CVEXAL2101Page1_2 : public COverseasTabPage {
public:
    CVEXAL2101Page1_2();
};
class CVEXAL2101Page1_3 : public COverseasTabPage {
public:
    CVEXAL2101Page1_3();
};
class CVEXAL2101Page1_4 : public COverseasTabPage {
public:
    CVEXAL2101Page1_4();
};
