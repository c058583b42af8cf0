#pragma once
// The GUI test helpers under their other name (see UiTest.h).
#include "tests/support/UiTest.h"
