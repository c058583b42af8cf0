#include "platform/framework/Gdi.h"
#include "core/hostprobe/HostProbe.h"
#include "controls/skin/SkinRegion.h"

#include <gtest/gtest.h>
#include <winsock2.h>

#include <vector>

namespace {

// A listening loopback socket on a free port, closed at the end of the test.
struct Listener {
    SOCKET s = INVALID_SOCKET;
    int port = 0;
    Listener()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(s, 4);
        int len = sizeof a;
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Listener()
    {
        closesocket(s);
        WSACleanup();
    }
};

HBITMAP MakeBitmap(int w, int h, const std::vector<DWORD>& pixels)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    memcpy(bits, pixels.data(), pixels.size() * sizeof(DWORD));
    return bmp;
}

} // namespace

TEST(ProbeHost, ListeningPortAnswersAndClosedPortDoesNot)
{
    int closedPort;
    {
        Listener gone;
        closedPort = gone.port;
    }
    Listener open;
    EXPECT_EQ(ProbeHostRaw(L"127.0.0.1", open.port), PROBE_OK);
    EXPECT_EQ(ProbeHostRaw(L"localhost", open.port), PROBE_OK);
    EXPECT_EQ(ProbeHostRaw(L"127.0.0.1", closedPort, 2000), PROBE_SOCKET_ERROR);
    int code = 0;
    EXPECT_EQ(ProbeHostRaw(L"no-such-host.invalid", open.port, 2000, &code), PROBE_UNRESOLVED);
    EXPECT_NE(code, 0);
    EXPECT_EQ(ProbeHostRaw(L"", open.port), PROBE_UNRESOLVED);
}

TEST(CreateRegionFromBitmap, MagentaPixelsAreCutAway)
{
    const DWORD M = 0x00FF00FF, W = 0x00FFFFFF, K = 0x00000000, N = 0x00FE00FF; // N: nearly magenta
    // 4x3: a magenta corner, a hole in the middle row and a nearly-magenta pixel that stays.
    std::vector<DWORD> px = {M, W, W, W, //
                             K, M, K, N, //
                             W, W, W, M};
    HBITMAP bmp = MakeBitmap(4, 3, px);
    HRGN rgn = CreateRegionFromBitmap(bmp);
    ASSERT_NE(rgn, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PtInRegion(rgn, x, y) != 0, px[y * 4 + x] != M) << x << "," << y;
    RECT box;
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 3);
    DeleteObject(rgn);
    DeleteObject(bmp);
}

TEST(CreateRegionFromBitmap, ManyRunsAcrossBatchesAreAllKept)
{
    // Alternating pixels make 100 runs per row, 5000 rectangles, more than two batches.
    const int w = 200, h = 50;
    std::vector<DWORD> px(w * h);
    for (int i = 0; i < w * h; ++i)
        px[i] = (i % 2) ? 0x00FF00FF : 0x00102030;
    HBITMAP bmp = MakeBitmap(w, h, px);
    HRGN rgn = CreateRegionFromBitmap(bmp);
    ASSERT_NE(rgn, nullptr);
    EXPECT_TRUE(PtInRegion(rgn, 0, 0));
    EXPECT_FALSE(PtInRegion(rgn, 1, 0));
    EXPECT_TRUE(PtInRegion(rgn, w - 2, h - 1));
    EXPECT_FALSE(PtInRegion(rgn, w - 1, h - 1));
    DeleteObject(rgn);
    DeleteObject(bmp);
    EXPECT_EQ(CreateRegionFromBitmap(nullptr), nullptr);
}

TEST(DrawSkin, CopiesOnlyTheAskedPartToTheTopLeft)
{
    const DWORD R = 0x00FF0000, G = 0x0000FF00;
    HBITMAP skin = MakeBitmap(2, 2, {R, G, G, R});
    std::vector<DWORD> blank(9, 0x00FFFFFF);
    HBITMAP face = MakeBitmap(3, 3, blank);
    {
        CMemoryDC dc(nullptr, face);
        DrawSkin(dc, skin, 2, 1);
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
        EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 255, 255)); // below the asked height
        EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255));
    }
    DeleteObject(face);
    DeleteObject(skin);
}
