/*
 * Builds a calendar day from numbers or from the two text forms and turns it back into them. Both
 * text readers check length and character positions first and leave the question whether the day
 * exists to fromYmd, so malformed input and impossible days alike end as the empty date, with no
 * error raised. Callers see that date as 0 in the numbers and as blanks in the texts.
 */
#include "common/strings/date.h"

#include <cstdio>

namespace common {

namespace {

// False for an empty text too, so a missing part is not taken for the number 0.
bool allDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

int number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

std::chrono::year_month_day ymd(std::chrono::sys_days days) { return std::chrono::year_month_day(days); }

}  // namespace

Date Date::fromYmd(int year, unsigned month, unsigned day) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  // ok() knows month lengths and leap years: 29.02.2024 passes, 29.02.2023 gives the empty date.
  if (year < 1 || year > 9999 || !date.ok()) return {};
  return Date(std::chrono::sys_days(date));
}

Date Date::fromCompact(std::string_view text) {
  if (text.size() != 8 || !allDigits(text)) return {};
  return fromYmd(number(text.substr(0, 4)), static_cast<unsigned>(number(text.substr(4, 2))),
                 static_cast<unsigned>(number(text.substr(6, 2))));
}

Date Date::fromText(std::string_view text) {
  if (text.size() != 10 || !allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 2)) ||
      !allDigits(text.substr(6, 4)) || allDigits(text.substr(2, 1)) || allDigits(text.substr(5, 1))) {
    return {};
  }
  return fromYmd(number(text.substr(6, 4)), static_cast<unsigned>(number(text.substr(3, 2))),
                 static_cast<unsigned>(number(text.substr(0, 2))));
}

Date Date::fromDaysSince1970(long long days) {
  return Date(std::chrono::sys_days(std::chrono::days(days)));
}

int Date::year() const { return m_empty ? 0 : static_cast<int>(ymd(m_days).year()); }
unsigned Date::month() const { return m_empty ? 0 : static_cast<unsigned>(ymd(m_days).month()); }
unsigned Date::day() const { return m_empty ? 0 : static_cast<unsigned>(ymd(m_days).day()); }

long long Date::daysSince1970() const { return m_empty ? 0 : m_days.time_since_epoch().count(); }

int Date::weekday() const {
  // c_encoding counts Sunday as 0; the added 1 keeps 0 free for the empty date.
  return m_empty ? 0 : static_cast<int>(std::chrono::weekday(m_days).c_encoding()) + 1;
}

std::string Date::text() const {
  if (m_empty) return "  .  .    ";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04d", day(), month(), year());
  return buffer;
}

std::string Date::compact() const {
  if (m_empty) return std::string(8, ' ');
  // Runs once per record of an import: the digits without a format parse.
  const std::chrono::year_month_day date = ymd(m_days);
  const int year = static_cast<int>(date.year());
  // fromDaysSince1970 and operator+ check no range, so such years can arrive here; put would cut
  // them to four digits.
  if (year < 0 || year > 9999) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02u%02u", year, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return buffer;
  }
  std::string text(8, '0');
  // Fills the places from the right, ending before end: month 3 with end 6 sets text[5] to '3' and
  // text[4] to '0'.
  const auto put = [&](std::size_t end, unsigned value, int digits) {
    for (int i = 1; i <= digits; ++i, value /= 10) text[end - i] = static_cast<char>('0' + value % 10);
  };
  put(4, static_cast<unsigned>(year), 4);
  put(6, static_cast<unsigned>(date.month()), 2);
  put(8, static_cast<unsigned>(date.day()), 2);
  return text;
}

Date Date::operator+(long long days) const {
  return m_empty ? Date() : Date(m_days + std::chrono::days(days));
}

}  // namespace common
