/*
 * Turns clock readings and durations into the short texts that reports and log lines carry.
 * LocalTime breaks a time point into a std::tm, and the date, clock and stamp formatters read that
 * struct, so texts made from one std::tm agree with each other.
 */
#include "services/report/ReportTimes.h"

#include <algorithm>
#include <cstdio>

namespace reporting {

std::tm LocalTime(std::chrono::system_clock::time_point when) {
    const std::time_t time = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // The re-entrant call fills this struct instead of a static buffer shared between callers.
    localtime_r(&time, &local);
    return local;
}

std::string DayMonthYear(const std::tm& local) {
    return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_year + 1900);
}

std::string TwelveHourClock(const std::tm& local) {
    char text[8];
    // Hours 0 and 12 both leave remainder 0 and read as 12.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    std::snprintf(text, sizeof text, "%02d:%02d", hour, local.tm_min);
    return text;
}

std::string MinutesSeconds(std::chrono::system_clock::duration span) {
    const long long seconds = std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(span).count());
    char text[8];
    // 3904 s gives 65 % 60 = 5 and 4, so "05:04".
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

std::string SavedReportStamp(const std::tm& local) {
    return std::to_string(local.tm_mday) + "_" + std::to_string(local.tm_mon + 1) + "_" +
           std::to_string(local.tm_year + 1900) + "_" + std::to_string(local.tm_hour) + "_" +
           std::to_string(local.tm_min) + "_" + std::to_string(local.tm_sec);
}

std::string LocalDateTimeNow() {
    const std::tm local = LocalTime(std::chrono::system_clock::now());
    char text[64];
    // strftime returns the length written, or 0 when the text does not fit, which yields an empty
    // string.
    return std::string(text, std::strftime(text, sizeof text, "%c", &local));
}

}  // namespace reporting
