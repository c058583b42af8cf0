#pragma once
// The Updater's windows are built for 8-bit characters, as its bitmap button is; the framework
// is wide. The names windows.h switches by character width are pinned to the framework's wide
// forms before the framework is included, so its virtual functions and members keep their names.
#include "controls/buttons/FrameworkChars.h"

#ifndef UNICODE
#undef MessageBox
#define MessageBox MessageBoxW
#endif
