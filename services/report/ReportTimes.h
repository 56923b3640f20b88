#pragma once
// The time texts of session reports and saved-report names, in the device's local time.
#include <chrono>
#include <ctime>
#include <string>

namespace reporting {

std::tm LocalTime(std::chrono::system_clock::time_point when);
// Day/month/year without leading zeros: "5/3/2024".
std::string DayMonthYear(const std::tm& local);
// Hour of the 12-hour clock and minutes, two digits each, no AM/PM mark: 14:05 gives "02:05", 00:30 "12:30".
std::string TwelveHourClock(const std::tm& local);
// The minutes part and the seconds part of a span, two digits each: 65 min 4 s gives "05:04". Hours are not
// written; a negative span reads "00:00".
std::string MinutesSeconds(std::chrono::system_clock::duration span);
// Day_month_year_hour_minute_second without leading zeros, hours 0 to 23: "5_3_2024_14_2_9".
std::string SavedReportStamp(const std::tm& local);
// The current local date and time in the C library's default form, for log lines.
std::string LocalDateTimeNow();

}  // namespace reporting
