#include "controls/buttons/AutoFont.h"

CAutoFont::CAutoFont(LPCTSTR faceName)
{
    m_logFont.lfHeight = -12;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    m_logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    m_logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    m_logFont.lfQuality = PROOF_QUALITY;
    m_logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    if (faceName)
        lstrcpyn(m_logFont.lfFaceName, faceName, LF_FACESIZE);
    Rebuild();
}

CAutoFont::CAutoFont(const LOGFONT& logFont) : m_logFont(logFont)
{
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    Rebuild();
}

void CAutoFont::Rebuild()
{
    DeleteObject();
    // The character width of this build picks the record kind, so the framework's wide-only
    // CreateFontIndirect is not used here.
    if (HFONT font = ::CreateFontIndirect(&m_logFont))
        Attach(font);
}

void CAutoFont::SetTextColour(COLORREF colour)
{
    m_textColour = colour;
    if (m_dc)
        ::SetTextColor(m_dc, colour);
}
