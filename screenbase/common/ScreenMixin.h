#pragma once
// CScreenMixin: what every numbered screen holds beside its dialog base, so that no screen
// repeats it: the host that opened it, its requester key, number and layout row, the one close
// path, the status line, and the query generation that drops late replies of an earlier query.
//
//   class CNoticeScreen : public CUser1105, public CScreenMixin { ... };
//   RegisterScreenCreator(1105, CScreenMixin::Creator<CNoticeScreen>(1105));   // in its library
//
//   BEGIN_MESSAGE_MAP(CNoticeScreen, CUser1105)
//       ON_QUERY_REPLY(UM_NOTICE_LIST_REPLY, &CNoticeScreen::OnNoticeList)   // late pages dropped
//       ON_PACKET(UM_SOME_PUSH, &CNoticeScreen::OnPush)                     // every copy
//   END_MESSAGE_MAP()
#include "controls/grid/GridCtrl.h"
#include "controls/grid/GridServices.h"
#include "core/net/PacketEntry.h"
#include "core/screens/ScreenCatalogue.h"
#include "core/screens/ScreenHost.h"
#include "core/screens/ScreenServices.h"
#include "platform/framework/Framework.h"
#include "screenbase/common/QueryGeneration.h"

#include <cstdint>

class CScreenMixin : public IScreenClose, public IGridOwner {
public:
    // A creator for the catalogue's number `screen` of a class `Screen` (a dialog derived from
    // this mixin, constructible with no argument, deleting itself in PostNcDestroy).
    template <class Screen> static ScreenCreator Creator(int screen)
    {
        return [screen](IScreenHost& host, int layoutIndex, int) { return Open<Screen>(host, screen, layoutIndex); };
    }
    template <class Screen> static int Open(IScreenHost& host, int screen, int layoutIndex)
    {
        auto* dialog = new Screen();
        CScreenMixin& self = *dialog;
        self.m_pHost = &host;
        self.m_nScreen = screen;
        self.m_nLayoutIndex = layoutIndex;
        auto setKey = [&self, dialog](std::uint32_t key) {
            self.m_nKey = key;
            // A library base keeps its own copy of the key, which its requests carry.
            if constexpr (requires { dialog->SetProcessID(UINT{}); })
                dialog->SetProcessID(static_cast<UINT>(key));
        };
        if (!host.PlaceNewScreen(screen, *dialog, layoutIndex, setKey, self.Intake())) {
            delete dialog;
            return 0;
        }
        return 1;
    }

    std::uint32_t RequesterKey() const { return m_nKey; }
    int ScreenNumber() const { return m_nScreen; }
    int LayoutIndex() const { return m_nLayoutIndex; }
    // The saved layout row the screen reopens from, or null for a fresh open.
    const screen_layout_data* LayoutRow() const;
    const screens::ScreenRow* CatalogueRow() const { return screens::FindScreen(m_nScreen); }
    IScreenHost* Host() const { return m_pHost; }
    // The session as the host hands it out: the client, the accounts, the code tables.
    IScreenServices& Services() const { return m_pHost->Services(); }

    // The one close path, for WM_CLOSE (a base's OnScreenClose hook), for the menu closing every
    // screen and for the menu making room: stop the feed (StopRealtime may run twice), free what
    // the screen owns, then leave the registry, which destroys the window; a top-level screen's
    // PostNcDestroy then deletes the object. A second call while closing does nothing.
    void CloseScreen() override;

    // What the screen's grids ask of it (GridServices.h); a screen overrides it with one `case`
    // per grid action it takes. By default nothing is taken and every question is answered no.
    bool OnGridAction(int /*gridId*/, GridAction /*action*/, const GridActionCell& /*cell*/) override { return false; }

    // The message-map kind behind ON_QUERY_REPLY: the copy is unpacked once and freed after
    // the handler; a reply of an earlier query is freed without reaching it.
    struct QueryReplyKind {
        using Sig = void(const ReceivedPacket&);
        template <class O, class F> static LRESULT Call(O* o, F f, UINT, WPARAM w, LPARAM l)
        {
            ReceivedPacket packet(w, l);
            if (!static_cast<CScreenMixin&>(*o).m_Query.AcceptReply())
                return 0;
            if (packet.data() && packet.size() > 0)
                (o->*f)(packet);
            return 0;
        }
    };

protected:
    CScreenMixin() = default;
    ~CScreenMixin() override = default;

    // What the screen owns (timers, records, feeds), freed before its window goes.
    virtual void FreeScreen() {}
    // The intake the registry hands real-time data to, when the screen takes any.
    virtual IScreenIntake* Intake() { return nullptr; }

    // The static that shows the screen's messages; every status text goes through ShowStatus,
    // which puts the one leading space of every screen message in front.
    void SetStatusLine(CWnd* line) { m_pStatusLine = line; }
    void ShowStatus(const wchar_t* text);

    // A grid of the screen that finds the screen by its requester key, through the grid services
    // the program installs, rather than through a pointer of its own.
    void AttachGrid(CGridCtrl& grid) const { grid.SetRequesterKey(static_cast<int>(m_nKey)); }

    // The account (and code) the screen shows now; the update broadcasts reach it by them.
    void SetShownAccount(const wchar_t* account, const char* code = nullptr)
    {
        if (m_pHost)
            m_pHost->SetUpdateRecord(m_nKey, account, code);
    }

    // A new list: replies still due to earlier queries will be dropped.
    void BeginQuery() { m_Query.NewQuery(); }
    // After each request of the current query: true when it was sent. A failed send expects
    // no reply.
    bool QuerySent(bool sent)
    {
        if (sent)
            m_Query.RequestSent();
        return sent;
    }
    const QueryGeneration& Query() const { return m_Query; }

private:
    IScreenHost* m_pHost = nullptr;
    std::uint32_t m_nKey = 0;
    int m_nScreen = 0;
    int m_nLayoutIndex = -1;
    bool m_bClosing = false;
    CWnd* m_pStatusLine = nullptr;
    QueryGeneration m_Query;
};

#define ON_QUERY_REPLY(message, fn) ON_TYPED_MESSAGE(message, ::CScreenMixin::QueryReplyKind, fn)
