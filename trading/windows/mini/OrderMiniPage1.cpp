#include "trading/windows/mini/OrderMiniPage1.h"

#include "controls/grid/GridMessages.h"
#include "core/global/CodeHistory.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/PriceHelpers.h"
#include "core/screens/ScreenServices.h"
#include "trading/windows/mini/OrderMiniDlg.h"

#include <cstring>

BEGIN_MESSAGE_MAP(COrderMiniPage1, COrderMini_1)
    ON_MESSAGE(UM_GRID1005_CLICK, &COrderMiniPage1::OnPresetClick)
    ON_NOTIFY(UDN_DELTAPOS, IDC_MINI_PRICE_SPIN, &COrderMiniPage1::OnPriceSpin)
END_MESSAGE_MAP()

COrderMiniPage1::COrderMiniPage1(COrderMiniDlg* window) : COrderMini_1(nullptr), m_pWindow(window)
{
    CGridCtrl::RegisterWindowClass();
}

BOOL COrderMiniPage1::OnInitDialog()
{
    COrderMini_1::OnInitDialog();
    m_editCode.SubclassDlgItem(IDC_MINI_CODE_EDIT, this);
    m_comboCode.SubclassDlgItem(IDC_MINI_CODE, this);
    m_comboType.SubclassDlgItem(IDC_MINI_TYPE, this);
    m_editQuantity.SubclassDlgItem(IDC_MINI_QUANTITY, this);
    m_editPrice.SubclassDlgItem(IDC_MINI_PRICE_EDIT, this);
    m_spinQuantity.SubclassDlgItem(IDC_MINI_QUANTITY_SPIN, this);
    m_spinPrice.SubclassDlgItem(IDC_MINI_PRICE_SPIN, this);
    m_editCode.SetReadOnly(TRUE);
    m_comboType.AddString(L"지정가");
    m_comboType.AddString(L"시장가");
    m_comboType.SetCurSel(0);
    m_spinQuantity.SetRange32(0, 9999);
    SetDlgItemText(IDC_MINI_SELECT, L"..");

    // The six quantity presets: one row the host fills from its saved values.
    m_gridPresets.SubclassDlgItem(IDC_MINI_PRESETS, m_hWnd);
    m_gridPresets.SetOwner(m_hWnd);
    m_gridPresets.SetGridId(1005);
    DisableGridSelection(m_gridPresets);
    m_gridPresets.SetRowCount(1);
    m_gridPresets.SetColumnCount(6);
    m_gridPresets.SetFixedRowCount(0);
    m_gridPresets.SetFixedColumnCount(0);
    m_gridPresets.SetRowHeight(0, 20);
    const int presets[6] = {1, 2, 3, 5, 10, 20};
    IScreenServices* services = m_pWindow ? m_pWindow->HostServices() : nullptr;
    for (int c = 0; c < 6; ++c) {
        const int saved = services ? services->Settings().quantityPresets[c] : 0;
        m_gridPresets.SetCellText(0, c, std::to_wstring(saved > 0 ? saved : presets[c]));
        m_gridPresets.SetCellFormat(0, c, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_gridPresets.SetColumnWidth(c, 44);
    }
    RECT rect{};
    ::GetWindowRect(m_gridPresets.m_hWnd, &rect);
    ::SetWindowPos(m_gridPresets.m_hWnd, nullptr, 0, 0, rect.right - rect.left, 24, SWP_NOMOVE | SWP_NOZORDER);
    FillCodeCombo();
    ShowMode(m_pWindow ? m_pWindow->m_nMode : 1);
    return TRUE;
}

void COrderMiniPage1::ShowMode(int mode)
{
    if (!GetSafeHwnd())
        return;
    const bool takesOriginal = mode >= 3;
    for (int id : {IDC_MINI_ORIGINAL})
        if (CWnd* w = GetDlgItem(id))
            w->ShowWindow(takesOriginal ? SW_SHOW : SW_HIDE);
    m_editPrice.EnableWindow(mode != 4);
    m_spinPrice.EnableWindow(mode != 4);
    const wchar_t* captions[] = {L"매도주문", L"매수주문", L"정정주문", L"취소주문"};
    SetDlgItemText(IDC_MINI_ORDER, captions[(mode >= 1 && mode <= 4 ? mode : 1) - 1]);
}

bool COrderMiniPage1::IsLimit() const
{
    return !m_comboType.GetSafeHwnd() || m_comboType.GetCurSel() == 0;
}

CString COrderMiniPage1::QuantityText() const
{
    return m_editQuantity.GetSafeHwnd() ? m_editQuantity.GetWindowText() : CString();
}

CString COrderMiniPage1::PriceText() const
{
    return m_editPrice.GetSafeHwnd() ? m_editPrice.GetWindowText() : CString();
}

void COrderMiniPage1::SetQuantity(int quantity)
{
    if (m_editQuantity.GetSafeHwnd())
        m_editQuantity.SetWindowText(quantity > 0 ? std::to_wstring(quantity).c_str() : L"");
}

void COrderMiniPage1::SetOriginalText(const CString& number)
{
    if (GetSafeHwnd())
        SetDlgItemText(IDC_MINI_ORIGINAL, number.IsEmpty() ? CString(L"원주문") : CString(L"원주문 ") + number);
}

void COrderMiniPage1::SetPrice(double price)
{
    if (!IsLimit() || !m_editPrice.GetSafeHwnd() || !m_pWindow || m_pWindow->m_strCode.empty())
        return;
    std::wstring text;
    FormatPrice(m_pWindow->m_strCode.c_str(), text, PriceToUnits(m_pWindow->m_strCode.c_str(), price));
    m_editPrice.SetWindowText(text.c_str());
}

void COrderMiniPage1::FillCodeCombo()
{
    if (!m_comboCode.GetSafeHwnd())
        return;
    m_comboCode.ResetContent();
    m_ComboCodes.clear();
    const auto store = CurrentMasterCodeStore();
    auto add = [this](const std::string& code) {
        if (code.empty())
            return;
        for (const std::string& c : m_ComboCodes)
            if (c == code)
                return;
        m_ComboCodes.push_back(code);
        m_comboCode.AddString(CodeDisplayName(code.c_str()).c_str());
    };
    if (store) {
        for (const auto* list : {&store->IndexFutures(), &store->MiniFutures()})
            for (const auto& r : *list)
                add(std::string(r.code, strnlen(r.code, sizeof r.code)));
    }
    if (m_pWindow)
        add(m_pWindow->m_strCode);
    if (m_pWindow)
        SelectComboCode(m_pWindow->m_strCode);
}

void COrderMiniPage1::SelectComboCode(const std::string& code)
{
    for (std::size_t i = 0; i < m_ComboCodes.size(); ++i)
        if (m_ComboCodes[i] == code) {
            m_comboCode.SetCurSel(static_cast<int>(i));
            return;
        }
    if (!code.empty() && m_comboCode.GetSafeHwnd()) {
        m_ComboCodes.push_back(code);
        m_comboCode.SetCurSel(m_comboCode.AddString(CodeDisplayName(code.c_str()).c_str()));
    }
}

void COrderMiniPage1::SetCode(const char* code, int flag)
{
    const std::string next = code ? std::string(code, strnlen(code, 13)) : std::string();
    const auto store = CurrentMasterCodeStore();
    if (next.empty() || !store || !store->FindRecord(next.c_str()) || !m_pWindow)
        return;
    COrderMiniDlg& w = *m_pWindow;
    const std::string previous = w.m_strCode;
    if (w.m_pHost && (w.m_nWindowNumber == 1 || w.m_nWindowNumber == 2) && !previous.empty())
        w.m_pHost->ReleaseLeg(w, previous);
    w.m_strCode = next;
    if (GetSafeHwnd()) {
        m_editCode.SetWindowText(ShortCode(next.c_str()).c_str());
        SetDlgItemText(IDC_MINI_CODE_NAME, CodeDisplayName(next.c_str()).c_str());
        SelectComboCode(next);
    }
    if (flag == 1) {
        if (IScreenServices* services = w.HostServices())
            services->AddCodeHistory(exp_history(next.c_str(), CodeDisplayName(next.c_str()), ShortCode(next.c_str())));
        if (m_editPrice.GetSafeHwnd())
            m_editPrice.SetWindowText(L"");
        w.m_pQueries->CodePriceQuery(w.m_nHostKey, next);
    }
    if (w.m_pHost)
        w.m_pHost->OnCodeSet(w, next);
}

RECT COrderMiniPage1::ButtonRect(int id) const
{
    RECT rect{};
    if (HWND button = ::GetDlgItem(m_hWnd, id))
        ::GetWindowRect(button, &rect);
    return rect;
}

void COrderMiniPage1::OnButtonOrder()
{
    if (m_pWindow)
        m_pWindow->PlaceOrder();
}

void COrderMiniPage1::OnButtonSelect()
{
    if (m_pWindow)
        m_pWindow->OpenSeriesPicker(ButtonRect(IDC_MINI_SELECT));
}

void COrderMiniPage1::OnButtonAmount()
{
    if (m_pWindow)
        m_pWindow->OpenAmountPicker(ButtonRect(IDC_MINI_AMOUNT));
}

void COrderMiniPage1::OnButtonPrice()
{
    if (m_pWindow)
        m_pWindow->OpenPricePicker(ButtonRect(IDC_MINI_PRICE));
}

void COrderMiniPage1::OnButtonAmountPoss()
{
    if (m_pWindow)
        m_pWindow->AskOrderable();
}

void COrderMiniPage1::OnButtonYetContract()
{
    if (m_pWindow)
        m_pWindow->OpenUnfilledOrders(ButtonRect(IDC_MINI_UNFILLED));
}

void COrderMiniPage1::OnComboExpcodeChanged()
{
    const int i = m_comboCode.GetCurSel();
    if (i >= 0 && i < static_cast<int>(m_ComboCodes.size()))
        SetCode(m_ComboCodes[static_cast<std::size_t>(i)].c_str(), 1);
}

void COrderMiniPage1::OnComboTypeChanged()
{
    const bool limit = IsLimit();
    m_editPrice.EnableWindow(limit && (!m_pWindow || m_pWindow->m_nMode != 4));
    if (!limit)
        m_editPrice.SetWindowText(L"");
}

LRESULT COrderMiniPage1::OnPresetClick(WPARAM col, LPARAM row)
{
    if (m_gridPresets.IsValid(static_cast<int>(row), static_cast<int>(col))) {
        std::wstring text = m_gridPresets.GetCellText(static_cast<int>(row), static_cast<int>(col));
        std::erase(text, L',');
        SetQuantity(_wtoi(text.c_str()));
    }
    return 0;
}

// The price spin steps by the code's ticks; its own integer buddy update is refused.
void COrderMiniPage1::OnPriceSpin(NMHDR* header, LRESULT* result)
{
    *result = 1;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    if (!m_pWindow || m_pWindow->m_strCode.empty() || !IsLimit())
        return;
    const char* code = m_pWindow->m_strCode.c_str();
    double price = ParseNumberText(std::wstring(PriceText().GetString()));
    if (!(price > 0))
        if (const auto store = CurrentMasterCodeStore())
            if (const tag_pk_mastercode* r = store->FindRecord(code))
                price = r->current_price;
    // Up arrows arrive as negative deltas on a spin without UDS_HORZ's reversed range.
    SetPrice(StepPriceByTicks(code, change->iDelta > 0 ? 1 : -1, price));
}
