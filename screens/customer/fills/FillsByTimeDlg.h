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

#define FILLS_SCREEN(Class, Base)                                                                                      \
    class Class : public CRangeListScreen<Base, CFillsView, &MyIOCPC::SendFillsByTimeRequest> {                        \
    public:                                                                                                            \
        Class();                                                                                                       \
                                                                                                                       \
    protected:                                                                                                         \
        void InitControls() override;                                                                                  \
        void InitGrid() override;                                                                                      \
        void OnAccountChanged() override;                                                                              \
        void OnPasswordVerified() override {}                                                                          \
        void OnFillsReply(const ReceivedPacket& reply);                                                                \
        DECLARE_MESSAGE_MAP()                                                                                          \
    };

FILLS_SCREEN(CUser1205Dlg, CUser1205)
FILLS_SCREEN(CUser2105Dlg, CUser2105)

#undef FILLS_SCREEN
