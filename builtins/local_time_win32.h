// LocalTime to and from the system's SYSTEMTIME, for the clock macros and the file times.
// Windows builds only; any thread.
#pragma once

#include <windows.h>

#include "builtins/macros_services.h"

namespace builtins {

inline LocalTime LocalTimeOf(const SYSTEMTIME& system) {
  LocalTime time;
  time.m_year = system.wYear;
  time.m_month = system.wMonth;
  time.m_day = system.wDay;
  time.m_hour = system.wHour;
  time.m_minute = system.wMinute;
  time.m_second = system.wSecond;
  time.m_weekDay = system.wDayOfWeek;
  return time;
}

inline SYSTEMTIME SystemTimeOf(const LocalTime& time) {
  SYSTEMTIME system{};
  system.wYear = static_cast<WORD>(time.m_year);
  system.wMonth = static_cast<WORD>(time.m_month);
  system.wDay = static_cast<WORD>(time.m_day);
  system.wHour = static_cast<WORD>(time.m_hour);
  system.wMinute = static_cast<WORD>(time.m_minute);
  system.wSecond = static_cast<WORD>(time.m_second);
  return system;
}

}  // namespace builtins
