#pragma once
// Screen 1107: the logged-in administrator changes the login password. The current password is
// the confirmation: no question box, and nothing is sent until the three boxes pass the checks.
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

class CAdmin1107Dlg : public CAdmin1107, public CScreenMixin {
public:
    CAdmin1107Dlg() = default;

    static constexpr int kCurrent = IDC_ADMIN_CURRENT_PASSWORD, kNew = IDC_ADMIN_NEW_PASSWORD,
                         kConfirm = IDC_ADMIN_CONFIRM_PASSWORD;

    // The checks of "변경" in their order; false after reporting the first that fails.
    bool ValidatePasswords();
    void ClearPasswordEdits();

    admin::CAdminFrame m_Frame;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void OnModifyRequest() override;
    void FreeScreen() override { m_Frame.Release(); }
    // "취소" closes the screen through its one close path; the dialog default would only hide it
    // and leave its registry entry, brush and the menu's count behind.
    void OnCancel() override { CloseScreen(); }
    void OnOK() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnReply(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()

private:
    std::wstring Text(int id) const;
    bool Fail(const wchar_t* text, int focus);
};
