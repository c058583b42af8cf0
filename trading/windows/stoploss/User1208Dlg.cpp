#include "trading/windows/stoploss/User1208Dlg.h"

#include "controls/grid/GridMessages.h"
#include "core/global/ProgramWindows.h"
#include "core/global/SkinIndex.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/market/VirtualAccount.h"
#include "core/net/MyIOCPC.h"
#include "core/net/PacketTypes.h"
#include "core/net/ScreenRegistry.h"
#include "core/screens/ScreenServices.h"
#include "core/services/LogThread.h"
#include "core/services/ServerTime.h"
#include "platform/tamolib/Tamo.h"
#include "trading/orders/OrderModule.h"
#include "trading/orders/OrderSender.h"
#include "trading/windows/stoploss/CodeFeeds.h"
#include "controls/grid/CellKit.h"

#include <cwchar>
#include <ctime>

using namespace cellkit;

namespace {

constexpr int kPositionGridId = 2502;
constexpr std::uint32_t kRealtimeFeed = 18;
constexpr COLORREF kInactiveTarget = RGB(150, 150, 150);

// A one-row title bar: `left` at the left, `right` (optional) right-aligned in its own colour.
void SetUpTitleBar(CGridCtrl& grid, HWND parent, UINT id, const std::wstring& left, const std::wstring& right = {},
                   COLORREF rightColour = RGB(255, 50, 50))
{
    BindGrid(grid, parent, id, {.gridId = static_cast<int>(id)});
    grid.SetGridLines(GVL_NONE);
    grid.SetRowCount(1);
    grid.SetColumnCount(right.empty() ? 1 : 2);
    RECT rc{};
    ::GetClientRect(grid.m_hWnd, &rc);
    const int width = static_cast<int>(rc.right - rc.left);
    grid.SetRowHeight(0, static_cast<int>(rc.bottom - rc.top));
    const int half = right.empty() ? width : width / 2;
    grid.SetColumnWidth(0, half);
    Put(grid, 0, 0, left, kLeft);
    grid.SetCellBackColour(0, 0, RGB(220, 220, 220));
    if (!right.empty()) {
        grid.SetColumnWidth(1, width - half);
        Put(grid, 0, 1, right, kRight, rightColour);
        grid.SetCellBackColour(0, 1, RGB(220, 220, 220));
    }
}

std::string Narrow(const std::wstring& text)
{
    return CTamo::StringToChar(text);
}

bool IsPasswordKnown(const IScreenServices& services, const std::wstring& account)
{
    CVirtualAccount* accounts = services.Accounts();
    return accounts && accounts->IsPasswordKnown(account);
}

std::wstring PositionPriceText(const char* code, double price)
{
    if (GetProductKind(code) == PRODUCT_STOCK_FUTURES)
        return FormatWithCommas(price);
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2lf", price);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CUser1208Dlg, CUser1208)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_CTLCOLOR()
    ON_PACKET(UM_ACCOUNT_AUTH_REPLY, &CUser1208Dlg::OnAccountAuthReply)
    ON_MESSAGE(UM_GRID2502_DBLCLK, &CUser1208Dlg::OnPositionDoubleClick)
    ON_MESSAGE(UM_1208_IGNORED, &CUser1208Dlg::OnGridNoOp)
    ON_MESSAGE(UM_1208_PRICES, &CUser1208Dlg::OnPricesReady)
    ON_MESSAGE(UM_1208_EVENTS, &CUser1208Dlg::OnEventsReady)
END_MESSAGE_MAP()

CUser1208Dlg::CUser1208Dlg() = default;

CUser1208Dlg::~CUser1208Dlg()
{
    COrderModule::Instance().RemoveScreenOrderHooks(RequesterKey());
    // The thread reads the price table and posts to this window: it ends first.
    if (m_pThread)
        m_pThread->StopAndWait();
}

void CUser1208Dlg::DoDataExchange(CDataExchange* dx)
{
    CUser1208::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACCOUNT, m_comboAccount);
}

BOOL CUser1208Dlg::OnInitDialog()
{
    CUser1208::OnInitDialog();
    SetWindowText(L"[1208] 스탑로스/트레일링스탑");
    SetStatusLine(&m_staticLog);
    if (HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128))) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    m_brushStatus.CreateSolidBrush(kScreenBackColour);
    m_editPassword.SetLimitText(4);
    m_editPassword.SetPasswordChar(L'\x25CF');
    // An administrator needs no account password: the box only shows that.
    if (Services().User().admin)
        m_editPassword.SetReadOnly(TRUE);
    m_checkOrderConfirm.SetCheck(Services().Settings().orderConfirm ? BST_CHECKED : BST_UNCHECKED);

    m_Monitor.SetOwner(this, RequesterKey());
    // A refusal of a fired stop's order shows here.
    COrderModule::Instance().SetScreenOrderHooks(RequesterKey(), {nullptr, [this](const std::wstring& reason) {
                                                                      if (GetSafeHwnd())
                                                                          ShowStatus(OrderRefusalText(reason).c_str());
                                                                  }});
    m_Monitor.SetPositionStore(&ThePositionStore());
    InitGrids();
    struct {
        MyWBButton& button;
        int id;
    } buttons[] = {{m_btnStart, IDC_SENSE_START},
                   {m_btnStop, IDC_SENSE_STOP},
                   {m_btnMatter, IDC_SENSE_MATTERS},
                   {m_btnMethod, IDC_SENSE_METHOD}};
    for (auto& b : buttons) {
        b.button.SubclassDlgItem(b.id, this);
        b.button.SetBitmapStrip(Services().Skin(SKIN_BUTTON_DEFAULT), 3, 3, 3, 3);
    }

    FillAccountCombo();
    TakeSelectedAccount();
    m_Monitor.ChangeAccount(m_strAccount);
    SetShownAccount(m_wstrAccount.c_str());
    ShowAccountName();
    RequestIfAuthorized();
    SetButtonLook();
    ShowStatus(L"조회가 완료되었습니다.");

    m_pThread = std::make_unique<CUser1208Thread>(m_Prices, m_hWnd, UM_1208_PRICES);
    m_pThread->StartMonitor();
    SetTimer(0, 10);
    return TRUE;
}

void CUser1208Dlg::InitGrids()
{
    SetUpTitleBar(m_gridTitle1, m_hWnd, IDC_SENSE_SETTINGS_TITLE, L"▶ 감시 설정",
                  L"(감시 설정하려는 항목을 더블클릭하세요.)");
    SetUpTitleBar(m_gridTitle2, m_hWnd, IDC_SENSE_LOG_TITLE, L"▶ 주문 로그");
    const Column columns[] = {{L"", 24},         {L"종목", 76},   {L"구분", 40},     {L"매매수량", 58},
                              {L"매매단가", 64}, {L"현재가", 64}, {L"평가손익", 84}, {L"손실목표", 64},
                              {L"이익목표", 64}, {L"TS목표", 64}, {L"스탑수량", 56}, {L"상태", 67},
                              {L"", 0}};
    BindGrid(m_gridPositions, m_hWnd, IDC_SENSE_POSITIONS, {.gridId = kPositionGridId});
    SetHeadingRow(m_gridPositions, columns, kDarkHeading);
    m_gridPositions.SetCellCheckBox(0, kColCheck, 1);
    m_gridPositions.SetOwnerScreen(this);
    m_gridPositions.SetOwner(m_hWnd);
    AttachGrid(m_gridPositions);

    m_gridLog.SubclassDlgItem(IDC_SENSE_LOG, m_hWnd);
    m_gridLog.SetEditable(FALSE);
    DisableGridSelection(m_gridLog);
    m_gridLog.SetColumnCount(1);
    m_gridLog.SetRowCount(0);
    RECT rc{};
    ::GetClientRect(m_gridLog.m_hWnd, &rc);
    m_gridLog.SetColumnWidth(0, rc.right - rc.left);
}

// ---------------------------------------------------------------- account

void CUser1208Dlg::FillAccountCombo()
{
    m_comboAccount.ResetContent();
    CVirtualAccount* accounts = Services().Accounts();
    if (!accounts)
        return;
    const bool admin = Services().User().admin;
    std::vector<std::wstring> rows;
    for (int i = 0; i < accounts->GetCount(); ++i) {
        const std::wstring number = accounts->GetAccountNumber(i);
        if (!IsDomesticAccount(number))
            continue;
        // The name beside the number for an administrator, who sees many customers' accounts.
        const std::wstring text = admin ? number + L"  " + accounts->GetAccountName(i) : number;
        const int item = m_comboAccount.AddString(text.c_str());
        m_comboAccount.SetItemData(item, rows.size());
        rows.push_back(number);
    }
    auto find = [&](const std::wstring& account) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!account.empty() && rows[i] == account)
                return static_cast<int>(i);
        return -1;
    };
    int select = find(m_wstrAccount);
    if (select < 0)
        if (const screen_layout_data* layout = LayoutRow())
            select = find(CTamo::CharToString(layout->account, strnlen(layout->account, sizeof layout->account)));
    if (select < 0)
        select = find(accounts->GetDomesticAccount());
    if (select < 0 && !rows.empty())
        select = 0;
    m_comboAccount.SetCurSel(select);
}

void CUser1208Dlg::TakeSelectedAccount()
{
    m_wstrAccount.clear();
    const int sel = m_comboAccount.GetCurSel();
    if (sel >= 0 && sel < m_comboAccount.GetCount()) {
        CString text = m_comboAccount.GetLBText(sel);
        std::wstring number(text.GetString());
        m_wstrAccount = number.substr(0, number.find(L' '));
    }
    m_strAccount = Narrow(m_wstrAccount);
}

void CUser1208Dlg::ShowAccountName()
{
    CString name = m_strAccount.empty() ? CString(Services().User().id.c_str()) : AccountHolderName(m_strAccount);
    SetDlgItemText(IDC_HOLDER_NAME, name);
}

void CUser1208Dlg::OnAccountChanged()
{
    const std::string previous = m_strAccount;
    const std::wstring previousWide = m_wstrAccount;
    TakeSelectedAccount();
    if (m_strAccount == previous)
        return;
    if (m_Monitor.IsMonitoring()) {
        const int answer =
            ScreenMessageBox(m_hWnd, L"계좌번호를 변경하면 감시설정은 초기화됩니다.\n계좌번호를를 변경하시겠습니까?",
                             kCaption, MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) {
            // Everything stays as it was, the combo included.
            m_strAccount = previous;
            m_wstrAccount = previousWide;
            for (int i = 0; i < m_comboAccount.GetCount(); ++i)
                if (std::wstring(m_comboAccount.GetLBText(i).GetString()).rfind(previousWide, 0) == 0)
                    m_comboAccount.SetCurSel(i);
            return;
        }
        WriteTrailLog(traillog::AccountChanged(previous, m_strAccount));
    }
    if (IsPasswordKnown(Services(), m_wstrAccount))
        Services().Accounts()->SelectAccount(m_wstrAccount);
    SetShownAccount(m_wstrAccount.c_str());
    ShowAccountName();
    m_Monitor.ChangeAccount(m_strAccount);
    // The previous account's positions must not stay on show under the new account.
    ClearPositions();
    ReleaseSubscriptions({});
    ClearGridValues();
    RequestIfAuthorized();
}

void CUser1208Dlg::OnAccountPasswordChanged()
{
    if (m_editPassword.GetWindowTextLength() == 4)
        CheckPassword();
}

void CUser1208Dlg::CheckPassword()
{
    if (m_strAccount.empty()) {
        ShowStatus(L"계좌번호가 존재하지 않습니다.");
        return;
    }
    CString typed;
    m_editPassword.GetWindowText(typed);
    if (IsPasswordKnown(Services(), m_wstrAccount) || typed.IsEmpty())
        return;
    auto check = AccountAuthRequest(RequesterKey(), m_strAccount, ProtocolText(typed).bytes());
    Services().Client().SendAccountAuth(check);
    m_editPassword.SetSel(0, -1);
    ShowStatus(L"조회중 입니다...");
}

void CUser1208Dlg::OnAccountAuthReply(const ReceivedPacket& packet)
{
    const auto reply = ReadAccountAuthReply(packet.data(), packet.size());
    // The typed password is not kept anywhere, the box included, once the server answered.
    m_editPassword.SetWindowText(L"");
    if (!reply)
        return;
    const std::wstring account = CTamo::CharToString(reply->account, strnlen(reply->account, sizeof reply->account));
    if (reply->result == AUTH_RESULT_ACCEPTED) {
        if (CVirtualAccount* accounts = Services().Accounts()) {
            accounts->SetPasswordVerified(account);
            accounts->SelectAccount(account);
        }
        if (Host())
            Host()->BroadcastUpdate(UPDATE_ACCOUNT_VERIFIED);
        ShowStatus(L"조회가 완료되었습니다.");
        return;
    }
    std::wstring text = L"잘못된 접근입니다.";
    if (reply->result == AUTH_RESULT_WRONG)
        text = L"비밀번호 오류 : " + std::to_wstring(reply->wrong_count) + L"회";
    else if (reply->result == AUTH_RESULT_LOCKED)
        text = L"비밀번호 오류회수 초과!\r\n관리자에게 문의하세요!";
    ShowStatus(text.c_str());
    ScreenMessageBox(m_hWnd, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
    if (reply->result == AUTH_RESULT_WRONG || reply->result == AUTH_RESULT_LOCKED)
        m_editPassword.SetFocus();
}

void CUser1208Dlg::RequestIfAuthorized()
{
    if (!IsPasswordKnown(Services(), m_wstrAccount))
        return;
    m_gridPositions.HighlightRow(-1, 0);
    ClearGridValues();
    COrderModule::Instance().QueryPositions(m_strAccount);
}

void CUser1208Dlg::OnCheckOrderConfirm()
{
    Services().Settings().orderConfirm = m_checkOrderConfirm.GetCheck() == BST_CHECKED ? 1 : 0;
    if (Host())
        Host()->BroadcastUpdate(UPDATE_ORDER_CONFIRM);
}

void CUser1208Dlg::OnScreenUpdate(int kind)
{
    switch (kind) {
    case UPDATE_ACCOUNT_VERIFIED:
        RequestIfAuthorized();
        break;
    case UPDATE_POSITIONS:
        RefreshPositionGrid();
        break;
    case UPDATE_ACCOUNT_LIST:
        FillAccountCombo();
        OnAccountChanged();
        ShowStatus(L"계좌정보가 업데이트 되었습니다.");
        break;
    case UPDATE_ORDER_CONFIRM:
        m_checkOrderConfirm.SetCheck(Services().Settings().orderConfirm ? BST_CHECKED : BST_UNCHECKED);
        break;
    default:
        break;
    }
}

void CUser1208Dlg::SaveLayoutValues(screen_layout_data& row) const
{
    std::memset(row.account, 0, sizeof row.account);
    std::memcpy(row.account, m_strAccount.data(), std::min(m_strAccount.size(), sizeof row.account - 1));
}

// ---------------------------------------------------------------- positions

void CUser1208Dlg::AddPosition(const tag_pk_myposition_list& row)
{
    const std::string code(row.code, strnlen(row.code, sizeof row.code));
    std::lock_guard lock(m_PositionLock);
    m_Positions[code] = row;
}

std::optional<tag_pk_myposition_list> CUser1208Dlg::FindPosition(const std::string& code) const
{
    std::lock_guard lock(m_PositionLock);
    auto it = m_Positions.find(code);
    if (it == m_Positions.end())
        return std::nullopt;
    return it->second;
}

void CUser1208Dlg::ClearPositions()
{
    std::lock_guard lock(m_PositionLock);
    m_Positions.clear();
}

void CUser1208Dlg::MarkSubscribed(const std::string& code, bool on)
{
    std::lock_guard lock(m_SubscribedLock);
    if (on)
        m_Subscribed.insert(code);
    else
        m_Subscribed.erase(code);
}

bool CUser1208Dlg::IsSubscribed(std::string_view code) const
{
    code = code.substr(0, std::min(code.find('\0'), code.size()));
    std::lock_guard lock(m_SubscribedLock);
    return m_Subscribed.find(code) != m_Subscribed.end();
}

void CUser1208Dlg::RefreshPositionGrid()
{
    m_gridPositions.HighlightRow(-1, 0);
    ClearPositions();
    std::map<std::string, tag_pk_myposition_list> held;
    for (const tag_pk_myposition_list& row : ThePositionStore().RowsOfAccount(m_strAccount))
        if (row.quantity > 0) {
            AddPosition(row);
            held[std::string(row.code, strnlen(row.code, sizeof row.code))] = row;
        }
    std::set<std::string> keep;
    for (const auto& [code, row] : held)
        keep.insert(code);
    ReleaseSubscriptions(keep);
    for (const std::string& code : m_Monitor.PruneItems(held))
        ItemChanged(code);
    RebuildGrid();
}

void CUser1208Dlg::RebuildGrid()
{
    if (!IsPasswordKnown(Services(), m_wstrAccount))
        return;
    CGridCtrl& g = m_gridPositions;
    {
        std::lock_guard lock(m_CheckLock);
        for (int r = 1; r < g.GetRowCount(); ++r)
            m_CheckStates[g.GetCellText(r, kColCode)] = g.GetCellText(r, kColCheck) == L"1" ? 1 : 0;
    }
    const int headerState = g.GetCellText(0, kColCheck) == L"0" ? 0 : 1;
    std::map<std::string, tag_pk_myposition_list> positions;
    {
        std::lock_guard lock(m_PositionLock);
        positions = m_Positions;
    }
    g.ClearCheckBoxes();
    g.SetCellCheckBox(0, kColCheck, headerState);
    g.SetRowCount(static_cast<int>(positions.size()) + 1);
    std::vector<std::string> codes;
    int r = 1;
    for (const auto& [code, p] : positions) {
        const char* c = code.c_str();
        const std::wstring shortCode = ShortCode(c);
        g.SetRowHeight(r, 20);
        for (int col = 0; col < kColumns; ++col)
            g.SetCellText(r, col, L"");
        Put(g, r, kColFullCode, traillog::Widen(code), kCentre);
        Put(g, r, kColCode, shortCode, kCentre);
        int state = headerState;
        {
            std::lock_guard lock(m_CheckLock);
            if (auto it = m_CheckStates.find(shortCode); it != m_CheckStates.end())
                state = it->second;
        }
        g.SetCellCheckBox(r, kColCheck, state);
        g.SetCellFormat(r, kColCheck, kCentre);
        g.SetCellBackColour(r, kColCheck, RGB(255, 255, 255));
        Put(g, r, kColSide, traillog::SideText(static_cast<std::uint32_t>(p.side)), kCentre, SideColour(p.side));
        Put(g, r, kColQuantity, FormatIntWithCommas(p.quantity), kRight);
        std::wstring average;
        if (GetProductKind(c) == PRODUCT_STOCK_FUTURES)
            average = FormatWithCommas(p.average_price);
        else
            FormatPrice(c, average, PriceToUnitsTruncated(c, p.average_price));
        Put(g, r, kColAverage, average, kRight);
        RefreshRow(r, code);
        codes.push_back(code);
        ++r;
    }
    g.SetColumnWidth(kColState, positions.size() > 6 ? 49 : 67);
    g.Refresh();
    Subscribe(codes);
    // The opening price of each row, until the first trade comes.
    for (const auto& [code, p] : positions) {
        double price = -1.0;
        if (const CMasterCodeStore* store = Services().Codes())
            if (const tag_pk_mastercode* rec = store->FindRecord(code.c_str()))
                price = rec->current_price;
        if (price > 0)
            ShowPriceAndProfit(code, price);
    }
}

int CUser1208Dlg::FindRowByCode(const std::string& code)
{
    const std::wstring wide = traillog::Widen(code);
    for (int r = 1; r < m_gridPositions.GetRowCount(); ++r)
        if (m_gridPositions.GetCellText(r, kColFullCode) == wide)
            return r;
    return -1;
}

void CUser1208Dlg::RefreshRow(int row, const std::string& code)
{
    CGridCtrl& g = m_gridPositions;
    if (row < 1 || row >= g.GetRowCount())
        return;
    const trail_data item = m_Monitor.GetItem(code);
    const bool has = item.stop_quantity > 0;
    const COLORREF colour = item.active ? kBlack : kInactiveTarget;
    auto target = [&](int col, double price) {
        if (has && PriceToHundredths(price) > 0)
            Put(g, row, col, traillog::PriceText(code.c_str(), price), kRight, colour);
        else
            Put(g, row, col, L"-", kCentre);
    };
    target(kColLoss, item.loss_price);
    target(kColTarget, item.profit_price);
    target(kColTrail, item.trail_stop);
    if (has)
        Put(g, row, kColStopQuantity, std::to_wstring(item.stop_quantity), kRight, colour);
    else
        Put(g, row, kColStopQuantity, L"-", kCentre);
    Put(g, row, kColState, has && item.active ? L"감시" : L"중지", kCentre);
    for (int col = kColLoss; col <= kColState; ++col)
        g.RedrawCell(row, col);
}

void CUser1208Dlg::ShowPriceAndProfit(const std::string& code, double price)
{
    const auto position = FindPosition(code);
    if (!position)
        return;
    const int row = FindRowByCode(code);
    const std::wstring text = PositionPriceText(code.c_str(), price);
    if (row <= 0 || m_gridPositions.GetCellText(row, kColPrice) == text)
        return;
    Put(m_gridPositions, row, kColPrice, text, kRight);
    const std::int64_t profit =
        ProfitLoss(GetProductKind(code.c_str()), position->side, position->quantity, price, position->average_price);
    Put(m_gridPositions, row, kColProfit, FormatInt64WithCommas(profit), kRight, SignColour(profit));
    m_gridPositions.RedrawCell(row, kColPrice);
    m_gridPositions.RedrawCell(row, kColProfit);
}

void CUser1208Dlg::ClearGridValues()
{
    m_gridPositions.ClearCheckBoxes();
    m_gridPositions.SetCellCheckBox(0, kColCheck, 1);
    m_gridPositions.SetRowCount(1);
    m_gridPositions.Refresh();
}

void CUser1208Dlg::Subscribe(const std::vector<std::string>& codes)
{
    std::vector<std::string> fresh;
    for (const std::string& code : codes)
        if (!IsSubscribed(code)) {
            MarkSubscribed(code, true);
            fresh.push_back(code);
        }
    codefeeds::Register(Services(), RequesterKey(), fresh, {kRealtimeFeed});
    std::vector<std::string> all;
    {
        std::lock_guard lock(m_SubscribedLock);
        all.assign(m_Subscribed.begin(), m_Subscribed.end());
    }
    Services().OpenScreens().SetScreenCodes(RequesterKey(), CodeRole::Current, all);
}

void CUser1208Dlg::ReleaseSubscriptions(const std::set<std::string>& keep)
{
    std::vector<std::string> release;
    {
        std::lock_guard lock(m_SubscribedLock);
        release = codefeeds::TakeReleased(m_Subscribed, keep);
    }
    if (release.empty())
        return;
    Services().OpenScreens().SetScreenCodes(RequesterKey(), CodeRole::Current,
                                            std::vector<std::string>(keep.begin(), keep.end()));
    codefeeds::Release(Services(), RequesterKey(), release, {kRealtimeFeed});
}

// ---------------------------------------------------------------- watches

LRESULT CUser1208Dlg::OnPositionDoubleClick(WPARAM, LPARAM lParam)
{
    const int row = static_cast<int>(lParam);
    if (row < 1 || row >= m_gridPositions.GetRowCount())
        return 0;
    const std::string code = Narrow(m_gridPositions.GetCellText(row, kColFullCode));
    const auto position = FindPosition(code);
    if (!position)
        return 0;
    if (m_Monitor.HasItem(code)) {
        m_Monitor.SuspendItem(code);
        WriteTrailLog(traillog::Suspended(m_strAccount, code));
    }
    if (!m_pSense) {
        m_pSense = std::make_unique<CStopSenseDlg>(*this);
        if (!m_pSense->Create(CStopSense::IDD, this)) {
            m_pSense.reset();
            return 0;
        }
    }
    StopSenseRow r;
    r.code = code;
    r.account = m_strAccount;
    r.average = position->average_price;
    r.quantity = position->quantity;
    r.side = position->side == SIDE_SELL ? SIDE_SELL : SIDE_BUY;
    m_pSense->Open(r, m_Monitor.GetItem(code), *this);
    ShowStatus(L"감시설정중 입니다...");
    return 0;
}

void CUser1208Dlg::OnButtonSenseStart()
{
    if (m_Monitor.IsMonitoring())
        return;
    std::vector<std::string> ticked;
    for (int r = 1; r < m_gridPositions.GetRowCount(); ++r)
        if (m_gridPositions.GetCellText(r, kColCheck) == L"1")
            ticked.push_back(Narrow(m_gridPositions.GetCellText(r, kColFullCode)));
    if (ticked.empty())
        return;
    if (ScreenMessageBox(m_hWnd, L"감시를 시작합니다.", CStopSenseDlg::kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (const std::string& code : ticked)
        m_Monitor.ActivateItem(code);
    m_Monitor.SetMonitoring(true);
    SetButtonLook();
    ShowStatus(L"감시를 시작합니다.");
    WriteTrailLog(traillog::Start(m_strAccount, m_Monitor.CodeList()));
}

void CUser1208Dlg::OnButtonSenseStop()
{
    if (!m_Monitor.IsMonitoring())
        return;
    if (ScreenMessageBox(m_hWnd, L"감시를 중지합니다.", CStopSenseDlg::kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_Monitor.DeactivateAll();
    RebuildGrid();
    m_Monitor.SetMonitoring(false);
    SetButtonLook();
    ShowStatus(L"감시를 중지합니다.");
    WriteTrailLog(traillog::Stop(m_strAccount));
}

void CUser1208Dlg::SetButtonLook()
{
    const bool on = m_Monitor.IsMonitoring();
    m_btnStart.SetPressedLook(on);
    m_btnStop.SetPressedLook(!on);
    m_btnStart.Invalidate();
    m_btnStop.Invalidate();
}

// ---------------------------------------------------------------- intake and the monitor's view

void CUser1208Dlg::SetLastPrice(std::string_view code, double price)
{
    if (IsSubscribed(code))
        m_Prices.Put(std::string(code.substr(0, std::min(code.find('\0'), code.size()))), price);
}

void CUser1208Dlg::CheckStopsOnTick(std::string_view code, double price)
{
    if (IsSubscribed(code))
        m_Monitor.CheckStopsOnTick(code, price);
}

void CUser1208Dlg::ItemChanged(const std::string& code)
{
    {
        std::lock_guard lock(m_EventLock);
        m_ChangedCodes.insert(code);
    }
    PostEvents();
}

void CUser1208Dlg::AddOrderLog(const std::wstring& text, bool highlighted)
{
    {
        std::lock_guard lock(m_EventLock);
        m_LogLines.emplace_back(text, highlighted);
    }
    PostEvents();
}

void CUser1208Dlg::PostEvents()
{
    {
        std::lock_guard lock(m_EventLock);
        if (m_bEventsPosted)
            return;
        m_bEventsPosted = true;
    }
    if (!::PostMessageW(m_hWnd, UM_1208_EVENTS, 0, 0)) {
        std::lock_guard lock(m_EventLock);
        m_bEventsPosted = false;
    }
}

LRESULT CUser1208Dlg::OnEventsReady(WPARAM, LPARAM)
{
    std::set<std::string> codes;
    std::vector<std::pair<std::wstring, bool>> lines;
    {
        std::lock_guard lock(m_EventLock);
        codes.swap(m_ChangedCodes);
        lines.swap(m_LogLines);
        m_bEventsPosted = false;
    }
    for (const std::string& code : codes)
        RefreshRow(FindRowByCode(code), code);
    for (const auto& [text, highlighted] : lines)
        AddOrderLogLine(text, highlighted);
    return 0;
}

LRESULT CUser1208Dlg::OnPricesReady(WPARAM, LPARAM)
{
    for (const auto& [code, price] : m_Prices.TakeBatch())
        ShowPriceAndProfit(code, price);
    return 0;
}

void CUser1208Dlg::WriteTrailLog(const std::wstring& text)
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    std::time_t server = static_cast<std::time_t>(Services().ServerClock().GetTime());
    std::tm s{};
    localtime_s(&s, &server);
    Services().AppendLog(LogKind::Trail, traillog::Line(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                                                        s.tm_hour, s.tm_min, s.tm_sec, text));
}

std::wstring CUser1208Dlg::ServerClock() const
{
    std::time_t server = static_cast<std::time_t>(Services().ServerClock().GetTime());
    std::tm s{};
    localtime_s(&s, &server);
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d:%02d:%02d", s.tm_hour, s.tm_min, s.tm_sec);
    return text;
}

void CUser1208Dlg::AddOrderLogLine(const std::wstring& text, bool highlighted)
{
    CGridCtrl& g = m_gridLog;
    g.InsertRow(L"", g.GetRowCount() > 0 ? 0 : -1);
    g.SetRowHeight(0, 20);
    Put(g, 0, 0, text, kLeft, highlighted ? RGB(255, 255, 255) : kBlack);
    g.SetCellBackColour(0, 0, highlighted ? RGB(255, 50, 50) : RGB(255, 255, 255));
    if (g.GetRowCount() > 4)
        g.SetColumnWidth(0, 790);
    g.Refresh();
}

// ---------------------------------------------------------------- pages, keys, system commands

void CUser1208Dlg::OnTimer(UINT_PTR id)
{
    if (id != 0)
        return;
    KillTimer(0);
    if (LayoutIndex() != -1 || m_bCautionAnswered)
        return;
    if (m_pMatters && m_pMatters->IsShown()) {
        m_pMatters->HidePage();
        return;
    }
    ShowMatters(CUser1208MattersDlg::kCautionAtOpen);
}

void CUser1208Dlg::ShowMatters(CUser1208MattersDlg::Mode mode)
{
    if (!m_pMatters) {
        m_pMatters = std::make_unique<CUser1208MattersDlg>(*this);
        if (!m_pMatters->Create(CUser1208Matters::IDD, this)) {
            m_pMatters.reset();
            return;
        }
    }
    if (m_pMatters->IsShown() && mode != CUser1208MattersDlg::kCautionAtOpen) {
        m_pMatters->HidePage();
        return;
    }
    m_pMatters->ShowPage(mode, *this);
}

void CUser1208Dlg::OnCautionAgreed()
{
    m_bCautionAnswered = true;
    ::SetForegroundWindow(m_hWnd);
}

void CUser1208Dlg::OnCautionRefused()
{
    m_bCautionAnswered = true;
    // Closed from the message loop: the page that asked is destroyed with the screen.
    PostMessage(WM_CLOSE);
}

BOOL CUser1208Dlg::PreTranslateMessage(MSG* msg)
{
    const bool comboFocused = msg->hwnd == m_comboAccount.m_hWnd || ::IsChild(m_comboAccount.m_hWnd, msg->hwnd);
    if ((msg->message == WM_MOUSEWHEEL || msg->message == WM_KEYDOWN) && comboFocused && ::GetFocus() == msg->hwnd)
        return TRUE;
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE)
            return TRUE;
        if (msg->wParam == VK_RETURN) {
            if (msg->hwnd == m_editPassword.m_hWnd)
                CheckPassword();
            return TRUE;
        }
    }
    return CUser1208::PreTranslateMessage(msg);
}

void CUser1208Dlg::OnSysCommand(UINT id, LPARAM lParam)
{
    const UINT command = id & 0xFFF0;
    if (command == SC_MINIMIZE || command == SC_RESTORE) {
        if (CProcessControl* entry = Services().OpenScreens().FindOpenScreen(RequesterKey())) {
            if (command == SC_MINIMIZE) {
                RECT rc{};
                ::GetWindowRect(m_hWnd, &rc);
                entry->SetPlacement(rc.left, rc.top, rc.right, rc.bottom);
                entry->m_bMinimized = 1;
            } else {
                entry->m_bMinimized = 0;
            }
        }
    } else if (command == SC_CLOSE) {
        if (m_Monitor.IsMonitoring() && m_Monitor.Count() > 0) {
            if (ScreenMessageBox(m_hWnd, L"창을 종료하면 감시설정은 초기화됩니다.\n창을 종료하시겠습니까?", kCaption,
                                 MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            WriteTrailLog(traillog::ScreenClosed());
        }
        StopRealtime();
    }
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

HBRUSH CUser1208Dlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT)
{
    if (wnd && wnd->m_hWnd == m_staticLog.m_hWnd) {
        dc->SetBkColor(kScreenBackColour);
        return m_brushStatus;
    }
    return reinterpret_cast<HBRUSH>(Default());
}

bool CUser1208Dlg::OnGridAction(int, GridAction, const GridActionCell&)
{
    return false;
}

// ---------------------------------------------------------------- stop and close

void CUser1208Dlg::StopFeeds(bool pause)
{
    // The intake sees the stop first, so no tick reaches the check from here on.
    m_bStopped.store(true);
    m_Monitor.SetMonitoring(false);
    ClearGridValues();
    m_gridLog.SetRowCount(0);
    m_gridLog.Refresh();
    {
        std::lock_guard lock(m_CheckLock);
        m_CheckStates.clear();
    }
    ReleaseSubscriptions({});
    if (pause)
        ::Sleep(10);
    if (m_pThread)
        m_pThread->StopAndWait();
    m_Prices.Clear();
}

void CUser1208Dlg::StopRealtime()
{
    StopFeeds(true);
}

void CUser1208Dlg::DisableRealtime()
{
    m_Prices.Clear();
    StopFeeds(false);
}

void CUser1208Dlg::FreeScreen()
{
    if (m_pSense) {
        m_pSense->OnScreenClose();
        m_pSense->DestroyWindow();
        m_pSense.reset();
    }
    if (m_pMatters) {
        m_pMatters->DestroyWindow();
        m_pMatters.reset();
    }
    m_Monitor.ClearAll();
    ClearPositions();
    std::lock_guard lock(m_SubscribedLock);
    m_Subscribed.clear();
}
