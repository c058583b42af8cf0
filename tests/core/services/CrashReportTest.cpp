#include "core/services/CrashReport.h"
#include "core/services/Thread.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

DWORD RunChild(const wchar_t* how)
{
    std::wstring exe = ProgramFolder() + L"crash_child.exe";
    std::wstring cmd = L"\"" + exe + L"\" " + how;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFF;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

std::wstring ReadReport(const std::wstring& path)
{
    std::string bytes = ReadBytes(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::size_t Count(const std::wstring& text, const std::wstring& what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(CrashReport, ReportPathReplacesTheExtensionWithRpt)
{
    struct Case {
        const wchar_t* program;
        const wchar_t* report;
    } cases[] = {
        {L"C:\\Tavrin\\Tavrin.exe", L"C:\\Tavrin\\Tavrin.RPT"},
        {L"C:\\T\\a.b\\prog.test", L"C:\\T\\a.b\\prog.RPT"},
        {L"C:\\T\\prog.ex", L"C:\\T\\prog.ex.RPT"}, // too short to be replaced
        {L"C:\\T.d\\prog", L"C:\\T.d\\prog.RPT"},   // no extension: never the program itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrashReport::ReportPathFor(c.program), c.report) << c.program;
}

TEST(CrashReport, NamesCodesFromItsTableAndFromTheSystem)
{
    EXPECT_EQ(CrashReport::CodeName(EXCEPTION_ACCESS_VIOLATION), L"ACCESS_VIOLATION");
    EXPECT_EQ(CrashReport::CodeName(EXCEPTION_STACK_OVERFLOW), L"STACK_OVERFLOW");
    EXPECT_EQ(CrashReport::CodeName(EXCEPTION_INT_DIVIDE_BY_ZERO), L"INT_DIVIDE_BY_ZERO");
}

TEST(CrashReport, SectionOffsetFindsTheCodeSectionOfThisProgram)
{
    std::wstring module;
    DWORD section = 0;
    DWORD_PTR offset = 0;
    ASSERT_TRUE(CrashReport::SectionOffset(reinterpret_cast<const void*>(&RunChild), module, section, offset));
    EXPECT_EQ(section, 1u); // .text comes first
    EXPECT_NE(module.find(L"crash_report_test.exe"), std::wstring::npos);
    int onStack = 0;
    EXPECT_FALSE(CrashReport::SectionOffset(&onStack, module, section, offset));
}

TEST(CrashReport, ACrashingChildLeavesReportsAndChainsThePreviousFilter)
{
    std::wstring report = ProgramFolder() + L"crash_child.RPT";
    DeleteFileW(report.c_str());

    EXPECT_EQ(RunChild(L"access"), 42u); // the previous filter ran after the report
    std::wstring text = ReadReport(report);
    EXPECT_EQ(text.rfind(L"//=====================================================\n", 0), 0u);
    EXPECT_NE(text.find(L"Exception code: C0000005 ACCESS_VIOLATION\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"crash_child.exe\n"), std::wstring::npos); // fault address in the program
    EXPECT_NE(text.find(L"\nRegisters:\nRAX:"), std::wstring::npos);
    EXPECT_NE(text.find(L"CS:RIP:"), std::wstring::npos);
    EXPECT_NE(text.find(L"\nCall stack:\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L"\r"), std::wstring::npos); // lines end in a single line feed
    EXPECT_EQ(text.find(L"\xFEFF"), std::wstring::npos);

    // A second crash is appended after the first.
    EXPECT_EQ(RunChild(L"custom"), 42u);
    text = ReadReport(report);
    EXPECT_EQ(Count(text, L"//====================================================="), 2u);
    EXPECT_NE(text.find(L"Exception code: C0000135 "), text.rfind(L"Exception code: C0000005 "));
    EXPECT_GT(text.find(L"Exception code: C0000135 "), text.find(L"Exception code: C0000005 "));
    DeleteFileW(report.c_str());
}
