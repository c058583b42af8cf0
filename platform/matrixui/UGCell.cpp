#include "platform/matrixui/UGCell.h"

void CUGCell::SetText(LPCWSTR text)
{
    m_text = text ? text : L"";
    m_flags |= UGCELL_TEXT_SET;
}

void CUGCell::ClearText()
{
    m_text.Empty();
    m_flags &= ~UGCELL_TEXT_SET;
}

void CUGCell::SetLabelText(LPCWSTR text)
{
    m_label = text ? text : L"";
    m_flags |= UGCELL_LABEL_SET;
}

void CUGCell::SetNumber(double number)
{
    m_number = number;
    m_flags |= UGCELL_NUMBER_SET;
}

void* CUGCell::AllocExtraMem(std::size_t size)
{
    m_extra.assign(size, 0);
    return m_extra.empty() ? nullptr : m_extra.data();
}
