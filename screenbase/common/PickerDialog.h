#pragma once
// Date-picker helpers shared by the screen bases of both libraries (compiled into each).
#include "platform/framework/Framework.h"
#include "screenbase/common/PickerDates.h"

#include <cstdint>

namespace screenbase {

std::int64_t PickerTime(CDateTimeCtrl& picker);
void SetPickerTime(CDateTimeCtrl& picker, std::int64_t seconds);
// Limits a picker to 1 January 2000 .. now.
void SetPickerRange(CDateTimeCtrl& picker);

} // namespace screenbase
