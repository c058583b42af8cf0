#include "trading/orders/OrderCheckDlg.h"

#include "core/global/Global.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "trading/orders/OrderSender.h"

namespace {

std::wstring Grouped(long long value)
{
    std::wstring digits = std::to_wstring(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), L",");
    return value < 0 ? L"-" + digits : digits;
}

std::wstring Price(const std::string& code, double price)
{
    std::wstring text;
    FormatPrice(code.c_str(), text, PriceToUnits(code.c_str(), price));
    return text;
}

std::wstring Title(const std::string& code)
{
    const std::wstring name = CodeDisplayName(code.c_str());
    const std::wstring shortCode = ShortCode(code.c_str());
    return name.empty() ? shortCode : name + L" " + shortCode;
}

// A read-only table of label and value rows.
void FillPairs(CGridCtrl& grid, HWND parent, UINT id, const std::vector<std::pair<std::wstring, std::wstring>>& rows)
{
    grid.SubclassDlgItem(id, parent);
    grid.SetEditable(FALSE);
    DisableGridSelection(grid);
    grid.SetColumnCount(2);
    grid.SetRowCount(static_cast<int>(rows.size()));
    RECT rect{};
    ::GetClientRect(grid.m_hWnd, &rect);
    grid.SetColumnWidth(0, 90);
    grid.SetColumnWidth(1, std::max(60, static_cast<int>(rect.right) - 92));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid.SetCellText(r, 0, rows[r].first);
        grid.SetCellText(r, 1, rows[r].second);
    }
    grid.Refresh();
}

std::wstring AccountText(const CString& account)
{
    return std::wstring(account.GetString());
}

} // namespace

INT_PTR RunOrderConfirmation(CDialog& dialog)
{
    DisableMainWindow();
    const INT_PTR result = dialog.DoModal();
    EnableMainWindowIfAlone();
    return result;
}

// ---------------------------------------------------------------- single order

COrderCheckDlg::COrderCheckDlg(CWnd* parent) : COrderCheck(parent) {}

void COrderCheckDlg::SetOrderInfo(const CString& account, const CString& holder, const char* code, int priceType,
                                  int quantity, double price, double secondPrice)
{
    m_strAccount = account;
    m_strHolder = holder;
    m_strCode = code ? code : "";
    m_nPriceType = priceType;
    m_nQuantity = quantity;
    m_dPrice = price;
    m_dSecondPrice = secondPrice;
}

CString COrderCheckDlg::Caption() const
{
    switch (m_nOrderKind) {
    case 2:
        return L"정정확인";
    case 3:
        return L"취소확인";
    default:
        return m_nSide == 1 ? L"매도확인" : L"매수확인";
    }
}

void COrderCheckDlg::InitControls()
{
    SetWindowText(Caption());
}

void COrderCheckDlg::OnScreenClose()
{
    EndDialog(IDCANCEL);
}

void COrderCheckDlg::InitGrid()
{
    FillPairs(m_gridAccount, m_hWnd, IDC_CHECK_ACCOUNT_GRID,
              {{L"계좌번호", AccountText(m_strAccount)}, {L"성명", m_strHolder.GetString()}});
    const wchar_t* kind = m_nOrderKind == 2 ? L"정정" : m_nOrderKind == 3 ? L"취소" : m_nSide == 1 ? L"매도" : L"매수";
    std::vector<std::pair<std::wstring, std::wstring>> rows = {
        {L"종목", Title(m_strCode)},
        {L"구분", kind},
        {L"유형", PriceTypeText(m_nPriceType)},
        {L"수량", Grouped(m_nQuantity)},
        {L"가격", m_nPriceType == PRICE_TYPE_MARKET ? std::wstring(L"시장가") : Price(m_strCode, m_dPrice)},
    };
    if (m_dSecondPrice != 0.0)
        rows.push_back({L"기준가", Price(m_strCode, m_dSecondPrice)});
    FillPairs(m_gridOrder, m_hWnd, IDC_CHECK_ORDER_GRID, rows);
}

// ---------------------------------------------------------------- bulk

COrderCheck2Dlg::COrderCheck2Dlg(CWnd* parent) : COrderCheck2(parent) {}

void COrderCheck2Dlg::SetBulkInfo(const BulkOrderConfirmation& confirmation, const CString& holder)
{
    m_Confirmation = confirmation;
    m_strHolder = holder;
}

CString COrderCheck2Dlg::Caption() const
{
    return m_Confirmation.kind == BULK_MODIFY ? L"일괄정정확인" : L"일괄취소확인";
}

void COrderCheck2Dlg::InitControls()
{
    SetWindowText(Caption());
}

void COrderCheck2Dlg::OnScreenClose()
{
    EndDialog(IDCANCEL);
}

void COrderCheck2Dlg::InitGrid()
{
    const BulkOrderConfirmation& c = m_Confirmation;
    const bool modify = c.kind == BULK_MODIFY;
    FillPairs(m_gridAccount, m_hWnd, IDC_CHECK_ACCOUNT_GRID,
              {{L"계좌번호", ProtocolToWide(c.account)}, {L"성명", m_strHolder.GetString()}});
    long long total = 0;
    for (const order_data& o : c.orders)
        total += o.quantity;
    std::vector<std::pair<std::wstring, std::wstring>> summary = {
        {L"종목", Title(c.code)},
        {L"구분", SideText(c.side) + (modify ? L"정정" : L"취소")},
        {L"건수", Grouped(static_cast<long long>(c.orders.size()))},
        {L"총수량", Grouped(total)},
    };
    if (modify)
        summary.push_back({L"정정가", Price(c.code, c.targetPrice)});
    FillPairs(m_gridSummary, m_hWnd, IDC_CHECK_ORDER_GRID, summary);

    CGridCtrl& list = m_gridOrders;
    list.SubclassDlgItem(IDC_CHECK_ORDERS_GRID, m_hWnd);
    list.SetEditable(FALSE);
    DisableGridSelection(list);
    const int columns = modify ? 4 : 3;
    list.SetColumnCount(columns);
    list.SetRowCount(static_cast<int>(c.orders.size()) + 1);
    list.SetFixedRowCount(1);
    const wchar_t* headings[] = {L"주문#", L"주문가", L"미체결", L"정정가"};
    for (int col = 0; col < columns; ++col) {
        list.SetCellText(0, col, headings[col]);
        list.SetColumnWidth(col, 80);
    }
    for (std::size_t i = 0; i < c.orders.size(); ++i) {
        const order_data& o = c.orders[i];
        const int row = static_cast<int>(i) + 1;
        list.SetCellText(row, 0, std::to_wstring(OrderNumberValue(o.order_number)));
        list.SetCellText(row, 1, OrderPriceText(o.code, o.price_type, o.price));
        list.SetCellText(row, 2, Grouped(o.quantity));
        if (modify)
            list.SetCellText(row, 3, Price(c.code, c.targetPrice));
    }
    list.Refresh();
}

void COrderCheck2Dlg::OnOkButton()
{
    m_Accepted = m_Confirmation.orders;
    m_bAccepted = true;
}
