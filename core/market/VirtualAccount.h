#pragma once
// CVirtualAccount: the logged-in user's accounts as the server lists them, which of them the
// server has accepted an account password for in this login, and the current account choices
// of the screens. No password text is ever kept: a screen sends what the user typed and forgets it.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/market/MarketRecords.h"

class CVirtualAccount {
public:
    CVirtualAccount();
    virtual ~CVirtualAccount();

    // Reads the rows of an account-list reply (type, key, count, then 55-byte rows). False
    // when the payload cannot hold the count it announces; nothing is read then.
    static bool ReadAccountListReply(const void* payload, std::size_t length,
                                     std::vector<tag_pk_virtual_account_list>& rows);

    void AppendAccount(const tag_pk_virtual_account_list& record);
    void AppendAccounts(const std::vector<tag_pk_virtual_account_list>& records);
    // The start-up order: a customer's rows as received; for an administrator the own rows
    // (name equal to the user id) sorted by account at the front, then the others as received.
    void AppendStartupAccounts(const std::vector<tag_pk_virtual_account_list>& records);

    int GetCount() const { return m_count; }
    const std::vector<tag_pk_virtual_account_list>& GetRecords() const { return m_records; }

    // The first record with that number; null for an empty text or an unknown account.
    const tag_pk_virtual_account_list* FindAccount(const char* account) const;
    // A position outside the list throws std::invalid_argument.
    std::wstring GetAccountNumber(int position) const;
    std::wstring GetAccountName(int position) const;

    // Reply 8 with result 1 for the account (the reply's echo of the password is never read).
    void SetPasswordVerified(const std::wstring& account, bool verified = true);
    // Always empty: kept for the screens that refill a password box, which then stays empty.
    std::wstring GetPassword(const std::wstring& account) const;
    // Verified in this login (an administrator needs no account password).
    bool IsPasswordKnown(const std::wstring& account) const;
    // Logout and a lost connection: every account must be verified again.
    void ClearVerified() { m_verified.clear(); }

    void SelectAccount(const std::wstring& account);
    const std::wstring& GetCurrentAccount() const { return m_currentAccount; }
    const std::wstring& GetDomesticAccount() const { return m_domesticAccount; }
    const std::wstring& GetOverseasAccount() const { return m_overseasAccount; }

    bool HasDomesticAccount() const;
    bool HasOverseasAccount() const;

    void MergeAccounts(const CVirtualAccount& other);
    void RemoveAccounts(const CVirtualAccount& other);

    // The verified accounts, for carrying them into a replacement list.
    std::vector<std::wstring> SaveVerified() const;
    void RestoreVerified(const std::vector<std::wstring>& accounts);

private:
    const tag_pk_virtual_account_list& At(int position) const;
    bool IsOwnAccount(const tag_pk_virtual_account_list& record, const std::wstring& userId) const;

    int m_count = 0;
    std::vector<tag_pk_virtual_account_list> m_records;
    std::unordered_set<std::wstring> m_verified;
    std::wstring m_currentAccount;
    std::wstring m_domesticAccount;
    std::wstring m_overseasAccount;
};
