#include "screens/admin/Admin1108Dlg.h"

#include "controls/grid/CellKit.h"
#include "core/net/MyIOCPC.h"
#include "core/global/ProgramWindows.h"
#include "core/market/PriceHelpers.h"
#include "screenbase/frames/RequestLists.h"

#include <cstdio>
#include <cwchar>

using namespace admin;
using namespace cellkit;

namespace {

constexpr const wchar_t* kHostCaption = L"관리자등록 및 모계좌조회";
constexpr const wchar_t* kEmptyDay = L"\x3000\x3000/\x3000/\x3000";
constexpr const wchar_t* kMask = L"●●●●";
// A name is at most ten characters: twenty bytes of the 21-byte field in code page 949.
constexpr int kNameLimit = 10;

constexpr Column kAdminColumns[] = {{L"관리자ID", 100, kCentre, 0}, {L"비밀번호", 100, kCentre, 0},
                                    {L"관리자명", 100, kCentre, 0}, {L"비밀번호\n오류횟수", 90, kRight, 0},
                                    {L"관리레벨", 90, kCentre, 0},  {L"폐쇄여부", 90, kCentre, 0},
                                    {L"등록일", 105, kCentre, 0},   {L"폐쇄일", 105, kCentre, 0}};

constexpr Column kMasterColumns[] = {{L"증권사명", 100, kCentre, 0},
                                     {L"모계좌번호", 100, kCentre, 0},
                                     {L"모계좌명", 100, kCentre, 0},
                                     {L"모계좌비밀번호", 120, kCentre, 0},
                                     {L"모계좌상태", 80, kCentre, 0},
                                     {L"개설일", 80, kCentre, 0},
                                     {L"폐쇄일", 80, kCentre, 0},
                                     {L"정액정률구분", 100, kCentre, 0},
                                     {L"선물지급수수료(%)", 120, kRight, 0},
                                     {L"옵션지급수수료(%)", 120, kRight, 0},
                                     {L"주선지급수수료(%)", 120, kRight, 0},
                                     {L"미선지급수수료(%)", 120, kRight, 0},
                                     {L"미옵지급수수료(%)", 120, kRight, 0},
                                     {L"증권사ID", 100, kCentre, 0},
                                     {L"증권사비밀번호", 120, kCentre, 0},
                                     {L"공인인증비밀번호", 120, kCentre, 0},
                                     {L"IP Address", 120, kCentre, 0},
                                     {L"공백", 0, kCentre, 0}};

// A password is shown only as being there.
std::wstring Masked(const std::string& password)
{
    return password.empty() ? std::wstring() : std::wstring(kMask);
}

std::wstring Day(const std::wstring& text)
{
    return text.empty() ? std::wstring(kEmptyDay) : text;
}

std::wstring Fee(double value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%.5lf", value);
    return text;
}

template <class Record> void Zero(Record& r)
{
    volatile unsigned char* p = reinterpret_cast<volatile unsigned char*>(&r);
    for (std::size_t i = 0; i < sizeof r; ++i)
        p[i] = 0;
}

template <class Map> void ZeroMap(Map& map)
{
    for (auto& [key, record] : map)
        Zero(record);
    map.clear();
}

// A reply that carried passwords is overwritten before its copy is freed.
void ZeroReply(const ReceivedPacket& reply)
{
    if (reply.data())
        ::SecureZeroMemory(const_cast<std::uint8_t*>(reply.data()), reply.size());
}

// Results 2 and 4 of a list are reported with the screen's caption and leave the grid alone.
template <class List> bool ListUsable(CAdmin1108Dlg& host, const List& list)
{
    if (list && list->result != 2 && list->result != 4)
        return true;
    const wchar_t* text = list && list->result == 4 ? kNoRight : kRequestFailed;
    host.m_Frame.Report(text);
    return false;
}

// A list reply's records into the grid, one row each by `fill(row, record)`, and into `table`
// under `key(record)`; every copy on the stack is zeroed. False after reporting results 2 and 4.
template <class Row, class Key, class Fill>
bool FillRecordGrid(CAdmin1108Dlg& host, const ReceivedPacket& reply, CGridCtrl& grid,
                    std::map<std::wstring, Row>& table, Key key, Fill fill)
{
    auto list = ReadAdminList<Row>(reply.data(), reply.size());
    if (!ListUsable(host, list))
        return false;
    ZeroMap(table);
    const int n = static_cast<int>(list->rows.size());
    grid.SetRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        Row record = list->rows[static_cast<std::size_t>(i)];
        const int row = i + 1;
        grid.SetRowHeight(row, 20);
        fill(row, record);
        table[key(record)] = record;
        Zero(record);
    }
    return true;
}

void EndRecordGrid(CAdmin1108Dlg& host, CGridCtrl& grid)
{
    grid.ResetScrollBars();
    grid.Refresh();
    host.m_Frame.SetStatus(kQueryDone);
}

} // namespace

// ---------------------------------------------------------------- host

BEGIN_MESSAGE_MAP(CAdmin1108Dlg, CAdmin1108)
    ON_PACKET(UM_ADMIN_USER_LIST_REPLY, &CAdmin1108Dlg::OnUserList)
    ON_PACKET(UM_ADMIN_USER_SAVE_REPLY, &CAdmin1108Dlg::OnSaveReply)
    ON_PACKET(UM_MASTER_ACCOUNT_LIST_REPLY, &CAdmin1108Dlg::OnMasterList)
    ON_CHAIN_MEMBER(m_Frame)
END_MESSAGE_MAP()

void CAdmin1108Dlg::InitControls()
{
    m_Frame.Attach(*this, Services(), RequesterKey(), ScreenNumber(), m_staticLog, kHostCaption);
    SetStatusLine(&m_staticLog);
}

void CAdmin1108Dlg::InitTabPages()
{
    m_tab.InsertItem(0, L"   관리자 등록   ");
    m_tab.InsertItem(1, L"   모계좌 조회   ");
    RECT rc{};
    m_tab.GetClientRect(&rc);
    auto place = [&](CDialog& page, UINT id, bool show) {
        page.Create(id, &m_tab);
        page.SetWindowPos(nullptr, 1, 21, rc.right - 5, rc.bottom - 25, SWP_NOZORDER);
        page.ShowWindow(show ? SW_SHOW : SW_HIDE);
    };
    m_Page1.SetProcessID(RequesterKey());
    m_Page1.SetOwnerScreen(this);
    place(m_Page1, CAdmin1108_1::IDD, true);
    m_pCurrent = &m_Page1;
    m_Page2.SetProcessID(RequesterKey());
    m_Page2.SetOwnerScreen(this);
    place(m_Page2, CAdmin1108_2::IDD, false);
    m_Frame.SetStatus(kQueryDone);
}

void CAdmin1108Dlg::OnTabChanged()
{
    if (m_pCurrent)
        m_pCurrent->ShowWindow(SW_HIDE);
    m_pCurrent = m_tab.GetCurSel() == 1 ? static_cast<CDialog*>(&m_Page2) : &m_Page1;
    m_pCurrent->ShowWindow(SW_SHOW);
}

void CAdmin1108Dlg::FreeScreen()
{
    m_Page1.DropRecords();
    m_Page2.DropRecords();
    m_Frame.Release();
}

void CAdmin1108Dlg::OnUserList(const ReceivedPacket& reply)
{
    m_Page1.OnUserList(reply);
    ZeroReply(reply);
}

void CAdmin1108Dlg::OnMasterList(const ReceivedPacket& reply)
{
    m_Page2.OnMasterList(reply);
    ZeroReply(reply);
}

BOOL CAdmin1108Dlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) // Escape never closes the screen
        return TRUE;
    return CAdmin1108::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- page 1: administrators

CAdmin1108Page1::~CAdmin1108Page1()
{
    DropRecords();
}

void CAdmin1108Page1::DropRecords()
{
    ZeroMap(m_Admins);
}

void CAdmin1108Page1::Report(const std::wstring& text, int focus)
{
    m_pOwner->m_Frame.SetStatus(text);
    ScreenMessageBox(m_pOwner->GetSafeHwnd(), text.c_str(), Caption(), MB_OK);
    if (focus)
        if (CWnd* w = GetDlgItem(focus))
            w->SetFocus();
}

void CAdmin1108Page1::InitControls()
{
    for (int id : {IDC_ADMIN_ID, IDC_ADMIN_PASSWORD}) {
        ::SendDlgItemMessageW(GetSafeHwnd(), id, EM_LIMITTEXT, 20, 0);
        ::SendDlgItemMessageW(GetSafeHwnd(), id, EM_SETPASSWORDCHAR, 0x25CF, 0);
    }
    // The id is typed in the clear; only the password is masked.
    ::SendDlgItemMessageW(GetSafeHwnd(), IDC_ADMIN_ID, EM_SETPASSWORDCHAR, 0, 0);
    m_editName.SetLimitText(kNameLimit);
    m_comboKind.ResetContent();
    m_comboKind.AddString(L"등록");
    m_comboKind.AddString(L"정정");
    m_comboLevel.ResetContent();
    m_comboLevel.AddString(L"일반관리자");
    m_comboLevel.AddString(L"최고관리자");
    m_comboClosed.ResetContent();
    m_comboClosed.AddString(L"Y");
    m_comboClosed.AddString(L"N");
    m_comboKind.SetCurSel(0);
    SetMode(26);
    ClearForm();
    OnSearchRequest();
}

void CAdmin1108Page1::InitGrid()
{
    // A page's grid is owned by the page; its requests go under the screen's key.
    BindGrid(m_Grid, GetSafeHwnd(), IDC_ADMIN_GRID, {GetSafeHwnd(), this, m_nProcessID, 3010},
             {.exportMenu = true, .editable = true});
    SetUpGrid(m_Grid, 3010, kAdminColumns);
    m_Grid.SetRowHeight(0, 32);
    m_Grid.SetCellFormat(0, 3, DT_CENTER | DT_VCENTER);
}

void CAdmin1108Page1::SetMode(std::uint32_t mode)
{
    m_nMode = mode;
    const bool modify = mode == 27;
    SetDlgItemText(IDC_ADMIN_CONFIRM, modify ? L"정정" : L"등록");
    GetDlgItem(IDC_ADMIN_ID)->EnableWindow(!modify);
    m_editName.EnableWindow(!modify);
    m_comboClosed.EnableWindow(modify);
    m_editOpened.EnableWindow(FALSE);
    m_editClosed.EnableWindow(FALSE);
}

void CAdmin1108Page1::ClearForm()
{
    for (int id : {IDC_ADMIN_ID, IDC_ADMIN_PASSWORD, IDC_ADMIN_ERRORS, IDC_ADMIN_NAME})
        SetDlgItemText(id, L"");
    m_comboLevel.SetCurSel(0);
    m_comboClosed.SetCurSel(0);
    m_editOpened.SetWindowText(kEmptyDay);
    m_editClosed.SetWindowText(kEmptyDay);
}

void CAdmin1108Page1::OnSearchRequest()
{
    m_pOwner->Services().Client().Send(KeyedRequest<admin_user_list_req>(m_nProcessID));
    if (m_pOwner)
        m_pOwner->m_Frame.SetStatus(kQuerying);
}

void CAdmin1108Page1::OnUserList(const ReceivedPacket& reply)
{
    const bool filled = FillRecordGrid(
        *m_pOwner, reply, m_Grid, m_Admins, [](const tag_pka1108alistdata& a) { return Wide(a.id); },
        [this](int row, const tag_pka1108alistdata& a) {
            FillRow(m_Grid, row, kAdminColumns,
                    {Wide(a.id), Masked(AdminText(a.password)), Wide(a.name),
                     FormatIntWithCommas(static_cast<std::int32_t>(a.errors)),
                     a.level == 52 ? L"최고관리자" : L"일반관리자",
                     a.closed == 10   ? L"Y"
                     : a.closed == 11 ? L"N"
                                      : L"",
                     Wide(a.opened), Wide(a.closed_on)});
        });
    if (!filled)
        return;
    for (int c : {3, 4, 5})
        m_Grid.SetColumnWidth(c, m_Grid.GetRowCount() > 12 ? 84 : 90);
    EndRecordGrid(*m_pOwner, m_Grid);
}

bool CAdmin1108Page1::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != 3010 || action != GridAction::RowChosen)
        return false;
    ShowSelectedAdmin(cell.row);
    return true;
}

void CAdmin1108Page1::ShowSelectedAdmin(int row)
{
    ClearForm();
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    m_comboKind.SetCurSel(1);
    SetMode(27);
    tag_pka1108alistdata a{};
    if (auto it = m_Admins.find(m_Grid.GetCellText(row, 0)); it != m_Admins.end())
        a = it->second;
    SetDlgItemText(IDC_ADMIN_ID, Wide(a.id).c_str());
    std::wstring password = Wide(a.password);
    SetDlgItemText(IDC_ADMIN_PASSWORD, password.c_str());
    std::fill(password.begin(), password.end(), L'\0');
    SetDlgItemText(IDC_ADMIN_ERRORS, FormatIntWithCommas(static_cast<std::int32_t>(a.errors)).c_str());
    m_editName.SetWindowText(Wide(a.name).c_str());
    m_comboLevel.SetCurSel(a.level == 52 ? 1 : 0);
    m_editOpened.SetWindowText(Day(Wide(a.opened)).c_str());
    m_editClosed.SetWindowText(Day(Wide(a.closed_on)).c_str());
    m_comboClosed.SetCurSel(a.closed == 11 ? 1 : 0);
    Zero(a);
    m_Snapshot = ReadForm();
}

CAdmin1108Page1::Form CAdmin1108Page1::ReadForm()
{
    Form f;
    const CWnd* id = GetDlgItem(IDC_ADMIN_ID);
    const CWnd* password = GetDlgItem(IDC_ADMIN_PASSWORD);
    f.id = id ? Trimmed(WindowText(*id)) : std::wstring();
    f.password = password ? Trimmed(WindowText(*password)) : std::wstring();
    f.name = Trimmed(WindowText(m_editName));
    f.mode = m_nMode;
    // "1,234" is 1234: the separators go before the number is read.
    f.errors =
        static_cast<std::uint32_t>(std::max<std::int64_t>(0, ParseAmount(WindowText(m_editErrorCount)).value_or(0)));
    f.level = m_comboLevel.GetCurSel() == 1 ? 52 : 51;
    f.closed = m_comboClosed.GetCurSel() == 1 ? 11 : 10;
    return f;
}

bool CAdmin1108Page1::Validate(const Form& form)
{
    const CWnd* idEdit = GetDlgItem(IDC_ADMIN_ID);
    const CWnd* pwEdit = GetDlgItem(IDC_ADMIN_PASSWORD);
    const std::wstring id = idEdit ? WindowText(*idEdit) : std::wstring();
    const std::wstring password = pwEdit ? WindowText(*pwEdit) : std::wstring();
    if (m_nMode == 26) {
        if (id.empty())
            return Report(L"아이디를 입력하세요.", 10030), false;
    } else if (id.empty()) {
        return Report(L"정정할 관리자를 선택하세요."), false;
    }
    if (password.empty())
        return Report(L"비밀번호를 입력하세요.", 10042), false;
    if (password.size() < 8)
        return Report(L"비밀번호는 8자 이상 입니다.", 10042), false;
    if (m_nMode == 26 && form.name.empty())
        return Report(L"관리자명을 입력하세요.", 10043), false;
    return true;
}

void CAdmin1108Page1::OnButtonOk()
{
    Form form = ReadForm();
    if (m_Snapshot && form == *m_Snapshot)
        return;
    if (!Validate(form))
        return;
    const bool reg = m_nMode == 26;
    DisableMainWindow();
    const int answer = AfxShowMessageBox(
        m_pOwner->GetSafeHwnd(), reg ? L"새로운 관리자를 등록하시겠습니까?" : L"관리자 정보를 정정하시겠습니까?",
        Caption(), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
        EnableMainWindowIfAlone();
        return;
    }
    GetDlgItem(IDC_ADMIN_CONFIRM)->EnableWindow(FALSE);
    m_pOwner->m_Frame.LogAction(PKT_ADMIN_USER_SAVE_REQ, std::wstring(reg ? L"관리자등록 " : L"관리자정정 ") + form.id +
                                                             L" 레벨 " + std::to_wstring(form.level) + L" 폐쇄 " +
                                                             std::to_wstring(form.closed));
    std::string password = Narrow(form.password);
    auto save = KeyedRequest<admin_user_save_req>(m_nProcessID);
    save.value1 = m_nMode;
    PutText(save.text1, Narrow(form.id));
    PutText(save.text2, password);
    PutText(save.text3, Narrow(form.name));
    save.value2 = form.errors;
    save.value3 = form.level;
    save.value4 = form.closed;
    m_pOwner->Services().Client().Send(save);
    ::SecureZeroMemory(&save, sizeof save);
    ::SecureZeroMemory(password.data(), password.size());
    std::fill(form.password.begin(), form.password.end(), L'\0');
    m_pOwner->m_Frame.SetStatus(reg ? L"관리자등록 요청중 입니다..." : L"관리자정정 요청중 입니다...");
    EnableMainWindowIfAlone();
}

void CAdmin1108Page1::OnSaveReply(const ReceivedPacket& reply)
{
    GetDlgItem(IDC_ADMIN_CONFIRM)->EnableWindow(TRUE);
    auto r = ReadAdminRecord<admin_user_save_reply>(reply.data(), reply.size());
    if (!r)
        return;
    const bool reg = r->mode == 26;
    m_pOwner->m_Frame.LogResult(PKT_ADMIN_USER_SAVE_RES, reg ? L"관리자등록" : L"관리자정정", r->result);
    const wchar_t* caption = reg ? L"관리자등록" : L"관리자정정";
    auto show = [&](const wchar_t* text) {
        m_pOwner->m_Frame.SetStatus(text);
        ScreenMessageBox(m_pOwner->GetSafeHwnd(), text, caption, MB_OK);
    };
    switch (r->result) {
    case 1:
        show(reg ? L"관리자등록 성공하였습니다." : L"관리자정정 성공하였습니다.");
        if (reg)
            ClearForm();
        m_Snapshot = ReadForm();
        OnSearchRequest();
        break;
    case 2:
        show(reg ? L"관리자등록 실패하였습니다." : L"관리자정정 실패하였습니다.");
        break;
    case 4:
        show(kNoRight);
        break;
    case 9:
        show(L"등록실패. 이미 존재하는 아이디 입니다.");
        break;
    default:
        break;
    }
}

void CAdmin1108Page1::OnKindChanged()
{
    if (m_comboKind.GetCurSel() == 1) {
        SetMode(27);
        ShowSelectedAdmin(m_Grid.GetHighlightedRow());
        m_comboKind.SetCurSel(1);
        SetMode(27);
    } else {
        SetMode(26);
        ClearForm();
        if (CWnd* w = GetDlgItem(IDC_ADMIN_ID))
            w->SetFocus();
    }
}

void CAdmin1108Page1::OnButtonMissCnt()
{
    if (ParseAmount(WindowText(m_editErrorCount)).value_or(0) > 0)
        m_editErrorCount.SetWindowText(L"0");
}

BOOL CAdmin1108Page1::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_ADMIN_CONFIRM, IDC_QUERY, IDC_ADMIN_CLEAR_ERRORS}))
        return TRUE;
    return CAdmin1108_1::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- page 2: parent accounts

CAdmin1108Page2::~CAdmin1108Page2()
{
    DropRecords();
}

void CAdmin1108Page2::DropRecords()
{
    ZeroMap(m_Accounts);
}

void CAdmin1108Page2::InitControls()
{
    ClearDetail();
    OnSearchRequest();
}

void CAdmin1108Page2::InitGrid()
{
    BindGrid(m_Grid, GetSafeHwnd(), IDC_PARENT_GRID, {GetSafeHwnd(), this, m_nProcessID, 3011},
             {.exportMenu = true, .editable = true});
    SetUpGrid(m_Grid, 3011, kMasterColumns);
}

void CAdmin1108Page2::OnSearchRequest()
{
    m_pOwner->Services().Client().Send(KeyedRequest<master_account_list_req>(m_nProcessID));
    if (m_pOwner)
        m_pOwner->m_Frame.SetStatus(kQuerying);
}

void CAdmin1108Page2::ClearDetail()
{
    for (CEdit* e : {&m_edit10061, &m_edit10058, &m_edit10044, &m_edit10051, &m_edit10062, &m_edit10063, &m_edit10045,
                     &m_edit10052, &m_edit10064, &m_edit63058, &m_edit63059, &m_edit1037, &m_edit1038, &m_edit10053})
        e->SetWindowText(L"");
    m_edit10043.SetWindowText(kEmptyDay);
    m_edit10050.SetWindowText(kEmptyDay);
    m_ipAddress.ClearAddress();
}

void CAdmin1108Page2::OnMasterList(const ReceivedPacket& reply)
{
    const bool filled = FillRecordGrid(
        *m_pOwner, reply, m_Grid, m_Accounts, [](const tag_pka1108blistdata& a) { return Wide(a.number); },
        [this](int row, const tag_pka1108blistdata& a) {
            FillRow(m_Grid, row, kMasterColumns,
                    {Wide(a.company), Wide(a.number), Wide(a.name), Masked(AdminText(a.password)), Wide(a.status),
                     Wide(a.opened), Wide(a.closed), Wide(a.fee_kind), Fee(a.fees[0]), Fee(a.fees[1]), Fee(a.fees[2]),
                     Fee(a.fees[3]), Fee(a.fees[4]), Wide(a.company_id), Masked(AdminText(a.company_password)),
                     Masked(AdminText(a.certificate_password)), Wide(a.ip)});
        });
    if (!filled)
        return;
    if (m_Grid.GetRowCount() >= 3) {
        m_Grid.HighlightRow(1, kRowHighlight);
        ShowSelectedMasterAccount(1);
    }
    EndRecordGrid(*m_pOwner, m_Grid);
}

bool CAdmin1108Page2::OnGridAction(int gridId, GridAction action, const GridActionCell& cell)
{
    if (gridId != 3011 || action != GridAction::RowChosen)
        return false;
    ShowSelectedMasterAccount(cell.row);
    return true;
}

void CAdmin1108Page2::ShowSelectedMasterAccount(int row)
{
    ClearDetail();
    if (row < 1 || row >= m_Grid.GetRowCount())
        return;
    tag_pka1108blistdata a{};
    if (auto it = m_Accounts.find(m_Grid.GetCellText(row, 1)); it != m_Accounts.end())
        a = it->second;
    m_edit10061.SetWindowText(Wide(a.company).c_str());
    m_edit10058.SetWindowText(Wide(a.number).c_str());
    m_edit10044.SetWindowText(Wide(a.name).c_str());
    // The detail only reads: passwords show as being there, never as text.
    m_edit10051.SetWindowText(Masked(AdminText(a.password)).c_str());
    m_edit10062.SetWindowText(Wide(a.status).c_str());
    m_edit10043.SetWindowText(Day(Wide(a.opened)).c_str());
    m_edit10050.SetWindowText(Day(Wide(a.closed)).c_str());
    m_edit10063.SetWindowText(Wide(a.fee_kind).c_str());
    CEdit* fees[5] = {&m_edit10045, &m_edit10052, &m_edit10064, &m_edit63058, &m_edit63059};
    for (int i = 0; i < 5; ++i)
        fees[i]->SetWindowText(Fee(a.fees[i]).c_str());
    m_edit1037.SetWindowText(Wide(a.company_id).c_str());
    m_edit1038.SetWindowText(Masked(AdminText(a.company_password)).c_str());
    m_edit10053.SetWindowText(Masked(AdminText(a.certificate_password)).c_str());
    unsigned b[4] = {};
    const std::string ip = AdminText(a.ip);
    if (std::sscanf(ip.c_str(), "%u.%u.%u.%u", &b[0], &b[1], &b[2], &b[3]) == 4)
        m_ipAddress.SetAddress(static_cast<BYTE>(b[0]), static_cast<BYTE>(b[1]), static_cast<BYTE>(b[2]),
                               static_cast<BYTE>(b[3]));
    Zero(a);
}

BOOL CAdmin1108Page2::PreTranslateMessage(MSG* msg)
{
    if (DropKey(*this, *msg, {IDC_QUERY}, true))
        return TRUE;
    return CAdmin1108_2::PreTranslateMessage(msg);
}
