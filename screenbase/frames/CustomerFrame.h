#pragma once
// The customer screen frame: what every account-bearing customer screen shares, written once.
//
// A customer screen is its library base (CUser1204, CUser1401, ...) with this frame on top:
//
//   class CUser1204Dlg : public CCustomerScreen<CUser1204> {
//   public:
//       CUser1204Dlg() : CCustomerScreen(Spec()) {}
//   protected:
//       static CustomerFrameSpec Spec()
//       {
//           CustomerFrameSpec s;
//           s.variant = AccountVariant::Domestic;         // which accounts the combo offers
//           s.caption = L"고객담보금 및 잔고현황";          // message-box caption
//           s.updates = kTakeVerified | kTakeAccountList; // broadcast kinds 1 and 4
//           return s;                                     // keys: kDefaultKeys, query button 60005
//       }
//       // The base's hooks, one line each, onto the frame's steps:
//       void InitControls() override { InitFrame(); }
//       void OnScreenClose() override { CloseScreen(); }
//       void InitGrid() override { ... }                          // the screen's own grids
//       void OnAccountChanged() override { ChangeAccount(); }     // ClearScreenValues() first
//       void OnSearchRequest() override { SearchWithPasswordCheck(); }
//       void OnNextRequest() override { NextPageOrNothing(); }
//       // The frame's hooks:
//       void SendScreenQuery() override { ... BeginQuery(); QuerySent(client.Send...); }
//       void ClearScreenValues() override { ... }
//   };
//
// What a screen states, and where:
// - variant: CustomerFrameSpec::variant (domestic only, overseas only, all tagged, all); the
//   combo is filled, and its row chosen, by the frame (FillAccountCombo).
// - captions: CustomerFrameSpec::caption, the screen's own name text for its message boxes.
// - keys: CustomerFrameSpec::keys (CustomerKeys bits), queryButton and nextButton, the buttons on
//   which Enter goes on to the dialog; every other Enter is swallowed, in the password box it
//   queries.
// - hooks: the base's pure hooks call the frame's steps (InitFrame, ChangeAccount,
//   SearchWithPasswordCheck, the pager); the frame calls back SendScreenQuery (the screen's own
//   request once the password is verified), ClearScreenValues (the account changes),
//   OnPasswordVerified (kind 1, the end of InitFrame; the default queries when verified) and
//   TakeAccountListUpdate (kind 4; default refill, the combo hook, the status text).
// - broadcasts: CustomerFrameSpec::updates says which kinds the screen takes (kinds 1 and 4
//   here; a screen that takes more overrides OnScreenUpdate and calls the frame's for the rest).
// - replies: ON_QUERY_REPLY entries of the screen's own message map; a handler starts with
//   `if (RefuseFailedReply(result)) return;` for results 2 and 4 and ends with ShowQueryDone().
//   The password check reply (UM_ACCOUNT_AUTH_REPLY) is the frame's own entry.
//
// Passwords: the frame never keeps or writes a password. A verified account's box stays empty;
// the typed text is sent once in packet 7 and cleared when its reply has been handled. For an
// administrator every account counts as verified and the box is read-only: the server
// authorises by the login of the connection, not by anything typed here.
#include "controls/combo/MCComboBox.h"
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketEntry.h"
#include "core/net/PacketTypes.h"
#include "core/screens/ScreenLayout.h"
#include "platform/framework/Framework.h"
#include "screenbase/common/ScreenIds.h"
#include "screenbase/common/ScreenMixin.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

class CPagedList;

// Which accounts the combo offers, and which it prefers.
enum class AccountVariant {
    Domestic,  // domestic accounts only; prefers the last domestic account
    Overseas,  // overseas accounts only; prefers the last overseas account
    AllTagged, // every account, with a third column "(국내)" or "(해외)"; prefers the current one
    All,       // every account; prefers the current one
};

// The broadcast kinds a screen takes.
enum CustomerUpdates : unsigned {
    kTakeVerified = 1u << 0,    // kind 1: OnPasswordVerified
    kTakeAccountList = 1u << 1, // kind 4: refill, combo hook, "계좌정보가 업데이트 되었습니다."
};

// The key filter's choices.
enum CustomerKeys : unsigned {
    kComboWheel = 1u << 0,  // the wheel never changes the focused account combo
    kComboKeys = 1u << 1,   // nor does a key
    kEscapeSpace = 1u << 2, // Escape and Space are swallowed (Escape would close the screen)
    kEnterRules = 1u << 3,  // Enter: query in the password box, on to the dialog on the query button, else swallowed
    kDefaultKeys = kComboWheel | kComboKeys | kEscapeSpace | kEnterRules,
};

struct CustomerFrameSpec {
    AccountVariant variant = AccountVariant::Domestic;
    const wchar_t* caption = L"";
    unsigned updates = kTakeVerified | kTakeAccountList;
    unsigned keys = kDefaultKeys;
    int queryButton = IDC_SEARCH;
    int nextButton = 0;  // a second button Enter goes on to ("다음" on the paged lists), 0 for none
    int nextButton2 = 0; // a third one, 0 for none
    // The password check's refusals told in a message box only, its acceptance not on the
    // status line (the money screens keep their own status there).
    bool authMessagesInBoxOnly = false;
    int pageRows = 20;          // a full page: "다음" stays enabled after one
    bool needsAccount = true;   // false: a screen of no account (its lists query without one)
    bool nextPageStatus = true; // false: asking for the next page leaves the status line as it is
};

// The frame's account, pager and text constants.
namespace customer {
inline constexpr int kAccountCombo = IDC_ACCOUNT;
inline constexpr int kPasswordEdit = IDC_ACCOUNT_PASSWORD;
inline constexpr int kNextButton = IDC_NEXT;
inline constexpr int kNameLabel = IDC_HOLDER_NAME;
inline constexpr COLORREF kNewPageRow = RGB(255, 235, 235);
inline constexpr const wchar_t* kQuerying = L"조회중 입니다...";
inline constexpr const wchar_t* kQueryDone = L"조회가 완료되었습니다.";
inline constexpr const wchar_t* kNoAccount = L"계좌번호가 존재하지 않습니다.";
inline constexpr const wchar_t* kAccountsUpdated = L"계좌정보가 업데이트 되었습니다.";
inline constexpr const wchar_t* kRequestFailed = L"데이터 요청에 실패하였습니다.";
inline constexpr const wchar_t* kNoPermission = L"권한이 없습니다.";
inline constexpr const wchar_t* kBadAccess = L"잘못된 접근입니다.";
inline constexpr std::int32_t kResultFailed = 2;
inline constexpr std::int32_t kResultNoPermission = 4;
} // namespace customer

// The list pager of the paged customer lists: the page number the next request carries and
// what a reply of a page does to the grid.
class CListPager {
public:
    // A new query: page 1.
    std::uint32_t First() { return m_nPage = 1; }
    // The next page: the number the request carries.
    std::uint32_t Next() { return ++m_nPage; }
    std::uint32_t Page() const { return m_nPage; }
    // A reply of the current page arrived: true when it is page 1 (the grid is emptied first).
    bool StartsList() const { return m_nPage <= 1; }
    // "다음" is enabled when the page came back full.
    static bool HasMore(std::size_t rows, int pageRows)
    {
        return pageRows > 0 && rows >= static_cast<std::size_t>(pageRows);
    }

private:
    std::uint32_t m_nPage = 1;
};

class CCustomerFrame : public CScreenMixin, public IScreenUpdate, public IScreenLayout {
public:
    // The account the screen shows: wide text (empty when none) and its 8-bit field.
    const std::wstring& Account() const { return m_strAccount; }
    const char* AccountField() const { return m_szAccount; }
    // The 8-bit account as a request field takes it.
    std::string_view AccountBytes() const { return {m_szAccount, strnlen(m_szAccount, sizeof m_szAccount)}; }
    const CustomerFrameSpec& Spec() const { return m_Spec; }
    CMCComboBox& AccountCombo() { return m_comboAccount; }
    // Which replies are still due (read-only).
    using CScreenMixin::Query;

    // A template's plain drop-down list `id` replaced by `combo`, owner-drawn for its columns,
    // in the same place, with the same id, font and tab position. False when there is none.
    static bool ReplaceWithColumnCombo(CDialog& dialog, int id, CMCComboBox& combo);

    // Only kinds 1 (an account verified) and 4 (the account list reloaded) concern the frame.
    void OnScreenUpdate(int kind) override;
    // The account goes into the saved layout, for the next start to select it.
    void SaveLayoutValues(screen_layout_data& row) const override;

protected:
    CCustomerFrame(const CustomerFrameSpec& spec, CDialog& dialog, CStatic* statusLine, CEdit* passwordBox);
    ~CCustomerFrame() override;

    // ---- the frame's steps, for the base's hooks ----
    // Icons, brush, the combo's columns and rows, the shown account, the first query when the
    // password is verified, the holder's name, the password box, the status line.
    void InitFrame();
    void FillAccountCombo();
    void TakeSelectedAccount();
    void ShowAccountName();
    // The account combo changed: clear, take, select program-wide when verified, register,
    // name, then OnPasswordVerified.
    void ChangeAccount();
    // The query with its password check; SendScreenQuery once the account is verified.
    void SearchWithPasswordCheck();
    // A next-page hook without paging: only the empty-account message.
    void NextPageOrNothing();
    // The paged lists: the first and the next page. False (and the message shown) when there is
    // no account; otherwise the page number to send.
    bool FirstPage(std::uint32_t& page);
    bool NextPage(std::uint32_t& page);
    CListPager& Pager() { return m_Pager; }
    // After a page's rows: enable "다음" by the row count; for a later page, highlight its first
    // row (the grid's row `firstNewRow`), scroll it into view and focus it.
    void ShowPageRows(CGridCtrl& grid, std::size_t rows, int firstNewRow);

    // The paged lists over a range: page 1 over [from, to], or the next page of the range the
    // query was made with, each sent by SendListPage. False (and the message shown) when the
    // screen needs an account and has none.
    bool QueryFirstPage(CPagedList& list, std::int64_t from, std::int64_t to);
    bool QueryNextPage(CPagedList& list);
    // A reply that could not be read (`read` false: logged as `what` with its size and told as a
    // failure), or one whose result is 2 or 4: told, and true, and the screen changes nothing.
    bool RefuseReply(bool read, std::int32_t result, std::size_t size, const wchar_t* what);
    // The same for `reply` as read into `record` (empty when it could not be read).
    template <class Record>
    bool RefuseReply(const std::optional<Record>& record, const ReceivedPacket& reply, const wchar_t* what)
    {
        return RefuseReply(record.has_value(), record ? static_cast<std::int32_t>(record->result) : 0, reply.size(),
                           what);
    }

    // Results 2 and 4 of a reply: status line and message box, and true (the grids stay as
    // they were). False for any other result.
    bool RefuseFailedReply(std::int32_t result);
    void ShowQueryDone() { ShowStatus(customer::kQueryDone); }
    // A message box captioned with the screen's name (the menu window is disabled meanwhile).
    int ShowScreenBox(const wchar_t* text, UINT type = MB_OK);
    // `text` on the status line and in the screen's message box.
    void Tell(const wchar_t* text);

    // ---- the hooks the screen overrides ----
    virtual void SendScreenQuery() {}
    // One page of the screen's paged list; true when it went.
    virtual bool SendListPage(std::int64_t /*from*/, std::int64_t /*to*/, std::uint32_t /*page*/) { return false; }
    virtual void ClearScreenValues() {}
    // Kind 1 and the end of InitFrame: query when the account is verified, else empty the box.
    virtual void OnPasswordVerified();
    // Kind 4: refill, the combo hook, the status text.
    virtual void TakeAccountListUpdate();
    // The base's hooks as the frame runs them (CCustomerScreen forwards them).
    virtual void RunSearchHook() = 0;
    virtual void RunAccountHook() = 0;

    // ---- window pieces for the dialog (CCustomerScreen routes them) ----
    // The password check reply: cache the verification and tell the account's screens, or show
    // why not; the typed text is cleared in every case.
    void HandleAccountAuthReply(const ReceivedPacket& reply);
    // True when the message is swallowed.
    bool FilterMessage(const MSG* msg);
    // The status line's colours; null for every other control (the default colouring).
    virtual HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd);
    void NoteSysCommand(UINT id);
    void FreeFrame();

    bool IsAdministrator() const;
    bool PasswordKnown() const;
    std::wstring TypedPassword() const;
    void ClearPasswordBox();

    CDialog& m_Dialog;
    CStatic* m_pStatus;
    CEdit* m_pPassword;

private:
    bool AccountPasses(const std::wstring& account) const;
    std::wstring PreferredAccount() const;
    void RecreateAccountCombo();
    void SetAccount(const std::wstring& account);

    CustomerFrameSpec m_Spec;
    CMCComboBox m_comboAccount;
    HBRUSH m_hBackBrush = nullptr;
    HICON m_hIcon = nullptr;
    std::wstring m_strAccount;
    char m_szAccount[14] = {};
    CListPager m_Pager;
};

// The frame over a library base: the dialog-side overrides and message-map entries that every
// customer screen has (key filter, status colouring, minimise mark, the password check reply).
template <class Base> class CCustomerScreen : public Base, public CCustomerFrame {
public:
    explicit CCustomerScreen(const CustomerFrameSpec& spec)
        : Base(nullptr), CCustomerFrame(spec, *this, StatusOf(*this), PasswordOf(*this))
    {
    }

    BOOL PreTranslateMessage(MSG* msg) override { return FilterMessage(msg) ? TRUE : Base::PreTranslateMessage(msg); }

    DECLARE_MESSAGE_MAP()
    void RunSearchHook() override
    {
        if constexpr (requires(Base & b) { b.OnSearchRequest(); })
            this->OnSearchRequest();
    }
    void RunAccountHook() override
    {
        if constexpr (requires(Base & b) { b.OnAccountChanged(); })
            this->OnAccountChanged();
    }
    void FreeScreen() override { FreeFrame(); }

    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
    {
        HBRUSH brush = Base::OnCtlColor(dc, wnd, ctlColor);
        if (HBRUSH own = StatusLineBrush(dc, wnd))
            return own;
        return brush;
    }
    void OnSysCommand(UINT id, LPARAM)
    {
        NoteSysCommand(id);
        this->Default();
    }
    void OnAccountAuthReply(const ReceivedPacket& reply) { HandleAccountAuthReply(reply); }

private:
    static CStatic* StatusOf(Base& b)
    {
        if constexpr (requires { b.m_staticLog; })
            return &b.m_staticLog;
        else
            return nullptr;
    }
    static CEdit* PasswordOf(Base& b)
    {
        if constexpr (requires { b.m_editPassword; })
            return &b.m_editPassword;
        else
            return nullptr;
    }
};

BEGIN_TEMPLATE_MESSAGE_MAP(CCustomerScreen, Base, Base)
ON_WM_CTLCOLOR()
ON_WM_SYSCOMMAND()
ON_PACKET(UM_ACCOUNT_AUTH_REPLY, &ThisClass::OnAccountAuthReply)
END_MESSAGE_MAP
()
