#pragma once
// The postal-code lookup: a popup in which a user finds a postal code by the name of a dong, eup,
// myeon or ri and hands the code and its address back to the screen that opened it. It belongs
// to its owner (customer information 1101, the administrator's 1106): a member object, created
// as a window on the owner's first search and destroyed when it closes. Its search (packet 88)
// carries the owner's requester key, so reply 89 reaches the owner, which hands it back here.
//
// An owner derives from CZipcodeOwner, answers the three questions of that interface and calls
// its helpers from four places:
//
//   void OnZipcodeSearch() override { OpenZipcodeLookup(*this, ScreenNumber(), RequesterKey()); }
//   ON_PACKET(UM_ZIPCODE_REPLY, &C::OnZipcodeReply)   ->  TakeZipcodeReply(reply);
//   bool OnGridAction(...) override                    ->  ZipcodeGridAction(gridId, action, cell)
//   void FreeScreen() override                         ->  CloseZipcodeLookup(); ...
#include "controls/grid/GridServices.h"
#include "controls/mycug/MyCug.h"
#include "core/net/PacketCopy.h"
#include "screenbase/custpane/UserAccounts.h"

class IScreenServices;

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CZipcodeOwner;

namespace zipcode {
inline constexpr int kGridId = 1002;
inline constexpr int kGridPlace = IDC_ZIPCODE_GRID;
inline constexpr int kSearchButton = IDC_QUERY;
inline constexpr int kCloseButton = IDC_CLOSE;
inline constexpr int kCodeWidth = 120;
inline constexpr int kAddressWidth = 420;
inline constexpr int kAddressWidthScrolled = 402; // room for the scroll bar past ten rows
inline constexpr std::uint32_t kSearchFieldSize = 25;
inline constexpr const wchar_t* kCaption = L"우편번호";
inline constexpr const wchar_t* kDone = L"조회가 완료되었습니다.";
} // namespace zipcode

class CZipcodeDlg : public CZipcode {
public:
    CZipcodeDlg() = default;
    ~CZipcodeDlg() override;

    // Keeps the owner, places the popup by the owner's screen number (beside 1101, centred on
    // 1106), disables the owner, and readies the search box.
    void AttachOwner(CWnd& ownerWindow, CZipcodeOwner& owner, IScreenServices& services, int ownerScreen,
                     const RECT& ownerRect);
    // Both columns of every row emptied.
    void ClearResults();
    // Reply 89 as the owner hands it over: the rows, the map from code to address, the status.
    void ShowResults(const ReceivedPacket& reply);
    // A double-clicked row: its code and address go to the owner and the popup closes.
    void ReturnSelection(int row);
    // The popup's own close: the owner enabled and focused, the window destroyed.
    void CloseLookup() { OnScreenClose(); }

    bool HasGrid() const { return m_pGrid && m_pGrid->GetSafeHwnd(); }
    MyCug* Grid() { return m_pGrid.get(); }
    int OwnerScreen() const { return m_nOwnerScreen; }
    // The first address part of a code, empty when the last reply had none.
    std::wstring AddressOf(const std::wstring& code) const;

protected:
    void InitControls() override;
    void OnScreenClose() override;
    void InitGrid() override;
    void OnSearchRequest() override;
    void OnButtonClose() override { OnScreenClose(); }
    void OnOK() override {}
    void OnCancel() override {}
    BOOL PreTranslateMessage(MSG* msg) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    bool OwnerTakesRows() const { return m_nOwnerScreen == 1101 || m_nOwnerScreen == 1106; }
    void ShowStatus(const wchar_t* text);
    void Refuse(const wchar_t* text);
    void PrepareHeadings();

    CWnd* m_pOwnerWindow = nullptr;
    CZipcodeOwner* m_pOwner = nullptr;
    IScreenServices* m_pServices = nullptr;
    int m_nOwnerScreen = 0;
    RECT m_rcOwner{};
    std::unique_ptr<MyCug> m_pGrid;
    std::map<std::wstring, std::wstring> m_Addresses; // postal code -> first address part
    HBRUSH m_hBrush = nullptr;
};

// What the popup needs of the screen that owns it, and the owner's side of the lookup.
class CZipcodeOwner {
public:
    // The chosen postal code and its first address part, into the owner's two boxes.
    virtual void TakePostalAddress(const std::wstring& code, const std::wstring& address) = 0;
    // The box the focus returns to when the popup closes (the detailed address).
    virtual CWnd* DetailAddressBox() = 0;
    virtual void ShowOwnerStatus(const wchar_t* text) = 0;

    // The popup's window is gone; the next search creates it again.
    void ZipcodeClosed() { m_bZipcodeOpen = false; }
    // The lookup flag: the popup's window exists and waits for a row.
    bool ZipcodeOpen() const { return m_bZipcodeOpen && m_dlgZipcode.GetSafeHwnd(); }
    CZipcodeDlg& Zipcode() { return m_dlgZipcode; }

protected:
    CZipcodeOwner() = default;
    virtual ~CZipcodeOwner() = default;

    // "우편번호찾기": the popup window created on first use with this screen's key, attached and shown;
    // its search goes out through the owner's services.
    void OpenZipcodeLookup(CWnd& self, IScreenServices& services, int screenNumber, std::uint32_t key);
    // Reply 89: handed to the popup while its window and grid exist, else dropped.
    void TakeZipcodeReply(const ReceivedPacket& reply);
    // Grid 1002's question and its chosen row; false for any other grid or action.
    bool ZipcodeGridAction(int gridId, GridAction action, const GridActionCell& cell);
    // The owner closes: an open popup runs its own close first.
    void CloseZipcodeLookup();

private:
    CZipcodeDlg m_dlgZipcode;
    bool m_bZipcodeOpen = false;
};
