// Feeds arbitrary bytes to the master-code reply reader and the account-list reader, then
// runs the lookups over whatever was accepted.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"
#include "core/market/MarketNames.h"
#include "core/market/MasterCodeStore.h"
#include "core/market/VirtualAccount.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto store = std::make_shared<CMasterCodeStore>();
    if (store->Build(data, size) == 1) {
        InstallMasterCodeStore(store);
        for (const auto& r : store->IndexFutures())
            (void)CodeDisplayName(r.code);
        for (int k = 0; k < CMasterCodeStore::kMonthGroups; ++k) {
            for (const auto& r : store->IndexOptionGroup(k)) {
                BoardPosition pos;
                (void)LocateCodeInBoard(r.code, pos);
                (void)store->FindOppositeOption(r.code);
                std::wstring text;
                FormatPrice(r.code, text, 12345);
                (void)StepPriceByTicks(r.code, -3, r.current_price);
                (void)CountTicksInclusive(r.code, r.upper_limit, r.lower_limit);
                (void)TickDistance(r.code, r.upper_limit, r.lower_limit);
            }
            for (const auto& r : store->StockFuturesGroup(k)) {
                (void)CodeLongName(r);
                (void)StepPriceByTicks(r.code, 5, r.upper_limit);
                (void)CountTicksInclusive(r.code, r.upper_limit, r.lower_limit);
            }
        }
        for (int kind = PRODUCT_CRUDE_OIL; kind <= PRODUCT_EMINI_SP500; ++kind) {
            for (const auto& r : store->OverseasList(kind)) {
                std::wstring text;
                FormatPriceChange(r.code, text, 1, 2);
                (void)TickDistance(r.code, r.upper_limit, r.lower_limit);
                (void)StepPriceByTicks(r.code, -2, r.current_price);
                (void)ShortCode(r.code);
            }
        }
        (void)store->FindNearestStrike(250.0);
        (void)store->GetNameList();
        InstallMasterCodeStore(nullptr);
    }
    std::vector<tag_pk_virtual_account_list> rows;
    if (CVirtualAccount::ReadAccountListReply(data, size, rows)) {
        CVirtualAccount list;
        list.AppendAccounts(rows);
        CVirtualAccount other;
        other.AppendAccounts(rows);
        list.MergeAccounts(other);
        list.RemoveAccounts(other);
    }
    return 0;
}
