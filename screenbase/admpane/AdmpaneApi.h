#pragma once
#ifdef ADMPANE_BUILD
#define ADMPANE_API __declspec(dllexport)
#else
#define ADMPANE_API __declspec(dllimport)
#endif
