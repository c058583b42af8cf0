#pragma once
// GDI helpers of the skinned controls: cutting one image out of a skin strip and drawing an
// image with its key colour left transparent. Handle-based and character-width neutral, so the
// 8-bit Updater build compiles the same code.

#include <windows.h>

// Border sizes that stay unscaled when a slice is stretched to a control's size.
struct StripBorders {
    int top = 8;
    int bottom = 8;
    int left = 8;
    int right = 17;
};

// The skins' transparent colour.
constexpr COLORREF kSkinKeyColour = RGB(255, 0, 255);

// StretchBlt of a whole source rectangle, SRCCOPY.
BOOL DrawStretched(HDC src, int srcWidth, int srcHeight, HDC dst, int x, int y, int width, int height, int srcX,
                   int srcY);

// Cuts slice `index` of a strip of `sliceCount` images side by side into a new bitmap of
// width x height compatible with `reference`: corners copied as they are, edges and centre
// stretched. Null when the strip is no bitmap, the sizes make no sense or a corner copy fails;
// the caller owns the result.
HBITMAP CutStripSlice(HDC reference, HBITMAP strip, int sliceCount, int index, int width, int height,
                      const StripBorders& borders);

// Copies `image` (width x height) onto `dst` at (x, y); pixels of `key` leave `dst` as it was.
BOOL DrawKeyedImage(HDC dst, int x, int y, int width, int height, HBITMAP image, COLORREF key);
