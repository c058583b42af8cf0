#pragma once
// Owner-drawn combo box whose items are rows of several columns: the open list shows every
// column side by side, the closed combo the main column's text.

#include "controls/combo/ComboStyleRule.h"
#include "controls/combo/MCCell.h"
#include "platform/framework/Controls.h"
#include "platform/framework/MessageMap.h"

#include <memory>
#include <unordered_set>
#include <vector>

class CMCComboBox : public CComboBox {
public:
    // The placeholder text of every item; its height is the item height.
    static constexpr const wchar_t* kPlaceholder = L"aApPqQ";

    CMCComboBox();
    ~CMCComboBox() override;

    // A new last column (width 100, auto-fit, left aligned); the first becomes the main column.
    CMCColumn* AddColumn();
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CMCColumn* GetColumn(int index) const;
    int GetMainColumn() const { return m_mainColumn; }
    void SetMainColumn(int index) { m_mainColumn = index; }

    // Adds one item for the row; the combo owns the row from then on. False when the combo
    // box refuses the item: the row then stays the caller's.
    BOOL AddRow(CMCRow* row);
    // The row of an item (the row being added while AddRow runs); null for no such item.
    CMCRow* GetRow(int item) const;
    // The rows the combo owns: one per item, however the items were removed (ResetContent,
    // DeleteString or the messages themselves free their rows).
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

    // Measures the auto-fit columns over all rows and sets the drop-down width.
    void FitColumnWidths();

    // A new style rule at the end of the rule list; the combo owns it.
    ComboStyleRule* AddStyleRule();

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    virtual int CompareItem(LPCOMPAREITEMSTRUCT cis);

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // Selects the font of the row's style rule, if any; returns the font it replaced or null.
    HGDIOBJ SelectRowFont(HDC dc, CMCRow& row);
    HFONT GetComboFont() const;
    void FreeRow(const CMCRow* row);

    int m_mainColumn = 0;
    std::vector<std::unique_ptr<CMCColumn>> m_columns;
    std::vector<std::unique_ptr<CMCRow>> m_rows;
    std::unordered_set<const CMCRow*> m_rowSet; // the rows above, to check item data quickly
    CMCRow* m_rowBeingAdded = nullptr;
    std::vector<std::unique_ptr<ComboStyleRule>> m_rules;
};
