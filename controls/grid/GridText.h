#pragma once
// Text helpers of the grid that need no window: pasted-text splitting, number parsing for
// sorting, cell keys of the per-cell side tables, and the spreadsheet file written by the export.
#include <string>
#include <vector>

namespace gridtext {

// The key "%06d|%06d" of the per-cell side tables.
std::wstring MakeCellKey(int first, int second);
// Reads a key back into its two numbers; false when the text is not of that form.
bool ParseCellKey(const std::wstring& key, int& first, int& second);

// White space (blank, tab, CR, LF) removed from both ends.
std::wstring Trim(const std::wstring& s);

// Pasted or dropped text as lines of fields. Lines end at "\n" (a "\r" before it stays in the
// line and trims away later); fields are split at tabs only, so an amount written "1,234,567"
// stays one field. An empty line has no field; a tab at the end of a line yields no further field.
std::vector<std::vector<std::wstring>> SplitPasteText(const std::wstring& text);

// A displayed number as a double: blanks and "," separators removed; an empty or unreadable
// text counts as 0.
double ParseNumberText(const std::wstring& text);

// -1, 0 or 1 comparing code unit by code unit as unsigned 16-bit values.
int CompareText(const std::wstring& a, const std::wstring& b);

// UTF-8 of a wide text (UTF-16 on Windows, UTF-32 natively).
std::string ToUtf8(const std::wstring& s);

// One sheet for the export: the heading row, the body rows and column widths in pixels.
struct SheetData {
    std::wstring name;
    std::vector<std::wstring> headings;
    std::vector<std::vector<std::wstring>> rows;
    std::vector<int> widths;
};

// A body cell that shows a number (an amount, a quantity, a price, a rate): its value as the
// spreadsheet stores it (plain digits, "." decimals, a rate in hundredths) and the number format
// that shows it as the grid does ("#,##0", "0.00", "0.00%", ...). Codes and account numbers
// (a leading zero), dates, times and every other text are no number.
struct SheetNumber {
    std::string value;
    std::string format;
};
bool ReadSheetNumber(const std::wstring& text, SheetNumber& number);

// The file name extension of the export's format, with its dot.
inline constexpr const wchar_t* kSheetExtension = L".xml";

// A SpreadsheetML workbook (UTF-8 XML) holding the sheet. Body cells that show numbers are
// number cells in the grid's number format; every other cell, and every heading, is a text
// cell, so a cell that starts with "=", "+", "-" or "@" never becomes a formula; headings are bold.
std::string BuildSpreadsheetXml(const SheetData& sheet);

} // namespace gridtext
