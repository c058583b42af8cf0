// Every shipped program and DLL carries the one version of the build, and the programs the
// application manifest: no common controls 6, Windows 8 and later, no DPI awareness.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "core/handoff/PeerWindow.h"
#include "updater/UpdaterText.h"

namespace {

const wchar_t* const kShipped[] = {L"Tavrin.exe",   L"Updater.exe",   L"Clock.exe",   L"Admpane.dll",
                                   L"Custpane.dll", L"Framework.dll", L"Panebase.dll"};

std::string ManifestOf(const std::wstring& path)
{
    HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return {};
    std::string text;
    if (HRSRC res = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)))
        if (HGLOBAL data = ::LoadResource(module, res))
            text.assign(static_cast<const char*>(::LockResource(data)), ::SizeofResource(module, res));
    ::FreeLibrary(module);
    return text;
}

} // namespace

TEST(ShippedFiles, EveryFileHasTheVersionAndEveryProgramTheManifest)
{
    const std::wstring folder = handoff::FolderOf(handoff::OwnProgramPath());
    for (const wchar_t* name : kShipped) {
        // Read from a copy: Wine has programs of its own by some of these names (clock.exe), and
        // its loader would hand out theirs.
        const std::wstring path = folder + L"copy-" + name;
        ASSERT_TRUE(::CopyFileW((folder + name).c_str(), path.c_str(), FALSE)) << updater::Narrow(name);
        EXPECT_EQ(updater::FileVersionOf(path), TAVRIN_VERSION_TEXT) << updater::Narrow(name);
        const std::string manifest = ManifestOf(path);
        if (std::wstring(name).ends_with(L".exe")) {
            EXPECT_NE(manifest.find("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"), std::string::npos)
                << updater::Narrow(name) << ": Windows 8 among the supported systems";
            EXPECT_NE(manifest.find("asInvoker"), std::string::npos) << updater::Narrow(name);
            EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos)
                << updater::Narrow(name) << ": the classic controls";
        } else {
            EXPECT_TRUE(manifest.empty()) << updater::Narrow(name);
        }
        ::DeleteFileW(path.c_str());
    }
}
