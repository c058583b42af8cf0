#include "shell/app/HttpsPost.h"

#include "core/https/SslConnection.h"
#include "platform/tamolib/Tamo.h"

IWebCheckHost::PostResult PostHttps(const std::wstring& host, int port, const char* object, const std::string* formBody,
                                    std::string& reply, std::wstring& error, int& code, std::uint32_t deadlineMs)
{
    CSslConnection connection;
    connection.SetDeadline(deadlineMs);
    connection.SetHost(CTamo::StringToChar(host));
    connection.SetObject(object);
    connection.SetPort(static_cast<std::uint16_t>(port));
    connection.SetAgentName("Tavrin");
    auto failed = [&](IWebCheckHost::PostResult result) {
        error = CTamo::CharToString(connection.GetErrorText());
        code = static_cast<int>(connection.GetErrorCode());
        return result;
    };
    if (!connection.ConnectToServer("POST"))
        return failed(IWebCheckHost::POST_CONNECT_FAILED);
    bool sent = formBody ? connection.SendFormRequest(formBody->data(), static_cast<std::uint32_t>(formBody->size()))
                         : connection.SendRequest();
    if (!sent)
        return failed(IWebCheckHost::POST_SEND_FAILED);
    reply = connection.ReadResponse();
    if (connection.ResponseCut())
        return failed(IWebCheckHost::POST_SEND_FAILED);
    return IWebCheckHost::POST_OK;
}
