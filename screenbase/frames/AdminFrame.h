#pragma once
// CAdminFrame: what every administrator screen shares beside its dialog base and the screen
// mixin, so that no screen repeats it. A screen holds one as a member and hands it its window,
// status line and caption in InitControls, and chains its message map to it:
//
//   BEGIN_MESSAGE_MAP(CAdmin1405Dlg, CAdmin1405)
//       ON_CHAIN_MEMBER(m_Frame)                       // colours, minimise mark, reply 42
//       ...
//   END_MESSAGE_MAP()
//   void CAdmin1405Dlg::InitControls()
//   {
//       m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, L"입금신청현황");
//       m_Frame.InitAdminCombo(m_comboAdmin);          // "전체", then request 41
//       ...
//   }
//   void FreeScreen() override { m_Frame.Release(); }     // the mixin's one close path
//
// Its own map colours the status line (other controls are declined to the screen's entries and
// the default procedure), keeps minimise and restore (then declines, so the command runs) and
// fills the administrator combo from reply 42.
//
// What it gives:
//  - the window icon (program icon 128, big and small) and the panel brush, with an alert brush
//    for screens that turn their status line white on blue;
//  - the status line (SetStatus, one leading space), the message box with the screen's caption
//    (Report: status line and box), the Yes/No confirmation before a change (Confirm);
//  - list replies read with their row size, result 2 and 4 shown where the screen tests them;
//  - the paging state of a "다음" list (AdminPaging);
//  - the administrator combo ("전체" at 0, then the ids of reply 42) and the id it selects;
//  - minimize and restore kept in the screen's registry entry;
//  - the action log: every change an administrator sends, and the result that came back, with
//    the operator id (LogAction, LogResult). No password or resident number is ever passed in.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketCopy.h"
#include "core/net/PacketEntry.h"
#include "core/net/ReplyRecords.h"
#include "core/screens/ScreenServices.h"
#include "platform/framework/Framework.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace admin {

inline constexpr COLORREF kPanelColour = RGB(230, 230, 220);
inline constexpr COLORREF kAlertColour = RGB(50, 50, 255);
inline constexpr COLORREF kRowHighlight = RGB(255, 235, 235);
inline constexpr COLORREF kHeadingColour = RGB(231, 237, 243);

inline constexpr const wchar_t* kQuerying = L"조회중 입니다...";
inline constexpr const wchar_t* kQueryDone = L"조회가 완료되었습니다.";
inline constexpr const wchar_t* kRequestFailed = L"데이터 요청에 실패하였습니다.";
inline constexpr const wchar_t* kNoRight = L"권한이 없습니다.";
inline constexpr const wchar_t* kAllAdmins = L"전체";

// Private messages of the administrator screens (pushes applied on the window's own thread).
inline constexpr UINT UM_ADMIN_REQUEST_NOTICE = WM_APP + 0x700;

// 8-bit protocol text to the screen's text and back (code page 949).
std::wstring Wide(const std::string& bytes);
template <std::size_t N> std::wstring Wide(const char (&field)[N])
{
    return Wide(AdminText(field));
}
std::string Narrow(const std::wstring& text);
// An edit's or a combo's text.
std::wstring WindowText(const CWnd& wnd);
std::wstring Trimmed(const std::wstring& text);
// A number typed with or without thousands separators; nothing when it is not a number.
std::optional<std::int64_t> ParseAmount(const std::wstring& text);
// "%04d%02d%02d" of a date picker's day.
std::string PickerDay(const CDateTimeCtrl& picker);

// The frame's paging highlight after a reply: page 1 highlights its first data row (none when the
// grid is empty); a later page highlights its first new row, scrolls to it and focuses it.
void HighlightPage(CGridCtrl& grid, std::uint32_t page, int firstNewRow);

// The id of the focused control when it is a child of `screen`, else 0.
int FocusedChildId(const CWnd& screen);
// The key rule of the screens that filter keys: Escape (and Space with `dropSpace`) never
// reaches the dialog, Enter only while one of `enterIds` has the focus. True: drop the message.
bool DropKey(const CWnd& screen, const MSG& msg, std::initializer_list<int> enterIds, bool dropSpace = false);

// The paging of a list with a "다음" button.
struct AdminPaging {
    std::uint32_t page = 1;
    std::uint32_t shown = 0;     // data rows in the grid
    std::uint32_t lastCount = 0; // rows of the last reply
    void Restart()
    {
        page = 1;
        shown = 0;
    }
    void Next() { ++page; }
    // After a reply of `count` rows: whether "다음" is enabled (a full page came back).
    bool Replied(std::uint32_t count, std::uint32_t pageSize)
    {
        lastCount = count;
        shown += count;
        return count >= pageSize;
    }
};

class CAdminFrame : public CCmdTarget {
public:
    CAdminFrame() = default;
    ~CAdminFrame() override;
    CAdminFrame(const CAdminFrame&) = delete;
    CAdminFrame& operator=(const CAdminFrame&) = delete;

    // The screen's window, the session services it uses, its requester key and number, its
    // status line and its caption (the title without its number). Sets the icon and makes the
    // panel brush.
    void Attach(CWnd& screen, IScreenServices& services, std::uint32_t key, int screenNumber, CWnd& statusLine,
                const wchar_t* caption);
    // Releases the brushes; the screen's FreeScreen calls it. Safe to call twice.
    void Release();

    std::uint32_t Key() const { return m_nKey; }
    int ScreenNumber() const { return m_nScreen; }
    const std::wstring& Caption() const { return m_strCaption; }
    HWND Window() const { return m_hScreen; }

    void SetStatus(const std::wstring& text) const;
    std::wstring StatusText() const; // without the leading space
    // The text on the status line and in a box with the caption.
    void Report(const std::wstring& text) const;
    // A box only.
    void Box(const std::wstring& text) const;
    // The Yes/No question before a change; true for Yes. The menu window is off while it shows.
    bool Confirm(const std::wstring& question) const;

    // Alert mode of the status line (white on blue); it repaints.
    void SetAlert(bool on);
    bool Alert() const { return m_bAlert; }
    // WM_CTLCOLOR: the status line in the panel (or alert) colours; `fallback` for the rest.
    HBRUSH CtlColor(CDC* dc, CWnd* wnd, HBRUSH fallback) const;
    HBRUSH PanelBrush() const { return m_brPanel; }

    // WM_SYSCOMMAND: minimize and restore are kept in the registry entry. The caller then gives
    // the command its default processing.
    void SysCommand(UINT command) const;

    // A list reply with rows of `Row`. With `testResult`, result 2 and 4 are reported (status line
    // and box) and give nothing; a packet shorter than its header gives nothing as well.
    template <class Row> std::optional<AdminListReply<Row>> ListRows(const ReceivedPacket& reply, bool testResult) const
    {
        auto list = ReadAdminList<Row>(reply.data(), reply.size());
        if (!list) {
            Report(kRequestFailed);
            return std::nullopt;
        }
        if (testResult && !ResultAllowsRows(list->result))
            return std::nullopt;
        return list;
    }

    // The administrator combo: "전체" at index 0, selected, then request 41.
    void InitAdminCombo(CComboBox& combo);
    // Reply 42: every id after "전체"; the rows are kept (AdminList).
    void OnAdminList(const ReceivedPacket& reply);
    const std::vector<tag_pk_admin_list_data>& AdminList() const { return m_Admins; }
    // The id the combo selects, 8-bit; empty for "전체" or an empty text.
    std::string SelectedAdmin() const;

    // The action log. `what` names the action and its subject ("입금처리 번호 12 계좌 ... 금액 ..."),
    // never a password or a resident number.
    void LogAction(std::uint32_t request, const std::wstring& what) const;
    void LogResult(std::uint32_t reply, const std::wstring& what, std::uint32_t result) const;

    // Where the frame's log lines go (the main log by default); tests read them.
    using LogSink = std::function<void(const std::wstring&)>;
    static void SetLogSink(LogSink sink);
    // Queues a file of the program's sound folder; the global player by default, tests count.
    using SoundSink = std::function<void(const std::wstring& path)>;
    static void SetSoundSink(SoundSink sink);
    void PlaySound(const wchar_t* file) const;

protected:
    // The chained entries (see the top of this file).
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnSysCommand(UINT command, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool ResultAllowsRows(std::uint32_t result) const;
    void WriteLine(const std::wstring& line) const;

    HWND m_hScreen = nullptr;
    HWND m_hStatus = nullptr;
    IScreenServices* m_pServices = nullptr;
    std::uint32_t m_nKey = 0;
    int m_nScreen = 0;
    std::wstring m_strCaption;
    CBrush m_brPanel;
    CBrush m_brAlert;
    bool m_bAlert = false;
    CComboBox* m_pAdminCombo = nullptr;
    std::vector<tag_pk_admin_list_data> m_Admins;
};

} // namespace admin
