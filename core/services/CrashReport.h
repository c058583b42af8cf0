#pragma once
// CrashReport: appends a plain-text report of an exception that reaches the top of any
// thread unhandled (code, fault address, registers, call stack) to a file beside the
// program, then hands the exception on to the filter that was installed before.
#include <windows.h>

#include <string>

class CrashReport {
public:
    // Installs the filter once for the process and keeps the previous one.
    static void Install();
    static LONG WINAPI Filter(EXCEPTION_POINTERS* info);

    // The report path for a program file: its extension (at least 3 characters)
    // replaced by "RPT"; a name without one gets ".RPT" appended, never the program itself.
    static std::wstring ReportPathFor(const std::wstring& programPath);
    static const std::wstring& ReportPath();

    // The name of an exception code: the system constant without EXCEPTION_, or the
    // message text that NTDLL holds for it.
    static std::wstring CodeName(DWORD code);
    // Module path, section number (from 1) and offset within it of an address.
    static bool SectionOffset(const void* address, std::wstring& module, DWORD& section, DWORD_PTR& offset);

private:
    static void Write(HANDLE file, EXCEPTION_POINTERS* info);
    static void FrameChainWalk(HANDLE file, const CONTEXT& context);
    static void SymbolStackWalk(HANDLE file, CONTEXT context);
    static bool BindStackWalkLibrary();
};
