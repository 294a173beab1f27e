/*
 * Writes catalogue or project positions, and the tree of chapters and groups, as CSV files. Each
 * entry function builds a short-lived object whose run creates the file with its header line,
 * walks a source table through ListRun with one callback per record, closes the file and then
 * offers to open it. A callback that returns false ends the walk and suppresses that question. The
 * tables come from the context already open, and their orders and current records are shared: the
 * callbacks seek in the catalogue and group tables, so the orders have to be set before the walk.
 */
#include "common/export/lists/list_exports.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/catalog/index_build.h"
#include "common/domain/pre_text_table.h"
#include "common/domain/units.h"
#include "common/domain/wage_parameter_table.h"
#include "common/export/lists/list_run.h"
#include "common/files/record_io.h"
#include "common/norm/csv_writer.h"
#include "common/programs/outside_programs.h"
#include "common/project/output_sink.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "dbf/index_files.h"
#include "platform/file_lookup.h"

namespace common::exports {
namespace {

namespace csv = norm::csv;

// No value means that the key has no record; a record with an empty name gives an empty string, so
// the line writer can tell the two apart.
std::optional<std::string> groupName(dbf::Table* groups, const std::string& key) {
  if (!seekKey(groups, key)) return std::nullopt;
  return fieldText(*groups, "BEZ");
}

// The end question of the CSV files; Yes hands the file to the desktop or the spreadsheet program.
void offerToOpen(Prompter& owner, Context& context, const ConverterState& state, const std::string& name) {
  const std::filesystem::path file = targetFile(state, name);
  // The file is looked up after a Yes, so that one which has vanished in the meantime is not
  // handed on.
  if (owner.question("Anfrage", "Die CSV-Datei " + name + " wurde im Pfad\r\n" + state.displays.targetFolder +
                                    "\r\ngeneriert.\r\n\r\nSoll diese Datei jetzt durch eine Tabellenkalkulation "
                                    "geöffnet werden ?") &&
      platform::fileExists(file)) {
    CALLEXPLORER(owner, context, file.string());
  }
}

constexpr const char* kCsvNotWritten =
    "CSV-Datei konnte nicht geschrieben werden !\r\nMöglicherweise ist die Datei durch eine andere Anwendung "
    "geöffnet.";

// A CSV list's file, written in one code page; the header line goes to the disk at once.
class CsvFile {
 public:
  CsvFile(Prompter& owner, Context& context) : m_owner(owner), m_context(context) {}

  // Creates the file and writes the header line; false after the error box.
  bool create(const std::filesystem::path& file, platform::CodePage codePage, const std::string& header) {
    m_handle = BIN_CREATE(m_owner, file);
    if (!m_handle) {
      m_owner.error("Fehler", "CSV-Datei konnte nicht erzeugt werden !");
      return false;
    }
    m_sink.emplace(m_owner, m_context, *m_handle, codePage);
    // The flush brings a disk or sharing error to light here, before the walk through the table
    // begins.
    if (m_sink->write(header) && m_sink->flush()) return true;
    m_owner.error("Fehler", kCsvNotWritten);
    return false;
  }
  // False when a write failed (BIN_W has told and set the cancel flag).
  bool write(std::string_view text) { return m_sink->write(text); }
  // Puts the file on the disk and closes it; false when that failed (told).
  bool close() {
    // The result has to be taken before the sink is reset; the handle follows last, because the
    // sink writes through it.
    const bool done = m_sink->finish();
    m_sink.reset();
    m_handle.reset();
    return done;
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  FileHandle m_handle;
  // Declared after m_handle so that it is destroyed first; this matters when create fails after
  // opening the file and the caller returns without close.
  std::optional<project::CodePageFileSink> m_sink;
};

platform::CodePage csvCodePage(const ConverterState& state) {
  return state.checkBox(12) ? platform::CodePage::Cp850 : platform::CodePage::Windows1252;
}

// The group table in its order INGRUPPE; null when it is not open.
dbf::Table* groupTable(Context& context) {
  dbf::Table* groups = context.tables.G_Server.get();
  if (groups == nullptr || !groups->isOpen()) return nullptr;
  // groupName seeks with chapter and group codes, which relies on this order.
  groups->setOrder("INGRUPPE");
  return groups;
}

// The project table ordered by LPOSNR through the index file INPROJ, built anew in the temp folder; false
// after the error box when it cannot be built or opened.
bool orderProjectByNumber(Prompter& owner, Context& context, dbf::Table& project) {
  // The path of the file that INDEX builds from the same base INPROJ, completed for the default
  // driver. Both calls must keep the same base, or the file opened is not the one just built.
  const std::filesystem::path index =
      catalog::indexFilePath(context.folders.temp / "INPROJ", context.tables.defaultDriver);
  if (!catalog::INDEX(owner, context, project, context.folders.temp / "INPROJ", "LPOSNR", false)) return false;
  std::unique_ptr<dbf::IndexFile> order;
  if (!dbf::openIndexFile(index, project, order).isOk()) {
    owner.error("Fehler", "Index " + index.string() + "\r\nkonnte nicht geöffnet werden");
    return false;
  }
  // Earlier orders are dropped first. The table then takes ownership of the new one, and the value
  // addOrder returns selects it as controlling order. SearchTreeCsv::run removes it again after
  // the walk.
  project.clearOrders();
  project.setOrder(project.addOrder(std::move(order)));
  return true;
}

// One run of the positions list. The constructor fixes the options and the general wage rate and
// surcharge; line replaces these two where the wage table has a row for the number.
class PositionsCsv {
 public:
  PositionsCsv(Prompter& owner, Context& context, ConverterState& state)
      : m_owner(owner), m_context(context), m_state(state) {
    const GlobalSettings& s = context.settings;
    m_options.currency = s.Waehrung;
    m_options.decimals = s.Nachkomma;
    m_options.hints = state.checkBox(21);
    m_wage2 = state.checkBox(13);
    m_surcharge2 = state.checkBox(14);
    m_wageRate = m_wage2 ? s.LOHN2 : s.LOHN1;
    m_surcharge = m_surcharge2 ? s.ZU2 : s.ZU1;
  }

  void run();

 private:
  bool line(dbf::Table& source, dbf::Table* catalogue);

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  csv::PositionOptions m_options;
  bool m_wage2 = false, m_surcharge2 = false;
  std::string m_wageRate, m_surcharge;
  // Loaded once in run, before the walk, and searched in memory for each position.
  std::vector<WageParameterRow> m_wageRows;
  // Initialised from m_owner and m_context, so it has to stay declared after them.
  CsvFile m_file{m_owner, m_context};
};

void PositionsCsv::run() {
  const std::string name = m_state.ALIST[0];
  const std::filesystem::path file = targetFile(m_state, name);
  if (!m_file.create(file, csvCodePage(m_state), std::string(csv::kPositionsHeader) + std::string(csv::kCrLf))) return;
  // Called for its side effect: it selects INGRUPPE, which the name lookups in line need.
  groupTable(m_context);
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  // With option 11 source and catalogue are the same table object; line recognises this by
  // comparing the addresses.
  dbf::Table* source = m_state.checkBox(11) ? catalogue : m_context.tables.D_Server.get();
  bool written = true;
  // Without an open source table the file keeps just its header line.
  if (source != nullptr && source->isOpen()) {
    m_wageRows = HOLELOHNMONT(m_owner, m_context);
    ListRun list(m_context, m_state, *source);
    written = list.each([&] { return line(*source, catalogue); });
  }
  // close stands first so that the file is closed even after a failed write; with the operands
  // swapped, the false in written would skip it.
  written = m_file.close() && written;
  if (written) offerToOpen(m_owner, m_context, m_state, name);
}

bool PositionsCsv::line(dbf::Table& source, dbf::Table* catalogue) {
  const std::string number = alltrim(fieldText(source, "LPOSNR"));
  // A project row needs its catalogue record fetched. When the catalogue itself is walked there
  // must be no seek, as it would move the walk's own position. The result is not tested: a number
  // the catalogue lacks yields empty texts and zero amounts below.
  if (&source != catalogue) seekKey(catalogue, number);
  csv::PositionRecord p;
  p.number = number;
  if (catalogue != nullptr) {
    const dbf::Table& h = *catalogue;
    p.info = fieldText(h, "INFO");
    p.shortText = fieldText(h, "KNOTIZ");
    // At the end of the file there is no record from which a preliminary text could be sought.
    p.preText = h.eof() ? std::string() : VORTEXTSUCHE(h, m_context.tables.VT_Server.get(), m_context.switches.preText);
    p.longText = fieldText(h, "PNOTIZ");
    p.material = fieldNumber(h, "MAT");
    p.minutes = fieldNumber(h, "AE");
    p.unit = EXMENGENEINHEIT(alltrim(fieldText(h, "MEH")), false, UnitCodes::Converter);
  }
  p.wageRate = m_wageRate;
  p.surcharge = m_surcharge;
  // A matching row replaces both values together. Options 13 and 14 still pick the column: with 13
  // set and 14 not, the rate comes from lohn2 and the surcharge from matzu1.
  if (const std::optional<WageParameterRow> row = HOLELOHNMONTGRP(m_wageRows, number)) {
    p.wageRate = m_wage2 ? row->rates.lohn2 : row->rates.lohn1;
    p.surcharge = m_surcharge2 ? row->rates.matzu2 : row->rates.matzu1;
  }
  dbf::Table* groups = m_context.tables.G_Server.get();
  // For "13.01.025" the chapter key is "13" padded with three blanks and the group key "13.01".
  // The padding gives both keys five characters, so the chapter key cannot match a group that
  // begins with "13".
  p.chapter = groupName(groups, left(number, 2) + "   ");
  p.group = groupName(groups, left(number, 5));
  m_state.displays.positionNumber = number;
  m_state.CPOSNR = number;
  return m_file.write(csv::positionLine(p, m_options));
}

// One run of the search-tree list. The group table drives the walk; the project table, when used,
// is just a filter, and the catalogue supplies the positions below a group.
class SearchTreeCsv {
 public:
  SearchTreeCsv(Prompter& owner, Context& context, ConverterState& state)
      : m_owner(owner),
        m_context(context),
        m_state(state),
        m_separator(state.CBAUFAKTOR.empty() ? ";" : state.CBAUFAKTOR),
        m_positions(state.checkBox(10)),
        m_infoText(state.checkBox(15)) {}

  void run();

 private:
  bool group(dbf::Table& groups, dbf::Table* project);
  bool positions(const std::string& code);

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  const std::string m_separator;
  const bool m_positions, m_infoText;
  CsvFile m_file{m_owner, m_context};
};

void SearchTreeCsv::run() {
  const std::string name = m_state.ALIST[0];
  if (!m_file.create(targetFile(m_state, name), csvCodePage(m_state),
                     std::string(csv::kSearchTreeHeader) + std::string(csv::kCrLf))) {
    return;
  }
  dbf::Table* groups = groupTable(m_context);
  dbf::Table* project = nullptr;
  bool written = true;
  // Without option 11 the groups are limited to those the project uses, which needs the project
  // ordered by number for the prefix seeks in group.
  if (!m_state.checkBox(11)) {
    project = m_context.tables.D_Server.get();
    if (project == nullptr || !project->isOpen() || !orderProjectByNumber(m_owner, m_context, *project)) {
      // Without a usable project there is no walk and no question; the file is still closed below
      // and keeps its header line.
      groups = nullptr;
      written = false;
    }
  }
  if (groups != nullptr) {
    ListRun list(m_context, m_state, *groups);
    written = list.each([&] { return group(*groups, project); });
  }
  // Removes the INPROJ order, so that a later reader such as DRUCKCSV finds the project rows in
  // record order again.
  if (project != nullptr) project->clearOrders();
  written = m_file.close() && written;
  if (written) offerToOpen(m_owner, m_context, m_state, name);
}

bool SearchTreeCsv::group(dbf::Table& groups, dbf::Table* project) {
  const std::string code = alltrim(fieldText(groups, "GR"));
  // The dot ends the code at a level boundary: "13." and "13.01." both find "13.01.025", while a
  // code "1" does not. A group the project does not use is passed over with true, so that the walk
  // goes on.
  if (project != nullptr && !seekKey(project, code + ".")) return true;
  if (!m_file.write(csv::treeGroupLine(code, fieldText(groups, "BEZ"), m_separator))) return false;
  // A five-character code such as "13.01" is a group and gets its positions; the chapter "13" ends
  // with its own line.
  return !m_positions || len(code) != 5 || positions(code);
}

bool SearchTreeCsv::positions(const std::string& code) {
  dbf::Table* catalogue = m_context.tables.H_Server.get();
  // A group without catalogue positions is no failure; its own line stays and the walk continues.
  if (!seekKey(catalogue, code)) return true;
  for (; !catalogue->eof(); catalogue->skip()) {
    const std::string number = alltrim(fieldText(*catalogue, "LPOSNR"));
    // The seek stops at the group's first position and the numbers follow in sorted order, so the
    // first other prefix ends the group: after "13.01.025", a "13.02.001" breaks the loop. This
    // relies on the catalogue being ordered by number.
    if (left(number, 5) != code) break;
    const std::string text = fieldText(*catalogue, m_infoText ? "INFO" : "KNOTIZ");
    if (!m_file.write(csv::treePositionLine(number, text, m_separator))) return false;
  }
  return true;
}

}  // namespace

// The object lives for this one call; its destructor closes the file if run returned before close.
void DRUCKCSV_SUCHBAUM(Prompter& owner, Context& context, ConverterState& state) {
  SearchTreeCsv(owner, context, state).run();
}

void DRUCKCSV(Prompter& owner, Context& context, ConverterState& state) { PositionsCsv(owner, context, state).run(); }

}  // namespace common::exports
