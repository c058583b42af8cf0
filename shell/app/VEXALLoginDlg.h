#pragma once
// CVEXALLoginDlg: the skinned, modeless login window. It takes the trading-server addresses from
// the Updater's record or "server.ini", probes which one answers, passes a customer through the
// web account check, exchanges hello and login with the trading server and maps the login
// result to its message. On success it fills the session and opens the menu window.
#include "controls/buttons/MyWBButton.h"
#include "platform/framework/Framework.h"
#include "shell/app/WebAccountCheck.h"

#include <cstdint>

class CVEXALDlg;
namespace login {
struct LoginReply;
}

class CVEXALLoginDlg : public CDialog, private IWebCheckHost {
public:
    enum { IDD = 129 };
    static constexpr int kDefaultPort = 20010;
    static constexpr wchar_t kDefaultServer[] = L"trade.tavrin.co.kr";
    // A link no browser could be started for.
    static constexpr wchar_t kNoBrowser[] =
        L"웹 브라우저를 시작하지 못했습니다. 다음 주소를 브라우저에서 열어 주세요:\n";

    // The menu window that a successful login opens; set by the menu module. Null: none yet.
    using MenuFactory = CDialog* (*)(CVEXALDlg* main);
    static void SetMenuFactory(MenuFactory factory);

    explicit CVEXALLoginDlg(CVEXALDlg* main);
    ~CVEXALLoginDlg() override;

    void LoadServerConfig();
    // Reachability of host:port: 0 answers, -1 no answer in 4 s, -2 socket error, -100 unknown name.
    // A host whose name does not resolve is told once per attempt (the start-up probe of both
    // addresses, a press of the login button), naming the host, however many probes fail.
    int ProbeHost(const CString& host, int port);
    static bool Started(HINSTANCE shellExecuteResult);
    // Opens a web address with the user's browser; says so when none could be started.
    void OpenAddress(const wchar_t* address);
    bool ConnectServer();

    uint32_t m_nTimeoutTicks = 0;
    BYTE m_bConnected = 0;
    BYTE m_bStarted = 0;
    int m_bSendHello = 1;
    int m_bSendLogin = 1;
    int m_nLoginKind = 54;
    int m_nServerIndex = 0;
    BYTE m_bStaffCheck = 0;

    // How long the start-up probe waits, so the window is up and drawn before the probe begins.
    DWORD m_nProbeDelayMs = 500;
    // Whether the web account check is running, and when it must be over (GetTickCount64).
    bool m_bChecking = false;
    bool m_bUnresolvedTold = false;
    std::uint64_t m_nCheckDeadline = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    LRESULT OnNcHitTest(CPoint point);
    void OnIdChange();
    void OnIdKillFocus();
    void OnService();
    void OnFind();
    void OnRemote();
    LRESULT OnConnected(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelloReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoginReply(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisconnected(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // IWebCheckHost
    int Probe(const std::wstring& host, int port) override;
    PostResult Post(const std::wstring& host, int port, const char* object, const std::string* formBody,
                    std::string& reply, std::wstring& error, int& code) override;
    std::wstring LocalAddress() override;
    void Log(const std::wstring& line) override;
    void ShowMessage(const std::wstring& text) override;
    void ResetPassword() override;
    void SetServerAddresses(const std::wstring& address) override;

    void SkinWindow();
    void EnableInputs(BOOL enable);
    void FailureReset(const wchar_t* message, bool enableInputs);
    void OnLoginSuccess(const login::LoginReply& reply);
    void SaveLoginSettings();
    void Message(const wchar_t* text, const wchar_t* caption = nullptr);
    CString TrimmedText(int id) const;

    CVEXALDlg* m_pMain;
    CBrush m_Background;
    MyWBButton m_btnLogin, m_btnQuit, m_btnService, m_btnFind, m_btnRemote;
    CEdit m_edtId, m_edtPassword;
    CButton m_chkSaveId;
    // The id and password the login request is built from, taken when the button is pressed.
    CString m_strId, m_strPassword;
};
