// A calendar date as the program handles it: a day, or the empty date. Shown as the German date with
// century dd.mm.yyyy ("  .  .    " for the empty date), stored in tables as the compact form yyyymmdd.
// A value type; safe from any thread.
#pragma once

#include <chrono>
#include <compare>
#include <string>
#include <string_view>

namespace common {

class Date {
 public:
  Date() = default;  // the empty date

  // Empty when the day does not exist (or the year is outside 1..9999).
  static Date fromYmd(int year, unsigned month, unsigned day);
  // Exactly eight digits yyyymmdd of an existing day; anything else gives the empty date.
  static Date fromCompact(std::string_view yyyymmdd);
  // dd.mm.yyyy (the points may be any non-digit); anything else gives the empty date.
  static Date fromText(std::string_view ddmmyyyy);
  static Date fromDaysSince1970(long long days);

  bool empty() const { return m_empty; }
  int year() const;
  unsigned month() const;
  unsigned day() const;
  // Days since 01.01.1970 (negative before); 0 for the empty date.
  long long daysSince1970() const;
  // Sunday 1, Monday 2, ... Saturday 7; 0 for the empty date.
  int weekday() const;

  // "dd.mm.yyyy", or "  .  .    " for the empty date.
  std::string text() const;
  // "yyyymmdd", or eight blanks for the empty date.
  std::string compact() const;

  // The date days later (earlier when negative); the empty date stays empty.
  Date operator+(long long days) const;

  // The empty date sorts before every day.
  friend std::strong_ordering operator<=>(const Date& a, const Date& b) {
    if (a.m_empty || b.m_empty) return b.m_empty <=> a.m_empty;
    return a.daysSince1970() <=> b.daysSince1970();
  }
  friend bool operator==(const Date& a, const Date& b) { return (a <=> b) == 0; }

 private:
  explicit Date(std::chrono::sys_days days) : m_days(days), m_empty(false) {}
  std::chrono::sys_days m_days{};
  bool m_empty = true;
};

}  // namespace common
