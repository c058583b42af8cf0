#pragma once
// Screen 1109, notice entry: the server's notices page by page, by kind and day; one notice shown,
// registered, corrected or deleted.
#include "controls/grid/GridCtrl.h"
#include "screenbase/admpane/Admin1109.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <map>
#include <string>

class CAdmin1109Dlg : public CAdmin1109, public CScreenMixin {
public:
    CAdmin1109Dlg() = default;

    // What the entry controls say, for operation 26 (register), 27 (correct) or 28 (delete).
    struct NoticeInput {
        int number = -1;
        std::uint32_t kind = 'H';
        int priority = -1;
        int audience = -1;
        std::wstring title, body; // trimmed
        bool operator==(const NoticeInput&) const = default;
    };
    bool CollectNoticeInput(int operation, NoticeInput& out);
    bool ValidateNoticeText(const NoticeInput& input);
    void ShowSelectedNotice(int row);
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;

    CGridCtrl m_Grid;
    admin::CAdminFrame m_Frame;
    std::uint32_t m_nPage = 1;
    std::uint32_t m_nTotal = 0;
    NoticeInput m_Snapshot;
    std::map<std::wstring, tag_pk_notice_list_data> m_Notices;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnNextRequest() override;
    void OnButtonInsert() override;
    void OnButtonUpdate() override;
    void OnButtonDelete() override;
    void OnButtonClear() override;
    void OnRadioInsert1() override { ShowUrgentOptions(); }
    void OnRadioInsert2() override { ShowUrgentOptions(); }
    void OnRadioInsert3() override { ShowUrgentOptions(); }

    void FreeScreen() override { m_Frame.Release(); }
    // "취소" closes through the one close path (the dialog default would only hide the screen).
    void OnCancel() override { CloseScreen(); }
    void OnOK() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnListReply(const ReceivedPacket& reply);
    void OnDetailReply(const ReceivedPacket& reply);
    void OnSaveReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    void SendList();
    void ShowUrgentOptions();
    void Save(int operation, const NoticeInput& input, const wchar_t* question, const wchar_t* status, int button);
    void ClearEntry();
    bool Checked(int id) const;
    void Check(int id, bool on);
};
