#include "updater/SkinFace.h"

#include "controls/skin/SkinRegion.h"

namespace skinface {

HBITMAP LoadSkinBitmap(int id)
{
    return static_cast<HBITMAP>(
        ::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void ApplyShape(CWnd& wnd, HBITMAP skin)
{
    BITMAP bm{};
    if (!skin || !::GetObjectW(skin, sizeof bm, &bm))
        return;
    wnd.SetWindowPos(nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    if (HRGN rgn = CreateRegionFromBitmap(skin))
        wnd.SetWindowRgn(rgn, TRUE);
}

bool Erase(CWnd& wnd, CDC* dc, HBITMAP skin)
{
    if (!skin)
        return false;
    CRect client;
    wnd.GetClientRect(&client);
    DrawSkin(dc->GetSafeHdc(), skin, client.Width(), client.Height());
    return true;
}

} // namespace skinface
