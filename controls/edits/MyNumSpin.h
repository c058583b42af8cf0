#pragma once
// A spin button that steps a real-valued number in its buddy edit: plain multiples of a step,
// or the price steps of the product's tick rules.

#include "platform/framework/Controls.h"
#include "platform/framework/MessageMap.h"

class MyNumSpin : public CSpinButtonCtrl {
public:
    MyNumSpin();

    // Stores the range and the stepping; with a non-zero step also sets the spin's positions
    // (|range / step|, at most 32767) and the position of the buddy's value. `code` chooses
    // the stock-futures ladder of price steps (null: the ordinary one).
    void SetRange(BOOL plainSteps, double min, double max, double step, const char* code = nullptr);
    void SetValue(double value);
    void ShowValue(double value);
    void SetPosFromValue(double value);
    // The buddy's text as a number (blanks and commas ignored); 0 without a buddy.
    double GetValue() const;
    CString FormatValue(double value) const;

    // Decimals -1: "%g". A format string, when set, takes the value as its one double.
    void SetDecimals(int decimals) { m_decimals = decimals; }
    void SetFormatString(const CString& format) { m_format = format; }
    void SetTrimTrailingZeros(BOOL trim) { m_trimTrailingZeros = trim; }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    int GetPositionCount() const { return m_positionCount; }
    BOOL LastStepWentUp() const { return m_lastStepUp; }

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCTW cs);
    void OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    HWND Buddy() const;

    double m_min = 0;
    double m_max = 100;
    double m_step = 1;
    int m_positionCount = 100;
    int m_decimals = -1;
    CString m_format;
    BOOL m_trimTrailingZeros = TRUE;
    BOOL m_lastStepUp = FALSE;
    wchar_t m_decimalPoint = L'.';
    BOOL m_plainSteps = FALSE;
    CStringA m_code;
};
