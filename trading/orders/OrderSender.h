#pragma once
// SendOrder: the one way an order reaches the trading server. It checks the session and the
// record, builds request 22, writes one order-log line and hands the request to the network
// client. It never asks the user to confirm (that is each caller's job) and never touches the
// order store, which learns of the order from the server's reply.
#include "core/market/OrderData.h"
#include "core/net/PacketRecords.h"

#include <cstdint>
#include <string>

// What the sender needs of the program; the shell installs the real one, tests a fake.
class IOrderLink {
public:
    virtual ~IOrderLink() = default;
    // Connected to the server and logged in.
    virtual bool IsConnected() const = 0;
    virtual bool IsGuest() const = 0;
    virtual bool OnInterfaceThread() const = 0;
    // The guest refusal: a message box on the user-interface thread; from any other thread it
    // is posted to the main window, which shows it, so no worker ever waits on a modal window.
    virtual void ShowRefusal(const std::wstring& text) = 0;
    virtual void PostRefusal(const std::wstring& text) = 0;
    // True when the network client took the request.
    virtual bool Send(const order_request& request) = 0;
    // A finished line (stamp and CR LF included) for the order log.
    virtual void WriteOrderLog(const std::wstring& line) = 0;
    // The last trade price of `code` the ladder screen with that key shows (the second price of
    // its orders); 0.0 when the screen is gone or knows none.
    virtual double ScreenLastPrice(std::uint32_t ownerKey, const std::string& code) const = 0;
    // The administrator's own id, written on each line; empty for a customer login.
    virtual std::wstring OperatorId() const = 0;
};

// Installs the link (null removes it: every order is then refused).
void SetOrderLink(IOrderLink* link);
IOrderLink* GetOrderLink();

// True when the request went out; false after a refusal, which has been logged (and, for a
// guest, told to the user). Callers show their success text only on true.
bool SendOrder(order_data order);

// The requester key of the screen that sent the order a reply 23 answers. Replies of one
// connection come in the order their requests went, so the oldest sent order of the reply's
// account, code, kind and side is the one; older ones left unanswered before it are dropped.
// 0 when no sent order fits.
std::uint32_t TakeReplyOwner(const std::string& account, const std::string& code, int action, int side);

// Request 22 for a record as SendOrder sends it (`secondPrice` in the last field).
order_request BuildOrderRequest(const order_data& order, double secondPrice);

// The number of contracts a quantity text orders: digits, with "," only between groups of three
// ("1,000"), blanks around; 0 for any other text and for a count beyond 32 bits. Every order
// form checks and sends this one reading, so no text passes as one quantity and goes as another.
std::int32_t OrderQuantityOf(const std::wstring& text);

// What a screen's status line says when the server refused one of its orders: the server's
// reason, or a plain refusal when it gave none.
std::wstring OrderRefusalText(const std::wstring& reason);

// Why a record cannot be sent, or empty when it can.
std::wstring CheckOrderRecord(const order_data& order);

inline constexpr wchar_t kGuestOrderRefusal[] = L"Guest 계정은 주문이 불가합니다.";

// "[hh:mm:ss.mmm] " in local time, the stamp of every order, fill and stop-order log line.
std::wstring LogStamp();
// Texts of the log lines.
std::wstring SideText(int side);           // "매도" / "매수"
std::wstring ActionText(int action);       // "신규" / "정정" / "취소"
std::wstring PriceTypeText(int priceType); // "지정가" / "시장가"
// A price as the code shows it ("시장가" for a market order).
std::wstring OrderPriceText(const char* code, int priceType, double price);
