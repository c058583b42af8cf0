#include "tests/controls/demo/ControlsDemoDlg.h"

#include "tests/controls/demo/ControlsDemoRes.h"

HBITMAP MakeDemoButtonStrip(int sliceWidth, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = sliceWidth * 4;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    DWORD* bits = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    if (!strip)
        return nullptr;
    // Top and bottom colours of each state's gradient.
    const COLORREF faces[4][2] = {{RGB(250, 250, 252), RGB(205, 214, 228)},
                                  {RGB(170, 186, 210), RGB(215, 224, 238)},
                                  {RGB(232, 232, 232), RGB(232, 232, 232)},
                                  {RGB(255, 248, 224), RGB(240, 210, 140)}};
    const COLORREF frames[4] = {RGB(112, 128, 150), RGB(70, 90, 130), RGB(180, 180, 180), RGB(200, 140, 40)};
    auto pixel = [](COLORREF c) -> DWORD { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    for (int s = 0; s < 4; ++s) {
        for (int y = 0; y < height; ++y) {
            const COLORREF top = faces[s][0], bottom = faces[s][1];
            const auto mix = [&](int a, int b) { return a + (b - a) * y / (height - 1); };
            const COLORREF face = RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                                      mix(GetBValue(top), GetBValue(bottom)));
            for (int x = 0; x < sliceWidth; ++x) {
                const bool edge = x == 0 || y == 0 || x == sliceWidth - 1 || y == height - 1;
                const int cx = x < 2 ? 2 - x : (x > sliceWidth - 3 ? x - (sliceWidth - 3) : 0);
                const int cy = y < 2 ? 2 - y : (y > height - 3 ? y - (height - 3) : 0);
                COLORREF c = edge ? frames[s] : face;
                if (cx + cy >= 3)
                    c = kSkinKeyColour;
                bits[y * sliceWidth * 4 + s * sliceWidth + x] = pixel(c);
            }
        }
    }
    return strip;
}

CControlsDemoDlg::CControlsDemoDlg(CWnd* parent) : CDialog(IDD_CONTROLS_DEMO, parent) {}

CControlsDemoDlg::~CControlsDemoDlg()
{
    if (m_strip)
        DeleteObject(m_strip);
}

void CControlsDemoDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ACCOUNT, m_account);
    DDX_Control(dx, IDC_ACCOUNT_LIST, m_accountList);
    DDX_Control(dx, IDC_QUANTITY, m_quantity);
    DDX_Control(dx, IDC_PASSWORD, m_password);
    DDX_Control(dx, IDC_AMOUNT, m_amount);
    DDX_Control(dx, IDC_PRICE_SPIN, m_priceSpin);
    DDX_Control(dx, IDC_HISTORY, m_history);
    DDX_Control(dx, IDC_NOTICE, m_notice);
    DDX_Control(dx, IDC_QUERY, m_query);
    DDX_Control(dx, IDC_CHOSEN, m_chosen);
    DDX_Control(dx, IDOK, m_ok);
    DDX_Control(dx, IDCANCEL, m_cancel);
}

BOOL CControlsDemoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    const wchar_t* accounts[][3] = {{L"0012-51-000123", L"홍길동", L"12"},
                                    {L"0012-51-004567", L"김영희 (선물)", L"3"},
                                    {L"0012-31-000890", L"해외 계좌", L"150"}};
    for (CMCComboBox* combo : {&m_account, &m_accountList}) {
        CMCColumn* number = combo->AddColumn();
        number->m_separator = true;
        combo->AddColumn()->m_separator = true;
        combo->AddColumn()->m_alignment = CMCColumn::AlignRight;
        for (const auto& account : accounts) {
            auto* row = new CMCRow;
            for (int i = 0; i < 3; ++i)
                row->SetCellText(i, account[i]);
            if (!combo->AddRow(row))
                delete row;
        }
        combo->FitColumnWidths();
        combo->SetCurSel(1);
    }
    m_account.SetCurSel(0);

    m_quantity.SetWindowText(L"12.5");
    m_password.SetWindowText(L"secret1");
    m_amount.SetNumberText(L"1234567");

    m_priceSpin.SetDecimals(2);
    m_priceSpin.SetTrimTrailingZeros(FALSE);
    m_priceSpin.SetRange(FALSE, 0.01, 1000, 0.01);
    m_priceSpin.SetValue(252.35);

    m_history.AddToHistory(L"삼성전자");
    m_history.AddToHistory(L"KOSPI200");
    m_history.AddToHistory(L"101S6000");

    m_notice.SetWindowText(
        L"공지사항\r\n장 운영 시간은 09:00 부터 15:45 까지입니다.\r\n주문 전 계좌 비밀번호를 확인하세요.");
    m_notice.UpdateScrollBars(m_notice.GetWindowText());

    m_strip = MakeDemoButtonStrip(60, 24);
    for (MyWBButton* button : {&m_query, &m_chosen, &m_ok, &m_cancel})
        button->SetBitmapStrip(m_strip, 3, 3, 3, 3);
    m_chosen.SetPressedLook(TRUE);
    m_ok.SetTextColour(RGB(0, 0, 160));

    return TRUE;
}
