#pragma once
// The code-page conversion that the platform supplies to TextConversion: the system's tables
// in the Windows build, none (the built-in UTF-8, ASCII and Latin-1) in the native build.
#include "core/xml/TextConversion.h"

struct TextConversionHooks {
    TextConversion::ToWideFn toWide;
    TextConversion::FromWideFn fromWide;
    int ansiCodePage;
};

TextConversionHooks PlatformTextConversionHooks();
