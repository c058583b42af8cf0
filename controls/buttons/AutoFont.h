#pragma once
// A font that keeps the logical-font record it was made from, with the text colour of the
// control that draws with it. Built for wide and for 8-bit characters (TCHAR).

#include "controls/buttons/FrameworkChars.h"
#include "platform/framework/Gdi.h"

#include <tchar.h>

#ifdef UNICODE
#define AUTOFONT_DEFAULT_FACE L"굴림"
#else
#define AUTOFONT_DEFAULT_FACE "MS Sans Serif"
#endif

class CAutoFont : public CFont {
public:
    // Height -12, normal weight, proof quality, variable pitch with the roman family.
    explicit CAutoFont(LPCTSTR faceName = AUTOFONT_DEFAULT_FACE);
    explicit CAutoFont(const LOGFONT& logFont);

    const LOGFONT& GetLogFontRecord() const { return m_logFont; }

    // Applied to the attached DC at once, when there is one.
    void SetTextColour(COLORREF colour);
    COLORREF GetTextColour() const { return m_textColour; }
    void SetDC(HDC dc) { m_dc = dc; }
    HDC GetDC() const { return m_dc; }

private:
    void Rebuild();

    LOGFONT m_logFont{};
    COLORREF m_textColour = 0;
    HDC m_dc = nullptr;
};
