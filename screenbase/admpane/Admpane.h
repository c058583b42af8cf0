#pragma once
// Every base of the administrator screen library.
#include "screenbase/admpane/AccountMove.h"
#include "screenbase/admpane/Admin1106.h"
#include "screenbase/admpane/Admin1109.h"
#include "screenbase/admpane/AdminRequests.h"
#include "screenbase/admpane/AdminScreens.h"
#include "screenbase/admpane/AdminTabs.h"
#include "screenbase/admpane/AdminView.h"
