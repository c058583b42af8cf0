#include <cstddef>
#include <string>

#include "platform/tamolib/Tamo.h"

std::wstring DefaultProtocolToWide(const char* text, std::size_t width)
{
    return CTamo::CharToString(text, width);
}
