#pragma once
// Whether this is a staff workstation: the staff library of the program folder accepts the
// staff code of "Sys\code.dat".
#include <string>

namespace staff {

inline constexpr wchar_t kLibraryFile[] = L"Crewpane.dll";
inline constexpr char kExportName[] = "AnalysisStaffCode_utf";
// Longest staff code; a longer first word counts as no code.
inline constexpr std::size_t kMaxCodeLength = 19;

// The first white-space-delimited word of the file, read with a bound; empty when the file is
// missing, empty or its first word is too long.
std::string ReadStaffCode(const std::wstring& codeFile);
// 0 without the library or its export, else the library's answer for the code.
int CheckStaffCode(const std::wstring& library, const std::wstring& codeFile);

} // namespace staff
