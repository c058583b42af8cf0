#include <atomic>
#include <stdexcept>
#include <thread>

#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MasterCodeStore.h"
#include "tests/core/market/MarketFixture.h"

using namespace market_test;

namespace {

std::string CodeOf(const tag_pk_mastercode* r)
{
    return r ? std::string(FieldText(r->code)) : std::string("(null)");
}

struct BuildResult {
    int result;
    std::wstring message;
    int shown;
};

BuildResult BuildWithMessages(const std::vector<unsigned char>& bytes)
{
    BuildResult out{0, L"", 0};
    SetMarketMessageSink([&out](const std::wstring& text) {
        out.message = text;
        ++out.shown;
    });
    CMasterCodeStore store;
    out.result = store.Build(bytes.data(), bytes.size());
    SetMarketMessageSink(nullptr);
    if (out.shown) {
        EXPECT_EQ(store.GetLastError(), out.message);
    }
    EXPECT_FALSE(out.result == 0 && store.HasMasterCodes());
    return out;
}

std::vector<tag_pk_mastercode> Without(std::vector<tag_pk_mastercode> v, int kind)
{
    std::erase_if(v, [kind](const tag_pk_mastercode& r) { return r.product_kind == kind; });
    return v;
}

} // namespace

TEST(MasterCodeStoreBuild, SortsGroupsAndBuildsMonthsAndStrikes)
{
    auto store = BuildStore(StandardRecords());
    ASSERT_TRUE(store->HasMasterCodes());
    EXPECT_EQ(store->GetCount(PRODUCT_INDEX_FUTURES), 2);
    EXPECT_EQ(store->GetCount(PRODUCT_INDEX_OPTIONS), 8);
    EXPECT_EQ(store->GetCount(PRODUCT_STOCK_FUTURES), 2);
    EXPECT_EQ(store->GetCount(PRODUCT_EURO_FX), 1);

    // Index futures by month order; option groups by code (calls first, strikes ascending);
    // stock futures by name.
    EXPECT_EQ(CodeOf(&store->IndexFutures()[0]), Code('1', "01", '3'));
    const auto& march = store->IndexOptionGroup(0);
    ASSERT_EQ(march.size(), 6u);
    EXPECT_EQ(CodeOf(&march[0]), Code('2', "01", '3', "250"));
    EXPECT_EQ(CodeOf(&march[2]), Code('2', "01", '3', "255"));
    EXPECT_EQ(CodeOf(&march[3]), Code('3', "01", '3', "250"));
    EXPECT_EQ(std::string(FieldText(store->StockFuturesGroup(0)[0].name)), "HYUNDAI");

    EXPECT_EQ(store->IndexFuturesMonths(), (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(store->IndexOptionMonths(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(store->MiniOptionMonths(), (std::vector<int32_t>{3}));
    EXPECT_EQ(store->StockFuturesMonths(), (std::vector<int32_t>{3}));
    EXPECT_EQ(store->IndexOptionStrikes(0), (std::vector<double>{250.0, 252.5, 255.0}));
    EXPECT_EQ(store->IndexOptionStrikes(1), (std::vector<double>{260.0}));
    EXPECT_EQ(store->MiniOptionStrikes(0), (std::vector<double>{300.0}));
    EXPECT_TRUE(store->IndexOptionStrikes(4).empty());
    EXPECT_EQ(store->GetCodeCount(), StandardRecords().size());
    EXPECT_EQ(store->GetDefaultDomesticCode(), Code('1', "01", '3'));
    EXPECT_EQ(store->GetDefaultOverseasCode(), "CLH25_0001");
}

TEST(MasterCodeStoreBuild, RejectsBadListsWithTheirMessage)
{
    const wchar_t* kCount = L"종목 코드 수신에 에러가 발생하였습니다.";
    auto standard = StandardRecords();

    auto unknownKind = standard;
    unknownKind.push_back(Rec("XX", 130));
    auto oddOptions = standard;
    oddOptions.push_back(Rec(Code('2', "01", '3', "257"), PRODUCT_INDEX_OPTIONS, 1).Strike(257.5));
    auto oddMini = standard;
    oddMini.push_back(Rec(Code('2', "05", '3', "302"), PRODUCT_MINI_OPTIONS, 1).Strike(302.5));
    auto badMonthGroup = standard;
    badMonthGroup.push_back(Rec(Code('1', "13", '3'), PRODUCT_STOCK_FUTURES, 5));

    auto shortPayload = Payload(standard);
    shortPayload.resize(shortPayload.size() - 1); // the last record is not all there
    auto negative = Payload(standard, -1);
    tag_pk_startup_list_header h{14, 7, -3};
    std::memcpy(negative.data(), &h, sizeof h);

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const wchar_t* message;
    } cases[] = {
        {"unknown product kind", Payload(unknownKind), kCount},
        {"odd index options", Payload(oddOptions), L"지수옵션 종목 코드에 에러가 발생하였습니다."},
        {"odd mini options", Payload(oddMini), L"미니옵션 종목 코드에 에러가 발생하였습니다."},
        {"no Euro FX", Payload(Without(standard, PRODUCT_EURO_FX)), L"해외선물 코드에 에러가 발생하였습니다."},
        {"no crude oil", Payload(Without(standard, PRODUCT_CRUDE_OIL)), L"해외선물 코드에 에러가 발생하였습니다."},
        {"month group 5", Payload(badMonthGroup), kCount},
        {"count beyond the payload", shortPayload, kCount},
        {"negative count", negative, kCount},
        {"no header", std::vector<unsigned char>(11, 0), kCount},
    };
    for (const auto& c : cases) {
        const BuildResult r = BuildWithMessages(c.bytes);
        EXPECT_EQ(r.result, 0) << c.what;
        EXPECT_EQ(r.shown, 1) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }

    const BuildResult empty = BuildWithMessages(Payload({}));
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.shown, 0);
}

TEST(MasterCodeStoreBuild, AcceptsAnEvenOptionCountWhateverTheRights)
{
    auto records = Without(StandardRecords(), PRODUCT_INDEX_OPTIONS);
    const char* strikes[] = {"250", "252", "255", "257", "260", "262"};
    for (int i = 0; i < 4; ++i)
        records.push_back(Rec(Code('2', "01", '3', strikes[i]), PRODUCT_INDEX_OPTIONS, 1));
    for (int i = 0; i < 6; ++i)
        records.push_back(Rec(Code('3', "01", '3', strikes[i]), PRODUCT_INDEX_OPTIONS, 1));
    auto bytes = Payload(records);
    CMasterCodeStore store;
    EXPECT_EQ(store.Build(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(store.GetCount(PRODUCT_INDEX_OPTIONS), 10);
}

TEST(MasterCodeStoreBuild, TrailingBytesAfterTheRecordsAreIgnored)
{
    auto bytes = Payload(StandardRecords());
    bytes.resize(bytes.size() + 100, 0xEE);
    CMasterCodeStore store;
    EXPECT_EQ(store.Build(bytes.data(), bytes.size()), 1);
}

TEST(MasterCodeStoreLookup, FirstCopyOfADuplicateCodeWins)
{
    auto records = StandardRecords();
    const std::string dup = "DUPCODE";
    // Index futures come first in the index; within the list the month order decides.
    records.push_back(Rec(dup, PRODUCT_GOLD).Name("gold copy"));
    records.push_back(Rec(dup, PRODUCT_INDEX_FUTURES, 4).Name("later future"));
    records.push_back(Rec(dup, PRODUCT_INDEX_FUTURES, 3).Name("first future"));
    auto store = BuildStore(records);
    tag_pk_mastercode out{};
    ASSERT_EQ(store->GetMasterCode(dup.c_str(), &out), 1);
    EXPECT_EQ(std::string(FieldText(out.name)), "first future");
    EXPECT_EQ(store->GetProductKind(dup.c_str()), PRODUCT_INDEX_FUTURES);
}

TEST(MasterCodeStoreLookup, MissValuesAndDecimals)
{
    auto store = BuildStore(StandardRecords());
    tag_pk_mastercode out{};
    out.product_kind = 777;
    EXPECT_EQ(store->GetMasterCode("NOPE", &out), 0);
    EXPECT_EQ(int32_t{out.product_kind}, 777); // untouched
    EXPECT_EQ(store->GetProductKind("NOPE"), -1);
    EXPECT_EQ(store->GetMarketKind(nullptr), -1);
    EXPECT_EQ(store->GetTickSize("NOPE"), -1.0);
    EXPECT_EQ(store->FindIndexA("NOPE"), -1);

    struct {
        std::string code;
        int decimals;
    } cases[] = {
        {"CLH25_0001", 2},                             // from the record
        {"6EH25_0001", 5},                             // record gives none: by product kind
        {"GCJ25_0001", 1}, {Code('1', "01", '3'), -1}, // a domestic record without decimals
        {"NOPE", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store->GetPriceDecimals(c.code.c_str()), c.decimals) << c.code;
}

TEST(MasterCodeStoreLookup, UnterminatedCodeFieldIsReadToItsWidth)
{
    auto records = StandardRecords();
    Rec full("ABCDEFGHIJKLM", PRODUCT_GOLD); // 13 characters: no terminating zero
    records.push_back(full);
    auto store = BuildStore(records);
    EXPECT_EQ(store->GetProductKind("ABCDEFGHIJKLM"), PRODUCT_GOLD);
    // A caller passing the record's own field must not read past it.
    const tag_pk_mastercode copy = full;
    EXPECT_EQ(store->GetProductKind(copy.code), PRODUCT_GOLD);
}

TEST(MasterCodeStoreLookup, NearestStrike)
{
    auto records = Without(StandardRecords(), PRODUCT_INDEX_OPTIONS);
    for (char right : {'2', '3'}) {
        records.push_back(Rec(Code(right, "01", '3', "250"), PRODUCT_INDEX_OPTIONS, 1).Strike(250.0));
        records.push_back(Rec(Code(right, "01", '3', "255"), PRODUCT_INDEX_OPTIONS, 1).Strike(255.0));
    }
    auto store = BuildStore(records);
    struct {
        double price;
        double strike;
    } cases[] = {{252.5, 250.0},  {252.4, 250.0}, {252.6, 255.0}, {254.0, 255.0},
                 {1000.0, 255.0}, {1.0, 250.0},   {0.0, 0.0},     {-5.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(store->FindNearestStrike(c.price), c.strike) << c.price;

    CMasterCodeStore empty;
    EXPECT_EQ(empty.FindNearestStrike(250.0), 0.0);
}

TEST(MasterCodeStoreLookup, OptionByStrikeAndOpposite)
{
    auto store = BuildStore(StandardRecords());
    EXPECT_EQ(CodeOf(store->FindOptionByStrike(0, 0, 252.5)), Code('2', "01", '3', "252"));
    EXPECT_EQ(CodeOf(store->FindOptionByStrike(1, 0, 252.5)), Code('3', "01", '3', "252"));
    EXPECT_EQ(CodeOf(store->FindOptionByStrike(0, 1, 260.0)), Code('2', "01", '4', "260"));
    EXPECT_EQ(store->FindOptionByStrike(0, 0, 252.49999), nullptr); // exact compare
    EXPECT_EQ(store->FindOptionByStrike(0, 4, 252.5), nullptr);
    EXPECT_EQ(store->FindOptionByStrike(2, 0, 252.5), nullptr);
    EXPECT_EQ(CodeOf(store->FindMiniOptionByStrike(1, 0, 300.0)), Code('3', "05", '3', "300"));

    EXPECT_EQ(CodeOf(store->FindOppositeOption(Code('2', "01", '3', "255").c_str())), Code('3', "01", '3', "255"));
    EXPECT_EQ(CodeOf(store->FindOppositeOption(Code('3', "01", '4', "260").c_str())), Code('2', "01", '4', "260"));
    EXPECT_EQ(store->FindOppositeOption(Code('2', "05", '3', "300").c_str()), nullptr); // mini option
    EXPECT_EQ(store->FindOppositeOption(Code('1', "01", '3').c_str()), nullptr);
    EXPECT_EQ(store->FindOppositeOption(nullptr), nullptr);
    EXPECT_EQ(store->FindOppositeOption("NOPE"), nullptr);
}

TEST(MasterCodeStoreLookup, FuturesMonthsAndPositions)
{
    auto store = BuildStore(StandardRecords());
    EXPECT_EQ(store->MonthAtA(0), 3);
    EXPECT_EQ(store->MonthAtA(1), 6);
    EXPECT_EQ(store->MonthAtB(0), 3);
    EXPECT_THROW(store->MonthAtA(2), std::invalid_argument);
    EXPECT_THROW(store->MonthAtB(-1), std::invalid_argument);
    EXPECT_EQ(CodeOf(store->FindByMonthA(1)), Code('1', "01", '6'));
    EXPECT_EQ(CodeOf(store->FindByMonthB(0)), Code('1', "05", '3'));
    EXPECT_THROW(store->FindByMonthA(2), std::invalid_argument);
    EXPECT_EQ(CMasterCodeStore().FindByMonthA(9), nullptr); // no records: k is not looked at

    EXPECT_EQ(store->FindIndexA(Code('1', "01", '6').c_str()), 1);
    EXPECT_EQ(store->FindIndexB(Code('1', "05", '3').c_str()), 0);
    EXPECT_EQ(FindCodeIndex(store.get(), Code('1', "01", '6').c_str()), 1);
    EXPECT_EQ(FindCodeIndex(nullptr, Code('1', "01", '6').c_str()), -1);
    EXPECT_EQ(GetCodeMonth(Code('1', "01", 'B').c_str()), 11);
    EXPECT_EQ(GetCodeMonth("SHORT"), 0);
}

TEST(MasterCodeStoreLookup, NameListIsTrimmedInListOrder)
{
    auto store = BuildStore(StandardRecords());
    EXPECT_EQ(store->GetNameList(), (std::vector<std::wstring>{L"K200 F 2503", L"K200 F 2506"}));
    EXPECT_EQ(store->GetNameList().size(), 2u); // refilled, not appended
}

TEST(MasterCodeStoreUpdate, CurrentPriceReachesTheIndexAndOverseasLists)
{
    auto store = BuildStore(StandardRecords());
    tag_pk_mastercode quote = Rec("CLH25_0001", PRODUCT_CRUDE_OIL).Price(85.27);
    store->UpdateRecordValue(quote);
    tag_pk_mastercode out{};
    store->GetMasterCode("CLH25_0001", &out);
    EXPECT_EQ(double{out.current_price}, 85.27);
    EXPECT_EQ(double{store->OverseasList(PRODUCT_CRUDE_OIL)[0].current_price}, 85.27);

    tag_pk_mastercode future = Rec(Code('1', "01", '3'), PRODUCT_INDEX_FUTURES).Price(252.35);
    store->UpdateRecordValue(future);
    store->GetMasterCode(future.code, &out);
    EXPECT_EQ(double{out.current_price}, 252.35);
    EXPECT_EQ(double{store->IndexFutures()[0].current_price}, 0.0); // domestic lists are left alone
}

TEST(MasterCodeStoreUpdate, CodeTextIsKeptAndAnnounced)
{
    auto store = BuildStore(StandardRecords());
    std::vector<std::string> announced;
    SetCodeTextListener([&announced](const std::string& code) { announced.push_back(code); });
    store->SetCodeText("CLH25_0001", "memo");
    SetCodeTextListener(nullptr);
    EXPECT_EQ(store->GetCodeText("CLH25_0001"), L"memo");
    EXPECT_EQ(store->GetCodeText("NOPE"), L"");
    EXPECT_EQ(announced, (std::vector<std::string>{"CLH25_0001"}));
}

TEST(MasterCodeStoreInstall, ReplacedStoreLivesWhileAReaderHoldsIt)
{
    auto first = BuildStore(StandardRecords());
    std::weak_ptr<CMasterCodeStore> watch = first;
    InstallMasterCodeStore(std::move(first));
    auto reader = CurrentMasterCodeStore();
    InstallMasterCodeStore(BuildStore(StandardRecords()));
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(reader->GetProductKind("CLH25_0001"), PRODUCT_CRUDE_OIL);
    reader.reset();
    EXPECT_TRUE(watch.expired());
    InstallMasterCodeStore(nullptr);
}

TEST(MasterCodeStoreInstall, LookupsOnOtherThreadsNeverMeetAFreedStore)
{
    // Two threads look a code up as the receive path does while stores are replaced and
    // removed under them; a lookup sees a whole store or none (the sanitizer build checks
    // that no freed store is read).
    InstallMasterCodeStore(BuildStore(StandardRecords()));
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    auto reader = [&] {
        while (!stop) {
            const int kind = GetProductKind("CLH25_0001");
            if (kind != PRODUCT_CRUDE_OIL && kind != -1)
                ++wrong;
        }
    };
    std::thread a(reader), b(reader);
    for (int i = 0; i < 40; ++i)
        InstallMasterCodeStore(i % 5 == 4 ? nullptr : BuildStore(StandardRecords()));
    stop = true;
    a.join();
    b.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(GetProductKind("CLH25_0001"), -1); // the last install removed the store
    InstallMasterCodeStore(nullptr);
}
