#include "core/services/SoundPlay.h"

#include <mmsystem.h>

CSoundPlay::~CSoundPlay()
{
    Close();
}

void CSoundPlay::Close()
{
    std::lock_guard lock(m_Lock);
    if (m_nDeviceId) {
        mciSendCommandW(m_nDeviceId, MCI_CLOSE, 0, 0);
        m_nDeviceId = 0;
    }
}

bool CSoundPlay::OpenFile(const std::wstring& path)
{
    std::lock_guard lock(m_Lock);
    MCI_OPEN_PARMSW open{};
    open.lpstrDeviceType = L"MPEGVideo";
    open.lpstrElementName = path.c_str();
    if (mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0) {
        m_nDeviceId = 0;
        return false;
    }
    m_nDeviceId = open.wDeviceID;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_LENGTH;
    m_nLength = mciSendCommandW(m_nDeviceId, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) == 0
                    ? static_cast<DWORD>(status.dwReturn)
                    : 0;
    return true;
}

bool CSoundPlay::Play(const std::wstring& path)
{
    std::lock_guard lock(m_Lock);
    Close();
    if (path.empty() || !OpenFile(path))
        return false;
    MCI_PLAY_PARMS play{};
    return mciSendCommandW(m_nDeviceId, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) == 0;
}
