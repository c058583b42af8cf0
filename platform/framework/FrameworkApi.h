#pragma once
// Export macro and the Win32 headers every framework header needs.
#include <windows.h>
#include <commctrl.h>

#ifdef FRAMEWORK_BUILD
#define FRAMEWORK_API __declspec(dllexport)
#else
#define FRAMEWORK_API __declspec(dllimport)
#endif

// The image base of the module that expands this macro: a DLL passes it as its resource module.
extern "C" IMAGE_DOS_HEADER __ImageBase;
#define AFX_THIS_MODULE() (reinterpret_cast<HINSTANCE>(&__ImageBase))
