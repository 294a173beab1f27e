// The converter's list outputs of its CSV and article pages, written from the tables a generation run has
// opened (OPENDATABASES; the chosen project in D_Server): the positions CSV (DRUCKCSV) and the search-tree
// CSV (DRUCKCSV_SUCHBAUM). Each creates its file in the target folder (the state's displays.targetFolder),
// replacing one of the same name, writes it through BIN_W, shows the record being written in the state's
// displays and on the context's progress every 10th record and at the last, stops before the next record
// once the cancel flag is set (the lines written so far stay), and tells its failures on owner. GUI thread
// only.
#pragma once

#include "common/context.h"
#include "common/export/converter_state.h"
#include "common/export/export_writer.h"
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

// One of the lists above as the direct output of a generation run.
class ListOutput final : public DirectOutput {
 public:
  using List = void (*)(Prompter& owner, Context& context, ConverterState& state);
  ListOutput(ExportRun& run, List list) : m_run(run), m_list(list) {}
  void output() override { m_list(m_run.owner, m_run.context, m_run.state); }

 private:
  ExportRun& m_run;
  List m_list;
};

}  // namespace common::exports
