// Crewpane.dll: tells the Updater whether a staff code opens the administrator mode. This
// stand-in knows a fixed set of codes (the demo's among them); it reads no file and opens no
// connection.
#include <cwchar>

namespace {

const wchar_t* const kStaffCodes[] = {
    L"TVSTAFF-DEMO-01", // the demo's administrator workstation
    L"TVSTAFF-TEST-02",
};

} // namespace

extern "C" __declspec(dllexport) int AnalysisStaffCode_utf(const wchar_t* code)
{
    if (!code || !*code)
        return 0;
    for (const wchar_t* known : kStaffCodes)
        if (std::wcscmp(code, known) == 0)
            return 1;
    return 0;
}
