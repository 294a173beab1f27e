// The converter's list outputs of its CSV and article pages: the positions CSV (DRUCKCSV) and the
// search-tree CSV (DRUCKCSV_SUCHBAUM), written from the tables a generation run has opened (OPENDATABASES;
// the chosen project in D_Server), and the article list and the DATANORM 4 price and goods-group files,
// which open their own tables. Each creates its file in the target folder (the state's displays.targetFolder),
// replacing one of the same name, writes it through BIN_W, shows the record being written in the state's
// displays and on the context's progress every 10th record and at the last, stops before the next record
// once the cancel flag is set (the lines written so far stay), and tells its failures on owner. GUI thread
// only.
#pragma once

#include <chrono>
#include <functional>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/export_writer.h"
#include "common/prompter.h"

namespace common::exports {

// DRUCKCSV: "ZVEHQOR_nnn.CSV" (ALIST[0]) with a line per position: of QOR.DBF (H_Server, order INPOS) with
// option 11, else of the project rows (D_Server, record order), each looked up in the catalogue (a number
// it lacks gives empty texts and zero amounts). Options: 12 code page 850 instead of Windows-1252, 13 wage
// rate 2, 14 material surcharge 2, 21 hint blocks kept as "HINWEIS: " text; the wage table's row of the
// position's number range (HOLELOHNMONT) overrides rate and surcharge. Chapter and group names from
// GRUPPEN.DBF (G_Server). A file that cannot be created: "CSV-Datei konnte nicht erzeugt werden !"; a
// header that cannot be written is told and ends the run. After the lines are on disk (also after a
// cancel) the question "Anfrage" offers to open the file (CALLEXPLORER: the spreadsheet program when set);
// a failed write has been told by BIN_W and asks nothing.
void DRUCKCSV(Prompter& owner, Context& context, ConverterState& state);

// DRUCKCSV_SUCHBAUM: "QOR_SUCHBAUM_nnn.CSV" (ALIST[0]), the chapters and groups of GRUPPEN.DBF (G_Server,
// order INGRUPPE) with the separator of the CSV page (CBAUFAKTOR, ";" when empty): with option 11 all of
// them, else those that begin a project row's number followed by a dot (the project table ordered through
// INPROJ in the temp folder). Option 10: behind a group of five characters its catalogue positions, with
// INFO (option 15) or KNOTIZ. Option 12 code page 850. Failures and the end question as DRUCKCSV.
void DRUCKCSV_SUCHBAUM(Prompter& owner, Context& context, ConverterState& state);

// DRUCK_ARTIKEL: the articles of the supplier (the first four characters of CCMB2TEXT) as "QOR_Artikel_nnn"
// (ALIST[4]): variant 1 ".TXT" with TAB, variant 2 ".CSV" with ";" and CSV_VAL. ELDANORM.DBF (A_Server,
// INGHN) is read whole, the other suppliers' records passed over. Options: 10 GTIN, 11 manufacturer
// number, 14 net price, 15 list price, 19 raw-material surcharge in the prices (ROHSTOFF_BERECH over
// Z_DATEN.DBF), 20 its column, 21 construction time (REFERENZ.DBF by INREFNUM, built when missing, and
// BAUZEIT.DBF). now dates the title. The tables are opened here and every table of the converter is
// closed on return. False when a table does not open, the supplier has no article ("Hinweis"), the file
// cannot be created or a write fails (told by BIN_CREATE / BIN_W; the file is then not opened); else true,
// also after a cancel, and the file goes to CALLEXPLORER (TextProg or TabellenProg when set).
bool DRUCK_ARTIKEL(Prompter& owner, Context& context, ConverterState& state,
                   std::chrono::system_clock::time_point now);

// DRUCK_DATPREIS: "DATPREIS.nnn" (ALIST[4]), the prices of the supplier's articles in DATANORM 4 "P;A;"
// records of three entries, option 14 the net prices (PRS where PKZ is set), 15 the list prices (LPRS
// where LPKZ is set), without code-page conversion. The supplier's records are read from its first in
// ELDANORM.DBF's order INGHN to the end.
// DRUCK_DATWRG: "DATANORM.WRG" (ALIST[4]), the goods groups of ARTGRUP.DBF in stored order.
// DRUCK_DATWRG_SUCHBAUM: "DATANORM_SUCHB_nnn.WRG" (ALIST[0]), the chapters and groups of GRUPPEN.DBF in
// order INGRUPPE, after the notice that the file is a makeshift.
// The goods-group files are written in code page 850. Each opens its table itself, writes the header dated
// now, the records and the end byte 0x1A, and closes every table of the converter on return. An empty
// table is told ("Daten"); the goods-group files are then not written. After a cancel or a failed write
// the notice "Druck wurde durch Benutzer abgebrochen !" follows. True only when the whole file reached the
// disk; false when the table does not open, the price file's supplier has no article ("Hinweis", no file),
// the file cannot be created (BIN_CREATE has told) or a write failed (BIN_W has told).
bool DRUCK_DATPREIS(Prompter& owner, Context& context, ConverterState& state,
                    std::chrono::system_clock::time_point now);
bool DRUCK_DATWRG(Prompter& owner, Context& context, ConverterState& state, std::chrono::system_clock::time_point now);
bool DRUCK_DATWRG_SUCHBAUM(Prompter& owner, Context& context, ConverterState& state,
                           std::chrono::system_clock::time_point now);

// One of the lists above as the direct output of a generation run; a dated list gets the time of now.
class ListOutput final : public DirectOutput {
 public:
  using List = void (*)(Prompter& owner, Context& context, ConverterState& state);
  using DatedList = bool (*)(Prompter& owner, Context& context, ConverterState& state,
                             std::chrono::system_clock::time_point now);
  ListOutput(ExportRun& run, List list)
      : m_run(run), m_list([list](ExportRun& r) { list(r.owner, r.context, r.state); }) {}
  ListOutput(ExportRun& run, DatedList list)
      : m_run(run),
        m_list([list](ExportRun& r) { list(r.owner, r.context, r.state, std::chrono::system_clock::now()); }) {}
  void output() override { m_list(m_run); }

 private:
  ExportRun& m_run;
  std::function<void(ExportRun&)> m_list;
};

}  // namespace common::exports
