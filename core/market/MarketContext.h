#pragma once
// The process-wide facts that the market-code functions read: the current master-code store,
// the exchange rate, the login, and the hooks to the Win32 side (text conversion, message
// boxes, screen broadcasts). The global state sets them; tests set their own.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CMasterCodeStore;

// The current store. A holder keeps the store alive while it reads it, so a worker thread's
// lookup never meets a store freed by a replacement.
std::shared_ptr<CMasterCodeStore> CurrentMasterCodeStore();
// Installs a new current store (null removes it); the previous one is released once its
// last reader lets go. Waits for the short reads of CurrentStoreReader still in the old store.
void InstallMasterCodeStore(std::shared_ptr<CMasterCodeStore> store);

// A short read of the current store on any thread, for the receive path: no lock, no counted
// reference, no allocation. The store stays alive while the reader exists; keep it for one
// lookup, and install no store while holding one (the install would wait for itself).
class CurrentStoreReader {
public:
    CurrentStoreReader();
    ~CurrentStoreReader();
    CurrentStoreReader(const CurrentStoreReader&) = delete;
    CurrentStoreReader& operator=(const CurrentStoreReader&) = delete;
    const CMasterCodeStore* get() const { return m_pStore; }
    const CMasterCodeStore* operator->() const { return m_pStore; }
    explicit operator bool() const { return m_pStore != nullptr; }

private:
    unsigned m_nSide;
    const CMasterCodeStore* m_pStore;
};

// Won per dollar, applied to the overseas contract multipliers.
double GetExchangeRate();
void SetExchangeRate(double rate);

// Login kind (54 customer, 55 administrator) and the logged-in user id.
int GetLoginKind();
std::wstring GetLoginUserId();
void SetLogin(int loginKind, const std::wstring& userId);

// Turns protocol text (code page 949) into wide text. The default widens each byte, which is
// right for the ASCII codes and numbers; the Windows build installs the code page converter.
using TextConverter = std::wstring (*)(const char* text, std::size_t width);
void SetTextConverter(TextConverter converter);
std::wstring ProtocolToWide(std::string_view text);

// Shows a failure message to the user (a message box on the Win32 side).
void SetMarketMessageSink(std::function<void(const std::wstring&)> sink);
void ShowMarketMessage(const std::wstring& text);

// Tells the open screens that a code's text changed (screen update kind 8).
void SetCodeTextListener(std::function<void(const std::string& code)> listener);
void NotifyCodeTextChanged(const std::string& code);
