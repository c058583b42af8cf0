#pragma once
// Screen 1108: administrators (register, modify) on its first page and the parent accounts at the
// securities companies on its second. The host is the window the replies come to; it fills the
// pages. Passwords are kept only in the pages' tables, shown masked, and zeroed when dropped.
#include "controls/grid/GridCtrl.h"
#include "screenbase/admpane/AdminTabs.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <map>
#include <string>

class CAdmin1108Dlg;

class CAdmin1108Page1 : public CAdmin1108_1, public IGridOwner {
public:
    struct Form {
        std::wstring id, password, name;
        std::uint32_t mode = 26, errors = 0, level = 51, closed = 10;
        bool operator==(const Form&) const = default;
    };

    CAdmin1108Page1() = default;
    ~CAdmin1108Page1() override;
    void SetOwnerScreen(CAdmin1108Dlg* owner) { m_pOwner = owner; }
    void ShowSelectedAdmin(int row);
    void OnUserList(const ReceivedPacket& reply);
    void OnSaveReply(const ReceivedPacket& reply);
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;
    Form ReadForm();
    void DropRecords();

    CGridCtrl m_Grid;
    std::uint32_t m_nMode = 26;
    std::optional<Form> m_Snapshot; // none until the first row is shown or saved
    std::map<std::wstring, tag_pka1108alistdata> m_Admins;

protected:
    void InitControls() override;
    void OnScreenClose() override {}
    void InitGrid() override;
    void OnKindChanged() override;
    void OnButtonOk() override;
    void OnSearchRequest() override;
    void OnButtonMissCnt() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void SetMode(std::uint32_t mode);
    void ClearForm();
    bool Validate(const Form& form);
    const wchar_t* Caption() const { return m_nMode == 26 ? L"관리자등록" : L"관리자정정"; }
    void Report(const std::wstring& text, int focus = 0);
    CAdmin1108Dlg* m_pOwner = nullptr;
};

class CAdmin1108Page2 : public CAdmin1108_2, public IGridOwner {
public:
    CAdmin1108Page2() = default;
    ~CAdmin1108Page2() override;
    void SetOwnerScreen(CAdmin1108Dlg* owner) { m_pOwner = owner; }
    void ShowSelectedMasterAccount(int row);
    void OnMasterList(const ReceivedPacket& reply);
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;
    void DropRecords();

    CGridCtrl m_Grid;
    std::map<std::wstring, tag_pka1108blistdata> m_Accounts;

protected:
    void InitControls() override;
    void OnScreenClose() override {}
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void ClearDetail();
    CAdmin1108Dlg* m_pOwner = nullptr;
};

class CAdmin1108Dlg : public CAdmin1108, public CScreenMixin {
public:
    CAdmin1108Dlg() = default;

    admin::CAdminFrame m_Frame;
    CAdmin1108Page1 m_Page1;
    CAdmin1108Page2 m_Page2;
    CDialog* m_pCurrent = nullptr;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitTabPages() override;
    void OnTabChanged() override;
    void FreeScreen() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnUserList(const ReceivedPacket& reply);
    void OnSaveReply(const ReceivedPacket& reply) { m_Page1.OnSaveReply(reply); }
    void OnMasterList(const ReceivedPacket& reply);
    DECLARE_MESSAGE_MAP()
};
