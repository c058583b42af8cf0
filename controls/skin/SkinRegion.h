#pragma once
// The skin of a skinned window: its window region, every pixel of the skin bitmap that is not
// exactly magenta (255, 0, 255), which is transparent, and the copy of the skin to its face.
#include <windows.h>

// A new region (the caller owns it), or null when the bitmap cannot be read.
HRGN CreateRegionFromBitmap(HBITMAP bitmap);

// Copies width x height of the skin to (0, 0) of the DC.
void DrawSkin(HDC dc, HBITMAP skin, int width, int height);
