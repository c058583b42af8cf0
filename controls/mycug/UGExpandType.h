#pragma once
// CUGExpandType: a heading cell with a plus/minus box that hides or shows the rows below it,
// down to the next expand cell of its column.
#include "platform/matrixui/UGCellType.h"

#include <cstdint>
#include <map>

class CUGExpandType : public CUGCellType {
public:
    // The record every expand cell keeps in its extra memory.
#pragma pack(push, 1)
    struct Record {
        std::int32_t childRows;  // 0: down to the next expand cell
        std::uint8_t expanded;   // 1: the rows below are shown
        std::uint8_t boxHit;     // the next toggle changes the rows
        std::uint8_t wasCurrent; // the cell was current at the last paint
        std::uint8_t reserved;
    };
#pragma pack(pop)
    static_assert(sizeof(Record) == 8);

    CUGExpandType();
    ~CUGExpandType() override;
    LPCWSTR GetName() override
    {
        return L"Expand Button";
    }
    const UGID* GetUGID() override;
    BOOL OnLClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnRClicked(int col, long row, int updn, RECT* rect, POINT* point) override;
    BOOL OnKeyDown(int col, long row, UINT* vcKey) override;
    void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override;
    void GetBestSize(CDC* dc, CSize* size, CUGCell* cell) override;

    // The box of a cell: the theme's glyph size or 11 by 11, at the left, centred vertically.
    RECT BoxRect(const RECT& cell) const;
    // The cell's record, made (and stored in the grid) on first use.
    Record ReadRecord(int col, long row);
    void WriteRecord(int col, long row, const Record& record);
    // The text colour and background of an expand cell in a given state.
    static void Colours(bool lit, COLORREF* text, COLORREF* back);

private:
    void Toggle(int col, long row);
    HBITMAP BoxBitmap(HDC dc, int width, int height);

    std::map<long, int> m_savedHeights;
    HBITMAP m_boxBitmap = nullptr;
    SIZE m_boxBitmapSize{0, 0};
    CFont m_font;
};

// The "Best size" rule the expand and radio types share: "X" plus the label text plus 8 pixels.
void LabelBestSize(CDC* dc, CSize* size, CUGCell* cell, HFONT font);
