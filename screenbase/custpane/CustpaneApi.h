#pragma once
#ifdef CUSTPANE_BUILD
#define CUSTPANE_API __declspec(dllexport)
#else
#define CUSTPANE_API __declspec(dllimport)
#endif
