#pragma once
// Panebase.dll: the resizable dialog base and the small control wrappers both screen-base
// libraries and the program share. One module exports them, so there is one copy of each class.
#ifdef PANEBASE_BUILD
#define PANEBASE_API __declspec(dllexport)
#else
#define PANEBASE_API __declspec(dllimport)
#endif
