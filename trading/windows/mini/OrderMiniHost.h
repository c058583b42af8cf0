#pragma once
// What a mini order window needs of the screen that hosts it (1202, the option board's order
// panel). The host implements this, sets the window's host fields, creates it in a placeholder
// and hands it the replies of the queries the window sends under the host's requester key:
//   reply 28 (UM_MINI_ORDER_QUERY_REPLY)  -> COrderMiniDlg::OnMiniQueryReply
//   reply 30 (UM_CODE_ACCOUNT_QUERY_REPLY) -> COrderMiniDlg::UpdateHogaPrice
//   reply 25 (UM_LADDER_CODE_QUERY_REPLY)  -> COrderMiniDlg::SetPriceFromQuote
// each with the packet's bytes; the window copies what it keeps, the host frees its copy.
#include "platform/framework/Framework.h"

#include <string>

class COrderMiniDlg;
class IScreenServices;

class IOrderMiniHost {
public:
    virtual ~IOrderMiniHost() = default;
    // The session as the host's screen sees it: the window's queries, the shared order settings,
    // the code history and the pickers' skins come from it.
    virtual IScreenServices& ScreenServices() = 0;
    // Before an order is built: the host's own check (1202: the account password entered;
    // the board: the password known). False stops the order; the host has told the user.
    virtual bool CheckBeforeOrder(COrderMiniDlg& window) = 0;
    // The host's status line; the text comes with its leading blank.
    virtual void SetStatusText(const CString& text) = 0;
    // A board window (number 1 or 2) gives up its previous leg before it takes a new code.
    virtual void ReleaseLeg(COrderMiniDlg& window, const std::string& previousCode)
    {
        (void)window;
        (void)previousCode;
    }
    // The window's code is now `code` (the board redraws its leg markers and series title,
    // 1202 updates its screen record).
    virtual void OnCodeSet(COrderMiniDlg& window, const std::string& code)
    {
        (void)window;
        (void)code;
    }
};
