#pragma once
// CListBoxST: an owner-drawn list whose lines carry an icon of an image list. The Updater keeps
// its download queue in one (hidden): the icon index tells a new file from a changed one.
#include "platform/framework/Framework.h"

#include <cstdint>

class CListBoxST : public CListBox {
public:
    // The record each line owns.
    struct Item {
        std::uint32_t reserved1 = 0, reserved2 = 0;
        std::int32_t image = -1;
        std::uint32_t reserved3 = 0;
        std::uint32_t flags = 0; // bit 0: line disabled
    };
    static_assert(sizeof(Item) == 20);

    ~CListBoxST() override;

    void SetImageList(CImageList* images) { m_images = images; }
    void SetItemHeightFromImages(int height) { m_height = height; }
    // Adds a line with its icon; the line index, or a negative value.
    int AddLine(LPCWSTR text, int image);
    int GetImage(int line) const;
    // Empties the list and frees every line's record.
    void DeleteAll();

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    Item* ItemOf(int line) const;

    CImageList* m_images = nullptr;
    int m_height = 16;
};
