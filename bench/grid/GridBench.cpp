// Grid of 10,000 rows by 10 columns: fill, sort by a number column and by a text column, and
// paint one screen. Each figure stands beside a bare limit measured in the same run.
#include <windows.h>

#include "bench/support/BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridText.h"

namespace {

constexpr int kRows = 10000, kCols = 10;

using bench::Now;

std::wstring Amount(long long v)
{
    std::wstring digits = std::to_wstring(v < 0 ? -v : v), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            out += L',';
        out += digits[i];
    }
    return v < 0 ? L"-" + out : out;
}

constexpr int kSamples = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* what, double grid, double limit, const char* target)
{
    const double ratio = limit > 0 ? grid / limit : 0.0;
    std::printf("%-34s grid %9.2f ms   limit %9.2f ms   ratio %6.2f\n", what, grid * 1e3, limit * 1e3, ratio);
    std::printf("FIGURE\tgrid %s\t%.2f ms\t%.2f ms\t%.2f\t%s\n", what, grid * 1e3, limit * 1e3, ratio, target);
}

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return ::DefWindowProcW(w, m, wp, lp);
}

} // namespace

int main()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"GridBenchHost";
    ::RegisterClassW(&wc);
    HWND host = ::CreateWindowExW(0, wc.lpszClassName, L"grid bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700,
                                  nullptr, nullptr, wc.hInstance, nullptr);

    std::mt19937 rng(7);
    const wchar_t* words[] = {L"삼성전자", L"KOSPI200", L"미니선물", L"옵션", L"Gold", L"Crude", L"환율", L"국채"};
    std::vector<std::vector<std::wstring>> texts(kRows, std::vector<std::wstring>(kCols));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            texts[r][c] = c == 1 ? Amount(static_cast<long long>(rng() % 2000000000) - 1000000000)
                                 : std::wstring(words[rng() % 8]) + std::to_wstring(rng() % 1000);

    CGridCtrl grid;
    grid.Create(RECT{0, 0, 980, 660}, host, 2011);
    grid.SetColumnCount(kCols);
    grid.SetRowCount(kRows + 1);
    grid.SetFixedRowCount(1);
    for (int c = 0; c < kCols; ++c) {
        grid.SetColumnWidth(c, 95);
        grid.SetCellText(0, c, L"열" + std::to_wstring(c));
    }

    // Each figure is the median of kSamples runs; before every sort sample the grid is filled
    // again, so each sort starts from the same unsorted rows.
    auto fill = [&] {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                grid.SetCellText(r + 1, c, texts[r][c]);
    };
    // Fill: the grid's setters against the same texts assigned into a plain table made beforehand.
    std::vector<double> fillGrid, fillPlain;
    for (int k = 0; k < kSamples; ++k) {
        double t0 = Now();
        fill();
        fillGrid.push_back(Now() - t0);
        std::vector<std::vector<std::wstring>> plain(kRows, std::vector<std::wstring>(kCols));
        t0 = Now();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                plain[r][c] = texts[r][c];
        fillPlain.push_back(Now() - t0);
    }

    // Sorts: the grid's heading sort against std::sort of (key, row) pairs: for the number
    // column each text parsed once and then sorted, for the text column the same comparison.
    grid.SetSortKind(1, 2);
    grid.SetSortKind(0, 1);
    std::vector<double> sortNumGrid, sortNumPlain, sortTextGrid, sortTextPlain;
    for (int k = 0; k < kSamples; ++k) {
        fill();
        double t0 = Now();
        grid.SortByColumn(1, TRUE);
        sortNumGrid.push_back(Now() - t0);
        t0 = Now();
        std::vector<std::pair<double, int>> numbers;
        numbers.reserve(kRows);
        for (int r = 0; r < kRows; ++r)
            numbers.push_back({gridtext::ParseNumberText(texts[r][1]), r});
        std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sortNumPlain.push_back(Now() - t0);

        fill();
        t0 = Now();
        grid.SortByColumn(0, TRUE);
        sortTextGrid.push_back(Now() - t0);
        std::vector<std::pair<std::wstring, int>> keys;
        for (int r = 0; r < kRows; ++r)
            keys.push_back({texts[r][0], r});
        t0 = Now();
        std::sort(keys.begin(), keys.end(),
                  [](const auto& a, const auto& b) { return gridtext::CompareText(a.first, b.first) < 0; });
        sortTextPlain.push_back(Now() - t0);
    }

    // Paint one screen into the same memory dc, against bare ExtTextOut of the same visible texts.
    RECT rc;
    ::GetClientRect(grid.GetSafeHwnd(), &rc);
    HDC screen = ::GetDC(grid.GetSafeHwnd());
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ oldBmp = ::SelectObject(mem, bmp);
    const int kPaints = 50;
    grid.PaintAll(mem); // warm the font caches
    std::vector<double> paintGrid, paintPlain;
    for (int k = 0; k < kSamples; ++k) {
        const double t0 = Now();
        for (int i = 0; i < kPaints; ++i)
            grid.PaintAll(mem);
        paintGrid.push_back((Now() - t0) / kPaints);
    }

    CCellRange vis = grid.GetVisibleNonFixedCellRange();
    struct Item {
        RECT rect;
        std::wstring text;
    };
    std::vector<Item> items;
    for (int r = 0; r <= vis.maxRow; ++r) {
        if (r >= grid.GetFixedRowCount() && r < vis.minRow)
            continue;
        for (int c = 0; c <= vis.maxCol; ++c) {
            RECT cell;
            if (grid.GetCellRect(r, c, cell))
                items.push_back({cell, grid.GetCellText(r, c)});
        }
    }
    HGDIOBJ oldFont = ::SelectObject(mem, grid.GetFont());
    for (int k = 0; k < kSamples; ++k) {
        const double t0 = Now();
        for (int i = 0; i < kPaints; ++i)
            for (const auto& it : items)
                ::ExtTextOutW(mem, it.rect.left + 5, it.rect.top + 3, ETO_CLIPPED, &it.rect, it.text.c_str(),
                              static_cast<UINT>(it.text.size()), nullptr);
        paintPlain.push_back((Now() - t0) / kPaints);
    }
    ::SelectObject(mem, oldFont);
    ::SelectObject(mem, oldBmp);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(grid.GetSafeHwnd(), screen);

    std::printf("grid %d rows x %d columns; %zu cells in one screen; median of %d samples\n", kRows, kCols,
                items.size(), kSamples);
    Report("fill (SetCellText, 100,000 cells)", Median(fillGrid), Median(fillPlain), "");
    Report("sort by number column", Median(sortNumGrid), Median(sortNumPlain), "<= 2");
    Report("sort by text column", Median(sortTextGrid), Median(sortTextPlain), "");
    Report("paint one screen (PaintAll)", Median(paintGrid), Median(paintPlain), "");
    std::printf(
        "limits: fill = assigning into a plain table made beforehand; number sort = parse each text once, then\n"
        "        std::sort; text sort = std::sort of (text, row) with the same compare;\n"
        "        paint = bare ExtTextOut of the same visible texts on the same dc\n");
    grid.DestroyWindow();
    ::DestroyWindow(host);
    return 0;
}
