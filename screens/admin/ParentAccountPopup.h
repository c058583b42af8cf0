#pragma once
// The parent-account popup "모계좌조회" of screens 1505 and 2505: the parent accounts through which
// each market's customer orders are held, and the summed open positions of the one chosen. The
// screen owns it and shares its requester key with it, so the popup's replies reach the screen,
// which hands them over while the popup's window exists and drops them otherwise.
#include "controls/grid/GridCtrl.h"
#include "core/net/PacketCopy.h"
#include "core/net/ReplyRecords.h"
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/common/ScreenMixin.h"
#include "screenbase/frames/AdminFrame.h"

#include <string>
#include <utility>
#include <vector>

class CSCADlg : public CSCA {
public:
    CSCADlg() = default;
    ~CSCADlg() override;

    static constexpr const wchar_t* kDomestic = L"국내";
    static constexpr const wchar_t* kOverseas = L"해외";

    // The screen's button: creates the window when there is none, places it over the owner, asks
    // for the parent accounts again, shows it and brings it to the front.
    void Open(CWnd& owner, CScreenMixin& ownerScreen, int ownerScreenNumber);
    bool IsOpen() const { return GetSafeHwnd() != nullptr; }
    // Replies 93 and 147, handed over by the owner while the window exists.
    void OnParentAccounts(const ReceivedPacket& reply);
    void OnPositions(const ReceivedPacket& reply);
    // The owner closing: the popup's own close first.
    void CloseWithOwner();

    // For tests and the owner: the markets in combo order with their parent accounts.
    using Market = std::pair<std::wstring, std::vector<tag_pkscalistdata>>;
    const std::vector<Market>& Markets() const { return m_Markets; }
    std::wstring Heading() const;
    std::wstring StatusText() const { return m_Frame.StatusText(); }

    CGridCtrl m_Grid;

protected:
    void InitControls() override;
    void OnScreenClose() override;
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnNextRequest() override {}
    void OnComboStockChanged() override { OnSearchRequest(); }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    DECLARE_MESSAGE_MAP()

private:
    void CentreOverOwner();
    void ClearParentAccounts() { m_Markets.clear(); }
    void AddParentAccount(const tag_pkscalistdata& row);
    // True when the owner's own market was found and selected.
    bool FillMarketCombo();
    void ShowHeading(const tag_pkscalistdata& row);

    CWnd* m_pOwner = nullptr;
    IGridOwner* m_pGridOwner = nullptr;
    IScreenServices* m_pServices = nullptr;
    int m_nOwnerScreen = 0;
    RECT m_rcOwner{};
    admin::CAdminFrame m_Frame;
    std::vector<Market> m_Markets; // in the order the markets first came
};
