#include "core/market/VirtualAccount.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/market/FieldText.h"
#include "core/market/MarketCode.h"
#include "core/market/MarketContext.h"

namespace {

std::string_view AccountOf(const tag_pk_virtual_account_list& r)
{
    return FieldText(r.account);
}

// Byte-wise, unsigned: std::string_view compares through char_traits, which compares as
// unsigned char.
bool AccountBefore(const tag_pk_virtual_account_list& a, const tag_pk_virtual_account_list& b)
{
    return AccountOf(a) < AccountOf(b);
}

} // namespace

CVirtualAccount::CVirtualAccount() = default;
CVirtualAccount::~CVirtualAccount() = default;

bool CVirtualAccount::ReadAccountListReply(const void* payload, std::size_t length,
                                           std::vector<tag_pk_virtual_account_list>& rows)
{
    rows.clear();
    constexpr std::size_t kHeader = sizeof(tag_pk_startup_list_header);
    constexpr std::size_t kRow = sizeof(tag_pk_virtual_account_list);
    if (!payload || length < kHeader)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(payload);
    tag_pk_startup_list_header header;
    std::memcpy(&header, bytes, kHeader);
    if (header.count < 0 || static_cast<std::size_t>(header.count) > (length - kHeader) / kRow)
        return false;
    rows.resize(static_cast<std::size_t>(header.count));
    if (!rows.empty())
        std::memcpy(rows.data(), bytes + kHeader, rows.size() * kRow);
    return true;
}

void CVirtualAccount::AppendAccount(const tag_pk_virtual_account_list& record)
{
    m_records.push_back(record);
    m_count = static_cast<int>(m_records.size());
}

void CVirtualAccount::AppendAccounts(const std::vector<tag_pk_virtual_account_list>& records)
{
    m_records.insert(m_records.end(), records.begin(), records.end());
    m_count = static_cast<int>(m_records.size());
}

void CVirtualAccount::AppendStartupAccounts(const std::vector<tag_pk_virtual_account_list>& records)
{
    if (GetLoginKind() != LOGIN_KIND_ADMIN) {
        AppendAccounts(records);
        return;
    }
    const std::wstring userId = GetLoginUserId();
    std::vector<tag_pk_virtual_account_list> own;
    std::vector<tag_pk_virtual_account_list> others;
    for (const auto& r : records)
        (IsOwnAccount(r, userId) ? own : others).push_back(r);
    std::stable_sort(own.begin(), own.end(), AccountBefore);
    m_records.insert(m_records.begin(), own.begin(), own.end());
    m_records.insert(m_records.end(), others.begin(), others.end());
    m_count = static_cast<int>(m_records.size());
}

const tag_pk_virtual_account_list* CVirtualAccount::FindAccount(const char* account) const
{
    if (!account || !*account || m_records.empty())
        return nullptr;
    const std::string_view key = BoundedText(account, sizeof(tag_pk_virtual_account_list::account));
    for (const auto& r : m_records)
        if (AccountOf(r) == key)
            return &r;
    return nullptr;
}

const tag_pk_virtual_account_list& CVirtualAccount::At(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_records.size())
        throw std::invalid_argument("CVirtualAccount: position outside the account list");
    return m_records[static_cast<std::size_t>(position)];
}

std::wstring CVirtualAccount::GetAccountNumber(int position) const
{
    return ProtocolToWide(AccountOf(At(position)));
}

std::wstring CVirtualAccount::GetAccountName(int position) const
{
    return ProtocolToWide(FieldText(At(position).name));
}

void CVirtualAccount::SetPasswordVerified(const std::wstring& account, bool verified)
{
    if (account.empty())
        return;
    if (verified)
        m_verified.insert(account);
    else
        m_verified.erase(account);
}

std::wstring CVirtualAccount::GetPassword(const std::wstring&) const
{
    return {};
}

bool CVirtualAccount::IsPasswordKnown(const std::wstring& account) const
{
    if (GetLoginKind() == LOGIN_KIND_ADMIN)
        return true;
    if (account.empty())
        return false;
    return m_verified.count(account) != 0;
}

void CVirtualAccount::SelectAccount(const std::wstring& account)
{
    m_currentAccount = account;
    if (IsDomesticAccount(account))
        m_domesticAccount = account;
    else
        m_overseasAccount = account;
}

bool CVirtualAccount::HasDomesticAccount() const
{
    return std::any_of(m_records.begin(), m_records.end(), [](const auto& r) {
        const std::string_view a = AccountOf(r);
        return a.size() > 4 && a[4] == '5';
    });
}

bool CVirtualAccount::HasOverseasAccount() const
{
    return std::any_of(m_records.begin(), m_records.end(), [](const auto& r) {
        const std::string_view a = AccountOf(r);
        return a.size() > 4 && a[4] == '3';
    });
}

bool CVirtualAccount::IsOwnAccount(const tag_pk_virtual_account_list& record, const std::wstring& userId) const
{
    return ProtocolToWide(FieldText(record.name)) == userId;
}

void CVirtualAccount::MergeAccounts(const CVirtualAccount& other)
{
    if (m_records.empty()) {
        AppendAccounts(other.m_records);
        return;
    }
    if (GetLoginKind() != LOGIN_KIND_ADMIN) {
        for (const auto& r : other.m_records) {
            auto it = m_records.begin();
            for (; it != m_records.end(); ++it) {
                if (AccountOf(*it) == AccountOf(r) || AccountBefore(r, *it))
                    break;
            }
            if (it != m_records.end() && AccountOf(*it) == AccountOf(r))
                *it = r;
            else
                m_records.insert(it, r);
        }
        m_count = static_cast<int>(m_records.size());
        return;
    }

    // Administrator: the own accounts form one block at the front, each part ordered by account.
    const std::wstring userId = GetLoginUserId();
    for (const auto& r : other.m_records) {
        const bool own = IsOwnAccount(r, userId);
        auto it = m_records.begin();
        // An account from another list part is skipped over: the own block first, then the rest.
        while (!own && it != m_records.end() && IsOwnAccount(*it, userId))
            ++it;
        bool placed = false;
        for (; it != m_records.end(); ++it) {
            if (own && !IsOwnAccount(*it, userId)) {
                m_records.insert(it, r);
                placed = true;
                break;
            }
            if (AccountOf(*it) == AccountOf(r)) {
                *it = r;
                placed = true;
                break;
            }
            if (AccountBefore(r, *it)) {
                m_records.insert(it, r);
                placed = true;
                break;
            }
        }
        if (!placed)
            m_records.push_back(r);
    }
    m_count = static_cast<int>(m_records.size());
}

void CVirtualAccount::RemoveAccounts(const CVirtualAccount& other)
{
    for (const auto& r : other.m_records) {
        auto it = std::find_if(m_records.begin(), m_records.end(),
                               [&r](const auto& mine) { return AccountOf(mine) == AccountOf(r); });
        if (it != m_records.end())
            m_records.erase(it);
    }
    m_count = static_cast<int>(m_records.size());
}

std::vector<std::wstring> CVirtualAccount::SaveVerified() const
{
    return std::vector<std::wstring>(m_verified.begin(), m_verified.end());
}

void CVirtualAccount::RestoreVerified(const std::vector<std::wstring>& accounts)
{
    m_verified.insert(accounts.begin(), accounts.end());
}
