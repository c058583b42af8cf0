// mini_preview.exe: the mini order window in a host window on the test server's day, with the
// three pickers open beside it, for screenshots. An argument "tab N" selects tab N first.
#include "core/global/GlobalServices.h"
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "tools/testserver/StartupDownload.h"
#include "trading/windows/mini/OrderMiniDlg.h"

#include <memory>

namespace {

class CPreviewHost : public CWnd, public IOrderMiniHost {
public:
    IScreenServices& ScreenServices() override { return m_services; }
    bool CheckBeforeOrder(COrderMiniDlg&) override { return true; }
    void SetStatusText(const CString& text) override { ::SetWindowTextW(m_status, text); }
    HWND m_status = nullptr;
    CGlobalServices m_services{*g_pGlobal};
};

class CPreviewApp : public CWinApp {
public:
    CPreviewApp() : CWinApp(L"Tavrin") {}
    BOOL InitInstance() override
    {
        INITCOMMONCONTROLSEX icc{sizeof icc, 0xFF};
        ::InitCommonControlsEx(&icc);
        g_pGlobal->LoadSkinBitmaps();
        auto bytes = testserver::MasterCodeReply(0, {});
        auto store = std::make_shared<CMasterCodeStore>();
        store->Build(bytes.data(), bytes.size());
        InstallMasterCodeStore(store);

        m_host.CreateEx(0, L"STATIC", L"[1202] 지수선옵 주문 (preview)", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        RECT{10, 10, 520, 430}, nullptr, 0);
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 8, 8, 480, 360, m_host.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)), nullptr, nullptr);
        m_host.m_status = ::CreateWindowExW(0, L"STATIC", L" 준비", WS_CHILD | WS_VISIBLE | SS_SUNKEN, 8, 370, 480, 18,
                                            m_host.m_hWnd, nullptr, nullptr, nullptr);
        m_window.m_pHost = &m_host;
        m_window.m_nHostScreen = 1202;
        m_window.m_pszHostAccount = "100051000000";
        m_window.SetCaptionText(L"지수선옵 주문");
        m_window.CreateInPlaceholder(&m_host, 100);
        m_window.SelectTab(2);
        m_window.m_page1.SetCode("KR4201W33505", 0);
        m_window.m_page1.SetQuantity(3);
        m_window.m_page1.SetPrice(6.85);
        m_window.OpenAmountPicker(RECT{540, 20, 560, 34});
        m_window.OpenPricePicker(RECT{540, 260, 560, 274});
        m_window.OpenSeriesPicker(RECT{720, 20, 740, 34});
        m_window.m_expcode.SelectByPrice(352.45);
        m_pMainWnd = &m_host;
        return TRUE;
    }
    CPreviewHost m_host;
    COrderMiniDlg m_window;
};

CPreviewApp theApp;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR cmdLine, int cmdShow)
{
    return AfxWinMain(instance, previous, cmdLine, cmdShow);
}
