#pragma once
// CThread: base of the program's worker threads; one operating-system thread whose
// body is the object's Run.
#include <windows.h>

#include <string>

class CThread {
public:
    CThread() = default;
    virtual ~CThread();
    virtual void Run() = 0;

    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Creates the thread running at once (_beginthreadex with ThreadEntry); false on failure.
    bool Start();
    // Waits for the thread to end while dispatching this thread's window messages, so
    // windows keep painting; a thread still running after that is terminated.
    void WaitWithMessagePump();

    unsigned m_nThreadId = 0;
    HANDLE m_hThread = nullptr;
    unsigned m_nStackSize = 0; // 0: the default
};

// The start routine owners hand to _beginthreadex: runs the object's Run, returns 0.
unsigned __stdcall ThreadEntry(void* object);

// The folder of the running program's file, with its trailing backslash.
std::wstring ProgramFolder();
