#include "controls/edits/MyNumSpin.h"

#include "controls/edits/EditRules.h"
#include "core/market/MarketCode.h"
#include "core/market/PriceHelpers.h"

#include <clocale>

BEGIN_MESSAGE_MAP(MyNumSpin, CSpinButtonCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &MyNumSpin::OnDeltaPos)
END_MESSAGE_MAP()

MyNumSpin::MyNumSpin()
{
    if (const lconv* conv = std::localeconv(); conv && conv->decimal_point && conv->decimal_point[0])
        m_decimalPoint = static_cast<unsigned char>(conv->decimal_point[0]);
}

void MyNumSpin::SetRange(BOOL plainSteps, double min, double max, double step, const char* code)
{
    m_min = min;
    m_max = max;
    m_step = step;
    m_plainSteps = plainSteps;
    m_code = code ? code : "";
    if (step == 0)
        return;
    m_positionCount = editrules::SpinPositionCount(min, max, step);
    if (!m_hWnd)
        return;
    SetRange32(0, m_positionCount);
    SetPosFromValue(GetValue());
}

void MyNumSpin::PreSubclassWindow()
{
    CSpinButtonCtrl::PreSubclassWindow();
    SetRange(FALSE, m_min, m_max, m_step);
}

int MyNumSpin::OnCreate(LPCREATESTRUCTW cs)
{
    const int result = CSpinButtonCtrl::OnCreate(cs);
    if (result != -1)
        SetRange(FALSE, m_min, m_max, m_step);
    return result;
}

HWND MyNumSpin::Buddy() const
{
    return m_hWnd ? reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)) : nullptr;
}

void MyNumSpin::SetPosFromValue(double value)
{
    const int position = editrules::SpinPositionFor(value, m_min, m_max, m_positionCount);
    if (position < 0 || !m_hWnd)
        return;
    SendMessage(UDM_SETPOS, 0, MAKELPARAM(position & 0xFFFF, 0));
}

double MyNumSpin::GetValue() const
{
    HWND buddy = Buddy();
    if (!buddy)
        return 0;
    return ParseNumberText(CWnd::FromHandle(buddy)->GetWindowText().str());
}

CString MyNumSpin::FormatValue(double value) const
{
    return CString(editrules::FormatSpinValue(value, m_decimals, m_trimTrailingZeros != FALSE, m_decimalPoint));
}

void MyNumSpin::ShowValue(double value)
{
    HWND buddy = Buddy();
    if (!buddy)
        return;
    CString text;
    if (!m_format.IsEmpty())
        text.Format(m_format.GetString(), value);
    else
        text = FormatValue(value);
    ::SetWindowTextW(buddy, text.GetString());
}

void MyNumSpin::SetValue(double value)
{
    ShowValue(value);
    SetPosFromValue(value);
}

void MyNumSpin::OnDeltaPos(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!Buddy())
        return;
    const int delta = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    const double value = GetValue();
    double next = m_plainSteps ? AddSteps(delta, m_step, value)
                               : SpinStepValue(delta, m_code.IsEmpty() ? nullptr : m_code.GetString(), m_step, value);
    const bool up = delta >= 0;
    next = editrules::ClampSpinValue(next, m_min, m_max, up, (GetStyle() & UDS_WRAP) != 0);
    m_lastStepUp = up;
    ShowValue(next);
}
