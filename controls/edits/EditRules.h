#pragma once
// The character sets, number grouping and spin arithmetic behind the input edits and the
// number spin, kept apart from the windows so each rule can be checked on its own.

#include <string>
#include <string_view>

namespace editrules {

using CharFilter = bool (*)(wchar_t);

// Digits, backspace and the decimal point.
bool IsNumberChar(wchar_t ch);
// Digits, ASCII letters, backspace and ! # $ @ *.
bool IsPasswordChar(wchar_t ch);
// Digits and backspace.
bool IsCommaChar(wchar_t ch);

// The characters of `text` that `accept` lets through, in order.
std::wstring FilterText(std::wstring_view text, CharFilter accept);

// A number text with thousands separators: commas removed, a leading "-" kept, the rest grouped
// by the system number formatter (no decimals). Empty (or "-" alone) when the rest is no plain
// decimal number or does not fit 40 characters.
std::wstring GroupNumberText(std::wstring_view text);

// Spin range size: |(max - min) / step| truncated, at most 32767; 0 for a zero step.
int SpinPositionCount(double min, double max, double step);
// Spin position of a value over 0..count; -1 when min equals max (no position is set then).
int SpinPositionFor(double value, double min, double max, int count);
// A stepped value brought back into [min, max]: past the end it wraps to the other end or
// stays at the end; a relative tolerance of 1e-9 keeps rounding noise from counting as past.
double ClampSpinValue(double value, double min, double max, bool up, bool wrap);
// "%g" with decimals -1, else fixed (or exponent when "%g" needs one) with that many decimals,
// trailing zeros and a bare decimal point removed when `trim` is set.
std::wstring FormatSpinValue(double value, int decimals, bool trim, wchar_t point);

} // namespace editrules
