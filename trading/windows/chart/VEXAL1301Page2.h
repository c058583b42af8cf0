#pragma once
// CVEXAL1301Page2: the chart screen's indicator page, the program grid 2023. Rows 0 to 3 are a
// heading block with the style radio (bars or candles); from row 4 the indicators, here the
// volume pane. The grid asks the page whether clicks are blocked (while bars are awaited).
#include "controls/mycug/MyCug.h"
#include "platform/framework/Framework.h"

#include <cstdint>

class CVEXAL1301Dlg;

class CVEXAL1301Page2 : public CDialog, public IGridOwner {
public:
    static constexpr long kFirstIndicatorRow = 4;
    static constexpr long kVolumeRow = 4;
    static constexpr long kStyleRow = 1;

    CVEXAL1301Page2();
    BOOL Create(CVEXAL1301Dlg& screen, int key);

    // The block word: nonzero makes the grid ignore cell clicks.
    void SetBlocked(bool blocked) { m_nBlock = blocked ? 1u : 0u; }
    std::uint32_t BlockWord() const { return m_nBlock; }
    // Shows the view's look: the style's radio option and the volume mark.
    void ShowLook(bool candles, bool volume);

    // What the screen's window receives for the grid, handed on here.
    void OnCellClick(int col, long row);
    void OnRadio(int option);

    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;
    MyCug m_Grid;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CVEXAL1301Dlg* m_pScreen = nullptr;
    int m_nKey = 0;
    std::uint32_t m_nBlock = 0;
    bool m_bVolume = true;
};
