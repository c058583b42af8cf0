// Compiled by the message-map check, never linked: an ON_WM_* entry in a class that does not
// declare the handler itself must not compile (it would bind the base's default handler).
// With OWN_HANDLER defined the class declares it, and the same file must compile.
#include "platform/framework/Framework.h"

class CTimerWnd : public CWnd {
#ifdef OWN_HANDLER
    void OnTimer(UINT_PTR) {}
#endif
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()
