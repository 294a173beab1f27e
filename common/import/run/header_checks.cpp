/*
 * Checks header records against small tables of tests and reports each failed test, and cleans or
 * checks single fields and texts for the readers. A header check hands its table to checkElements
 * for split headers or to checkColumns for fixed records; both put the rows through passes() and
 * send failures to report(), which logs and then shows a box. One faulty header can therefore
 * bring several boxes, and the result is still true. TB and PRUEF are where the user can ask to
 * stop, TB through its result and PRUEF through context.cancel.
 */
#include "common/import/run/header_checks.h"

#include <cctype>

#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

namespace common::import {
namespace {

enum class Test { Equals, Date, Date0196, Filled, NonZero };

// One row of a test table. For split headers element is an index and last is 0; for fixed records
// the two are the first and last column, both included.
struct FieldTest {
  std::size_t element;  // 1-based element, or the first column of a fixed record
  std::size_t last;     // last column of a fixed record (0 for elements)
  Test test;
  const char* expected;  // Equals: the text (two texts separated by '|')
  const char* message;
  bool valueFirst;  // the message begins with the element's text
};

bool validDate(int year, int month, int day) {
  // The month is tested before it indexes kDays. The year 2000 is a leap year through the rule of
  // 400, 1900 is not, so 29 February passes for the first alone.
  if (month < 1 || month > 12 || day < 1 || year < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool dateYyyymmdd(const std::string& text) {
  // Eight digits exactly: this keeps std::stoi from throwing in the calls below and fixes where
  // the parts begin.
  if (text.size() != 8 || !digits(text)) return false;
  return validDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)), std::stoi(text.substr(6, 2)));
}

bool date0196(const std::string& ddmmyyyy) {
  if (ddmmyyyy.size() != 8 || !digits(ddmmyyyy)) return false;
  // The 01/96 records put the day first: 15011996 is read as year 1996, month 01, day 15.
  return validDate(std::stoi(ddmmyyyy.substr(4, 4)), std::stoi(ddmmyyyy.substr(2, 2)), std::stoi(ddmmyyyy.substr(0, 2)));
}

bool filled(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

bool passes(const FieldTest& test, const std::string& value) {
  switch (test.test) {
    case Test::Equals: {
      // The comparison is exact, blanks included. "2000A|2000C" is cut at the bar and either half
      // passes.
      const std::string expected = test.expected;
      const std::size_t bar = expected.find('|');
      if (bar == std::string::npos) return value == expected;
      return value == expected.substr(0, bar) || value == expected.substr(bar + 1);
    }
    case Test::Date:
      return dateYyyymmdd(value);
    case Test::Date0196:
      return date0196(value);
    case Test::Filled:
      return filled(value);
    case Test::NonZero:
      return val(value) != 0;
  }
  return false;
}

void report(ImportHost& host, Prompter& prompter, const char* caption, const std::string& message) {
  host.SCHREIBPROT(std::string(caption) + ", " + message);
  prompter.information(caption, message);
}

template <std::size_t N>
bool checkElements(ImportHost& host, Prompter& prompter, const StringList& elements, const FieldTest (&tests)[N]) {
  for (const FieldTest& test : tests) {
    // A header with too few elements gives an empty value here, which fails the Equals, Date and
    // Filled tests instead of reading past the end.
    const std::string value = test.element <= elements.size() ? elements[test.element - 1] : std::string();
    if (passes(test, value)) continue;
    // With valueFirst a DATANORM 4 version of 05 is reported as "05 Feld 7 Version, ...".
    report(host, prompter, "Vorlaufsatz", (test.valueFirst ? value + " " : std::string()) + test.message);
  }
  return true;
}

// Tests on the columns of the header (record 'V') and the control record ('K').
struct RecordTest {
  char record;
  FieldTest test;
};

template <std::size_t N>
void checkColumns(ImportHost& host, Prompter& prompter, const std::string& header, const std::string& control,
                  const RecordTest (&tests)[N], bool currencyTested) {
  for (const RecordTest& row : tests) {
    const FieldTest& test = row.test;
    // The row for columns 100 to 102 is known by its range, so changing that range in the table
    // also switches off this exception.
    if (row.record == 'V' && test.element == 100 && test.last == 102 && !currencyTested) continue;
    const std::string& record = row.record == 'V' ? header : control;
    // Both ends count, so columns 2 to 9 give 8 characters, the length date0196 demands.
    const std::string value = substr(record, static_cast<long>(test.element),
                                     static_cast<long>(test.last - test.element + 1));
    if (passes(test, value)) continue;
    report(host, prompter, row.record == 'V' ? "Vorlaufsatz" : "Kundenkontrollsatz", test.message);
  }
}

}  // namespace

bool TB(ImportHost& host, Prompter& prompter, long record, const std::string& text) {
  // The text is logged before the question, so it is recorded whatever the answer; the result is
  // negated because Yes means abort.
  host.SCHREIBPROT(text);
  return !prompter.question("Fehler in Satz " + std::to_string(record),
                            text + "\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?");
}

void ZEICHENPRUEF(ImportHost& host, const std::string& text, long record) {
  if (!host.characterCheck()) return;
  const bool ansi = host.ansiFile();
  std::size_t pos = 0;
  long position = 0;
  while (pos < text.size()) {
    // decodeUtf8 moves pos past one character, so position counts characters, not bytes: in "äb"
    // the b is at position 2, though it is the third byte.
    const std::size_t start = pos;
    const char32_t character = platform::decodeUtf8(text, pos);
    ++position;
    const int code = platform::encodeChar(character, platform::CodePage::Windows1252);
    bool allowed;
    if (code == 13 || code == 10) {
      allowed = true;
    } else if (code < 32) {
      allowed = false;  // control characters and characters Windows-1252 lacks (-1)
    } else if (code <= 126) {
      allowed = true;
    } else {
      // In an OEM file the only characters above 126 allowed are Ä, Ö, Ü, ß, ä, ö and ü, given by
      // their Windows-1252 codes; an ANSI file may have any that the code page holds.
      allowed = ansi || code == 196 || code == 214 || code == 220 || code == 223 || code == 228 || code == 246 ||
                code == 252;
    }
    if (allowed) continue;
    // The number logged is the Windows-1252 code, or the Unicode code point when there is no such
    // code. The loop goes on, so one text can give several entries.
    host.SCHREIBPROT("unzulässiges Zeichen im Textsatz(Satznummer " + std::to_string(record) + ") Position " +
                     std::to_string(position) + ", Zeichen >" + text.substr(start, pos - start) + "< Charakter " +
                     std::to_string(code < 0 ? static_cast<long>(character) : code));
  }
}

bool PRUEFZV2000(ImportHost& host, Prompter& prompter, const StringList& elements) {
  static constexpr FieldTest kTests[] = {
      {2, 0, Test::Equals, "2000A|2000C", "Feld 2 Version, fehlerhafter Eintrag\r\n", false},
      {3, 0, Test::Date, "", "Feld 3 Datum, fehlerhafter Eintrag\r\n", false},
      {4, 0, Test::Filled, "", "Feld 4 Satzfolge, kein Eintrag\r\n", false},
      {5, 0, Test::Filled, "", "Feld 5 WÄHRUNG, fehlerhafter Eintrag\r\n", false},
      {6, 0, Test::Filled, "", "Feld 6 KATALOGTEXT fehlerhafter Eintrag\r\n", false},
      {7, 0, Test::Filled, "",
       "Feld 7 KATALOGART, fehlerhafter Eintrag\r\nohne Katalogart ist die Stückliste nicht aufrufbar !", false},
      {8, 0, Test::Filled, "", "Feld 8 AUSGABEJAHR, fehlerhafter Eintrag\r\n", false},
      {9, 0, Test::Filled, "", "Feld 9 Informationstext, fehlerhafter Eintrag\r\n", false},
      {10, 0, Test::Filled, "", "Feld 10 NAME, fehlerhafter Eintrag\r\n", false},
  };
  return checkElements(host, prompter, elements, kTests);
}

bool PRUEFEV2000(ImportHost& host, Prompter& prompter, const StringList& elements) {
  static constexpr FieldTest kTests[] = {
      {2, 0, Test::Equals, "2000A", "Feld 2 Version, fehlerhafter Eintrag\r\n", false},
      {3, 0, Test::Date, "", "Feld 3 Datum, fehlerhafter Eintrag\r\n", false},
      {4, 0, Test::Filled, "", "Feld 4 Satzfolge, kein Eintrag\r\n", false},
      {5, 0, Test::Filled, "", "Feld 5 Informationstext, fehlerhafter Eintrag\r\n", false},
      {6, 0, Test::Filled, "", "Feld 6 Name, fehlerhafter Eintrag\r\n", false},
  };
  return checkElements(host, prompter, elements, kTests);
}

bool PRUEFDV4(ImportHost& host, Prompter& prompter, const StringList& elements) {
  // Rows are tested in table order, not by element number: for a file of another version the box
  // about the version comes before those about the date or the currency.
  static constexpr FieldTest kTests[] = {
      {7, 0, Test::Equals, "04", "Feld 7 Version, fehlerhafter Eintrag, oder falsche Dateiversion\r\n", true},
      {3, 0, Test::Date, "", "Feld 3 Datum, fehlerhafter Eintrag\r\n", true},
      {4, 0, Test::Filled, "", "Feld 4 Informationstext, fehlerhafter Eintrag\r\n", false},
      {8, 0, Test::Filled, "", "Feld 8 Währung, fehlerhafter Eintrag\r\n", true},
  };
  return checkElements(host, prompter, elements, kTests);
}

bool PRUEFDV5(ImportHost& host, Prompter& prompter, const StringList& elements) {
  static constexpr FieldTest kTests[] = {
      {2, 0, Test::Equals, "050", "Feld 2 Version, fehlerhafter Eintrag, oder falsche Dateiversion\r\n", true},
      {4, 0, Test::Date, "", "Feld 4 Datum, fehlerhafter Eintrag\r\n", true},
      {6, 0, Test::Filled, "", "Feld 6 Informationstext, fehlerhafter Eintrag\r\n", false},
      {5, 0, Test::Filled, "", "Feld 5 Währung, fehlerhafter Eintrag\r\n", true},
  };
  return checkElements(host, prompter, elements, kTests);
}

bool PRUEFZVK96(ImportHost& host, Prompter& prompter, const std::string& header, const std::string& control) {
  static constexpr RecordTest kTests[] = {
      {'V', {2, 9, Test::Date0196, "", "Feld 2 Datum, fehlerhafter Eintrag\r\n", false}},
      {'V', {10, 39, Test::Filled, "", "Feld 3 Informationstext, fehlerhafter Eintrag\r\n", false}},
      {'V', {100, 102, Test::Filled, "", "Feld 6 Währung, fehlerhafter Eintrag\r\n", false}},
      {'V', {103, 108, Test::Filled, "", "Feld 7 Satzfolge, fehlerhafter Eintrag\r\n", false}},
      {'V', {125, 128, Test::Equals, "0196", "Feld 14 Version, fehlerhafter Eintrag\r\n", false}},
      {'K', {2, 14, Test::Filled, "", "Feld 2 ILN, fehlerhafter Eintrag\r\n", false}},
      {'K', {15, 44, Test::Filled, "", "Feld 3 Name, fehlerhafter Eintrag\r\n", false}},
      {'K', {88, 89, Test::Equals, "01",
             "Feld 6 Katalogart, fehlerhafter Eintrag\r\nohne Katalogart ist die Stückliste nicht aufrufbar !",
             false}},
      {'K', {90, 91, Test::NonZero, "", "Feld 7 Jahr fehlerhafter Eintrag\r\n", false}},
  };
  // The currency columns 100 to 102 are tested only if column 104 is "1"; otherwise a blank
  // currency goes unreported.
  checkColumns(host, prompter, header, control, kTests, substr(header, 104, 1) == "1");
  return true;
}

bool PRUEFEVK96(ImportHost& host, Prompter& prompter, const std::string& header, const std::string& control) {
  static constexpr RecordTest kTests[] = {
      {'V', {2, 9, Test::Date0196, "", "Feld 2 Datum, fehlerhafter Eintrag\r\n", false}},
      {'V', {10, 39, Test::Filled, "", "Feld 3 Informationstext, fehlerhafter Eintrag\r\n", false}},
      {'V', {100, 107, Test::Filled, "", "Feld 7 Satzfolge, fehlerhafter Eintrag\r\n", false}},
      {'V', {125, 128, Test::Equals, "0196", "Feld 14 Version, fehlerhafter Eintrag\r\n", false}},
      {'K', {2, 14, Test::Filled, "", "Feld 2 ILN, fehlerhafter Eintrag\r\n", false}},
      {'K', {15, 44, Test::Filled, "", "Feld 3 Name, fehlerhafter Eintrag\r\n", false}},
      {'K', {45, 57, Test::Filled, "", "Feld 4 ILN2, fehlerhafter Eintrag\r\n", false}},
  };
  // No row here covers exactly columns 100 to 102, so the currency flag changes nothing.
  checkColumns(host, prompter, header, control, kTests, true);
  return true;
}

std::string PRUEF(Context& context, const std::string& field, bool mandatory, char type, bool oem, long record) {
  // An empty field also counts as all NUL, since nothing else is found in it; the result is then
  // empty too.
  if (field.find_first_not_of('\0') == std::string::npos) {
    if (mandatory &&
        context.prompter().question("Fehler in Datei !", "Muß-Feld !  Binär-Null hier nicht zulässig !\r\nSatz " +
                                                             std::to_string(record) +
                                                             "\r\nSoll der Einlesevorgang abgebrochen werden ?")) {
      // The flag is all that is set: the filler is still returned, and the caller must look at
      // context.cancel to stop.
      context.cancel = true;
    }
    // The length is kept so that the value still fits its columns: five NULs of type 'N' become
    // 00000.
    return std::string(field.size(), type == 'N' ? '0' : ' ');
  }
  if (oem && type == 'C') return platform::oemToAnsi(field);
  return field;
}

}  // namespace common::import
