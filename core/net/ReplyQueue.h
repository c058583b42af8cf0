#pragma once
// The reply queue of a screen that takes its replies in batches. The receive worker copies each
// reply of the queue's messages in (under the registry lock, IReplyIntake) and posts the window
// one wake-up, carrying nothing, when none is on its way; the window takes everything queued in
// one pass, in arrival order. What waits belongs to the screen and goes with it: nothing is left
// behind for a window that is gone.
#include "core/net/ScreenIntake.h"
#include "platform/wirelink/SlimLock.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

class CReplyQueue : public IReplyIntake {
public:
    struct Reply {
        std::uint32_t message;
        const std::uint8_t* data;
        std::uint32_t size;
    };

    CReplyQueue(std::initializer_list<std::uint32_t> messages, UINT wakeMessage);
    CReplyQueue(const CReplyQueue&) = delete;
    CReplyQueue& operator=(const CReplyQueue&) = delete;

    // User-interface thread. The window woken; replies queued before it was known wake it now.
    void SetWindow(HWND window);
    // Everything queued, in arrival order; the bytes stay valid until the next Take or Close.
    const std::vector<Reply>& Take();
    // The screen is closing: what waits is freed and every later reply refused.
    void Close();
    std::size_t Waiting() const;

    Taken PutReply(std::uint32_t message, const std::uint8_t* bytes, std::uint32_t length) override;
    std::size_t BytesWaiting() const override;

private:
    struct Entry {
        std::uint32_t message;
        std::uint32_t size;
        std::size_t offset;
    };

    std::vector<std::uint32_t> m_Messages;
    UINT m_nWakeMessage;

    // Taken per reply on the receive thread: a lock that waits inside the process.
    mutable wirelink::SlimLock m_Lock;
    HWND m_hWnd = nullptr;
    bool m_bWoken = false; // a wake-up is posted and the window has not taken the queue since
    bool m_bClosed = false;
    std::vector<std::uint8_t> m_Bytes; // the replies back to back
    std::vector<Entry> m_Entries;

    // The last batch taken (user-interface thread); its buffers are swapped in again, so a steady
    // flow allocates nothing.
    std::vector<std::uint8_t> m_TakenBytes;
    std::vector<Entry> m_TakenEntries;
    std::vector<Reply> m_Taken;
};
