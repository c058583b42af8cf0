#include "platform/wirelink/MyIOCP.h"

MyIOCP::~MyIOCP()
{
    Stop();
}

int MyIOCP::BuildPackageAndSend(int connection, unsigned size, const std::uint8_t* body, int /*flag*/)
{
    return SendPackage(static_cast<std::uint32_t>(connection), body, size) ? 1 : 0;
}
