/*
 * Decides from the end mark and the first record or records of a file which version of its format
 * it has, and returns one of the result codes. The TEST functions run testNorm or testDatanorm
 * through withFaultNotes, which holds back the fault boxes until the result is known. The usual
 * path is end mark, header, question to the user and, for ZVEHNORM and ELDANORM, the year check in
 * KZ_PRUEF. Reads move the file position, so both tests seek back to 0 and clear
 * context.byteCounter before they read the header.
 */
#include "common/import/run/format_detection.h"

#include <optional>

#include "common/files/path_names.h"
#include "common/files/record_io.h"
#include "common/import/run/file_fault_notes.h"
#include "common/norm/datanorm_format.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/codepage.h"

namespace common::import {
namespace {

namespace datanorm = norm::datanorm;

// Columns first to last (1-based) of a record of bytes; fewer where the record is shorter.
std::string columns(const std::string& record, std::size_t first, std::size_t last) {
  // substr throws when it starts beyond the end, hence the test; a last column beyond the end is
  // merely clipped. Columns 3 to 7 become offset 2 and length 5.
  if (first > record.size()) return {};
  return record.substr(first - 1, last - first + 1);
}

// Header bytes as a question shows them, converted from OEM when asked.
std::string shown(const std::string& bytes, bool oem) {
  return platform::toUtf8(oem ? platform::oemToAnsi(bytes) : bytes, platform::CodePage::Windows1252);
}

// YYYYMMDD as dd.mm.yyyy, blank when it is no date.
std::string shownDate(const std::string& yyyymmdd) {
  // The digit test comes before std::stoi, which throws on text without a number. 20000115 gives
  // 15.01.2000.
  if (yyyymmdd.size() != 8 || yyyymmdd.find_first_not_of("0123456789") != std::string::npos) return " ";
  const int month = std::stoi(yyyymmdd.substr(4, 2));
  const int day = std::stoi(yyyymmdd.substr(6, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31) return " ";
  return yyyymmdd.substr(6, 2) + "." + yyyymmdd.substr(4, 2) + "." + yyyymmdd.substr(0, 4);
}

// The fields of a 2000 header after its date (from column 18) to the last one filled, so that no number is
// cut; the empty fields at its end are left out.
std::string headerFields(const std::string& line) {
  const std::string fields = columns(line, 18, line.size());
  const std::size_t last = fields.find_last_not_of("; \t\r\n");
  return last == std::string::npos ? std::string() : fields.substr(0, last + 1);
}

std::string questionCaption(const std::filesystem::path& file) {
  return FILENAME(file.string()) + " Vorlaufsatz konnte gelesen werden. ";
}

bool vuzeNamed(const std::string& text) {
  const std::string upperText = upper(text);
  for (const char* name : {"RIRE", "DXL", "VUZE"}) {
    if (upperText.find(name) != std::string::npos) return true;
  }
  return false;
}

// The end-mark test: the file length without the mark 1A, or nothing after the boxes of a file that ends
// in neither 1A nor LF.
std::optional<uint64_t> endMarkTest(Prompter& prompter, platform::RecordFile& file) {
  uint64_t length = file.size();
  char last = 0;
  // The length is tested first because length - 1 would wrap round to a huge offset for an empty
  // file.
  if (length == 0 || !file.seek(length - 1) || file.read(&last, 1) != 1) {
    prompter.error("Fehler", "Warnung ! Datei-ENDE-Marke 1A nicht erkannt !");
    return std::nullopt;
  }
  // The mark does not count as data: 261 bytes ending in 1A give 260, which is two records of 130,
  // so the length test in testNorm passes.
  if (last == '\x1a') return length - 1;
  prompter.error("Fehler", "Warnung ! Datei-ENDE-Marke 1A nicht erkannt !");
  // A file that ends in LF goes on with its full length; the box about the mark stays queued in
  // the notes and comes up before the next question.
  if (last == '\n') return length;
  const std::string message = "Warnung ! Mit dem DATEI-ENDE stimmt was nicht !\r\nLetztes Zeichen ist Dezimal " +
                              std::to_string(static_cast<unsigned char>(last)) + "\r\n\r\n" +
                              "Abbruch des Einlesevorganges";
  prompter.error("Fehler", message);
  return std::nullopt;
}

// The header question "Daten einlesen oder Abbrechen ?"; a cancel is logged as the user's.
bool readWanted(Prompter& prompter, ImportHost& host, const std::filesystem::path& file, const std::string& text) {
  if (prompter.questionOkCancel(questionCaption(file), text)) return true;
  host.SCHREIBPROT("Das Einlesen der Datei " + FILENAME(file.string()) + " wurde vom Benutzer abgebrochen.", 2);
  return false;
}

// Used with the context's prompter, so the box appears at once and its text is logged here, not by
// FileFaultNotes::refuse.
void refuse(Prompter& prompter, ImportHost& host, const std::string& message) {
  prompter.error("Fehler", message);
  host.SCHREIBPROT(message);
}

// The test of one file with the boxes of its faults held back in notes: one box for a refused file.
template <class Test>
int withFaultNotes(Context& context, ImportHost& host, const std::filesystem::path& path, Test test) {
  FileFaultNotes notes(context.prompter());
  const int result = test(notes);
  if (result == kRefused) {
    notes.refuse(host, path);
  } else {
    notes.show();
  }
  return result;
}

// TESTZNORM and TESTENORM; faults of the file are told to prompter, other refusals to the context's.
int testNorm(Context& context, ImportHost& host, const std::filesystem::path& path, bool eldanorm, Prompter& prompter) {
  const bool oem = !host.ansiFile();
  const std::string name = eldanorm ? "ELDANORM" : "ZVEHNORM";
  context.byteCounter = 0;
  FileHandle file = BIN_OPEN(context.prompter(), path);
  if (!file) return kRefused;
  const std::optional<uint64_t> length = endMarkTest(prompter, *file);
  if (!length) return kRefused;
  file->seek(0);
  context.byteCounter = 0;
  const std::optional<std::string> line = STRING_LES(prompter, context, *file, 250, false);
  if (!line || line->empty()) return kRefused;

  // A 2000 header such as V;2000A;20000115;... has the version in columns 3 to 7, the date in 9 to
  // 16 and the further fields from 18. Version 2000C counts for ZVEHNORM alone.
  const std::string version = columns(*line, 3, 7);
  if (version == "2000A" || (!eldanorm && version == "2000C")) {
    file.reset();
    const std::string text = name + " Version " + version + " vom " + shownDate(columns(*line, 9, 16)) + "\r\n" +
                             shown(headerFields(*line), oem) + "\r\n" + "\n" + "Daten einlesen oder Abbrechen ?";
    if (!readWanted(prompter, host, path, text)) return kCancelled;
    // The year is the first four digits of the date; columns 18 to 27 are searched for a C in the
    // Z2000 case and ignored for E2000.
    if (KZ_PRUEF(context, columns(*line, 18, 27), columns(*line, 9, 12), eldanorm ? "E2000" : "Z2000")) {
      return kCancelled;
    }
    return kFirstVersion;
  }

  // Without a 2000 version the file must consist of whole records of 130 bytes, counted without
  // the end mark.
  if (*length % 130 != 0) {
    prompter.error("Fehler", FILENAME(path.string()) + " Dateilänge fehlerhaft !\r\nAbbruch des Lesevorganges");
    return kRefused;
  }
  file->seek(0);
  context.byteCounter = 0;
  const std::string header = BIN_LES(prompter, context, *file, 130, *length, false);
  if (header.empty() || !LES_V(prompter, header)) return kRefused;
  if (columns(header, 125, 128) == "0196") {
    // This test comes before the question, so a file refused for its supplier text is not offered
    // for reading. The names sought are plain ASCII letters, which an OEM conversion would leave
    // unchanged.
    if (host.mode() == ImportMode::SupplierData && !vuzeNamed(shown(columns(header, 10, 99), false))) {
      refuse(context.prompter(), host, eldanorm ? "Keine RIRE-DXL-VUZE-GH-Datei !" : "Keine VUZE-GH-Datei !");
      return kRefused;
    }
    const std::string text = name + " Version " + columns(header, 125, 128) + " vom " + columns(header, 2, 9) +
                             "\r\n" + shown(columns(header, 10, 39), oem) + "\r\n" +
                             shown(columns(header, 40, 69), oem) + "\r\n" + shown(columns(header, 70, 99), oem) +
                             "\r\n" + "\n" + "Daten einlesen oder Abbrechen ?";
    if (!readWanted(prompter, host, path, text)) return kCancelled;
    // The date in columns 2 to 9 is DDMMYYYY, so the year is in 6 to 9. KZ_PRUEF compares kind
    // with "11" for ELDANORM and "1" for ZVEHNORM, hence two columns against one.
    const std::string kind = eldanorm ? columns(header, 100, 101) : columns(header, 108, 108);
    if (KZ_PRUEF(context, kind, columns(header, 6, 9), eldanorm ? "E96" : "Z96")) return kCancelled;
  } else if (eldanorm) {
    // An ELDANORM header without 0196 is accepted with no question, no year check and no look at a
    // second record.
    return kSecondVersion;
  }
  const std::string control = BIN_LES(prompter, context, *file, 130, *length, false);
  if (control.empty() || !LES_K(prompter, control)) return kRefused;
  return kSecondVersion;
}

}  // namespace

int TESTZNORM(Context& context, ImportHost& host, const std::filesystem::path& file) {
  return withFaultNotes(context, host, file, [&](Prompter& notes) { return testNorm(context, host, file, false, notes); });
}

int TESTENORM(Context& context, ImportHost& host, const std::filesystem::path& file) {
  return withFaultNotes(context, host, file, [&](Prompter& notes) { return testNorm(context, host, file, true, notes); });
}

namespace {

// TESTDNORM; faults of the file are told to prompter, other refusals to the context's.
int testDatanorm(Context& context, ImportHost& host, const std::filesystem::path& path, Prompter& prompter) {
  context.byteCounter = 0;
  FileHandle file = BIN_OPEN(context.prompter(), path);
  if (!file) return kRefused;
  file->seek(0);
  const std::optional<std::string> first = STRING_LES(prompter, context, *file, 250, false);
  // A first line with 050 in columns 3 to 5, as in V;050;..., needs no end mark; other files, and
  // one whose first line cannot be read, must pass the test.
  if (!first || columns(*first, 3, 5) != "050") {
    if (!endMarkTest(prompter, *file)) return kRefused;
  }
  file->seek(0);
  context.byteCounter = 0;
  const std::optional<std::string> line = STRING_LES(prompter, context, *file, 250, false);
  file.reset();
  if (!line || line->empty()) return kRefused;

  std::string version = "0";
  std::size_t count = 0;
  StringList fields;
  // A version 4 header has fixed columns and no separator, so it is cut by the ranges in kFields;
  // a line with separators is split at them. version stays "0" until the version field matches.
  if (line->front() == datanorm::kHeader && line->find(datanorm::kSeparator) == std::string::npos) {
    for (const auto& [first, last] : datanorm::v4::header::kFields) fields.push_back(columns(*line, first, last));
    if (fields[datanorm::v4::header::kVersion - 1] == datanorm::v4::header::kVersionText) version = "4";
  } else {
    fields = STRING2ARRAY(*line, datanorm::kSeparator);
    count = fields.size();
    namespace v5 = datanorm::v5::header;
    if (fields[0] == "V" && count > 8 && fields[v5::kVersion - 1] == v5::kVersionText) version = "5";
  }
  if (version == "0") {
    // A file whose lines end in LF alone reads as one long first line, the header and the records after it.
    // New text.
    const bool lineFeedsOnly = line->find('\n') != std::string::npos;
    const std::string message =
        lineFeedsOnly ? "Warnung ! Die Zeilen der Datei enden mit LF ohne CR !\r\n"
                        "DATANORM-Dateien müssen jede Zeile mit CR LF beenden."
                      : "Warnung ! Im Vorlaufsatz ist/sind " + std::to_string(count) + " Feld/er vorhanden !" +
                            "\r\n" + "Kein gültiger DATANORM-Vorlaufsatz.";
    prompter.error("Fehler", message);
    return kRefused;
  }
  // Field numbers start at 1 and a missing field reads as empty: a version 5 header of nine fields
  // passes the count test, yet has no field 10 or 11.
  const auto field = [&fields](std::size_t number) { return number <= fields.size() ? fields[number - 1] : ""; };
  std::string texts;
  if (host.mode() == ImportMode::SupplierData) {
    // Only supplier data fills texts; in other modes the question has a blank line there.
    texts = version == "4" ? field(4) + field(5) + field(6) : field(9) + field(10) + field(11);
    texts = upper(shown(texts, true));
    if (!vuzeNamed(texts)) {
      refuse(context.prompter(), host, "Keine VUZE-GH-Datei !");
      return kRefused;
    }
  }
  const std::string text = "DATANORM Version " + version + " vom " + (version == "4" ? field(3) : field(4)) +
                           "\r\n" + texts + "\r\n" + "\n" + "Daten einlesen oder Abbrechen ?";
  if (!readWanted(prompter, host, path, text)) return kCancelled;
  return version == "4" ? kFirstVersion : kSecondVersion;
}

}  // namespace

int TESTDNORM(Context& context, ImportHost& host, const std::filesystem::path& path) {
  return withFaultNotes(context, host, path, [&](Prompter& notes) { return testDatanorm(context, host, path, notes); });
}

// Returns false, so the file goes on, when the format and kind call for no check or the catalogue
// table cannot be opened or holds no record. E2000 is checked whatever its kind, Z2000 for a kind
// with a C in it.
bool KZ_PRUEF(Context& context, const std::string& kind, const std::string& year, const std::string& format) {
  bool applies = format == "E2000";
  if (format == "Z2000") applies = kind.find('C') != std::string::npos;
  if (format == "Z96") applies = kind == "1";
  if (format == "E96") applies = kind == "11";
  if (!applies) return false;
  Prompter& prompter = context.prompter();
  if (alltrim(year).empty()) {
    prompter.information("Fehler",
                         "Das Jahr der einzulesenden Datei kann nicht ermittelt werden !\r\nAbbruch des Einlesevorgangs !");
    return true;
  }
  TableObject& catalogue = context.tables.H_Server;
  catalogue = OPEN_SERVER(prompter, context, context.folders.data / "QOR.DBF", true);
  if (!catalogue) return false;
  bool refused = false;
  if (catalogue->recordCount() > 0 && catalogue->goTo(1)) {
    const std::string yy = right(year, 2);
    std::string j;
    catalogue->getString("JAHR", j);
    const std::string& period = context.edition.DATEN_ZEITRAUM;
    const std::string y2 = period.size() >= 4 ? period.substr(2, 2) : std::string();
    // With JAHR "25" and the period "2526" the text searched is "2526": a file of 2026 gives "26"
    // and passes, one of 2024 gives "24" and is refused.
    if ((j + y2).find(yy) == std::string::npos) {
      prompter.information("Fehler", "Die Jahreszahl " + yy + " der einzulesenden Datei entspricht nicht der des "
                                     "aktuellen Kataloges ! " + j + "/" + y2 + "\r\n" +
                                     "Die Stückliste wäre unpassend zum Katalog. Abbruch des Einlesevorgangs !");
      refused = true;
    }
  }
  // Both outcomes come through here, so the table object shared in context.tables is closed and
  // emptied either way.
  CLOSE_SERVER(prompter, catalogue);
  catalogue.reset();
  return refused;
}

}  // namespace common::import
