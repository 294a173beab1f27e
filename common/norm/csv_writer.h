// The lines of the converter's CSV lists (format page csv_format.md): the positions CSV and its helpers
// (currency suffix, time string, quoted text columns). Records in, UTF-8 lines out; the caller encodes a
// line in its code page (Windows-1252, or code page 850 for the ASCII option). Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common::norm::csv {

inline constexpr std::string_view kCrLf = "\r\n";

// The header line of the positions CSV, without its CR LF.
inline constexpr std::string_view kPositionsHeader =
    "Leistungsposition; Infotext; Kurztext; Vor-Positionstext; Mat.Netto; Zuschlag; Mat+Zuschlag; Bauzeit/Min; "
    "Bauzeit/Std; Lohn/Std.; Lohn/Min; Loh+Mat Summe; Menge; M-Einh; Gruppe; Untergruppe";

// The header line of the search-tree CSV, whatever the separator; without its CR LF.
inline constexpr std::string_view kSearchTreeHeader = "Kapitel; Gruppe; LPosNummer; Kurztext";

// The texts of a missing chapter or group record.
inline constexpr std::string_view kNoChapter = "Kapitel-Gruppe ohne Beschreibung";
inline constexpr std::string_view kNoGroup = "Kapitel-Untergruppe ohne Beschreibung";

// Behind every amount: " € " for the currency "EUR" exactly, else a blank, the currency and a blank.
std::string currencySuffix(std::string_view currency);

// A construction time in minutes as "hh:mm:ss": the minutes × 60 taken as whole seconds (rounded); the
// hours have at least two digits and go on counting past 24 ("25:30:00").
std::string timeText(double minutes);

// A quoted text column: the text trimmed, every CR LF made a blank and LF, MASK with the separator (none:
// ";" and quotes kept as they are), between double quotes.
std::string quotedText(std::string_view text, std::optional<std::string_view> separator);

// A catalogue position as the positions CSV takes it (text in UTF-8, as the tables hold it).
struct PositionRecord {
  std::string number;   // the position number
  std::string info;     // INFO
  std::string shortText;  // KNOTIZ
  std::string preText;    // the pre-text of the position, hint blocks already dropped
  std::string longText;   // PNOTIZ
  double material = 0;    // MAT
  double minutes = 0;     // AE
  std::string wageRate;   // per hour, as text with its decimals ("45,74")
  std::string surcharge;  // material surcharge in percent, as text ("20,0")
  std::string unit;       // the unit text of MEH
  std::optional<std::string> chapter;  // BEZ of the chapter record; nothing without one
  std::optional<std::string> group;    // BEZ of the group record; nothing without one
};

struct PositionOptions {
  std::string currency = "EUR";
  int decimals = 2;    // of the computed amounts
  bool hints = false;  // hint blocks "<B>…</B>" become "HINWEIS: " text; else they are dropped
};

// The data line of a position with its 16 columns and CR LF. Wage = minutes × rate / 60 and material with
// surcharge = material × (1 + surcharge / 100), both rounded to the decimals; the sum adds them.
std::string positionLine(const PositionRecord& position, const PositionOptions& options);

// A line of the search tree with CR LF: a chapter (a trimmed code of at most two characters) as
// "01." and its name in quotes; a group the same behind one separator. The name is trimmed and masked with
// the separator; its line breaks stay as they are.
std::string treeGroupLine(std::string_view code, std::string_view name, std::string_view separator);

// A position line of the search tree with CR LF: two separators, the number as in the positions CSV, the
// separator and the text as a quoted column masked with the separator.
std::string treePositionLine(std::string_view number, std::string_view text, std::string_view separator);

}  // namespace common::norm::csv
