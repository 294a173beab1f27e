/*
 * Converts between stored date texts, German date texts, durations and Unix seconds. Texts are
 * first brought into the compact form and then read by Date, whose empty date marks a failure that
 * each function turns into its own answer: "0", blanks or the text as given. The two Unix
 * directions mirror each other: one subtracts the hour offset and the summer hour, the other adds
 * them, and both ask SOMMERZEIT about whole days.
 */
#include "common/strings/date_conversion.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "common/strings/number_text.h"
#include "common/prompter.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common {

namespace {

constexpr long long kSecondsPerDay = 86400;

std::string twoDigits(long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld", value);
  return buffer;
}

std::string clockText(long long seconds) {
  return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

// Rounds before the cast, which alone would cut 59.94 down to 59.
long long wholeNumber(double value) { return static_cast<long long>(common::round(value, 0)); }

// Works only for months with 31 days, because any other month gives the empty date. 31.03.2025 is
// a Monday, weekday 2, so 1 - 2 steps back one day to 30.03.; a 31st that is a Sunday stays.
Date lastSunday(int year, unsigned month) {
  const Date last = Date::fromYmd(year, month, 31);
  return last + (1 - last.weekday());
}

}  // namespace

StrDate STRDATE2DATE(Prompter& owner, std::string_view text, bool toDateText, std::string_view location,
                     bool showError) {
  std::string work;
  if (text.find('/') != std::string_view::npos) {
    for (char c : text) {
      if (c >= '0' && c <= '9') work += c;
    }
  } else {
    work = text;
  }
  // Comes after the slashes are gone, so 21/05/03 and 210503 both become 20210503, while
  // 2021/05/03 already has eight digits and stays.
  if (len(work) == 6) work = "20" + work;
  StrDate result;
  result.date = Date::fromCompact(work);
  result.text = toDateText ? result.date.text() : work;
  if (result.date.empty() && showError) {
    owner.information("Datum in Funktion STRDate2Date", "ungültiges Datum >" + result.text + "\r\n" + std::string(location));
  }
  return result;
}

std::string slashDateShown(std::string_view text) {
  const bool slashed = text.size() == 8 && text[2] == '/' && text[5] == '/';
  // Only the slashes are checked here; fromCompact refuses non-digits and also the empty text that
  // stands for an unslashed one.
  const std::string digits = slashed ? "20" + std::string(text.substr(0, 2)) + std::string(text.substr(3, 2)) +
                                           std::string(text.substr(6, 2))
                                     : std::string();
  const Date date = Date::fromCompact(digits);
  return date.empty() ? std::string(text) : date.text();
}

Date CTOD(std::string_view text, int epoch) {
  const std::string trimmed = alltrim(text);
  int parts[3] = {0, 0, 0};
  std::size_t digits[3] = {0, 0, 0};
  std::size_t part = 0;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9') {
      // Four digits at most per part also keep the sum far from overflowing.
      if (++digits[part] > 4) return {};
      parts[part] = parts[part] * 10 + (c - '0');
    } else if (digits[part] == 0 || ++part == 3) {
      return {};
    }
  }
  if (part != 2 || digits[2] == 0 || digits[2] == 3 || digits[0] > 2 || digits[1] > 2) return {};
  int year = parts[2];
  if (digits[2] <= 2) {
    // Puts the short year into the century of epoch, then moves it on when it lies before epoch:
    // with 1990, 25 becomes 1925 and then 2025, while 95 stays 1995.
    year += epoch / 100 * 100;
    if (year < epoch) year += 100;
  }
  return Date::fromYmd(year, static_cast<unsigned>(parts[1]), static_cast<unsigned>(parts[0]));
}

std::string DATE2SLASHDATE(const Date& date) {
  const std::string compact = date.compact();
  return compact.substr(2, 2) + "/" + compact.substr(4, 2) + "/" + compact.substr(6, 2);
}

std::string REALZEIT(std::string_view stamp) {
  const std::string text = alltrim(stamp);
  std::string result = Date::fromCompact(left(text, 8)).text();
  if (len(text) == 14 && !alltrim(right(text, 6)).empty()) {
    result += " " + substr(text, 9, 2) + ":" + substr(text, 11, 2) + ":" + substr(text, 13, 2);
  }
  return result;
}

std::string TIMEKONVERT(std::string_view text, int decimals) {
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    // Durations of 100 hours and more carry all their hour digits before the first colon.
    const double hours = val(text.substr(0, colon));
    // Minutes are read after the first colon and seconds from the end of the text, so the full
    // form hh:mm:ss is needed: 01:35:30 is 60 + 35 + 0.5 minutes.
    const double minutes = val(text.substr(colon + 1, 2));
    const double seconds = val(right(text, 2));
    return numberText(hours * 60 + minutes + seconds / 60, decimals);
  }
  std::size_t separator = text.find(',');
  if (separator == std::string_view::npos) separator = text.find('.');
  long long wholeMinutes = 0;
  long long seconds = 0;
  if (separator == std::string_view::npos) {
    wholeMinutes = static_cast<long long>(std::fabs(val(text)));
  } else {
    wholeMinutes = static_cast<long long>(std::fabs(val(text.substr(0, separator))));
    const std::string_view fraction = text.substr(separator + 1);
    // The digits after the separator are a decimal fraction of a minute: "5" is 30 seconds, "25" 15,
    // "05" 3, and longer fractions likewise ("125" is 7.5, made 8).
    if (val(fraction) > 0) seconds = wholeNumber(val("0." + std::string(fraction)) * 60);
  }
  // Rounding can reach 60 seconds: "5,999" gives 59.94, made 60, which is carried over to
  // 00:06:00.
  wholeMinutes += seconds / 60;
  seconds %= 60;
  return twoDigits(wholeMinutes / 60) + ":" + twoDigits(wholeMinutes % 60) + ":" + twoDigits(seconds);
}

std::string MINSEC2STD(double minutes) {
  const double rounded = common::round(std::fabs(minutes), 2);
  if (rounded == 0) return numberText(0, 2);
  const double whole = std::floor(rounded);
  // The second rounding removes the binary error left by subtracting the whole minutes. For 90.5
  // this is 50 hundredths, so 5400 + 30 seconds.
  const double hundredths = common::round((rounded - whole) * 100, 0);
  const long long seconds = wholeNumber(whole * 60 + common::round(hundredths * 60 / 100, 2));
  const long long dayPart = seconds % kSecondsPerDay;
  // Full days go back into the hours: 1500 minutes are 90000 seconds, one day and 3600 seconds, so
  // 24 + 1 hours.
  const long long hours = dayPart / 3600 + 24 * (seconds / kSecondsPerDay);
  return std::to_string(hours) + ":" + twoDigits(dayPart / 60 % 60) + ":" + twoDigits(dayPart % 60);
}

bool SOMMERZEIT(const Date& date) {
  if (date.empty()) return false;
  return date >= lastSunday(date.year(), 3) && date < lastSunday(date.year(), 10);
}

std::string UNIXTIMESTAMP(Prompter& owner, std::string_view text, int hourOffset, bool summerTime) {
  const std::string trimmed = alltrim(text);
  const Date date = Date::fromCompact(left(trimmed, 8));
  if (date.empty()) return "0";
  const std::size_t length = len(trimmed);
  // Stays midnight for texts shorter than 16 characters, so a 14-digit stamp without colons loses
  // its time.
  std::string time = "00:00:00";
  if (length == 16) {
    time = right(trimmed, 8);
  } else if (length > 16) {
    time = substr(trimmed, 9, 8);
  }
  long long seconds = static_cast<long long>(val(substr(time, 1, 2)) * 3600 + val(substr(time, 4, 2)) * 60 +
                                             val(substr(time, 7, 2)));
  if (seconds >= kSecondsPerDay) seconds = 0;
  // Checked before the offsets are taken off; the day 01.01.1970 itself is refused as well.
  if (date <= Date::fromYmd(1970, 1, 1)) {
    owner.information("UnixTimestamp", "ungültiger Wert\r\n" + date.text() + "\r\n" + time);
    return "0";
  }
  seconds += date.daysSince1970() * kSecondsPerDay;
  // 1970010201:00:00 is 90000 seconds; with hourOffset 1 it becomes 86400. Negative offsets are
  // ignored in both directions.
  if (hourOffset > 0) seconds -= hourOffset * 3600LL;
  if (summerTime && SOMMERZEIT(date)) seconds -= 3600;
  return std::to_string(seconds);
}

std::string UNIX2REALTIME(long long seconds, int hourOffset, bool summerTime) {
  if (seconds == 0) return "0";
  if (hourOffset > 0) seconds += hourOffset * 3600LL;
  long long days = seconds / kSecondsPerDay;
  long long timeOfDay = seconds % kSecondsPerDay;
  // Division truncates towards zero, so times before 1970 leave a negative rest: -1 becomes day -1
  // and 86399 seconds, 31.12.1969 23:59:59.
  if (timeOfDay < 0) {
    timeOfDay += kSecondsPerDay;
    --days;
  }
  Date date = Date::fromDaysSince1970(days);
  // The offset is already in the date, the summer hour not yet; that hour may pass midnight and
  // then moves the date on.
  if (summerTime && SOMMERZEIT(date)) {
    timeOfDay += 3600;
    if (timeOfDay >= kSecondsPerDay) {
      date = date + 1;
      timeOfDay -= kSecondsPerDay;
    }
  }
  return date.text() + " " + clockText(timeOfDay);
}

std::string UNIX2REALTIME(std::string_view seconds, int hourOffset, bool summerTime) {
  return UNIX2REALTIME(static_cast<long long>(val(seconds)), hourOffset, summerTime);
}

long long STRING2UNIXTS(Prompter& owner, std::string_view text) {
  if (len(text) != 19) return 0;
  const Date date = Date::fromText(left(text, 10));
  // Rebuilds the 16-character form UNIXTIMESTAMP expects. For an empty date the leading blanks are
  // trimmed there, the time is read as a date and fails, and the result is 0.
  return static_cast<long long>(val(UNIXTIMESTAMP(owner, date.compact() + right(text, 8))));
}

std::string localStamp(std::chrono::system_clock::time_point now, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r fills the caller's own struct instead of a shared one, which lets several threads
  // call this.
  localtime_r(&seconds, &local);
  char text[128];
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::string sessionStamp(std::chrono::system_clock::time_point now) { return localStamp(now, "%d.%m.%Y %H:%M"); }

}  // namespace common
