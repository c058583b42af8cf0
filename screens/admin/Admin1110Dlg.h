#pragma once
// Screen 1110: customer accounts handed over to another administrator. The page lists accounts by
// a filter, the administrator builds a list of pending moves, and one request commits it.
#include "screenbase/admpane/AccountMove.h"
#include "screenbase/admpane/AdminTabs.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <vector>

class CAdmin1110Dlg;

class CAdmin1110Page1 : public CAdmin1110_1 {
public:
    CAdmin1110Page1() = default;
    void SetOwnerScreen(CAdmin1110Dlg* owner) { m_pOwner = owner; }
    void OnAccountList(const ReceivedPacket& reply);
    void OnAssignReply(const ReceivedPacket& reply);
    // The administrators arrived: the two combos and the target.
    void FillAdministrators(const std::vector<tag_pk_admin_list_data>& admins);

    std::uint32_t m_nFilterKind = 4;

protected:
    void InitControls() override;
    void OnScreenClose() override {}
    void OnRadioGubun1() override { SetFilter(4, true); }
    void OnRadioGubun2() override;
    void OnRadioGubun3() override { SetFilter(30, true); }
    void OnAdminChanged() override { OnSearchRequest(); }
    void OnComboToAdminChanged() override;
    void OnSearchRequest() override;
    void OnButtonAlloc() override;
    void OnApplyAccountInfo() override {}
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void SetFilter(std::uint32_t kind, bool adminFilter);
    CAdmin1110Dlg* m_pOwner = nullptr;
};

class CAdmin1110Dlg : public CAdmin1110, public CScreenMixin {
public:
    CAdmin1110Dlg() = default;

    admin::CAdminFrame m_Frame;
    CAdmin1110Page1 m_Page1;
    CDialog* m_pCurrent = nullptr;
    std::vector<tag_pk_admin_list_data> m_Admins;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitTabPages() override;
    void OnTabChanged() override;
    void FreeScreen() override { m_Frame.Release(); }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnAdminList(const ReceivedPacket& reply);
    void OnAccountList(const ReceivedPacket& reply) { m_Page1.OnAccountList(reply); }
    void OnAssignReply(const ReceivedPacket& reply) { m_Page1.OnAssignReply(reply); }
    DECLARE_MESSAGE_MAP()
};
