// Stand-ins for a staff library that is no staff library: built once without the export and
// once with an export that refuses every code.
#ifdef CREWPANE_STUB_ANSWER
extern "C" __declspec(dllexport) int AnalysisStaffCode_utf(const wchar_t*)
{
    return CREWPANE_STUB_ANSWER;
}
#else
extern "C" __declspec(dllexport) int SomethingElse(const wchar_t*)
{
    return 1;
}
#endif
