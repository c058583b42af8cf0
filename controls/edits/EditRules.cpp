#include "controls/edits/EditRules.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace editrules {

namespace {

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

bool IsPlainDecimal(std::wstring_view text)
{
    size_t digits = 0;
    bool point = false;
    for (wchar_t ch : text) {
        if (IsDigit(ch))
            ++digits;
        else if (ch == L'.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

std::wstring Printf(const wchar_t* format, double value)
{
    wchar_t buffer[512];
    int n = std::swprintf(buffer, std::size(buffer), format, value);
    if (n < 0)
        return std::wstring();
    return std::wstring(buffer, static_cast<size_t>(std::min<int>(n, std::size(buffer) - 1)));
}

void TrimZeros(std::wstring& text, wchar_t point)
{
    if (text.find(point) == std::wstring::npos)
        return;
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == point)
        text.pop_back();
}

} // namespace

bool IsNumberChar(wchar_t ch)
{
    return IsDigit(ch) || ch == L'\b' || ch == L'.';
}

bool IsPasswordChar(wchar_t ch)
{
    return IsDigit(ch) || (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z') || ch == L'\b' || ch == L'!' ||
           ch == L'#' || ch == L'$' || ch == L'@' || ch == L'*';
}

bool IsCommaChar(wchar_t ch)
{
    return IsDigit(ch) || ch == L'\b';
}

std::wstring FilterText(std::wstring_view text, CharFilter accept)
{
    std::wstring out;
    for (wchar_t ch : text)
        if (ch != L'\b' && accept(ch))
            out.push_back(ch);
    return out;
}

std::wstring GroupNumberText(std::wstring_view text)
{
    std::wstring plain;
    for (wchar_t ch : text)
        if (ch != L',')
            plain.push_back(ch);
    std::wstring result;
    std::wstring_view rest = plain;
    if (!rest.empty() && rest.front() == L'-') {
        result = L"-";
        rest.remove_prefix(1);
    }
    // The formatter would take a second sign or blanks and show "(5)" or worse; only a plain
    // number reaches it.
    if (!IsPlainDecimal(rest))
        return result;

    wchar_t decimal[] = L".";
    wchar_t thousand[] = L",";
    NUMBERFMTW format{};
    format.NumDigits = 0;
    format.LeadingZero = 0;
    format.Grouping = 3;
    format.lpDecimalSep = decimal;
    format.lpThousandSep = thousand;
    format.NegativeOrder = 0;
    std::wstring value(rest);
    wchar_t buffer[40] = {};
    if (GetNumberFormatW(0, 0, value.c_str(), &format, buffer, static_cast<int>(std::size(buffer))) <= 0)
        return result;
    return result + buffer;
}

int SpinPositionCount(double min, double max, double step)
{
    if (step == 0)
        return 0;
    double count = std::fabs((max - min) / step);
    if (!(count < 32767.0))
        return 32767;
    return static_cast<int>(count);
}

int SpinPositionFor(double value, double min, double max, int count)
{
    if (min == max)
        return -1;
    if (value < min)
        return 0;
    if (value > max)
        return count;
    return static_cast<int>((value - min) / (max - min) * count + 0.5);
}

double ClampSpinValue(double value, double min, double max, bool up, bool wrap)
{
    if (up) {
        double tolerance = std::max(1e-9, 1e-9 * std::fabs(std::max(value, max)));
        if (value - max > tolerance)
            return wrap ? min : max;
    } else {
        double tolerance = std::max(1e-9, 1e-9 * std::fabs(std::max(value, min)));
        if (min - value > tolerance)
            return wrap ? max : min;
    }
    return value;
}

std::wstring FormatSpinValue(double value, int decimals, bool trim, wchar_t point)
{
    if (decimals < 0)
        return Printf(L"%g", value);
    decimals = std::min(decimals, 100);
    const bool exponent = Printf(L"%g", value).find(L'e') != std::wstring::npos;
    wchar_t format[16];
    std::swprintf(format, std::size(format), exponent ? L"%%.%de" : L"%%.%df", decimals);
    std::wstring text = Printf(format, value);
    if (!trim)
        return text;
    if (!exponent) {
        TrimZeros(text, point);
        return text;
    }
    size_t e = text.find(L'e');
    if (e == std::wstring::npos)
        return text;
    std::wstring mantissa = text.substr(0, e);
    TrimZeros(mantissa, point);
    return mantissa + text.substr(e);
}

} // namespace editrules
