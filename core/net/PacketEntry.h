#pragma once
// The message-map entry for a reply the receive code posts to a window (PacketCopy.h):
//
//   ON_PACKET(UM_NOTICE_LIST_REPLY, &CMyDlg::OnNoticeList)   // void OnNoticeList(const ReceivedPacket&)
//
// The handler sees the copy already unpacked; it is freed when the handler returns or throws, so
// no handler repeats the unpacking or can forget the free. A message without a copy reaches no
// handler.
#include "core/net/PacketCopy.h"
#include "platform/framework/Framework.h"

namespace packet_entry {

struct PacketKind {
    using Sig = void(const ReceivedPacket&);
    template <class O, class F> static LRESULT Call(O* o, F f, UINT, WPARAM w, LPARAM l)
    {
        ReceivedPacket packet(w, l);
        if (packet.data() && packet.size() > 0)
            (o->*f)(packet);
        return 0;
    }
};

} // namespace packet_entry

#define ON_PACKET(message, fn) ON_TYPED_MESSAGE(message, ::packet_entry::PacketKind, fn)
