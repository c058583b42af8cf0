#include "controls/buttons/StripImage.h"

#include "platform/framework/Gdi.h"

BOOL DrawStretched(HDC src, int srcWidth, int srcHeight, HDC dst, int x, int y, int width, int height, int srcX,
                   int srcY)
{
    return StretchBlt(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, SRCCOPY);
}

HBITMAP CutStripSlice(HDC reference, HBITMAP strip, int sliceCount, int index, int width, int height,
                      const StripBorders& b)
{
    BITMAP info{};
    if (!strip || GetObjectType(strip) != OBJ_BITMAP || !GetObject(strip, sizeof(info), &info))
        return nullptr;
    if (sliceCount <= 0 || index < 0 || index >= sliceCount || width <= 0 || height <= 0)
        return nullptr;
    if (b.top < 0 || b.bottom < 0 || b.left < 0 || b.right < 0)
        return nullptr;
    const int sw = info.bmWidth / sliceCount;
    const int sh = info.bmHeight;
    if (sw <= 0 || sh <= 0)
        return nullptr;
    const int x0 = sw * index;

    HBITMAP image = CreateCompatibleBitmap(reference, width, height);
    if (!image)
        return nullptr;
    CMemoryDC src(reference, strip);
    CMemoryDC dst(reference, image);
    if (!src || !dst) {
        DeleteObject(image);
        return nullptr;
    }
    // Exact pixels: a blended key colour would no longer be transparent.
    SetStretchBltMode(dst.GetSafeHdc(), COLORONCOLOR);

    const HDC s = src.GetSafeHdc();
    const HDC d = dst.GetSafeHdc();
    bool ok =
        BitBlt(d, 0, 0, b.left, b.top, s, x0, 0, SRCCOPY) &&
        BitBlt(d, 0, height - b.bottom, b.left, b.bottom, s, x0, sh - b.bottom, SRCCOPY) &&
        BitBlt(d, width - b.right, 0, b.right, b.top, s, x0 + sw - b.right, 0, SRCCOPY) &&
        BitBlt(d, width - b.right, height - b.bottom, b.right, b.bottom, s, x0 + sw - b.right, sh - b.bottom, SRCCOPY);
    if (!ok) {
        DeleteObject(image);
        return nullptr;
    }

    // A part with no area is left out: StretchBlt would mirror it rather than fail.
    auto stretch = [&](int sx, int sy, int sWidth, int sHeight, int dx, int dy, int dWidth, int dHeight) {
        if (sWidth > 0 && sHeight > 0 && dWidth > 0 && dHeight > 0)
            DrawStretched(s, sWidth, sHeight, d, dx, dy, dWidth, dHeight, sx, sy);
    };
    const int srcMidW = sw - b.left - b.right;
    const int srcMidH = sh - b.top - b.bottom;
    const int dstMidW = width - b.left - b.right;
    const int dstMidH = height - b.top - b.bottom;
    stretch(x0 + b.left, b.top, srcMidW, srcMidH, b.left, b.top, dstMidW, dstMidH);
    stretch(x0 + b.left, 0, srcMidW, b.top, b.left, 0, dstMidW, b.top);
    stretch(x0 + b.left, sh - b.bottom, srcMidW, b.bottom, b.left, height - b.bottom, dstMidW, b.bottom);
    stretch(x0, b.top, b.left, srcMidH, 0, b.top, b.left, dstMidH);
    stretch(x0 + sw - b.right, b.top, b.right, srcMidH, width - b.right, b.top, b.right, dstMidH);
    return image;
}

BOOL DrawKeyedImage(HDC dst, int x, int y, int width, int height, HBITMAP image, COLORREF key)
{
    if (!image || width <= 0 || height <= 0)
        return FALSE;
    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, nullptr);
    if (!maskBitmap)
        return FALSE;
    BOOL ok = FALSE;
    {
        CMemoryDC img(dst, image);
        CMemoryDC mask(dst, maskBitmap);
        if (img && mask) {
            // Mask bits are 1 where the image has the key colour.
            const COLORREF oldImageBk = SetBkColor(img.GetSafeHdc(), key);
            BitBlt(mask.GetSafeHdc(), 0, 0, width, height, img.GetSafeHdc(), 0, 0, SRCCOPY);
            SetBkColor(img.GetSafeHdc(), oldImageBk);

            const COLORREF oldBk = SetBkColor(dst, RGB(255, 255, 255));
            const COLORREF oldText = SetTextColor(dst, RGB(0, 0, 0));
            ok = BitBlt(dst, x, y, width, height, img.GetSafeHdc(), 0, 0, SRCINVERT) &&
                 BitBlt(dst, x, y, width, height, mask.GetSafeHdc(), 0, 0, SRCAND) &&
                 BitBlt(dst, x, y, width, height, img.GetSafeHdc(), 0, 0, SRCINVERT);
            SetTextColor(dst, oldText);
            SetBkColor(dst, oldBk);
        }
    }
    DeleteObject(maskBitmap);
    return ok;
}
