#include "core/services/SoundPlay.h"
#include "core/services/SoundThread.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

struct Played {
    std::mutex lock;
    std::vector<std::wstring> names;
    std::size_t Count()
    {
        std::lock_guard g(lock);
        return names.size();
    }
};

} // namespace

TEST(SoundThread, ABurstQueuedBeforeTheWakeUpPlaysOnlyItsOldest)
{
    Played played;
    CSoundThread thread([&](const std::wstring& name) {
        std::lock_guard g(played.lock);
        played.names.push_back(name);
    });
    thread.Enqueue(L"first.wav");
    thread.Enqueue(L"second.wav");
    thread.Enqueue(L"third.wav");
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitUntil([&] { return played.Count() == 1 && thread.QueuedCount() == 0; }));

    thread.Enqueue(L"later.wav"); // a later request plays again
    ASSERT_TRUE(WaitUntil([&] { return played.Count() == 2; }));
    thread.Stop();
    EXPECT_EQ(thread.m_bFinished.load(), 1);
    EXPECT_EQ(played.names, (std::vector<std::wstring>{L"first.wav", L"later.wav"}));
}

TEST(SoundThread, NamesQueuedWhileASoundStartsAreDiscarded)
{
    Played played;
    CSoundThread* self = nullptr;
    CSoundThread thread([&](const std::wstring& name) {
        if (name == L"a.wav")
            self->Enqueue(L"during.wav");
        std::lock_guard g(played.lock);
        played.names.push_back(name);
    });
    self = &thread;
    ASSERT_TRUE(thread.Start());
    thread.Enqueue(L"a.wav");
    ASSERT_TRUE(WaitUntil([&] { return played.Count() == 1 && thread.QueuedCount() == 0; }));
    thread.Stop();
    EXPECT_EQ(played.names, std::vector<std::wstring>{L"a.wav"});
}

TEST(SoundPlay, MissingOrUnplayableFilesFailQuietlyAndTheQueueGoesOn)
{
    std::wstring folder = MakeTestFolder(L"tavrin_sound_test");
    // A valid one-second 8 kHz mono wave file: plays where a device exists, fails
    // quietly where none does, and never blocks the queue.
    std::wstring wav = folder + L"tone.wav";
    {
        const unsigned samples = 8000;
        std::string data(samples, '\x80');
        for (unsigned i = 0; i < samples; ++i)
            data[i] = static_cast<char>((i / 8) % 2 ? 0xA0 : 0x60);
        auto u32 = [](unsigned v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        auto u16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
        std::string file = "RIFF" + u32(36 + samples) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) +
                           u16(1) + u16(8) + "data" + u32(samples) + data;
        HANDLE h = CreateFileW(wav.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD put = 0;
        WriteFile(h, file.data(), static_cast<DWORD>(file.size()), &put, nullptr);
        CloseHandle(h);
    }

    CSoundPlay player;
    EXPECT_FALSE(player.Play(folder + L"missing.wav"));
    EXPECT_EQ(player.DeviceId(), 0u);
    EXPECT_FALSE(player.Play(L""));

    Played played;
    CSoundThread thread([&](const std::wstring& name) {
        player.Play(name); // result not looked at, as the program does
        std::lock_guard g(played.lock);
        played.names.push_back(name);
    });
    ASSERT_TRUE(thread.Start());
    thread.Enqueue(folder + L"missing.wav");
    ASSERT_TRUE(WaitUntil([&] { return played.Count() == 1; }));
    thread.Enqueue(wav);
    ASSERT_TRUE(WaitUntil([&] { return played.Count() == 2; }));
    thread.Stop();
    player.Close();
    EXPECT_EQ(player.DeviceId(), 0u);
    RemoveTree(folder);
}
