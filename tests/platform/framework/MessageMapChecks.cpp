// Compiled by the message-map checks, never linked: the handler checks hold in a class template's
// map and in a chained member's map, and a chain entry names only an object with a map. Each
// check defines one of the macros below; with none the file must compile.
#include "platform/framework/Framework.h"

template <class T> class CTemplateTimer : public CWnd {
#ifndef TEMPLATE_INHERITED_HANDLER
    void OnTimer(UINT_PTR) {}
#endif
    DECLARE_MESSAGE_MAP()
};
BEGIN_TEMPLATE_MESSAGE_MAP(CTemplateTimer, T, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP
() template class CTemplateTimer<int>;

class CHelper : public CCmdTarget {
#ifdef CHAINED_WRONG_SIGNATURE
    void OnPing(WPARAM) {}
#else
    LRESULT OnPing(WPARAM, LPARAM)
    {
        return 0;
    }
#endif
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHelper, CCmdTarget)
    ON_MESSAGE(WM_APP, &CHelper::OnPing)
END_MESSAGE_MAP()

struct CPlain {};

class CHost : public CWnd {
    CHelper m_Helper;
#ifdef CHAIN_WITHOUT_MAP
    CPlain m_Plain;
#endif
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_CHAIN_MEMBER(m_Helper)
#ifdef CHAIN_WITHOUT_MAP
    ON_CHAIN_MEMBER(m_Plain)
#endif
END_MESSAGE_MAP()
