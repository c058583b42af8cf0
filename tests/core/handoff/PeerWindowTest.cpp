#include "core/handoff/PeerWindow.h"

#include <gtest/gtest.h>

using namespace handoff;

TEST(PeerWindow, WindowIsMatchedToTheProgramThatOwnsIt)
{
    HWND wnd = CreateWindowExW(0, L"STATIC", L"peer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    std::wstring self = OwnProgramPath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(IsWindowOfProgram(wnd, self));
    // Same file spelled in another case and through "..": still the same program.
    std::wstring folder = FolderOf(self);
    std::wstring name = self.substr(folder.size());
    std::wstring upper = self;
    CharUpperW(upper.data());
    EXPECT_TRUE(IsWindowOfProgram(wnd, upper));
    std::wstring last = folder.substr(FolderOf(folder.substr(0, folder.size() - 1)).size()); // the folder's own name
    EXPECT_TRUE(IsWindowOfProgram(wnd, folder + L"..\\" + last + name));
    EXPECT_FALSE(IsWindowOfProgram(wnd, folder + L"Updater.exe"));
    EXPECT_FALSE(IsWindowOfProgram(wnd, L""));
    DestroyWindow(wnd);
    EXPECT_FALSE(IsWindowOfProgram(wnd, self));
    EXPECT_FALSE(IsWindowOfProgram(nullptr, self));
}

TEST(PeerWindow, FolderOfKeepsTheTrailingBackslash)
{
    EXPECT_EQ(FolderOf(L"C:\\a\\b.exe"), L"C:\\a\\");
    EXPECT_EQ(FolderOf(L"C:\\a\\"), L"C:\\a\\");
    EXPECT_EQ(FolderOf(L"b.exe"), L"");
}
