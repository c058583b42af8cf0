#include "core/services/CrashReport.h"

#include "core/ini/SafeFile.h"

#include <dbghelp.h>

#include <atomic>
#include <cstdarg>
#include <cwchar>
#include <exception>
#include <mutex>
#include <vector>

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER g_Previous = nullptr;
bool g_Installed = false;
std::wstring g_ReportPath;
constexpr wchar_t kRule[] = L"//=====================================================\n";

std::mutex g_StepsLock;
std::vector<std::pair<int, std::function<void()>>> g_Steps;
int g_NextStep = 0;
// The first failing thread ends the process; any other that fails meanwhile waits for it.
std::atomic<DWORD> g_EndingThread{0};

// True for the thread that takes the process down.
bool ClaimEnding()
{
    DWORD none = 0;
    const DWORD self = GetCurrentThreadId();
    if (g_EndingThread.compare_exchange_strong(none, self) || none == self)
        return true;
    Sleep(30000); // the first one is writing; it ends the process long before this
    TerminateProcess(GetCurrentProcess(), 3);
    return false;
}

[[noreturn]] void OnTerminate()
{
    CrashReport::EndProcess(L"std::terminate in thread " + std::to_wstring(GetCurrentThreadId()) + L": " +
                            CrashReport::DescribeCurrentException());
}

// The stack-walk library, bound by name at the first report.
using SymInitializeFn = BOOL(WINAPI*)(HANDLE, PCSTR, BOOL);
using SymCleanupFn = BOOL(WINAPI*)(HANDLE);
using StackWalk64Fn = BOOL(WINAPI*)(DWORD, HANDLE, HANDLE, LPSTACKFRAME64, PVOID, PREAD_PROCESS_MEMORY_ROUTINE64,
                                    PFUNCTION_TABLE_ACCESS_ROUTINE64, PGET_MODULE_BASE_ROUTINE64,
                                    PTRANSLATE_ADDRESS_ROUTINE64);
using SymFunctionTableAccess64Fn = PVOID(WINAPI*)(HANDLE, DWORD64);
using SymGetModuleBase64Fn = DWORD64(WINAPI*)(HANDLE, DWORD64);
using SymGetSymFromAddr64Fn = BOOL(WINAPI*)(HANDLE, DWORD64, PDWORD64, PIMAGEHLP_SYMBOL64);

struct StackWalkLibrary {
    HMODULE module = nullptr;
    SymInitializeFn initialize = nullptr;
    SymCleanupFn cleanup = nullptr;
    StackWalk64Fn walk = nullptr;
    SymFunctionTableAccess64Fn tableAccess = nullptr;
    SymGetModuleBase64Fn moduleBase = nullptr;
    SymGetSymFromAddr64Fn symFromAddr = nullptr;
} g_Sym;

template <typename Fn> Fn Proc(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Formats one piece of the report (at most 1024 characters) onto it.
void Print(std::wstring& report, const wchar_t* format, ...)
{
    wchar_t buf[1025];
    va_list args;
    va_start(args, format);
    int n = std::vswprintf(buf, 1025, format, args);
    va_end(args);
    if (n < 0) // cut: write what fits
        n = static_cast<int>(std::wcslen(buf));
    report.append(buf, static_cast<std::size_t>(n));
}

struct CodeNameEntry {
    DWORD code;
    const wchar_t* name;
};

constexpr CodeNameEntry kCodeNames[] = {
    {EXCEPTION_GUARD_PAGE, L"GUARD_PAGE"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, L"DATATYPE_MISALIGNMENT"},
    {EXCEPTION_BREAKPOINT, L"BREAKPOINT"},
    {EXCEPTION_SINGLE_STEP, L"SINGLE_STEP"},
    {EXCEPTION_ACCESS_VIOLATION, L"ACCESS_VIOLATION"},
    {EXCEPTION_IN_PAGE_ERROR, L"IN_PAGE_ERROR"},
    {EXCEPTION_INVALID_HANDLE, L"INVALID_HANDLE"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, L"ILLEGAL_INSTRUCTION"},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, L"NONCONTINUABLE_EXCEPTION"},
    {EXCEPTION_INVALID_DISPOSITION, L"INVALID_DISPOSITION"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, L"ARRAY_BOUNDS_EXCEEDED"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, L"FLT_DENORMAL_OPERAND"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, L"FLT_DIVIDE_BY_ZERO"},
    {EXCEPTION_FLT_INEXACT_RESULT, L"FLT_INEXACT_RESULT"},
    {EXCEPTION_FLT_INVALID_OPERATION, L"FLT_INVALID_OPERATION"},
    {EXCEPTION_FLT_OVERFLOW, L"FLT_OVERFLOW"},
    {EXCEPTION_FLT_STACK_CHECK, L"FLT_STACK_CHECK"},
    {EXCEPTION_FLT_UNDERFLOW, L"FLT_UNDERFLOW"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, L"INT_DIVIDE_BY_ZERO"},
    {EXCEPTION_INT_OVERFLOW, L"INT_OVERFLOW"},
    {EXCEPTION_PRIV_INSTRUCTION, L"PRIV_INSTRUCTION"},
    {EXCEPTION_STACK_OVERFLOW, L"STACK_OVERFLOW"},
};

} // namespace

std::wstring CrashReport::ReportPathFor(const std::wstring& programPath)
{
    std::size_t dot = programPath.find_last_of(L'.');
    std::size_t slash = programPath.find_last_of(L"\\/");
    bool hasExtension =
        dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash) && programPath.size() - dot - 1 >= 3;
    if (hasExtension)
        return programPath.substr(0, dot + 1) + L"RPT";
    return programPath + L".RPT";
}

const std::wstring& CrashReport::ReportPath()
{
    return g_ReportPath;
}

void CrashReport::Install()
{
    if (g_Installed)
        return;
    g_Installed = true;
    wchar_t path[MAX_PATH * 2];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    if (n > 0 && n < MAX_PATH * 2)
        g_ReportPath = ReportPathFor(std::wstring(path, n));
    g_Previous = SetUnhandledExceptionFilter(&CrashReport::Filter);
    std::set_terminate(&OnTerminate);
}

int CrashReport::AddFinalStep(std::function<void()> step)
{
    std::lock_guard lock(g_StepsLock);
    g_Steps.emplace_back(++g_NextStep, std::move(step));
    return g_NextStep;
}

void CrashReport::RemoveFinalStep(int id)
{
    std::lock_guard lock(g_StepsLock);
    for (auto it = g_Steps.begin(); it != g_Steps.end(); ++it)
        if (it->first == id) {
            g_Steps.erase(it);
            return;
        }
}

void CrashReport::RunFinalSteps()
{
    std::vector<std::pair<int, std::function<void()>>> steps;
    {
        std::lock_guard lock(g_StepsLock);
        steps.swap(g_Steps); // once: a step that fails in turn does not run them again
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        try {
            it->second();
        } catch (...) {
        }
    }
}

void CrashReport::AppendToReport(const std::wstring& report)
{
    // Whole or not at all: a full disk leaves the earlier reports as they were.
    if (!g_ReportPath.empty())
        safefile::Append(g_ReportPath, std::string_view(reinterpret_cast<const char*>(report.data()),
                                                        report.size() * sizeof(wchar_t)));
}

std::wstring CrashReport::DescribeCurrentException()
{
    std::exception_ptr current = std::current_exception();
    if (!current)
        return L"no exception";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        const char* what = e.what();
        std::wstring text;
        for (const char* p = what; p && *p && text.size() < 512; ++p)
            text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
        return text;
    } catch (...) {
    }
    return L"unknown exception";
}

void CrashReport::EndProcess(const std::wstring& what, UINT code)
{
    if (ClaimEnding()) {
        AppendToReport(kRule + what + L"\n");
        RunFinalSteps();
    }
    TerminateProcess(GetCurrentProcess(), code);
    for (;;)
        Sleep(INFINITE);
}

LONG WINAPI CrashReport::Filter(EXCEPTION_POINTERS* info)
{
    if (!ClaimEnding())
        return EXCEPTION_EXECUTE_HANDLER;
    std::wstring report;
    Write(report, info);
    AppendToReport(report);
    RunFinalSteps();
    LONG next = g_Previous ? g_Previous(info) : EXCEPTION_CONTINUE_SEARCH;
    // Nothing else takes it: the process ends here, with the exception's code, instead of
    // waiting on a debugger or an error box with none of its windows left.
    return next == EXCEPTION_CONTINUE_SEARCH ? EXCEPTION_EXECUTE_HANDLER : next;
}

std::wstring CrashReport::CodeName(DWORD code)
{
    for (const auto& e : kCodeNames)
        if (e.code == code)
            return e.name;
    wchar_t buf[1024] = L"";
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                             GetModuleHandleW(L"NTDLL.DLL"), code, 0, buf, 1024, nullptr);
    std::wstring text(buf, n);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

bool CrashReport::SectionOffset(const void* address, std::wstring& module, DWORD& section, DWORD_PTR& offset)
{
    MEMORY_BASIC_INFORMATION mbi{};
    if (!VirtualQuery(address, &mbi, sizeof mbi) || !mbi.AllocationBase)
        return false;
    auto base = static_cast<HMODULE>(mbi.AllocationBase);
    wchar_t name[MAX_PATH];
    DWORD n = GetModuleFileNameW(base, name, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return false;
    module.assign(name, n);

    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(base) + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE)
        return false;
    DWORD_PTR rva = reinterpret_cast<DWORD_PTR>(address) - reinterpret_cast<DWORD_PTR>(base);
    const IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++s) {
        DWORD size = s->SizeOfRawData > s->Misc.VirtualSize ? s->SizeOfRawData : s->Misc.VirtualSize;
        if (rva >= s->VirtualAddress && rva < s->VirtualAddress + size) {
            section = i + 1;
            offset = rva - s->VirtualAddress;
            return true;
        }
    }
    return false;
}

void CrashReport::Write(std::wstring& report, EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& rec = *info->ExceptionRecord;
    const CONTEXT& c = *info->ContextRecord;

    report += kRule;
    Print(report, L"Exception code: %08X %ls\n", static_cast<unsigned>(rec.ExceptionCode),
          CodeName(rec.ExceptionCode).c_str());

    std::wstring module;
    DWORD section = 0;
    DWORD_PTR offset = 0;
    SectionOffset(rec.ExceptionAddress, module, section, offset);
    Print(report, L"Fault address:  %016llX %02X:%016llX %ls\n",
          static_cast<unsigned long long>(reinterpret_cast<DWORD_PTR>(rec.ExceptionAddress)),
          static_cast<unsigned>(section), static_cast<unsigned long long>(offset), module.c_str());

    // The registers of the machine the program runs on (x64).
    Print(report, L"\nRegisters:\n");
    Print(report, L"RAX:%016llX\nRBX:%016llX\nRCX:%016llX\nRDX:%016llX\nRSI:%016llX\nRDI:%016llX\n", c.Rax, c.Rbx,
          c.Rcx, c.Rdx, c.Rsi, c.Rdi);
    Print(report,
          L"R8:%016llX\nR9:%016llX\nR10:%016llX\nR11:%016llX\nR12:%016llX\nR13:%016llX\nR14:%016llX\n"
          L"R15:%016llX\n",
          c.R8, c.R9, c.R10, c.R11, c.R12, c.R13, c.R14, c.R15);
    Print(report, L"CS:RIP:%04X:%016llX\n", static_cast<unsigned>(c.SegCs), c.Rip);
    Print(report, L"SS:RSP:%04X:%016llX  RBP:%016llX\n", static_cast<unsigned>(c.SegSs), c.Rsp, c.Rbp);
    Print(report, L"DS:%04X  ES:%04X  FS:%04X  GS:%04X\n", static_cast<unsigned>(c.SegDs),
          static_cast<unsigned>(c.SegEs), static_cast<unsigned>(c.SegFs), static_cast<unsigned>(c.SegGs));
    Print(report, L"Flags:%08X\n", static_cast<unsigned>(c.EFlags));

    if (BindStackWalkLibrary()) {
        SymbolStackWalk(report, c);
        g_Sym.cleanup(GetCurrentProcess());
        Print(report, L"\n");
    } else {
        OutputDebugStringW(L"DBGHELP.DLL or its exported procs not found");
        FrameChainWalk(report, c);
    }
}

bool CrashReport::BindStackWalkLibrary()
{
    if (!g_Sym.module) {
        HMODULE m = LoadLibraryW(L"DBGHELP.DLL");
        if (!m)
            return false;
        g_Sym.module = m;
        g_Sym.initialize = Proc<SymInitializeFn>(m, "SymInitialize");
        g_Sym.cleanup = Proc<SymCleanupFn>(m, "SymCleanup");
        g_Sym.walk = Proc<StackWalk64Fn>(m, "StackWalk64");
        g_Sym.tableAccess = Proc<SymFunctionTableAccess64Fn>(m, "SymFunctionTableAccess64");
        g_Sym.moduleBase = Proc<SymGetModuleBase64Fn>(m, "SymGetModuleBase64");
        g_Sym.symFromAddr = Proc<SymGetSymFromAddr64Fn>(m, "SymGetSymFromAddr64");
    }
    if (!g_Sym.initialize || !g_Sym.cleanup || !g_Sym.walk || !g_Sym.tableAccess || !g_Sym.moduleBase ||
        !g_Sym.symFromAddr)
        return false;
    return g_Sym.initialize(GetCurrentProcess(), nullptr, TRUE) != FALSE;
}

void CrashReport::SymbolStackWalk(std::wstring& report, CONTEXT context)
{
    Print(report, L"\nCall stack:\n");
    Print(report, L"Address           Frame\n");

    STACKFRAME64 frame{};
    frame.AddrPC.Offset = context.Rip;
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrStack.Mode = AddrModeFlat;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrFrame.Mode = AddrModeFlat;

    // A corrupt stack must not keep the crashing process writing for ever.
    for (int depth = 0; depth < 256; ++depth) {
        if (!g_Sym.walk(IMAGE_FILE_MACHINE_AMD64, GetCurrentProcess(), GetCurrentThread(), &frame, &context, nullptr,
                        g_Sym.tableAccess, g_Sym.moduleBase, nullptr))
            break;
        if (frame.AddrFrame.Offset == 0)
            break;
        Print(report, L"%016llX  %016llX  ", frame.AddrPC.Offset, frame.AddrFrame.Offset);

        alignas(IMAGEHLP_SYMBOL64) BYTE buf[sizeof(IMAGEHLP_SYMBOL64) + 512];
        auto sym = reinterpret_cast<PIMAGEHLP_SYMBOL64>(buf);
        sym->SizeOfStruct = sizeof(IMAGEHLP_SYMBOL64);
        sym->MaxNameLength = 512;
        DWORD64 displacement = 0;
        if (g_Sym.symFromAddr(GetCurrentProcess(), frame.AddrPC.Offset, &displacement, sym)) {
            sym->Name[511] = '\0';
            Print(report, L"%hs+%llX\n", sym->Name, displacement);
        } else {
            std::wstring module;
            DWORD section = 0;
            DWORD_PTR offset = 0;
            SectionOffset(reinterpret_cast<const void*>(frame.AddrPC.Offset), module, section, offset);
            Print(report, L"%04X:%016llX %ls\n", static_cast<unsigned>(section),
                  static_cast<unsigned long long>(offset), module.c_str());
        }
    }
}

void CrashReport::FrameChainWalk(std::wstring& report, const CONTEXT& context)
{
    Print(report, L"\nCall stack:\n");
    Print(report, L"Address           Frame             Logical addr          Module\n");

    auto line = [&](DWORD64 pc, DWORD64 fp) {
        std::wstring module;
        DWORD section = 0;
        DWORD_PTR offset = 0;
        SectionOffset(reinterpret_cast<const void*>(pc), module, section, offset);
        Print(report, L"%016llX  %016llX  %04X:%016llX %ls\n", pc, fp, static_cast<unsigned>(section),
              static_cast<unsigned long long>(offset), module.c_str());
    };
    line(context.Rip, context.Rbp);

    // Each frame holds the caller's frame pointer and the return address.
    auto fp = reinterpret_cast<DWORD64*>(context.Rbp);
    DWORD64* previous = nullptr;
    for (int depth = 0; depth < 256; ++depth) {
        if (reinterpret_cast<DWORD_PTR>(fp) % sizeof(DWORD64) != 0 || fp <= previous ||
            IsBadReadPtr(fp, 2 * sizeof(DWORD64)))
            break;
        DWORD64 pc = fp[1];
        previous = fp;
        fp = reinterpret_cast<DWORD64*>(fp[0]);
        line(pc, reinterpret_cast<DWORD64>(fp));
    }
}
