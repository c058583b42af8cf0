#pragma once
// CSoundPlay: the one MCI player; keeps the device of the sound that played last, so
// the next play cuts it off.
#include <windows.h>

#include <mutex>
#include <string>

class CSoundPlay {
public:
    CSoundPlay() = default;
    ~CSoundPlay();
    CSoundPlay(const CSoundPlay&) = delete;
    CSoundPlay& operator=(const CSoundPlay&) = delete;

    // Opens the file as an "MPEGVideo" device and keeps its id; false when MCI refuses it.
    bool OpenFile(const std::wstring& path);
    // Closes the device held, opens the file and starts it; returns at once while it
    // plays. False (and no sound) when the file cannot be opened or played.
    bool Play(const std::wstring& path);
    void Close();

    UINT DeviceId() const { return m_nDeviceId; }
    DWORD LastLength() const { return m_nLength; }

private:
    std::recursive_mutex m_Lock; // the sound thread and the settings screen's preview
    UINT m_nDeviceId = 0;
    DWORD m_nLength = 0;
};
