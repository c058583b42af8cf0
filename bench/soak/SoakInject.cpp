// soak_inject.exe NAME DLL: waits for a process of that executable name (up to two minutes),
// then loads the DLL into it by a thread of its own that calls LoadLibraryW. Prints the process
// id; exits 1 when no such process came or the DLL did not load.
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>

static DWORD FindProcess(const wchar_t* name)
{
    HANDLE snap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W p{};
    p.dwSize = sizeof p;
    DWORD found = 0;
    for (BOOL ok = ::Process32FirstW(snap, &p); ok && !found; ok = ::Process32NextW(snap, &p))
        if (_wcsicmp(p.szExeFile, name) == 0)
            found = p.th32ProcessID;
    ::CloseHandle(snap);
    return found;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soak_inject NAME DLL\n");
        return 2;
    }
    DWORD pid = 0;
    for (int i = 0; i < 1200 && !(pid = FindProcess(argv[1])); ++i)
        ::Sleep(100);
    if (!pid) {
        std::fprintf(stderr, "soak_inject: no process %ls\n", argv[1]);
        return 1;
    }
    wchar_t full[MAX_PATH];
    ::GetFullPathNameW(argv[2], MAX_PATH, full, nullptr);
    HANDLE process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
    if (!process) {
        std::fprintf(stderr, "soak_inject: cannot open process %lu\n", pid);
        return 1;
    }
    const SIZE_T bytes = (std::wcslen(full) + 1) * sizeof(wchar_t);
    void* remote = ::VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote || !::WriteProcessMemory(process, remote, full, bytes, nullptr)) {
        std::fprintf(stderr, "soak_inject: cannot write into process %lu\n", pid);
        return 1;
    }
    auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    HANDLE thread = ::CreateRemoteThread(process, nullptr, 0, load, remote, 0, nullptr);
    if (!thread) {
        std::fprintf(stderr, "soak_inject: no thread in process %lu (error %lu)\n", pid, ::GetLastError());
        return 1;
    }
    ::WaitForSingleObject(thread, 30000);
    DWORD module = 0;
    ::GetExitCodeThread(thread, &module);
    std::printf("soak_inject: process %lu, %ls %s\n", pid, full, module ? "loaded" : "NOT loaded");
    return module ? 0 : 1;
}
