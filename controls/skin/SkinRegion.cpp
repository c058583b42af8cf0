#include "controls/skin/SkinRegion.h"

#include "platform/framework/Gdi.h"

#include <vector>

namespace {

constexpr DWORD kMagenta = 0x00FF00FF; // BGRX of a 32-bit DIB pixel
constexpr std::size_t kRectsPerBatch = 2000;

// Adds the collected rectangles to the result region; ExtCreateRegion takes them in one call.
void Flush(std::vector<RECT>& rects, HRGN& result)
{
    if (rects.empty())
        return;
    std::vector<BYTE> buf(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    RECT bounds = rects.front();
    for (const RECT& r : rects)
        UnionRect(&bounds, &bounds, &r);
    data->rdh.rcBound = bounds;
    memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(buf.size()), data);
    rects.clear();
    if (!part)
        return;
    if (!result) {
        result = part;
    } else {
        CombineRgn(result, result, part, RGN_OR);
        DeleteObject(part);
    }
}

} // namespace

HRGN CreateRegionFromBitmap(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return nullptr;
    const int width = info.bmWidth, height = info.bmHeight;

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height; // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
    int rows = 0;
    {
        // GetDIBits wants a DC, and the bitmap must not be selected into one.
        CMemoryDC dc(nullptr);
        if (!dc)
            return nullptr;
        rows = GetDIBits(dc, bitmap, 0, height, pixels.data(), &bi, DIB_RGB_COLORS);
    }
    if (rows != height)
        return nullptr;

    HRGN result = nullptr;
    std::vector<RECT> rects;
    rects.reserve(100);
    for (int y = 0; y < height; ++y) {
        const DWORD* row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            while (x < width && (row[x] & 0x00FFFFFF) == kMagenta)
                ++x;
            int start = x;
            while (x < width && (row[x] & 0x00FFFFFF) != kMagenta)
                ++x;
            if (x > start) {
                rects.push_back(RECT{start, y, x, y + 1});
                if (rects.size() == kRectsPerBatch)
                    Flush(rects, result);
            }
        }
    }
    Flush(rects, result);
    // An all-magenta skin leaves an empty window region rather than none.
    return result ? result : CreateRectRgn(0, 0, 0, 0);
}

void DrawSkin(HDC dc, HBITMAP skin, int width, int height)
{
    CMemoryDC mem(dc, skin);
    if (mem)
        BitBlt(dc, 0, 0, width, height, mem, 0, 0, SRCCOPY);
}
