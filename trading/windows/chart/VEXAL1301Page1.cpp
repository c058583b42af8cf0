#include "trading/windows/chart/VEXAL1301Page1.h"

#include "core/global/SkinIndex.h"
#include "core/market/MarketRecords.h"
#include "core/screens/ScreenServices.h"
#include "core/market/MasterCodeStore.h"
#include "platform/tamolib/Tamo.h"
#include "trading/windows/chart/VEXAL1301Dlg.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace chart1301;

namespace {

constexpr int kChoiceRowHeight = 24;

} // namespace

BEGIN_MESSAGE_MAP(CVEXAL1301Page1, CDialog)
    ON_WM_SIZE()
    ON_CBN_SELCHANGE(IDC_1301_CODE, &CVEXAL1301Page1::OnCodeChange)
    ON_CBN_SELCHANGE(IDC_1301_UNIT, &CVEXAL1301Page1::OnUnitChange)
    ON_BN_CLICKED(IDC_1301_ZOOM_IN, &CVEXAL1301Page1::OnZoomIn)
    ON_BN_CLICKED(IDC_1301_ZOOM_OUT, &CVEXAL1301Page1::OnZoomOut)
    ON_BN_CLICKED(IDC_1301_ZOOM_ALL, &CVEXAL1301Page1::OnZoomAll)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_1301_QUANTITY1, IDC_1301_QUANTITY1 + kQuantityButtons - 1,
                     &CVEXAL1301Page1::OnQuantity)
END_MESSAGE_MAP()

CVEXAL1301Page1::CVEXAL1301Page1() : CDialog(IDD_1301_PAGE1) {}

BOOL CVEXAL1301Page1::Create(CVEXAL1301Dlg& screen)
{
    m_pScreen = &screen;
    if (!CDialog::Create(IDD_1301_PAGE1, &screen))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CVEXAL1301Page1::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_1301_CODE, m_comboCode);
    DDX_Control(dx, IDC_1301_KIND, m_comboKind);
    DDX_Control(dx, IDC_1301_UNIT, m_comboUnit);
    DDX_Control(dx, IDC_1301_ZOOM_IN, m_btnZoomIn);
    DDX_Control(dx, IDC_1301_ZOOM_OUT, m_btnZoomOut);
    DDX_Control(dx, IDC_1301_ZOOM_ALL, m_btnZoomAll);
    for (int i = 0; i < kQuantityButtons; ++i)
        DDX_Control(dx, IDC_1301_QUANTITY1 + i, m_btnQuantity[i]);
}

BOOL CVEXAL1301Page1::OnInitDialog()
{
    CDialog::OnInitDialog();
    IScreenServices& services = m_pScreen->Services();
    const int skins[] = {SKIN_CHART_ZOOMIN, SKIN_CHART_ZOOMOUT, SKIN_CHART_ZOOMALL};
    MyWBButton* zoom[] = {&m_btnZoomIn, &m_btnZoomOut, &m_btnZoomAll};
    for (int i = 0; i < 3; ++i)
        if (HBITMAP strip = services.Skin(skins[i]))
            zoom[i]->SetBitmapStrip(strip, 3, 3, 3, 3);

    m_comboKind.AddString(L"분");
    m_comboKind.SetCurSel(0);
    for (std::uint32_t unit : kUnits) {
        CString text;
        text.Format(L"%u분", unit);
        m_comboUnit.AddString(text);
    }
    for (int i = 0; i < kQuantityButtons; ++i) {
        CString text;
        text.Format(L"%d", services.Settings().quantityPresets[i]);
        m_btnQuantity[i].SetWindowText(text);
    }
    m_nQuantity = services.Settings().quantityPresets[0];
    m_btnQuantity[0].SetCheck(BST_CHECKED);

    CRect place;
    if (CWnd* placeholder = GetDlgItem(IDC_1301_VIEW_PLACE)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    m_pView = chart::CreateChartView(m_hWnd, place, IDC_1301_VIEW_PLACE);
    return TRUE;
}

void CVEXAL1301Page1::OnSize(UINT, int cx, int cy)
{
    if (m_pView)
        ::MoveWindow(m_pView->Handle(), 0, kChoiceRowHeight, cx, std::max(0, cy - kChoiceRowHeight), TRUE);
}

void CVEXAL1301Page1::AddCode(const char* code, const char* name)
{
    std::string c(code, strnlen(code, 13));
    for (const std::string& known : m_Codes)
        if (known == c)
            return;
    std::wstring text = CTamo::CharToString(name, strnlen(name, 81));
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    if (text.empty())
        text = CTamo::CharToString(c);
    m_comboCode.AddString(text.c_str());
    m_Codes.push_back(std::move(c));
}

void CVEXAL1301Page1::FillCodeCombo(const std::string& current)
{
    m_comboCode.ResetContent();
    m_Codes.clear();
    CMasterCodeStore* store = m_pScreen->Services().Codes();
    if (store) {
        for (const auto* list : {&store->IndexFutures(), &store->MiniFutures(), &store->IndexOptionGroup(0)})
            for (const tag_pk_mastercode& r : *list)
                AddCode(r.code, r.name);
        // A code chosen elsewhere (the history, a saved layout) is offered too.
        if (const tag_pk_mastercode* r = current.empty() ? nullptr : store->FindRecord(current.c_str()))
            AddCode(r->code, r->name);
    }
    SelectCode(current);
}

void CVEXAL1301Page1::SelectCode(const std::string& code)
{
    for (std::size_t i = 0; i < m_Codes.size(); ++i)
        if (m_Codes[i] == code) {
            m_comboCode.SetCurSel(static_cast<int>(i));
            return;
        }
}

void CVEXAL1301Page1::SelectUnit(std::uint32_t unit)
{
    for (std::size_t i = 0; i < std::size(kUnits); ++i)
        if (kUnits[i] == unit)
            m_comboUnit.SetCurSel(static_cast<int>(i));
}

void CVEXAL1301Page1::OnCodeChange()
{
    const int i = m_comboCode.GetCurSel();
    if (i >= 0 && static_cast<std::size_t>(i) < m_Codes.size())
        m_pScreen->ChooseCode(m_Codes[static_cast<std::size_t>(i)]);
}

void CVEXAL1301Page1::OnUnitChange()
{
    const int i = m_comboUnit.GetCurSel();
    if (i >= 0 && static_cast<std::size_t>(i) < std::size(kUnits))
        m_pScreen->SetUnit(kUnits[i]);
}

void CVEXAL1301Page1::OnZoomIn()
{
    if (m_pView)
        m_pView->ZoomIn();
}

void CVEXAL1301Page1::OnZoomOut()
{
    if (m_pView)
        m_pView->ZoomOut();
}

void CVEXAL1301Page1::OnZoomAll()
{
    if (m_pView)
        m_pView->ZoomAll();
}

void CVEXAL1301Page1::OnQuantity(UINT id)
{
    const int i = static_cast<int>(id) - IDC_1301_QUANTITY1;
    if (i < 0 || i >= kQuantityButtons)
        return;
    m_nQuantity = m_pScreen->Services().Settings().quantityPresets[i];
    for (int b = 0; b < kQuantityButtons; ++b)
        m_btnQuantity[b].SetCheck(b == i ? BST_CHECKED : BST_UNCHECKED);
}
