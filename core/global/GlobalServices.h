#pragma once
// CGlobalServices: the screen services over the global state. The menu window hands one to its
// screens, and so does a test or benchmark host, so every screen sees the same session.
#include "core/global/Global.h"
#include "core/screens/ScreenServices.h"

class CGlobalServices final : public IScreenServices {
public:
    explicit CGlobalServices(CGlobal& global) : m_Global(global) {}

    MyIOCPC& Client() override { return m_Global.m_Client; }
    CVirtualAccount* Accounts() const override { return m_Global.m_pVirtualAccount; }
    CMasterCodeStore* Codes() const override { return m_Global.m_pMasterCode; }
    const std::vector<tag_pk_admin_account_list>* AdminAccounts() const override
    {
        return m_Global.m_pAdminAccounts.get();
    }
    bool FindSvcGoods(std::int32_t key, tag_pk_svc_goods_list* out) const override
    {
        return m_Global.FindSvcGoods(key, out);
    }
    ScreenUser User() const override;
    ScreenSettings& Settings() override { return m_Global.m_Settings; }
    CScreenRegistry& OpenScreens() override { return m_Global; }
    const CServerTime& ServerClock() const override { return m_Global.m_ServerTime; }
    void AddCodeHistory(const exp_history& entry) override { m_Global.AddCodeHistory(entry); }
    const CCodeHistories& CodeHistories() const override { return m_Global.CodeHistories(); }
    std::optional<std::wstring> ScreenTitle(int screen) const override;

    ScreenFolders Folders() const override;
    void WriteLog(const std::wstring& text) override { m_Global.WriteLog(text); }
    void AppendLog(LogKind kind, const std::wstring& line) override { m_Global.AppendLog(kind, line); }
    void PlayEventSound(int event) override { m_Global.PlayEventSound(event); }
    void PlaySoundFile(const std::wstring& path) override { m_Global.PlaySoundFile(path.c_str()); }
    HBITMAP Skin(int index) const override { return m_Global.GetSkin(index); }
    HICON Icon(int index, int size) const override { return m_Global.GetIcon(index, size); }
    HFONT FixedFont(int n) const override { return m_Global.GetFixedFont(n); }

    bool SessionOpen() const override { return m_Global.m_bConnected && m_Global.m_bLoggedIn; }
    bool GuestLogin() const override { return m_Global.m_bGuest != 0; }
    void SetStoreResetHook(std::function<void()> hook) override { m_Global.SetStoreResetHook(std::move(hook)); }

private:
    CGlobal& m_Global;
};
