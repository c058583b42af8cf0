#pragma once
// The framework is built for wide characters. An 8-bit build of these controls must see the
// framework's virtual functions under the names the DLL has, so the one name that windows.h
// switches by character width is pinned to its wide form before the framework is included.

#include <windows.h>

#ifndef UNICODE
#undef DefWindowProc
#define DefWindowProc DefWindowProcW
#endif
