#pragma once
// CrashReport: appends a plain-text report of an exception that reaches the top of any
// thread unhandled (code, fault address, registers, call stack) to a file beside the
// program, runs the final steps (the logs written out, the single-instance mutex let go),
// then hands the exception on to the filter that was installed before; when none takes it,
// the process ends at once rather than lingering without its windows.
#include <windows.h>

#include <functional>
#include <string>

class CrashReport {
public:
    // Installs the filter once for the process and keeps the previous one.
    static void Install();
    static LONG WINAPI Filter(EXCEPTION_POINTERS* info);

    // Work done however the process ends abnormally, once, on the failing thread, the step
    // added last first. Returns the step's number for RemoveFinalStep.
    static int AddFinalStep(std::function<void()> step);
    static void RemoveFinalStep(int id);
    // Ends the process after a C++ exception no handler took: appends `what` to the report,
    // runs the final steps and ends with `code`.
    [[noreturn]] static void EndProcess(const std::wstring& what, UINT code = 3);
    // The text of the exception being handled (what() of a standard exception).
    static std::wstring DescribeCurrentException();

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
    static void Write(std::wstring& report, EXCEPTION_POINTERS* info);
    static void FrameChainWalk(std::wstring& report, const CONTEXT& context);
    static void SymbolStackWalk(std::wstring& report, CONTEXT context);
    static void AppendToReport(const std::wstring& report);
    static void RunFinalSteps();
    static bool BindStackWalkLibrary();
};
