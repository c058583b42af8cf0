#pragma once
// Framework-internal: binding a window object while its window is being created.
#include "platform/framework/Wnd.h"

namespace fw::detail {
// While alive, the next window this thread creates is bound to `wnd` (through a CBT hook,
// before WM_NCCREATE), so every message of its life reaches the object.
class CreationScope {
public:
    explicit CreationScope(CWnd* wnd);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    CWnd* m_previous;
    HHOOK m_hook;
};
void PurgeGdiViews();
void PurgeTemporaryWindows();
} // namespace fw::detail
