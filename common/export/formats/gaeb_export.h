// The frame of the converter's three GAEB writers (GAEB 90, GAEB 2000, GAEB DA XML): the format and phase the
// GAEB page chose, its options, the ordinal number and its levels, the heading names of chapters and groups,
// a position's texts and values, and the sorted, cumulated copy of the project that a run writes from
// (SORT2GAEB). Text in UTF-8. GUI thread only; the tables are the context's global table objects.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/export_writer.h"
#include "common/files/pending_bytes.h"
#include "common/norm/gaeb_item.h"
#include "common/prompter.h"
#include "dbf/table.h"
#include "platform/record_file.h"

namespace common::exports::gaeb {

enum class GaebFormat { None, Gaeb90, Gaeb2000, Xml };

// The pressed radio button of the GAEB page: 6–9 GAEB 90, 11–14 GAEB 2000, 21–24 GAEB DA XML, each for the
// phases 81, 83, 84 and 86 (the first pressed group wins). Format None and phase 0 when none is pressed.
struct GaebChoice {
  GaebFormat format = GaebFormat::None;
  int phase = 0;
};
GaebChoice gaebChoice(const ConverterState& state);

// The options of the page (check box numbers in brackets) and the blank-suppression switch.
struct GaebOptions {
  bool positions = false;       // [2] file slot 1: without it the writers write nothing
  bool noHeadings = false;      // [10] "keine Kapitel- und Gruppen-Überschriften"
  bool quantityOne = false;     // [11] "Menge aus Projektdatei / markiert Menge = 1"
  bool standardNumber = false;  // [12] "QOR-Nr. als StLNr ausgeben ( nicht normgerecht )"
  bool numberInTexts = false;   // [13] "QOR-Nr. im Kurz- und Langtext einfügen"
  bool shortFromInfo = false;   // [15] "Kurztext bis 245   / markiert = Infotext max.20 Zeichen"
  bool hints = false;           // [21] "Hinweise in Leistungstexten übernehmen"
  bool suppressBlanks = false;  // "Leerzeichen unterdrücken ( Schachtelung )", the switch of CSP
};
GaebOptions gaebOptions(const ConverterState& state);

// The lengths of the chapter, group and item parts of the ordinal number, from the three-digit pattern of
// ORDNUNGSZAHL ("224"); a missing digit counts 0.
struct OutlineLevels {
  std::size_t chapter = 0, group = 0, item = 0;
};
OutlineLevels outlineLevels(std::string_view pattern);

// The ordinal number (OZ) of a dotted catalogue number: trimmed, every "." removed.
std::string ordinalNumber(std::string_view dottedNumber);

// Chapter, group and item part of an ordinal number: the first k characters, the g after them, the last p.
struct OrdinalParts {
  std::string chapter, group, item;
};
OrdinalParts ordinalParts(std::string_view ordinal, const OutlineLevels& levels);

// Where a position begins against the one written before it (the run's CPOSNR, "000000" before the first):
// a new chapter when the chapter parts differ, a new group also when the group parts differ; previous tells
// that a position was written before (CPOSNR holds a number above 0), so open areas must be closed. The first
// position always begins a chapter, also one whose chapter part is all zeros.
struct OutlineChange {
  bool previous = false, chapter = false, group = false;
};
OutlineChange outlineChange(std::string_view previousOrdinal, std::string_view ordinal, const OutlineLevels& levels);

// Heading names from GRUPPEN.DBF (order INGRUPPE on GR): the trimmed BEZ of the first row whose key begins
// with key; "Neues Kapitel" / "Neue Gruppe" when none is found (or the table is not open), and, with
// emptyAsUnknown (GAEB 2000 and GAEB DA XML), "k.A." for an empty name.
enum class HeadingKind { Chapter, Group };
std::string headingName(dbf::Table* groups, std::string_view key, HeadingKind kind, bool emptyAsUnknown);

// The lookup keys of the writers: chapter = first k characters of the ordinal number + 3 blanks (GAEB 90 and
// GAEB DA XML) or + g+1 blanks (GAEB 2000); group = first k + "." + next g characters of the ordinal number
// (GAEB 90) or the first k+g+1 characters of the dotted catalogue number (GAEB 2000 and GAEB DA XML).
std::string chapterKey(GaebFormat format, std::string_view ordinal, const OutlineLevels& levels);
std::string groupKey(GaebFormat format, std::string_view ordinal, std::string_view dottedNumber,
                     const OutlineLevels& levels);

// The names of the areas a position begins, by the keys of the format ("" where none begins); "k.A." for an
// empty name but in GAEB 90.
struct HeadingNames {
  std::string chapter, group;
};
HeadingNames headingNames(const Context& context, GaebFormat format, std::string_view ordinal,
                          std::string_view dottedNumber, const OutlineLevels& levels, const OutlineChange& change);

// A catalogue position as the writers take it from QOR.DBF.
struct GaebPosition {
  std::string number;     // the trimmed dotted catalogue number LPOSNR
  std::string unitCode;   // MEH, "01" when empty
  std::string shortText;  // option 15: the trimmed INFO, else the trimmed KNOTIZ
  std::string longText;   // the pre-text (VORTEXTSUCHE), CR LF and the long text (DELTAGS of PNOTIZ)
};

// Seeks the trimmed project number in QOR.DBF (H_Server, order INPOS, the first row whose key begins with
// it) and reads its position; the pre-text through VORTEXT.DBF (VT_Server) while the pre-text switch is on.
// Hint blocks stay as "HINWEIS: " text with option 21, else they are removed. With option 13 both texts begin
// with "[" + number + "] ". Nothing when the number is not in the catalogue or a field cannot be read.
std::optional<GaebPosition> findPosition(Context& context, std::string_view projectNumber, const GaebOptions& options);

// The fields of a project line (D_Server) that the writers read.
struct ProjectLine {
  std::string number;  // LPOSNR
  double quantity = 0, minutes = 0, material = 0, surchargePercent = 0, wagePerHour = 0;  // MENGE, AE60, MAT,
                                                                                        // MATPROZ, LOHNSTD
};
// The project table's current row; false when a field cannot be read.
bool readProjectLine(const dbf::Table& project, ProjectLine& line);
// The current row of the run's project table (D_Server); false when it is not open or cannot be read.
bool currentProjectLine(const Context& context, ProjectLine& line);

// The position values of GAEB 2000 and GAEB DA XML, rounded half away from zero: quantity 1 with option 11;
// time = AE60 to 2 places; material part = MAT to 2 + its surcharge MAT × MATPROZ / 100 to 2; wage part =
// wage rate per minute (LOHNSTD / 60, or firstWageRate / 60 when LOHNSTD is 0) × time to 2; unit price =
// both parts; total = unit price × quantity to 2.
struct PositionValues {
  double quantity = 0, time = 0, materialPart = 0, wagePart = 0, unitPrice = 0, total = 0;
};
PositionValues positionValues(const ProjectLine& line, bool quantityOne, double firstWageRate);

// The settings' first wage rate: LOHN1, the second entry of the wage parameters.
double firstWageRate(const GlobalSettings& settings);

// The frame's part of the position of a project line that every writer takes, for the state's phase and
// options, after the position written last (state.CPOSNR): ordinal number and parts (also those of CPOSNR),
// where areas end and begin, heading names by the format's keys where an area begins, the unit through the
// converter's unit table and the texts (option 13 but in GAEB 90). False when the line is not in the
// catalogue.
bool positionOutline(Context& context, const ConverterState& state, const ProjectLine& line, GaebFormat format,
                     norm::gaeb::GaebOutline& outline);

// The GAEB 2000 (format Gaeb2000) or GAEB DA XML (Xml) position of a project line: its outline and the
// values of positionValues. Option 12 gives GAEB 2000 the dotted number, GAEB DA XML the ordinal number when
// it is at most 17 digits (StLNo holds no more). Nothing when the line is not in the catalogue.
std::optional<norm::gaeb::GaebItem> gaebItem(Context& context, const ConverterState& state, const ProjectLine& line,
                                             GaebFormat format);

// SORT2GAEB: after the box "Hinweis", sorts the run's project table (D_Server) on LPOSNR, stable, into
// TEMP.DBF in the temp folder (a TEMP.DBF of an earlier run is replaced), closes the project table and opens
// the copy exclusively as D_Server; then adds the quantity of every row to the first row of its run of equal
// numbers, removes the added rows and goes to the top. Head-text rows ("*T…") are kept as they are. Rows
// marked deleted are not added anywhere and go with the pack. The project table itself is not changed.
// FALSE when the sort, the opening of the copy or the cumulation fails (a sum that does not fit MENGE too).
bool SORT2GAEB(Prompter& owner, Context& context);

// What the three GAEB writers share of the run's writer interface: the run they write for, its sorted
// project copy (SORT2GAEB), and the file's bytes gathered across positions and written through BIN_W in
// blocks (PendingBytes).
class GaebWriter : public ExportWriter {
 public:
  explicit GaebWriter(ExportRun& run) : m_run(run) {}
  bool sortProject() override { return SORT2GAEB(m_run.owner, m_run.context); }

 protected:
  // Adds bytes of the file to what is held back, writing a block once about 64 KiB have gathered. False when
  // this or an earlier write failed (BIN_W has told and set the cancel flag); nothing is added after that.
  bool put(platform::RecordFile& file, std::string_view bytes);
  // Writes what is held back; false when this or an earlier write failed. The closing calls it last.
  bool flush();

  ExportRun& m_run;

 private:
  std::optional<PendingBytes> m_pending;  // of the file put last
};

}  // namespace common::exports::gaeb
