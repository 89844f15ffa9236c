// DateTime from the system's times.
#include "schedule/date_time_win32.h"

// The six SYSTEMTIME fields are copied in DateTime's member order; the weekday and the
// milliseconds are dropped.
DateTime ToDateTime(const SYSTEMTIME& time) {
  return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

DateTime LocalNow() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  return ToDateTime(now);
}
