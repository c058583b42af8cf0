#pragma once
// The operator's bank accounts the start-up download lists (CGlobal::m_pAdminAccounts), as the
// screens show them.
#include <optional>
#include <string>

// The first text (the account number, bytes 0 to 20) of record `index`, converted from the
// protocol's 8-bit text; nothing for an index outside the list or before the list arrived.
std::optional<std::wstring> GetAdminAccountText(int index);
// How many records the list has (0 before it arrived).
int GetAdminAccountCount();
