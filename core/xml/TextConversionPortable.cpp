#include "core/xml/TextConversionPlatform.h"
#include "core/xml/XmlSystemText.h"

TextConversionHooks PlatformTextConversionHooks()
{
    return {nullptr, nullptr, 1252};
}

void InstallSystemTextConversion()
{
    TextConversion::SetSystemHooks(nullptr, nullptr);
    TextConversion::SetAnsiCodePage(1252);
}
