#pragma once
// The grids' spreadsheet export: the file in the user's temporary folder, opening it with the
// user's program, and the removal of old exports at start (they may hold personal data).
#include <windows.h>

#include <string>

#include "controls/grid/GridText.h"

namespace gridexport {

// The start of every export's file name; `tag` (a grid or screen number) follows it.
inline constexpr const wchar_t* kFilePrefix = L"Tavrin_";

// Writes the sheet through the safe writer to a new file "Tavrin_<tag>_<date>_<time>.xml" in
// `folder` (the user's temporary folder when empty); its path, or empty when it could not be
// written (nothing is left behind then).
std::wstring WriteSheet(const std::wstring& tag, const gridtext::SheetData& sheet, const std::wstring& folder = {});

// Opens the file with the user's program for it; when none opens it, a box owned by `owner`
// tells the user where the file is. False when it was not opened.
bool OpenOrTell(HWND owner, const std::wstring& path);

// Tells the user that the export could not be written.
void TellNotWritten(HWND owner);

// Removes the program's exports in `folder` (the temporary folder when empty) last written more
// than `maxAgeSeconds` ago; the count removed.
int RemoveOldExports(const std::wstring& folder = {}, long long maxAgeSeconds = 24 * 60 * 60);

// The box texts.
inline constexpr const wchar_t* kCaption = L"엑셀로 보내기";
inline constexpr const wchar_t* kNotOpened = L"파일을 열 프로그램을 찾지 못했습니다. 내보낸 파일은 여기에 있습니다:\n";
inline constexpr const wchar_t* kNotWritten = L"엑셀 파일을 만들지 못했습니다.";

} // namespace gridexport
