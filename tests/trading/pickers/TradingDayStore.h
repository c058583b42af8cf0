#pragma once
// The test server's trading day as the program's current master-code store, optionally with
// one record changed first.
#include "core/market/MarketContext.h"
#include "core/market/MasterCodeStore.h"
#include "tools/testserver/StartupDownload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace daytest {

inline void InstallDay(const std::function<void(tag_pk_mastercode&)>& change = {})
{
    auto bytes = testserver::MasterCodeReply(0, {});
    if (change) {
        const std::size_t rows = (bytes.size() - 12) / sizeof(tag_pk_mastercode);
        for (std::size_t i = 0; i < rows; ++i) {
            tag_pk_mastercode r;
            std::memcpy(&r, bytes.data() + 12 + i * sizeof r, sizeof r);
            change(r);
            std::memcpy(bytes.data() + 12 + i * sizeof r, &r, sizeof r);
        }
    }
    auto store = std::make_shared<CMasterCodeStore>();
    ASSERT_EQ(store->Build(bytes.data(), bytes.size()), 1);
    InstallMasterCodeStore(store);
}

inline bool Is(const tag_pk_mastercode& r, const char* code)
{
    return std::strncmp(r.code, code, sizeof r.code) == 0;
}

} // namespace daytest
