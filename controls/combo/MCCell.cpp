#include "controls/combo/MCCell.h"

namespace {

CString DateText(DATE date, DWORD flags)
{
    BSTR text = nullptr;
    if (FAILED(VarBstrFromDate(date, LOCALE_USER_DEFAULT, flags, &text)) || !text)
        return CString();
    CString result(text);
    SysFreeString(text);
    return result;
}

} // namespace

CMCCell::CMCCell()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    SystemTimeToVariantTime(&now, &m_date);
}

void CMCCell::Reset(int kind)
{
    m_kind = kind;
    m_text.Empty();
    m_integer = 0;
    m_long = 0;
    m_real = 0;
    m_flag = false;
}

void CMCCell::SetText(const CString& text)
{
    Reset(Text);
    m_text = text;
}

void CMCCell::SetInteger(int value)
{
    Reset(Integer);
    m_integer = value;
}

void CMCCell::SetLong(long value)
{
    Reset(Long);
    m_long = value;
}

void CMCCell::SetReal(double value)
{
    Reset(Real);
    m_real = value;
}

void CMCCell::SetFlag(bool value)
{
    Reset(Flag);
    m_flag = value;
}

void CMCCell::SetDateTime(DATE value, Kind kind, DateStatus status)
{
    Reset(kind == Date || kind == Time ? kind : DateTime);
    m_date = value;
    m_dateStatus = status;
}

CString CMCCell::GetDisplayText() const
{
    CString text;
    switch (m_kind) {
    case Text:
        return m_text;
    case Integer:
        text.Format(L"%d", m_integer);
        return text;
    case Long:
        text.Format(L"%ld", m_long);
        return text;
    case Real:
        text.Format(L"%f", m_real);
        return text;
    case Date:
    case Time:
    case DateTime:
        if (m_dateStatus == DateNull)
            return CString();
        if (m_dateStatus == DateInvalid)
            return CString(L"Invalid DateTime");
        return DateText(m_date, m_kind == Date ? VAR_DATEVALUEONLY : m_kind == Time ? VAR_TIMEVALUEONLY : 0);
    case Flag:
        return CString(m_flag ? L"1" : L"0");
    default:
        return CString();
    }
}

CString CMCCell::GetSortKey() const
{
    CString key;
    switch (m_kind) {
    case Text:
        return m_text;
    case Integer:
        key.Format(L"%.10d", m_integer);
        return key;
    case Long:
        key.Format(L"%.10ld", m_long);
        return key;
    case Real:
        key.Format(L"%20.10f", m_real);
        return key;
    case Date:
    case Time:
    case DateTime: {
        SYSTEMTIME t{};
        if (m_dateStatus != DateValid || !VariantTimeToSystemTime(m_date, &t))
            return CString();
        if (m_kind == Date)
            key.Format(L"%04d%02d%02d", t.wYear, t.wMonth, t.wDay);
        else if (m_kind == Time)
            key.Format(L"%02d%02d%02d", t.wHour, t.wMinute, t.wSecond);
        else
            key.Format(L"%04d%02d%02d%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
        return key;
    }
    case Flag:
        return CString(m_flag ? L"1" : L"0");
    default:
        return CString();
    }
}

void CMCRow::SetCellText(int column, const CString& text)
{
    if (CMCCell* cell = GetOrCreateCell(column))
        cell->SetText(text);
}

CString CMCRow::GetCellText(int column) const
{
    const CMCCell* cell = GetCell(column);
    return cell ? cell->GetDisplayText() : CString();
}

CMCCell* CMCRow::GetOrCreateCell(int column)
{
    if (column < 0)
        return nullptr;
    if (static_cast<size_t>(column) >= m_cells.size())
        m_cells.resize(static_cast<size_t>(column) + 1);
    auto& cell = m_cells[static_cast<size_t>(column)];
    if (!cell)
        cell = std::make_unique<CMCCell>();
    return cell.get();
}

const CMCCell* CMCRow::GetCell(int column) const
{
    if (column < 0 || static_cast<size_t>(column) >= m_cells.size())
        return nullptr;
    return m_cells[static_cast<size_t>(column)].get();
}
