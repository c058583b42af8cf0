#pragma once
// One HTTPS POST of the web account check over the system's HTTPS connection.
#include "core/https/SslConnection.h"
#include "shell/app/WebAccountCheck.h"

// The exchange ends within `deadlineMs`; an answer past the size cap or the deadline is a
// failed send, with the connection's text.
IWebCheckHost::PostResult PostHttps(const std::wstring& host, int port, const char* object, const std::string* formBody,
                                    std::string& reply, std::wstring& error, int& code,
                                    std::uint32_t deadlineMs = CSslConnection::kDefaultDeadlineMs);
