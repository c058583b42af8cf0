#pragma once
// A memory DC over a rectangle of a target DC: drawing collects in it, and the destructor
// copies the whole picture to the target in one step, so nothing flickers.

#include "controls/buttons/FrameworkChars.h"
#include "platform/framework/Gdi.h"

class CMemDCEx : public CDC {
public:
    // Starts filled with the button face colour. Drawing uses the target's coordinates.
    CMemDCEx(CDC* target, const RECT& rect);
    ~CMemDCEx() override;

    const RECT& GetRect() const { return m_rect; }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CDC* m_target;
    RECT m_rect;
};
