// DateTime from and for the system's SYSTEMTIME: the service's run times, the date and time
// pickers, and the current local time. Windows builds only; any thread.
#pragma once

#include <windows.h>

#include "schedule/date_time.h"

DateTime ToDateTime(const SYSTEMTIME& time);
DateTime LocalNow();
