#pragma once
// COrderMiniDlg: the mini order window that 1202 and the option board host (one, or a call
// and a put window). It lives inside a placeholder of its host, talks to it only through
// IOrderMiniHost (OrderMiniHost.h), sends its queries under the host's requester key and owns
// the quantity, price and option-series pickers. While it exists the order module shows the
// refusals of its orders on the host's status line, under the key its orders go under.
//
// A host, before Create:
//   window.m_pHost = this; window.m_nHostKey = key; window.m_nHostScreen = 1202;
//   window.m_nWindowNumber = 0 (or 1 and 2 on the board); window.m_pszHostAccount = m_account;
//   (the board only) window.m_nOrderKey = a key of the leg's own;
//   window.SetIdText(...); window.SetCaptionText(L"지수선옵 주문"); window.m_nOptionSide = 0|1|2;
//   window.CreateInPlaceholder(this, placeholderId); window.SelectTab(1);
// then hands it replies 28, 30 and 25 (OrderMiniHost.h) and reads its fields: m_nMode, the
// page's price type, quantity and price texts, CurrentCode(), the preset grid and the pickers.
#include "screenbase/custpane/OrderDialogs.h"
#include "trading/pickers/AmountDlg.h"
#include "trading/pickers/ExpcodeDlg.h"
#include "trading/pickers/HogaDlg.h"
#include "trading/windows/mini/OrderMiniHost.h"
#include "trading/windows/mini/OrderMiniPage1.h"

#include "core/market/OrderData.h"

#include <cstdint>
#include <string>

class COrderMiniPage2 : public COrderMini_2 {
public:
    COrderMiniPage2() : COrderMini_2(nullptr) {}
};

class COrderMiniDlg;

// How the window's queries reach the server; tests put a recorder in its place.
class IOrderMiniQueries {
public:
    virtual ~IOrderMiniQueries() = default;
    virtual bool SeriesQuery(std::uint32_t key) = 0;                             // 27, answered by 28
    virtual bool CodePriceQuery(std::uint32_t key, const std::string& code) = 0; // 29, answered by 30
    virtual bool OrderableQuery(std::uint32_t key, const std::string& account, const std::string& code,
                                double price) = 0; // 24, answered by 25
};
// The program's own: the network client of the window's host's services (none sent without a
// host).
class COrderMiniNetworkQueries : public IOrderMiniQueries {
public:
    explicit COrderMiniNetworkQueries(const COrderMiniDlg& window) : m_Window(window) {}
    bool SeriesQuery(std::uint32_t key) override;
    bool CodePriceQuery(std::uint32_t key, const std::string& code) override;
    bool OrderableQuery(std::uint32_t key, const std::string& account, const std::string& code, double price) override;

private:
    const COrderMiniDlg& m_Window;
};

// The unfilled-orders popup of the "미체결" button, plugged in by the trading windows' module.
class IUnfilledOrdersPopup {
public:
    virtual ~IUnfilledOrdersPopup() = default;
    // The button was pressed; its screen rectangle places the popup.
    virtual void Open(COrderMiniDlg& window, const RECT& button) = 0;
    // The popup's row click (0xBE6) and double-click (0xBE7), as the popup sent them.
    virtual void OnRowClicked(COrderMiniDlg& window, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnRowDoubleClicked(COrderMiniDlg& window, WPARAM wParam, LPARAM lParam) = 0;
    // The window is going: its popup goes with it.
    virtual void Forget(COrderMiniDlg& window) = 0;
};
void SetUnfilledOrdersPopup(IUnfilledOrdersPopup* popup);

class COrderMiniDlg : public COrderMini, public IExpcodeOwner {
public:
    COrderMiniDlg();
    ~COrderMiniDlg() override;

    // Host fields, set before CreateInPlaceholder.
    IOrderMiniHost* m_pHost = nullptr;
    CWnd* m_pHostWnd = nullptr;
    std::uint32_t m_nHostKey = 0;
    int m_nHostScreen = 0;                  // 1202, 1302, 1209: the order record's screen number
    int m_nWindowNumber = 0;                // 1 or 2 on the option board
    const char* m_pszHostAccount = nullptr; // the host's 8-bit account, read at order time
    int m_nOptionSide = 0;                  // 0 none, 1 calls only, 2 puts only
    // The requester key the window's orders go under (0: the host's). The option board gives
    // each leg window a key of its own, so each leg's refusals reach the hook of that leg.
    std::uint32_t m_nOrderKey = 0;
    std::uint32_t OrderKey() const { return m_nOrderKey ? m_nOrderKey : m_nHostKey; }
    // The host's services; null while the window has no host.
    IScreenServices* HostServices() const { return m_pHost ? &m_pHost->ScreenServices() : nullptr; }

    void SetIdText(const CString& text) { m_strIdText = text; }
    void SetCaptionText(const CString& text) { m_strCaption = text; }
    const CString& GetCaptionText() const { return m_strCaption; }

    // Creates the window as a child of the host over the placeholder static, which it hides.
    BOOL CreateInPlaceholder(CWnd* host, UINT placeholderId);
    // 1 sell, 2 buy, 3 modify, 4 cancel: the tab, the mode and the side.
    void SelectTab(int tab);

    int m_nMode = 1;
    int m_nSide = SIDE_SELL;
    std::string m_strCode;

    // The order a modify or cancel changes (taken from the unfilled-orders popup); the mode
    // becomes 3 when it was 1 or 2.
    void TakeOriginalOrder(const order_data& order);
    void ClearOriginalOrder();
    bool HasOriginalOrder() const { return m_Original.order_number[0] != '\0'; }
    const order_data& OriginalOrder() const { return m_Original; }

    // Replies the host hands over (packet bytes; copies are taken).
    void OnMiniQueryReply(const std::uint8_t* packet, std::size_t length);
    void UpdateHogaPrice(const std::uint8_t* packet, std::size_t length);
    void SetPriceFromQuote(const std::uint8_t* packet, std::size_t length);

    // True after showing the error on the host's status line and in a box and focusing the
    // field; false when the input can be ordered. `code` null: the window's own code.
    bool CheckOrderInput(const char* code, const CString& priceText, const CString& quantityText);
    // The ORDER button: checks, builds, confirms when "ORDER_CHECK" is on, sends; true when sent.
    bool PlaceOrder();

    // The pickers, each created on first use and then shown and hidden.
    void OpenAmountPicker(const RECT& button);
    void OpenPricePicker(const RECT& button);
    void OpenSeriesPicker(const RECT& button);
    void OpenUnfilledOrders(const RECT& button);
    void AskOrderable();
    void HidePickers();

    CAmountDlg m_amount;
    bool m_bAmountCreated = false, m_bAmountShown = false;
    CHogaDlg m_hoga;
    bool m_bHogaCreated = false, m_bHogaShown = false;
    CExpcodeDlg m_expcode;
    bool m_bExpcodeCreated = false, m_bExpcodeShown = false;
    bool m_bWaitingSeriesPrice = false;
    bool m_bWaitingOrderable = false;
    std::int32_t m_nOrderableSell = 0, m_nOrderableBuy = 0;

    COrderMiniPage1 m_page1;
    COrderMiniPage2 m_page2;
    COrderMiniNetworkQueries m_NetworkQueries{*this};
    IOrderMiniQueries* m_pQueries = &m_NetworkQueries;

    // IExpcodeOwner
    int OptionSideRestriction() const override { return m_nOptionSide; }
    void SetCodeFromPicker(const char* code) override { m_page1.SetCode(code, 1); }
    std::string CurrentCode() const override { return m_strCode; }

    void OnTabChanged() override;
    // The status line and a box with the window's caption.
    void Report(const wchar_t* text, bool box);
    std::string Account() const { return m_pszHostAccount ? m_pszHostAccount : ""; }

protected:
    BOOL OnInitDialog() override;
    void OnDestroy();
    LRESULT OnAmountPicked(WPARAM col, LPARAM row);
    LRESULT OnPricePicked(WPARAM col, LPARAM row);
    LRESULT OnUnfilledRowClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnUnfilledRowDoubleClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strIdText, m_strCaption;
    order_data m_Original{};
    std::uint32_t m_nHookKey = 0;
    bool m_bHooked = false;
};
