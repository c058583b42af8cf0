#pragma once
// Every base of the customer screen library.
#include "screenbase/custpane/OrderDialogs.h"
#include "screenbase/custpane/UserAccounts.h"
#include "screenbase/custpane/UserHistory.h"
#include "screenbase/custpane/UserScreens.h"
