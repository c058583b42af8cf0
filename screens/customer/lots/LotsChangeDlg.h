#pragma once
// Screen 1502: an account's product kind, the lots it operates and its remaining collateral, and
// the request to change the kind and the lots (an administrator may also set the collateral).
// The server states per kind how many lots the account may choose; the screen offers 1 to that
// number, and re-reads the account after every change so the grids show the server's view.
#include "controls/mycug/MyCug.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/frames/CustomerFrame.h"
#include "screenbase/frames/ScreenControls.h"

#include "core/net/ReplyRecords.h"

#include <string>

class CUser1502Dlg : public CCustomerScreen<CUser1502> {
public:
    CUser1502Dlg();

    // Grid 2022 shows the account as the server has it; grid 2020 the change to ask for.
    MyCug m_gridCurrent, m_gridChange;
    bool Ready() const { return m_ReadyLine.Ready(); }
    std::int32_t ChosenKindLimit() const { return m_nChosenLimit; }

    // The kind chosen in the change grid decides the lots it offers (and the button).
    void UpdateLotChoices();
    bool OnGridAction(int gridId, GridAction action, const GridActionCell& cell) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void InitControls() override;
    void OnScreenClose() override { CloseScreen(); }
    void InitGrid() override;
    void OnAccountChanged() override;
    void OnSearchRequest() override { SearchWithPasswordCheck(); }
    void OnModifyRequest() override;
    void OnCancel() override { CloseScreen(); }
    void SendScreenQuery() override;
    void ClearScreenValues() override;
    HBRUSH StatusLineBrush(CDC* dc, CWnd* wnd) override;

    void OnQueryReply(const ReceivedPacket& reply);
    void OnChangeReply(const ReceivedPacket& reply);
    void OnTimer(UINT_PTR id);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetChangeButton(bool enabled);
    void SetReady(bool ready) { m_ReadyLine.SetReady(ready, m_pStatus); }
    // Status line and a box captioned with the screen's name; the box may say more.
    void Tell(const wchar_t* status, const wchar_t* box = nullptr);
    void Refuse(std::int32_t result, const std::wstring& message, bool change);
    void SetKindChoices();
    void FillGrids(const product_lots_query_reply& r);
    // The change grid's in-place editor, when one is open.
    CUGEditBase* OpenEditor() const;

    std::wstring m_strKind; // from the last query
    std::int32_t m_nLots = 0;
    std::int64_t m_nCollateral = 0;
    std::int64_t m_nNewCollateral = 0;
    std::int32_t m_Limits[10] = {};
    std::int32_t m_nChosenLimit = 0;
    bool m_bChanged = false; // a change succeeded: the next query says so
    customer::CReadyStatusLine m_ReadyLine;
};
