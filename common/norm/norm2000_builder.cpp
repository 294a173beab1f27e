/*
 * Turns a list of field values into one ";"-separated line, checking the values against a field
 * table on the way. INPUT stores log file and norm name, then picks a builder by the record
 * letter; each builder pairs a Kind, which holds the rules of that record, with its table and
 * hands both to record(). That method first compares the number of values, then trims, checks and
 * joins them field by field, and finally shows the collected findings in one box. Values are
 * changed in the caller's list. Before a box or question mayAsk() must succeed, otherwise the
 * result is "".
 */
#include "common/norm/norm2000_builder.h"

#include "common/files/record_io.h"
#include "common/files/run_log.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/strings/date.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::norm {

namespace zv = zvehnorm2000;
namespace el = eldanorm2000;

namespace {

constexpr std::string_view kCrLf = "\r\n";

// How values are trimmed before they are checked. TextRecord removes trailing blanks only, and not
// even those when field 4 of the record is "1".
enum class Trim { None, Both, TextRecord };
// What happens to a value longer than its field. The two CutReported forms differ only in the full
// stop that ends the message; Reported leaves the value at its full length in the line, and
// CutSilently shortens it without a finding.
enum class TooLong { CutReported, CutReportedNoStop, Reported, CutSilently };

}  // namespace

// The rules that set one record kind apart inside the shared record() method. boxField counts from
// 1 and refers to the table the kind is used with.
struct RIRE_ELDA_2000::Kind {
  char letter;
  std::string_view countHeading;
  std::string_view boxHeading;
  std::size_t boxField;  // 0: the heading carries no value
  Trim trim;
  TooLong tooLong;
  // Whether findings also go to the log after the box was shown.
  bool logged;
};

namespace {

using Kind = RIRE_ELDA_2000::Kind;

constexpr Kind kC{'C', " * C-Satz *", "Artikel-Nr. ", 5, Trim::Both, TooLong::CutReported, false};
constexpr Kind kM{'M', " * M-Satz *", "Leistung-Nr. ", 2, Trim::Both, TooLong::CutReported, true};
constexpr Kind kN{'N', " * N-Satz *", "Rohstoff-Satz", 0, Trim::None, TooLong::CutReportedNoStop, true};
constexpr Kind kP{'P', " * P-Satz *", "Materialpreis ", 4, Trim::None, TooLong::CutReportedNoStop, true};
// Price and identity records have a second constant because the value shown in the box heading
// stands in field 3 of the ELDANORM tables and in field 4 of the ZVEHNORM ones.
constexpr Kind kPEldanorm{'P', " * P-Satz *", "Materialpreis ", 3, Trim::None, TooLong::CutReportedNoStop, true};
constexpr Kind kT{'T', " * T-Satz *", "Text-Nr. ", 2, Trim::TextRecord, TooLong::CutReported, false};
constexpr Kind kV{'V', " * V-Satz *", " Vorlaufsatz ", 0, Trim::None, TooLong::Reported, false};
constexpr Kind kZ{'Z', " * Z-Satz *", "Artikel-Nr. ", 3, Trim::Both, TooLong::CutReported, true};
constexpr Kind kI{'I', " * I-Satz * ", "Leistung-Nr. ", 4, Trim::None, TooLong::CutReported, true};
constexpr Kind kIEldanorm{'I', " * I-Satz * ", "Leistung-Nr. ", 3, Trim::None, TooLong::CutReported, true};
constexpr Kind kS{'S', " * S-Satz *", "Suchbegriff ", 2, Trim::Both, TooLong::CutSilently, true};
constexpr Kind kH{'H', " * H-Satz * ", "Artikel-Nr. ", 5, Trim::None, TooLong::CutReported, true};

bool isEmpty(std::string_view value) { return alltrimView(value).empty(); }

// Gives access by field number, so i must be at least 1. A list that is too short is lengthened
// and an empty optional becomes "", which is how missing values enter the caller's list.
// Lengthening can move the elements, so a reference obtained earlier must not be used after a call
// with a higher number.
std::string& element(FieldList& fields, std::size_t i) {
  if (fields.size() < i) fields.resize(i);
  if (!fields[i - 1]) fields[i - 1] = std::string();
  return *fields[i - 1];
}

std::string countReport(std::string_view norm, const Kind& kind, const FieldList& fields, std::size_t rows) {
  StringList given;
  for (const auto& value : fields) given.push_back(value.value_or(""));
  return std::string(norm) + std::string(kind.countHeading) + "Die übergebenen Felder >" +
         std::to_string(fields.size()) + "< passen nicht zur Struktur >" + std::to_string(rows) + "<." +
         std::string(kCrLf) + ARRAY2STRING(given, ";") + std::string(kCrLf);
}

// Each finding ends with its own CR LF, so record() can simply append one to the next.
std::string finding(const FieldRow& row, std::string_view what, std::string_view value, std::string_view rest) {
  return "Feld >" + std::string(row.label) + "< der " + std::string(what) + " >" + std::string(value) + "< " +
         std::string(rest) + std::string(kCrLf);
}


// The one header field the ELDANORM form leaves out.
bool leftOutOfEldanormHeader(std::size_t i) {
  return i >= zv::header::kFirstCatalogueField && i <= zv::header::kLastCatalogueField;
}

}  // namespace

std::string RIRE_ELDA_2000::INPUT(FieldList& fields, const std::filesystem::path& logFile, std::string_view normName) {
  // Both members are stored before the letter is looked at, because the builders take no norm or
  // log argument and read them from here, also when called directly later on.
  m_logFile = logFile;
  m_norm = std::string(normName);
  if (fields.empty() || !fields[0]) return {};
  // This refers to the first element itself, which a builder may trim or move. Each branch returns
  // at once, so the letter is not read again after a builder has run.
  const std::string& letter = *fields[0];
  if (letter == "V") return V_SATZ(fields);
  if (letter == "N") return N_SATZ(fields);
  if (letter == "I") return I_SATZ(fields);
  if (letter == "T") return T_SATZ(fields);
  if (letter == "M") return M_SATZ(fields);
  if (letter == "S") return S_SATZ(fields);
  if (letter == "C") return C_SATZ(fields);
  if (letter == "H") return H_SATZ(fields);
  if (letter == "Z") return Z_SATZ(fields);
  if (letter == "P") return P_SATZ(fields);
  return {};
}

std::string RIRE_ELDA_2000::C_SATZ(FieldList& fields) { return record(kC, zv::reference::kFields, fields); }
std::string RIRE_ELDA_2000::M_SATZ(FieldList& fields) { return record(kM, zv::bill::kFields, fields); }
std::string RIRE_ELDA_2000::N_SATZ(FieldList& fields) { return record(kN, zv::quotation::kFields, fields); }
std::string RIRE_ELDA_2000::T_SATZ(FieldList& fields) { return record(kT, zv::text::kFields, fields); }
std::string RIRE_ELDA_2000::V_SATZ(FieldList& fields) { return record(kV, zv::header::kFields, fields); }
std::string RIRE_ELDA_2000::S_SATZ(FieldList& fields) { return record(kS, zv::name::kFields, fields); }
std::string RIRE_ELDA_2000::H_SATZ(FieldList& fields) { return record(kH, el::texts::kFields, fields); }

std::string RIRE_ELDA_2000::P_SATZ(FieldList& fields) {
  // Kind and table are switched together, since the heading field of the kind is a position in
  // that table.
  return zvehnorm() ? record(kP, zv::book::kFields, fields) : record(kPEldanorm, el::price::kFields, fields);
}

std::string RIRE_ELDA_2000::Z_SATZ(FieldList& fields) {
  // One Kind serves both tables here, as the heading value is taken from field 3 in either.
  return zvehnorm() ? record(kZ, zv::slot::kFields, fields) : record(kZ, el::raw::kFields, fields);
}

std::string RIRE_ELDA_2000::I_SATZ(FieldList& fields) {
  return zvehnorm() ? record(kI, zv::position::kFields, fields) : record(kIEldanorm, el::identity::kFields, fields);
}

std::string RIRE_ELDA_2000::record(const Kind& kind, FieldTable table, FieldList& fields) {
  const bool textRecord = kind.letter == 'T';
  // A text record may have fewer values than its table without being reported; any other kind must
  // match exactly. If the user does not cancel, building goes on: missing values become "" and
  // surplus ones are ignored.
  if (!textRecord || fields.size() > table.size()) {
    if (fields.size() != table.size()) {
      if (!mayAsk()) return {};
      report("", countReport(m_norm, kind, fields, table.size()));
      if (m_owner.cancel) return {};
    }
  }
  const bool eldanormHeader = kind.letter == 'V' && startsWith(m_norm, "ELDA");
  const std::size_t rows = textRecord ? std::min(fields.size(), table.size()) : table.size();
  // Read before the loop trims it: "1" keeps the trailing blanks of every field.
  const bool keepBlanks = textRecord && fields.size() >= 4 && fields[3].value_or("") == "1";
  // The text kind is taken before the loop as well; it decides further down whether the text piece
  // may exceed its length.
  const double textKind = textRecord && fields.size() >= 2 ? val(fields[1].value_or("")) : 0;

  std::string line;
  std::string findings;
  for (std::size_t i = 1; i <= rows; ++i) {
    // A reference into the caller's list, so trimming, padding and cutting below are written back.
    std::string& value = element(fields, i);
    const FieldRow& row = table[i - 1];
    if (kind.trim == Trim::Both) value = alltrim(value);
    if (kind.trim == Trim::TextRecord && !keepBlanks) value = rtrim(value);
    // An empty level ends a name record early. The separator added after the previous field is
    // removed so that the line does not end in ";". This relies on the level not being the first
    // field, as the line would still be empty then.
    if (kind.letter == 'S' && i == zv::name::kLevel && isEmpty(value)) {
      line.pop_back();
      break;
    }
    // Skipping here leaves out the field together with its separator, so the ELDANORM header has
    // fewer columns instead of empty ones.
    if (eldanormHeader && leftOutOfEldanormHeader(i)) continue;
    if (kind.letter == 'V' && i == zv::header::kDate && Date::fromCompact(value).empty()) {
      findings += finding(row, "Eintrag", value, "ist ein ungültiges Datum.");
    }
    // Padding makes the blanks at the end part of the line; it must precede the length check and
    // the joining.
    if (kind.letter == 'V' && i == zv::header::kKinds) value = padr(value, static_cast<long>(row.length));

    // The piece of a text record of kind 1 to 4 may be longer than the table says; it is neither
    // cut nor reported.
    const bool exempt = textRecord && i == zv::text::kPiece && textKind >= 1 && textKind <= 4;
    if (len(value) > row.length && !exempt) {
      switch (kind.tooLong) {
        case TooLong::CutReported:
          findings += finding(row, "Eintrag", value, "ist größer als die zulässige Feld-Länge. Kürzung.");
          value = left(value, static_cast<long>(row.length));
          break;
        case TooLong::CutReportedNoStop:
          findings += finding(row, "Eintrag", value, "ist größer als die zulässige Feld-Länge. Kürzung");
          value = left(value, static_cast<long>(row.length));
          break;
        case TooLong::Reported:
          findings += finding(row, "Eintrag", value, "ist größer als die zulässige Feld-Länge.");
          break;
        case TooLong::CutSilently:
          value = left(value, static_cast<long>(row.length));
          break;
      }
    }
    // Applies to the numeric fields of "N" records. An empty value passes.
    if (row.type == 'N' && kind.letter == 'N' && !isEmpty(value) && BUCHSTABEIMSTRING(value, true)) {
      findings += finding(row, "Inhalt", value, "ist unzulässig, nur Zahlen erlaubt.");
    }
    // Runs after the cut, so it is the shortened character that gets checked. An empty value is
    // accepted, and at() returning 0 means the character is not among the allowed ones.
    if (row.length == 1 && !isEmpty(value) && at(value, row.allowed) == 0) {
      findings += finding(row, "Inhalt", value, "ist unzulässig.");
    }
    line += value;
    // The separator depends on the table, not on the number of values given: a text record shorter
    // than its table therefore ends in ";".
    if (i < table.size()) line += ';';
  }

  if (!findings.empty()) {
    if (!mayAsk()) return {};
    // The heading value is read after the loop, so it appears trimmed and cut as it stands in the
    // line.
    const std::string heading =
        std::string(kind.boxHeading) + (kind.boxField > 0 ? element(fields, kind.boxField) : std::string());
    m_owner.prompter().information("Problem", heading + std::string(kCrLf) + findings + std::string(kCrLf) +
                                                  std::string(kCrLf) + "Der " + kind.letter +
                                                  "-Satz kann nicht gespeichert werden.");
    // Logging needs a file that already exists; the findings go in as title and the finished line
    // as text.
    if (kind.logged && !m_logFile.empty() && std::filesystem::exists(m_logFile)) {
      report("* " + std::string(1, kind.letter) + "-Satz *" + std::string(kCrLf) + findings, line);
    }
  }
  return line + std::string(kCrLf);
}

void RIRE_ELDA_2000::report(const std::string& title, const std::string& text) {
  SCHREIBPROTOKOLL(m_owner, m_logFile, title, text, true,
                   [this](const std::filesystem::path& file, const std::string& entry) {
                     // An empty file name counts as success without writing, so a run without a
                     // log gets no write error.
                     return file.empty() || WRITE_STREAM(m_owner.prompter(),
                                                         platform::fromUtf8(entry, platform::CodePage::Windows1252),
                                                         file, true, false);
                   });
}

bool BUCHSTABEIMSTRING(std::string_view text, bool separatorsAllowed) {
  if (!separatorsAllowed) return false;
  for (const char c : text) {
    // Characters are tested one by one, not the form of the number: "1-2,3" passes, while "1a" is
    // found at the "a".
    if ((c >= '0' && c <= '9') || c == '-' || c == ',' || c == '.') continue;
    return true;
  }
  return false;
}

}  // namespace common::norm
