#pragma once
// What the Updater's two skinned windows share: the skin bitmap gives the window its size and
// shape, paints its face, and a press anywhere on the face drags it.
#include "platform/framework/Framework.h"

namespace skinface {

HBITMAP LoadSkinBitmap(int id);
// Sizes the window to the skin and cuts it to the skin's shape.
void ApplyShape(CWnd& wnd, HBITMAP skin);
// The face painted from the skin; false without a skin (the default erase then runs).
bool Erase(CWnd& wnd, CDC* dc, HBITMAP skin);
// A hit on the face counts as one on the caption.
inline LRESULT DragAnywhere(LRESULT hit)
{
    return hit == HTCLIENT ? HTCAPTION : hit;
}

} // namespace skinface
