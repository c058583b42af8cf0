#pragma once
// CVirtualAccount: the logged-in user's accounts as the server lists them, the account
// passwords already typed in this login, and the current account choices of the screens.
#include <cstddef>
#include <string>
#include <unordered_map>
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

    void SetPassword(const std::wstring& account, const std::wstring& password);
    std::wstring GetPassword(const std::wstring& account) const;
    bool IsPasswordKnown(const std::wstring& account) const;

    void SelectAccount(const std::wstring& account);
    const std::wstring& GetCurrentAccount() const { return m_currentAccount; }
    const std::wstring& GetDomesticAccount() const { return m_domesticAccount; }
    const std::wstring& GetOverseasAccount() const { return m_overseasAccount; }

    bool HasDomesticAccount() const;
    bool HasOverseasAccount() const;

    void MergeAccounts(const CVirtualAccount& other);
    void RemoveAccounts(const CVirtualAccount& other);

    // The password cache as two parallel lists, for carrying it into a replacement list.
    int SavePasswords(std::vector<std::wstring>& accounts, std::vector<std::wstring>& passwords) const;
    void RestorePasswords(int count, std::vector<std::wstring>& accounts, std::vector<std::wstring>& passwords);

private:
    const tag_pk_virtual_account_list& At(int position) const;
    bool IsOwnAccount(const tag_pk_virtual_account_list& record, const std::wstring& userId) const;

    int m_count = 0;
    std::vector<tag_pk_virtual_account_list> m_records;
    std::unordered_map<std::wstring, std::wstring> m_passwords;
    std::wstring m_currentAccount;
    std::wstring m_domesticAccount;
    std::wstring m_overseasAccount;
};
