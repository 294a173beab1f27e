// Conversions between the date and time texts the system stores and exchanges: compact dates yyyymmdd,
// short yymmdd and slashed yy/mm/dd dates, 14-digit change stamps, durations hh:mm:ss, minutes with a
// decimal comma and Unix seconds. Stateless; the functions that can show a message take the prompter.
// GUI thread for those, any thread for the others.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/strings/date.h"

namespace common {

class Prompter;

struct StrDate {
  Date date;         // the date read, empty when the text is no date
  std::string text;  // the digits read, or with toDateText the date text of the date
};

// A slashed date loses every non-digit (21/05/03 gives 210503); six digits get "20" in front; the result
// is read as yyyymmdd. With showError an empty date shows "ungültiges Datum >" + text + line break +
// location (the caller's name and line). Texts without "/" are taken as they are, so 2021-05-03 is empty.
StrDate STRDATE2DATE(Prompter& owner, std::string_view text, bool toDateText, std::string_view location,
                     bool showError = false);

// The first year of two-digit years: "17.03.25" is 2025, "17.03.95" is 1995.
inline constexpr int kDateEpoch = 1990;

// A German date typed or read from a file, day.month.year: the parts are runs of digits separated by one
// other character each, leading and trailing blanks ignored. A year of one or two digits lies in the hundred
// years from epoch on. Anything else, or a day that does not exist, gives the empty date.
Date CTOD(std::string_view text, int epoch = kDateEpoch);

// yy/mm/dd; "  /  /  " for the empty date.
std::string DATE2SLASHDATE(const Date& date);

// A slashed date yy/mm/dd as a user reads it, "dd.mm.yyyy" ("26/12/18" gives "18.12.2026"); a text that is no
// such date is given back as it is.
std::string slashDateShown(std::string_view text);

// A compact date or a change stamp yyyymmddhhmmss as "dd.mm.yyyy" or "dd.mm.yyyy hh:mm:ss"; the time
// only for exactly 14 characters whose last six are not blank.
std::string REALZEIT(std::string_view stamp);

// now in local time, formatted as strftime does; "" when the result is longer than 127 bytes.
std::string localStamp(std::chrono::system_clock::time_point now, const char* format);

// "dd.mm.yyyy HH:MM" in local time, the form of "LastSession".
std::string sessionStamp(std::chrono::system_clock::time_point now);

// A duration hh:mm:ss to minutes with decimals places and the decimal comma ("00:00:30" gives "0,50"), or
// minutes with a "," or "." fraction to a duration ("95,5" gives "01:35:30"). Hours of 100 and more are
// written with all their digits; the sign of negative minutes is dropped.
std::string TIMEKONVERT(std::string_view text, int decimals = 2);

// Minutes to a duration with unbounded hours: 90,5 gives "1:30:30", 1500 "25:00:00"; the sign is dropped;
// a value that rounds to 0,00 gives "0,00".
std::string MINSEC2STD(double minutes);

// True from the last Sunday of March up to the day before the last Sunday of October (whole days).
bool SOMMERZEIT(const Date& date);

// yyyymmdd with an optional time (yyyymmddhh:mm:ss) as local time to Unix seconds, less hourOffset hours
// when it is positive and one hour more with summerTime on a summer date. "0" for a text that is no date,
// and "0" after an information box for a date on or before 01.01.1970. A time of 24 hours or more counts
// as midnight.
std::string UNIXTIMESTAMP(Prompter& owner, std::string_view text, int hourOffset = 0, bool summerTime = false);

// Unix seconds to "dd.mm.yyyy hh:mm:ss", plus hourOffset hours when positive and one hour more with
// summerTime on a summer date; "0" for 0 seconds.
std::string UNIX2REALTIME(std::string_view seconds, int hourOffset = 0, bool summerTime = false);
std::string UNIX2REALTIME(long long seconds, int hourOffset = 0, bool summerTime = false);

// "dd.mm.yyyy hh:mm:ss" (19 characters) to Unix seconds; 0 for anything else.
long long STRING2UNIXTS(Prompter& owner, std::string_view text);

}  // namespace common
