#include "core/services/Thread.h"

#include "core/services/CrashReport.h"

#include <process.h>

CThread::~CThread()
{
    if (m_hThread) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
}

unsigned __stdcall ThreadEntry(void* object)
{
    try {
        static_cast<CThread*>(object)->Run();
    } catch (...) {
        // Its state is unknown now, and the windows it served are gone: the process ends
        // with its report and logs written rather than go on without them.
        CrashReport::EndProcess(L"Unhandled exception in thread " + std::to_wstring(GetCurrentThreadId()) + L": " +
                                CrashReport::DescribeCurrentException());
    }
    return 0;
}

bool CThread::Start()
{
    if (m_hThread)
        return false;
    uintptr_t h = _beginthreadex(nullptr, m_nStackSize, &ThreadEntry, this, 0, &m_nThreadId);
    m_hThread = reinterpret_cast<HANDLE>(h);
    return m_hThread != nullptr;
}

void CThread::WaitWithMessagePump()
{
    if (!m_hThread)
        return;
    for (;;) {
        DWORD r = MsgWaitForMultipleObjects(1, &m_hThread, FALSE, INFINITE, QS_ALLINPUT);
        if (r != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (WaitForSingleObject(m_hThread, 1) != WAIT_OBJECT_0)
        TerminateThread(m_hThread, 1);
}

std::wstring ProgramFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}
