#pragma once
// Screens 1205 and 2105: the fills of one account between two dates, twenty a page, domestic and
// overseas. One body for both; they differ in their account variant and their grid id. No
// account password is asked.
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/frames/ListScreen.h"

#include "core/net/ReplyRecords.h"

// The fills grid and its list.
class CFillsView {
public:
    void Init(CWnd& dialog, CScreenMixin& screen, int gridId);
    // A reply's rows appended (page 1 first empties the grid), re-sorted newest first.
    void ShowPage(const std::vector<fills_by_time_row>& rows, HWND next);

    CGridCtrl m_Grid;
    CPagedList m_List;
};

// Both screens' body; V names the base, the account variant and the grid id.
template <class V> class CFillsByTimeScreen : public CRangeListScreen<typename V::Base, CFillsView, fills_by_time_req> {
public:
    CFillsByTimeScreen();

protected:
    void InitControls() override;
    void InitGrid() override { this->m_View.Init(*this, *this, V::kGridId); }
    void OnAccountChanged() override;
    void OnPasswordVerified() override {}
    void OnFillsReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};

struct DomesticFillsByTime {
    using Base = CUser1205;
    static constexpr AccountVariant kVariant = AccountVariant::Domestic;
    static constexpr int kGridId = 2015;
};
struct OverseasFillsByTime {
    using Base = CUser2105;
    static constexpr AccountVariant kVariant = AccountVariant::Overseas;
    static constexpr int kGridId = 2051;
};
extern template class CFillsByTimeScreen<DomesticFillsByTime>;
extern template class CFillsByTimeScreen<OverseasFillsByTime>;
using CUser1205Dlg = CFillsByTimeScreen<DomesticFillsByTime>;
using CUser2105Dlg = CFillsByTimeScreen<OverseasFillsByTime>;
