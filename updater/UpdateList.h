#pragma once
// UpdateList: the update list of the update host compared with the program folder, and the
// downloads that bring the folder up to date. Each transfer runs on a worker thread while the
// window goes on handling its messages; each file is checked against its hash before it
// replaces the installed one.
#include "updater/UpdateListReader.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class UpdateList {
public:
    static constexpr wchar_t kLocalListFile[] = L"Update.txt";
    static constexpr wchar_t kPartSuffix[] = L".download";

    // `programDir` without its trailing backslash; the URLs as the window built them; a file's
    // transfer is given up once it passes `maxFileBytes`.
    void Setup(const std::wstring& programDir, const std::string& listUrl, const std::string& filesUrl,
               std::uint64_t maxFileBytes);
    // Fetches the list to "Update.txt" (the old list stays when the new one is refused) and sorts its files into same,
    // changed and new; false when the list could not be had or is refused.
    bool Read();
    // Downloads entry i of the new or changed files and installs it once its hash matches.
    bool DownloadNew(int i);
    bool DownloadChanged(int i);

    // The window whose control 1003 names the file being fetched.
    void SetOwner(HWND owner) { m_Owner = owner; }
    // From now on no transfer starts, the running one is given up and nothing more installed.
    static void StopAll();
    static bool Stopped();

    std::vector<std::string> m_Same, m_Changed, m_New;

private:
    bool Download(const std::string& path);
    std::string HashOf(const std::string& path) const;
    std::wstring LocalPath(const std::string& path) const;

    std::string m_FilesUrl, m_ListUrl;
    std::wstring m_ProgramDir;
    std::uint64_t m_MaxFileBytes = 0;
    std::vector<updatelist::Entry> m_Entries;
    HWND m_Owner = nullptr;
};

// SHA-1 of a file's bytes as 40 lower-case hex digits; empty when it cannot be read.
std::string FileSha1Hex(const std::wstring& path);
// Waits for the thread to end while handling this thread's messages; false on a failed wait.
bool PumpUntilThreadEnds(HANDLE thread);
// Makes a folder with all its levels.
void EnsureDirectory(const std::wstring& folder);
void CreateDirectoryPath(const std::wstring& path);
