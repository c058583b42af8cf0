// A program that crashes on purpose, for the crash report test. Its first argument says
// how: "access" writes through a null pointer, "custom" raises an unnamed code.
#include "core/services/CrashReport.h"

#include <cstring>

namespace {

// Stands for a filter installed before the report's: it must still be called.
LONG WINAPI Previous(EXCEPTION_POINTERS*)
{
    ExitProcess(42);
}

__attribute__((noinline)) void Crash(volatile int* p)
{
    *p = 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(&Previous);
    CrashReport::Install();
    if (argc > 1 && std::wcscmp(argv[1], L"custom") == 0)
        RaiseException(0xC0000135, 0, 0, nullptr);
    Crash(nullptr);
    return 0;
}
