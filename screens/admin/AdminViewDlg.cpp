#include "screens/admin/AdminViewDlg.h"

#include "controls/grid/GridExport.h"
#include "controls/grid/GridServices.h"
#include "core/net/MyIOCPC.h"
#include "core/global/ProgramWindows.h"
#include "core/net/PacketTypes.h"
#include "core/net/ReplyRecords.h"
#include "platform/tamolib/Tamo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace admin;

namespace {

constexpr const wchar_t* kCaption = L"관리자뷰";
constexpr const wchar_t* kFailed = L"처리실패";
constexpr std::uint32_t kScheduleKind = 102;
// "스케줄선택" first; the code of item i is 149 + i.
constexpr const wchar_t* kSchedules[] = {L"스케줄선택", L"MOTYPE_10", L"MOTYPE_11", L"MOTYPE_12",     L"MOTYPE_13",
                                         L"MOTYPE_20",  L"MOTYPE_21", L"MOTYPE_22", L"MOTYPE_23",     L"MOTYPE_25",
                                         L"MOTYPE_26",  L"MOTYPE_27", L"MOTYPE_30", L"MOTYPE_AC_OFU", L"MOTYPE_AL_OFU"};
constexpr std::uint32_t kFirstScheduleCode = 149;

std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L'\n', start);
        std::wstring line = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::wstring::npos)
            return lines;
        start = end + 1;
    }
}

std::vector<std::wstring> SplitFields(const std::wstring& line)
{
    std::vector<std::wstring> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = line.find_first_of(L",\t", start);
        const std::size_t stop = end == std::wstring::npos ? line.size() : end;
        if (stop > start)
            fields.push_back(line.substr(start, stop - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// The edit control wants CR LF; a server line ending in LF alone would show as one long line.
std::wstring WithCrLf(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            out += L'\r';
        out += text[i];
    }
    return out;
}

// A width in pixels that shows the text: full-width characters count two.
int FittedWidth(const std::wstring& text)
{
    int units = 0;
    for (wchar_t c : text)
        units += c >= 0x1100 ? 2 : 1;
    return 12 + units * 7;
}

// "Courier New" at 9 points, when it can show the server's Korean text; else null.
HFONT LogFont(HWND wnd)
{
    HDC dc = ::GetDC(wnd);
    if (!dc)
        return nullptr;
    const int height = -::MulDiv(9, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    HFONT font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    WORD glyph = 0xFFFF;
    if (font) {
        HGDIOBJ old = ::SelectObject(dc, font);
        ::GetGlyphIndicesW(dc, L"\xAC00", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(wnd, dc);
    if (font && glyph == 0xFFFF) {
        ::DeleteObject(font);
        font = nullptr;
    }
    return font;
}

} // namespace

namespace admin {

bool LogToSheet(const std::wstring& log, gridtext::SheetData& sheet)
{
    sheet = {};
    std::vector<std::wstring> lines = SplitLines(log);
    while (!lines.empty() && Trimmed(lines.back()).empty())
        lines.pop_back();
    if (lines.size() < 2)
        return false;
    sheet.name = L"Sheet1";
    sheet.headings = SplitFields(lines[0]);
    if (sheet.headings.empty())
        return false;
    const std::size_t columns = sheet.headings.size();
    for (const std::wstring& h : sheet.headings)
        sheet.widths.push_back(FittedWidth(h));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::wstring> fields = SplitFields(lines[i]);
        fields.resize(columns);
        for (std::size_t c = 0; c < columns; ++c)
            sheet.widths[c] = std::max(sheet.widths[c], FittedWidth(fields[c]));
        sheet.rows.push_back(std::move(fields));
    }
    return true;
}

} // namespace admin

const CAdminViewDlg::ViewButton CAdminViewDlg::kViews[8] = {
    {41221, L"현재접속자정보", L"현재 접속자 정보를 불러 오시겠습니까?", 95},
    {41225, L"종목마스터", L"종목마스터를 불러 오시겠습니까?", 96},
    {41226, L"가상계좌세션리스트", L"가상계좌세션리스트를 불러 오시겠습니까?", 97},
    {41227, L"미체결주문세션리스트", L"미체결주문세션리스트를 불러 오시겠습니까?", 98},
    {41228, L"포지션세션리스트", L"포지션세션리스트를 불러 오시겠습니까?", 99},
    {41229, L"증거금변동리스트", L"증거금변동리스트를 불러 오시겠습니까?", 100},
    {41230, L"스케줄로그", L"스케줄로그를 불러 오시겠습니까?", 101},
    {41231, L"스케줄실행", L"스케줄을 실행하시겠습니까?", kScheduleKind},
};

BEGIN_MESSAGE_MAP(CAdminViewDlg, CAdminView)
    ON_WM_CTLCOLOR()
    ON_PACKET(UM_ADMIN_VIEW_REPLY, &CAdminViewDlg::OnViewReply)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

void CAdminViewDlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, kCaption);
    SetStatusLine(&m_staticLog);
    if (!m_brWhite)
        m_brWhite = ::CreateSolidBrush(RGB(255, 255, 255));
    if (!m_hLogFont)
        m_hLogFont = LogFont(GetSafeHwnd());
    // Without a font that has Hangul (a machine without font linking) the log keeps the dialog's.
    const WPARAM font =
        m_hLogFont ? reinterpret_cast<WPARAM>(m_hLogFont) : static_cast<WPARAM>(SendMessage(WM_GETFONT));
    m_editLog.SendMessage(WM_SETFONT, font, TRUE);
    // The instrument master alone is longer than an edit's default limit.
    m_editLog.SetLimitText(0);
    // Nothing is asked at start, so nothing is said done until a list comes back.
    m_Frame.SetStatus(L"");
    m_comboSchedule.SubclassDlgItem(IDC_VIEW_SCHEDULE, this);
    m_comboSchedule.ResetContent();
    for (const wchar_t* item : kSchedules)
        m_comboSchedule.AddString(item);
    m_comboSchedule.SetCurSel(0);
}

void CAdminViewDlg::FreeScreen()
{
    m_Frame.Release();
    if (m_brWhite)
        ::DeleteObject(m_brWhite);
    m_brWhite = nullptr;
    if (m_hLogFont) {
        if (m_editLog.GetSafeHwnd())
            m_editLog.SendMessage(WM_SETFONT, 0, FALSE);
        ::DeleteObject(m_hLogFont);
    }
    m_hLogFont = nullptr;
}

void CAdminViewDlg::AskView(int button, std::uint32_t value)
{
    const ViewButton& view = kViews[button];
    if (ScreenMessageBox(GetSafeHwnd(), view.question, view.caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    auto ask = KeyedRequest<admin_view_req>(RequesterKey());
    ask.value1 = view.kind;
    ask.value2 = value;
    const bool sent = Services().Client().Send(ask);
    std::wstring what = std::wstring(kCaption) + L" " + view.caption + L" 구분 " + std::to_wstring(view.kind);
    if (view.kind == kScheduleKind)
        what += L" 코드 " + std::to_wstring(value);
    m_Frame.LogAction(PKT_ADMIN_VIEW_REQ, sent ? what : what + L" 전송실패");
    m_Frame.SetStatus(kQuerying);
}

void CAdminViewDlg::ClickedButtonViewRes02()
{
    // "스케줄선택" (or nothing chosen) asks nothing and sends nothing.
    const int item = m_comboSchedule.GetCurSel();
    if (item <= 0 || item >= static_cast<int>(std::size(kSchedules)))
        return;
    AskView(7, kFirstScheduleCode + static_cast<std::uint32_t>(item));
}

void CAdminViewDlg::OnViewReply(const ReceivedPacket& reply)
{
    const auto r = ReadAdminViewReply(reply.data(), reply.size());
    const std::uint32_t result = r ? r->result : 0;
    m_Frame.LogResult(PKT_ADMIN_VIEW_RES, kCaption, result);
    if (r && result == 1) {
        // One conversion of the joined bytes: code page 949 whatever the machine's own page is.
        const std::wstring text = WithCrLf(CTamo::CharToString(r->text));
        const int end = m_editLog.GetWindowTextLength();
        m_editLog.SetSel(end, end, TRUE);
        m_editLog.ReplaceSel(text.c_str());
    } else {
        m_editLog.SetWindowText(kFailed);
    }
    m_Frame.SetStatus(kQueryDone);
}

void CAdminViewDlg::ClickedButtonViewSelectAll()
{
    m_editLog.SetFocus();
    m_editLog.SetSel(0, -1);
    m_editLog.SendMessage(EM_SCROLLCARET);
    m_editLog.Copy();
    ScreenMessageBox(GetSafeHwnd(), L"전체 내용이 복사되었습니다.", L"복사완료", MB_OK);
}

void CAdminViewDlg::ClickedButtonViewToExcel()
{
    gridtext::SheetData sheet;
    if (!LogToSheet(std::wstring(m_editLog.GetWindowText().GetString()), sheet))
        return;
    if (!WriteExport(sheet)) {
        m_Frame.Box(kExportFailed);
        return;
    }
    gridexport::OpenOrTell(GetSafeHwnd(), m_strLastExport);
}

bool CAdminViewDlg::WriteExport(const gridtext::SheetData& sheet)
{
    const std::wstring path = gridexport::WriteSheet(L"9999", sheet);
    if (path.empty())
        return false;
    m_strLastExport = path;
    return true;
}

BOOL CAdminViewDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_RETURN))
        return TRUE;
    return CAdminView::PreTranslateMessage(msg);
}

HBRUSH CAdminViewDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT)
{
    if (wnd && dc && m_brWhite && wnd->GetSafeHwnd() == m_editLog.GetSafeHwnd()) {
        dc->SetBkColor(RGB(255, 255, 255));
        return m_brWhite;
    }
    Decline(); // the frame's status line, or the default
    return nullptr;
}
