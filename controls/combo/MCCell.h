#pragma once
// Cells, rows and columns of the multi-column combo box.

#include "platform/framework/String.h"

#include <oleauto.h>

#include <memory>
#include <vector>

// One value of a row: a text, a number, a date or a flag, shown and sorted by its kind.
class CMCCell {
public:
    enum Kind { None = 0, Text = 1, Integer = 2, Long = 3, Real = 4, Date = 5, Time = 6, DateTime = 7, Flag = 8 };
    enum DateStatus { DateValid = 0, DateInvalid = 1, DateNull = 2 };

    // Kind none with the current date and time.
    CMCCell();

    void SetText(const CString& text);
    void SetInteger(int value);
    void SetLong(long value);
    void SetReal(double value);
    void SetFlag(bool value);
    // kind is Date, Time or DateTime.
    void SetDateTime(DATE value, Kind kind, DateStatus status = DateValid);

    int GetKind() const { return m_kind; }
    CString GetDisplayText() const;
    // Zero-filled numbers and year-first dates, so that keys order as their values do.
    CString GetSortKey() const;

private:
    void Reset(int kind);

    int m_kind = None;
    CString m_text;
    int m_integer = 0;
    long m_long = 0;
    double m_real = 0;
    bool m_flag = false;
    DATE m_date = 0;
    DateStatus m_dateStatus = DateValid;
};

// One item of the combo: its cells by column index.
class CMCRow {
public:
    CMCRow() = default;
    CMCRow(const CMCRow&) = delete;
    CMCRow& operator=(const CMCRow&) = delete;

    void SetCellText(int column, const CString& text);
    // Empty when the row has no cell in that column.
    CString GetCellText(int column) const;
    // Null for a negative column.
    CMCCell* GetOrCreateCell(int column);
    const CMCCell* GetCell(int column) const;
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }

private:
    std::vector<std::unique_ptr<CMCCell>> m_cells;
};

// Layout of one column of the drop-down list.
class CMCColumn {
public:
    enum Align { AlignLeft = 1, AlignCentre = 2, AlignRight = 3 };

    int m_index = 0;
    int m_alignment = AlignLeft;
    int m_width = 100;
    int m_measuredWidth = 0;
    bool m_separator = false;
    bool m_autoFit = true;

    int GetDrawWidth() const { return m_autoFit ? m_measuredWidth : m_width; }
};
