#pragma once
// An administrator logged in at the in-process test server with its back office, the real menu
// window as the screens' host, and the administrator library's screens registered.
#include "controls/grid/GridCtrl.h"
#include "core/global/Global.h"
#include "shell/menu/VEXALMenuDlg.h"
#include "tests/support/SampleSession.h"
#include "tests/support/UiTest.h"
#include "tools/testserver/AccountRisk.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace admintest {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

using test::OpenScreenOf;

template <class T> T At(const testserver::Packet& p, std::size_t offset)
{
    T v{};
    if (offset + sizeof(T) <= p.bytes.size())
        std::memcpy(&v, p.bytes.data() + offset, sizeof(T));
    return v;
}
std::string TextAt(const testserver::Packet& p, std::size_t offset, std::size_t width);

// A list reply of `rows` records (header type, key, result, count).
template <class Row>
Bytes ListOf(std::uint32_t type, std::uint32_t key, std::uint32_t result, const std::vector<Row>& rows)
{
    list_reply_header h{type, key, result, static_cast<std::int32_t>(rows.size())};
    Bytes out(reinterpret_cast<const std::uint8_t*>(&h), reinterpret_cast<const std::uint8_t*>(&h) + sizeof h);
    for (const Row& r : rows)
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&r),
                   reinterpret_cast<const std::uint8_t*>(&r) + sizeof r);
    return out;
}
template <class T> Bytes BytesOf(const T& record)
{
    return Bytes(reinterpret_cast<const std::uint8_t*>(&record),
                 reinterpret_cast<const std::uint8_t*>(&record) + sizeof record);
}

// Clicks the check box of a grid cell as a user does.
void ClickCheckBox(CGridCtrl& grid, int row, int col);
// Clicks column 0 of a grid row as a user does.
void ClickRow(CGridCtrl& grid, int row);

class AdminScreens : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects and logs in as `user` (an administrator by default) and waits for the server to
    // know the connection by it.
    void LogIn(const char* user = "admin01", const char* password = "admin1234");
    // Waits for the n-th request of a type (counting from 1), as the server got it.
    std::optional<testserver::Packet> WaitRequest(std::uint32_t type, std::size_t n = 1,
                                                  std::chrono::milliseconds timeout = 5000ms);
    std::size_t RequestCount(std::uint32_t type) const;
    std::vector<std::wstring> LogLines();

    testserver::CTestServer server;
    std::unique_ptr<testserver::CAdminBackOffice> office;
    std::unique_ptr<testserver::CAccountRisk> risk; // the risk book on the office's accounts
    CVEXALMenuDlg menuWnd;
    std::mutex lock;
    std::vector<std::wstring> logLines;
    std::vector<std::wstring> sounds;
};

} // namespace admintest
