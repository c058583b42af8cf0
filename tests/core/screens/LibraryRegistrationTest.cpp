// A library's registration against the catalogue's library column: the named library's creator
// is kept, another library's (or one for a number with no row) is refused, logged and leaves
// what was registered before.
#include "core/screens/LibraryRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A host the creators under test are handed and never use.
class UnusedHost : public IScreenHost {
public:
    IScreenServices& Services() override { std::abort(); } // no screen opens here
    std::uint32_t NextRequesterKey() const override { return 0; }
    int PlaceNewScreen(int, CDialog&, int, const std::function<void(std::uint32_t)>&, IScreenIntake*) override
    {
        return 0;
    }
    const screen_layout_data* LayoutRow(int) const override { return nullptr; }
    bool ScreenClosing(std::uint32_t) override { return false; }
    int OpenScreenCount() const override { return 0; }
    void SetUpdateRecord(std::uint32_t, const wchar_t*, const char*) override {}
    void BroadcastUpdate(int) override {}
    void BroadcastAccountVerified(const char*) override {}
};

class LibraryRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearScreenCreators();
        SetScreenCreatorLog([this](const std::wstring& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        SetScreenCreatorLog({});
        ClearScreenCreators();
    }
    static ScreenCreator Returning(int value)
    {
        return [value](IScreenHost&, int, int) { return value; };
    }
    // The registered creator's answer; -1 with none.
    static int Opened(int screen)
    {
        UnusedHost host;
        ScreenCreator creator = FindScreenCreator(screen);
        return creator ? creator(host, -1, 0) : -1;
    }
    std::vector<std::wstring> log;
};

TEST_F(LibraryRegistration, TheRowsLibraryRegistersAndNothingIsLogged)
{
    EXPECT_TRUE(RegisterLibraryScreen(screens::kWindows, 1202, Returning(7)));
    EXPECT_TRUE(RegisterLibraryScreen(screens::kCustomer, 1204, Returning(8)));
    EXPECT_TRUE(RegisterLibraryScreen(screens::kLadder, 1201, Returning(9)));
    EXPECT_TRUE(RegisterLibraryScreen(screens::kAdmin, 1109, Returning(10)));
    EXPECT_EQ(Opened(1202), 7);
    EXPECT_EQ(Opened(1204), 8);
    EXPECT_EQ(Opened(1201), 9);
    EXPECT_EQ(Opened(1109), 10);
    EXPECT_TRUE(log.empty());
}

TEST_F(LibraryRegistration, AnotherLibrarysCreatorIsRefusedAndLogged)
{
    struct Case {
        screens::ScreenLibrary library;
        int screen;
        const wchar_t* said;
    };
    const Case cases[] = {
        {screens::kCustomer, 1202,
         L"screen 1202 registered by the customer screens: its catalogue row names the trading windows; refused"},
        {screens::kWindows, 1201,
         L"screen 1201 registered by the trading windows: its catalogue row names the ladder; refused"},
        {screens::kCustomer, 1109,
         L"screen 1109 registered by the customer screens: its catalogue row names the administrator screens; refused"},
        {screens::kCustomer, 1001,
         L"screen 1001 registered by the customer screens: its catalogue row names the menu; refused"},
        {screens::kAdmin, 4242, L"screen 4242 registered by the administrator screens: no catalogue row; refused"},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_FALSE(RegisterLibraryScreen(c.library, c.screen, Returning(1))) << c.screen;
        EXPECT_EQ(Opened(c.screen), -1) << c.screen;
        ASSERT_EQ(log.size(), 1u) << c.screen;
        EXPECT_EQ(log[0], c.said);
    }
}

TEST_F(LibraryRegistration, ARefusalLeavesTheRightfulCreator)
{
    ASSERT_TRUE(RegisterLibraryScreen(screens::kWindows, 1202, Returning(5)));
    EXPECT_FALSE(RegisterLibraryScreen(screens::kCustomer, 1202, Returning(6)));
    EXPECT_EQ(Opened(1202), 5);
}

TEST_F(LibraryRegistration, RefusedWithoutALogStillRefuses)
{
    SetScreenCreatorLog({});
    EXPECT_FALSE(RegisterLibraryScreen(screens::kCustomer, 1202, Returning(1)));
    EXPECT_EQ(Opened(1202), -1);
}

} // namespace
