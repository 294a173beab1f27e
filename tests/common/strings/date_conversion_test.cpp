/*
 * Checks the Date type and the functions that convert between dates, durations, Unix seconds and
 * their text forms. Most tests walk a table of inputs and expected texts and print the input on
 * failure, so a new case is usually one more row. Bad input does not throw in these cases: it
 * gives an empty date, a zero or the text unchanged, depending on the function. Functions that can
 * report a problem receive a RecordingPrompter, and the tests check both the message and the
 * silence.
 */
#include "common/strings/date_conversion.h"

#include <gtest/gtest.h>

#include "tests/support/local_time.h"
#include "tests/support/recording_prompter.h"

namespace {

using common::Date;

// TIMEKONVERT takes a further argument for the decimals. A default argument is not part of a
// function's type, so this wrapper supplies the one-argument form that the function pointer table
// needs.
std::string timeKonvert(std::string_view text) { return common::TIMEKONVERT(text); }

TEST(Date, ReadsAndWritesItsForms) {
  EXPECT_EQ(Date::fromCompact("20210503").text(), "03.05.2021");
  EXPECT_EQ(Date::fromCompact("20210503").compact(), "20210503");
  EXPECT_EQ(Date::fromYmd(1, 1, 9).compact(), "00010109");
  EXPECT_EQ(Date::fromYmd(9999, 12, 31).compact(), "99991231");
  // The calendar is checked as well as the form: 30 February gives an empty date.
  EXPECT_TRUE(Date::fromCompact("20210230").empty());
  EXPECT_TRUE(Date::fromCompact("2021053").empty());
  EXPECT_TRUE(Date::fromCompact("2021-5-3").empty());
  // An empty date keeps the width of a filled one, ten characters here and eight in the compact
  // form.
  EXPECT_EQ(Date().text(), "  .  .    ");
  EXPECT_EQ(Date().compact(), "        ");
  EXPECT_EQ(Date::fromText("29.02.2024"), Date::fromYmd(2024, 2, 29));
  EXPECT_TRUE(Date::fromText("29.02.2023").empty());
  // Weekdays count from Sunday as 1, so Wednesday is 4.
  EXPECT_EQ(Date::fromYmd(2021, 3, 31).weekday(), 4) << "a Wednesday";
  EXPECT_EQ(Date::fromYmd(2021, 10, 31).weekday(), 1) << "a Sunday";
  EXPECT_EQ(Date::fromYmd(1970, 1, 2).daysSince1970(), 1);
  EXPECT_EQ((Date::fromYmd(2020, 12, 31) + 1).text(), "01.01.2021");
  // The empty date sorts before the earliest real one.
  EXPECT_LT(Date(), Date::fromYmd(1, 1, 1));
}

TEST(DateConversion, StrDate2Date) {
  testing_support::RecordingPrompter prompter;
  // The text result is compact, or a date text if toDateText is set. It does not depend on a valid
  // date: "21/02/30" still becomes "20210230" beside an empty date, while the unknown form
  // "2021-05-03" comes back unchanged.
  struct Case {
    const char* text;
    bool toDateText;
    const char* date;  // date text of the date result
    const char* text_;
  } cases[] = {
      {"21/05/03", false, "03.05.2021", "20210503"},
      {"2021/05/03", false, "03.05.2021", "20210503"},
      {"20210503", true, "03.05.2021", "03.05.2021"},
      {"991231", false, "31.12.2099", "20991231"},
      {"2021-05-03", false, "  .  .    ", "2021-05-03"},
      {"2021-05-03", true, "  .  .    ", "  .  .    "},
      {"21/02/30", false, "  .  .    ", "20210230"},
  };
  for (const Case& c : cases) {
    const common::StrDate result = common::STRDATE2DATE(prompter, c.text, c.toDateText, "test");
    EXPECT_EQ(result.date.text(), c.date) << c.text;
    EXPECT_EQ(result.text, c.text_) << c.text;
  }
  // The unreadable rows above caused no message; reporting has to be asked for with the last
  // argument, and the fourth then names the place of the call.
  EXPECT_TRUE(prompter.messages().empty());
  common::STRDATE2DATE(prompter, "2021-05-03", false, "PROJEKT_WND:SAVE 120", true);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Datum in Funktion STRDate2Date");
  EXPECT_EQ(prompter.messages()[0].text, "ungültiges Datum >2021-05-03\r\nPROJEKT_WND:SAVE 120");

  EXPECT_EQ(common::DATE2SLASHDATE(Date::fromYmd(2021, 5, 3)), "21/05/03");
  EXPECT_EQ(common::DATE2SLASHDATE(Date()), "  /  /  ");
  EXPECT_EQ(common::STRDATE2DATE(prompter, common::DATE2SLASHDATE(Date::fromYmd(2021, 5, 3)), false, "").date,
            Date::fromYmd(2021, 5, 3));
}

TEST(DateConversion, TextForms) {
  // REALZEIT shows a time only when all fourteen digits are there; twelve give the date alone.
  // TIMEKONVERT works both ways, with colons to minutes and without them to a duration. Seconds
  // are rounded with a carry: 5,125 minutes are 7.5 seconds past five and give 00:05:08, and 5,999
  // gives 00:06:00.
  const struct {
    std::string (*function)(std::string_view);
    const char* in;
    const char* out;
  } cases[] = {
      {common::REALZEIT, "20210503", "03.05.2021"},
      {common::REALZEIT, " 20210503142530 ", "03.05.2021 14:25:30"},
      {common::REALZEIT, "202105031425", "03.05.2021"},
      {common::REALZEIT, "20210503      ", "03.05.2021"},
      {common::REALZEIT, "", "  .  .    "},
      {timeKonvert, "00:00:30", "0,50"},
      {timeKonvert, "01:30:30", "90,50"},
      {timeKonvert, "01:30:00", "90,00"},
      {timeKonvert, "95,5", "01:35:30"},
      {timeKonvert, "95", "01:35:00"},
      {timeKonvert, "0,5", "00:00:30"},
      {timeKonvert, "120", "02:00:00"},
      {timeKonvert, "5,25", "00:05:15"},
      {timeKonvert, "5.05", "00:05:03"},
      {timeKonvert, "5,125", "00:05:08"},
      {timeKonvert, "5,999", "00:06:00"},
      {timeKonvert, "6000", "100:00:00"},
      {common::slashDateShown, "26/12/18", "18.12.2026"},
      {common::slashDateShown, "26/02/30", "26/02/30"},
      {common::slashDateShown, "unbekannt", "unbekannt"},
      {common::slashDateShown, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.function(c.in), c.out) << c.in;
  EXPECT_EQ(common::TIMEKONVERT("00:00:30", 3), "0,500");
}

TEST(DateConversion, DurationsOfAHundredHoursAndMoreKeepAllTheirHours) {
  const struct {
    const char* duration;
    const char* minutes;
  } cases[] = {{"99:59:59", "5999,98"}, {"100:00:00", "6000,00"}, {"1000:00:00", "60000,00"}, {"123:45:30", "7425,50"}};
  // Two decimals are enough for the way back: 59 seconds become 0,98 minutes, and 0.98 * 60 = 58.8
  // rounds to 59 again.
  for (const auto& c : cases) {
    EXPECT_EQ(timeKonvert(c.duration), c.minutes) << c.duration;
    EXPECT_EQ(timeKonvert(c.minutes), c.duration) << c.minutes;
  }
}

TEST(DateConversion, MinSec2Std) {
  // Hours are not padded and do not wrap at a day, and the sign is dropped. 0.004 minutes are 0.24
  // seconds, which round to nothing and give "0,00" like zero itself.
  const struct {
    double minutes;
    const char* text;
  } cases[] = {{90.5, "1:30:30"}, {1500, "25:00:00"}, {2.01, "0:02:01"}, {-90.5, "1:30:30"},
               {0.004, "0,00"},   {0, "0,00"},        {0.5, "0:00:30"}, {2880.25, "48:00:15"}};
  for (const auto& c : cases) EXPECT_EQ(common::MINSEC2STD(c.minutes), c.text) << c.minutes;
}

TEST(DateConversion, SummerTimeRunsFromTheLastSundayOfMarchToTheDayBeforeTheLastSundayOfOctober) {
  // Whole days are judged, without the hour of the change. In 2021 the last Sundays are 28 March
  // and 31 October, so the 28th already counts as summer and 30 October is the last summer day.
  const struct {
    int y;
    unsigned m, d;
    bool summer;
  } cases[] = {{2021, 3, 27, false}, {2021, 3, 28, true},  {2021, 7, 1, true},   {2021, 10, 30, true},
               {2021, 10, 31, false}, {2021, 12, 1, false}, {2020, 3, 29, true},  {2020, 10, 24, true},
               {2020, 10, 25, false}, {2026, 3, 29, true},  {2026, 10, 24, true}, {2026, 10, 25, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(common::SOMMERZEIT(Date::fromYmd(c.y, c.m, c.d)), c.summer) << Date::fromYmd(c.y, c.m, c.d).text();
  }
  EXPECT_FALSE(common::SOMMERZEIT(Date()));
}

TEST(DateConversion, UnixSeconds) {
  testing_support::RecordingPrompter prompter;
  EXPECT_EQ(common::UNIXTIMESTAMP(prompter, "19700102"), "86400");
  // 3 May 2021 begins at 1620000000, and 23:30 adds 84600 seconds.
  EXPECT_EQ(common::UNIXTIMESTAMP(prompter, " 2021050323:30:00 "), "1620084600");
  EXPECT_EQ(common::UNIXTIMESTAMP(prompter, "2021050324:00:00"), "1620000000") << "24 hours count as midnight";
  EXPECT_EQ(common::UNIXTIMESTAMP(prompter, "202105031"), "1620000000") << "other lengths count as midnight";
  EXPECT_EQ(common::UNIXTIMESTAMP(prompter, "2021-05-03"), "0");
  EXPECT_TRUE(prompter.messages().empty());
  const long long plain = std::stoll(common::UNIXTIMESTAMP(prompter, "2021070112:00:00"));
  // The offset of one hour is subtracted, and the last argument takes off another in summer: 7200
  // seconds in July, but 3600 in January.
  EXPECT_EQ(std::stoll(common::UNIXTIMESTAMP(prompter, "2021070112:00:00", 1, true)), plain - 7200);
  EXPECT_EQ(std::stoll(common::UNIXTIMESTAMP(prompter, "2021010512:00:00", 1, true)),
            std::stoll(common::UNIXTIMESTAMP(prompter, "2021010512:00:00")) - 3600);
  // The first second of 1970 gives "0" like an unreadable date, but this one is reported.
  EXPECT_EQ(common::UNIXTIMESTAMP(prompter, "19700101"), "0");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "UnixTimestamp");
  EXPECT_EQ(prompter.messages()[0].text, "ungültiger Wert\r\n01.01.1970\r\n00:00:00");

  // One summer hour moves 23:30 past midnight into the next day; the January value below stays as
  // it is with the same arguments.
  EXPECT_EQ(common::UNIX2REALTIME(1620084600LL, 0, true), "04.05.2021 00:30:00");
  EXPECT_EQ(common::UNIX2REALTIME("1620084600"), "03.05.2021 23:30:00");
  EXPECT_EQ(common::UNIX2REALTIME(1609889400LL, 0, true), "05.01.2021 23:30:00");
  EXPECT_EQ(common::UNIX2REALTIME(1609889400LL, 1), "06.01.2021 00:30:00");
  EXPECT_EQ(common::UNIX2REALTIME(0LL), "0");
  EXPECT_EQ(common::UNIX2REALTIME("0", 1, true), "0");

  EXPECT_EQ(common::STRING2UNIXTS(prompter, "03.05.2021 23:30:00"), 1620084600);
  // Seconds are required; a text without them gives 0, like an impossible day.
  EXPECT_EQ(common::STRING2UNIXTS(prompter, "03.05.2021 23:30"), 0);
  EXPECT_EQ(common::STRING2UNIXTS(prompter, "32.05.2021 23:30:00"), 0);
  EXPECT_EQ(common::STRING2UNIXTS(prompter, ""), 0);
}

}  // namespace

TEST(DateConversion, GermanDatesWithTwoOrFourDigitYears) {
  const struct {
    const char* text;
    const char* date;
  } cases[] = {
      {"17.03.2025", "17.03.2025"}, {" 17.03.25 ", "17.03.2025"}, {"1.3.95", "01.03.1995"},
      {"31.12.89", "31.12.2089"},   {"01.01.90", "01.01.1990"},   {"30.02.2025", "  .  .    "},
      {"xx", "  .  .    "},         {"", "  .  .    "},           {"17.03.", "  .  .    "},
      {"17..03.25", "  .  .    "},  {"17.03.202", "  .  .    "},  {"17.03.25x", "  .  .    "},
      {"2025-03-17", "  .  .    "},
  };
  // Without a second argument two-digit years run from 1990 to 2089: 89 gives 2089 and 90 gives
  // 1990. The 1930 below moves that window, so 45 becomes 1945.
  for (const auto& c : cases) EXPECT_EQ(common::CTOD(c.text).text(), c.date) << c.text;
  EXPECT_EQ(common::CTOD("17.03.45", 1930).text(), "17.03.1945");
}

TEST(DateConversion, SessionStampIsGermanDateAndMinutes) {
  EXPECT_EQ(common::sessionStamp(testing_support::localTime(2027, 1, 2, 3, 4)), "02.01.2027 03:04");
}
