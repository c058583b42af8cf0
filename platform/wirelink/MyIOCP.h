#pragma once
// MyIOCP: the client class of the network library; adds the package send to the engine.
#include "platform/wirelink/IOCPS.h"

class MyIOCP : public IOCPS {
public:
    MyIOCP() = default;
    ~MyIOCP() override;

    // Sends one package whose bytes are exactly `body` (type word first). The body stays the
    // caller's. The flag is part of the protocol catalogue but is not transmitted. Nonzero on
    // success. Virtual so that tests can capture what a builder sends.
    virtual int BuildPackageAndSend(int connection, unsigned size, const std::uint8_t* body, int flag);
};
