#pragma once
// The module of the screen-base library this file is compiled into (each library has its own).
#include <windows.h>

HINSTANCE ScreenLibraryModule();
