#pragma once
// One HTTPS POST of the web account check over the system's HTTPS connection.
#include "shell/app/WebAccountCheck.h"

IWebCheckHost::PostResult PostHttps(const std::wstring& host, int port, const char* object, const std::string* formBody,
                                    std::string& reply, std::wstring& error, int& code);
