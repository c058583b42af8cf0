#pragma once
// The window region of a skinned window: every pixel of its skin bitmap that is not exactly
// magenta (255, 0, 255), which is transparent.
#include <windows.h>

// A new region (the caller owns it), or null when the bitmap cannot be read.
HRGN CreateRegionFromBitmap(HBITMAP bitmap);
