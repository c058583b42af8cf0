#pragma once
// The customer screens of points, exchange rates and notices against the test server: the
// customer fixture with the customer desk and the back office's notices (the month's included)
// answering, and the helpers to hand a screen a reply of a test's own.
#include "tests/screens/customer/CustomerFixture.h"
#include "tools/testserver/AdminBackOffice.h"
#include "tools/testserver/CustomerDesk.h"

#include "core/net/PacketCopy.h"
#include "core/net/ReplyRecords.h"

#include <cstring>
#include <optional>

class DeskScreenTest : public CustomerScreenTest {
protected:
    void SetUp() override
    {
        CustomerScreenTest::SetUp();
        desk = std::make_unique<testserver::CCustomerDesk>(server, *month);
        desk->Install();
        office = std::make_unique<testserver::CAdminBackOffice>(server, testserver::CAdminBackOffice::Scale{4, 2, 2});
        office->Install();
        testserver::AddMonthNotices(*office);
        month->SetClosureSink([this](const std::string& account) {
            day->CloseAccount(account);
            office->CloseAccount(account);
        });
    }
    void TearDown() override
    {
        CustomerScreenTest::TearDown();
        office.reset();
        desk.reset();
    }

    // The last request of a type the server took.
    std::optional<testserver::Packet> LastRequest(std::uint32_t type) const
    {
        std::optional<testserver::Packet> last;
        for (const auto& p : server.Received())
            if (p.Type() == type)
                last = p;
        return last;
    }
    template <class T> static T At(const testserver::Packet& p, std::size_t offset)
    {
        T value{};
        if (offset + sizeof value <= p.bytes.size())
            std::memcpy(&value, p.bytes.data() + offset, sizeof value);
        return value;
    }
    static std::string TextAt(const testserver::Packet& p, std::size_t offset, std::size_t width)
    {
        if (offset >= p.bytes.size())
            return {};
        const char* field = reinterpret_cast<const char*>(p.bytes.data()) + offset;
        return std::string(field, strnlen(field, std::min(width, p.bytes.size() - offset)));
    }
    // A reply as the receive code posts it.
    static void Post(CWnd& screen, UINT message, const std::vector<std::uint8_t>& bytes)
    {
        std::uint8_t* copy = MakePacketCopy(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        ::PostMessageW(screen.GetSafeHwnd(), message, reinterpret_cast<WPARAM>(copy),
                       static_cast<LPARAM>(bytes.size()));
    }
    template <class Record> static std::vector<std::uint8_t> Bytes(const Record& r)
    {
        std::vector<std::uint8_t> out(sizeof r);
        std::memcpy(out.data(), &r, sizeof r);
        return out;
    }
    template <class Head, class Row>
    static std::vector<std::uint8_t> ListBytes(const Head& head, const std::vector<Row>& rows)
    {
        std::vector<std::uint8_t> out = Bytes(head);
        for (const Row& r : rows) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
            out.insert(out.end(), p, p + sizeof r);
        }
        return out;
    }
    static std::wstring Text(CWnd& screen, int id) { return screen.GetDlgItem(id)->GetWindowText().GetString(); }

    std::unique_ptr<testserver::CCustomerDesk> desk;
    std::unique_ptr<testserver::CAdminBackOffice> office;
};
