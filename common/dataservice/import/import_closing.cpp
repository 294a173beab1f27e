/*
 * Completes the imported tables in three steps that share no state in memory and work only through
 * the tables. Where a step writes to one table from the contents of another, it first collects
 * what it needs, closes the source and then opens the target. A failed write ends the loop, but
 * the table is still closed, and a failed closing also makes the result false.
 */
#include "common/dataservice/import/import_closing.h"

#include <set>
#include <vector>

#include "common/dataservice/import/import_tables.h"
#include "common/dataservice/connect/service_tables.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

namespace fs = std::filesystem;

// Shorter memos go into VT_KURZ whole.
constexpr long kShortTextLength = 100;

// Looks in the data folder, whereas openServiceTable opens tables of the structure folder.
TableObject openExclusive(Prompter& owner, const Context& context, std::string_view name) {
  return OPEN_SERVER(owner, context, context.folders.data / std::string(name), false);
}

// The chapters and groups of the positions not marked deleted, each once, in record order.
std::vector<std::string> positionGroups(dbf::Table& positions) {
  // The vector keeps the order of first appearance, which the set would lose; the set only tells
  // whether a key is already known.
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (uint32_t recno = 1; recno <= positions.recordCount(); ++recno) {
    if (!positions.goTo(recno) || positions.deleted()) continue;
    const std::string number = alltrim(fieldText(positions, "LPOSNR"));
    // An empty number would otherwise lead to a group row with an empty GR.
    if (number.empty()) continue;
    // "01.02.003" gives the keys "01" and "01.02". A number of only "01" gives "01" twice, and the
    // set drops the second.
    for (const std::string& key : {alltrim(left(number, 2)), alltrim(left(number, 5))}) {
      if (seen.insert(key).second) keys.push_back(key);
    }
  }
  return keys;
}

// The texts in which the header records differ; the fields alike in all of them are filled in by
// VORLAUFSATZ.
struct HeaderRecord {
  std::string datname;
  std::string katText;
  std::string iText;
};

// The supplier rows GHKZ.DBF holds after its built-in first row; none when it is missing or does not open.
std::vector<HeaderRecord> supplierRecords(Prompter& owner, const Context& context) {
  std::vector<HeaderRecord> records;
  // Asked first so that a missing supplier table passes silently instead of bringing up the box of
  // OPEN_SERVER.
  if (!platform::fileExists(context.folders.data / "GHKZ.DBF")) return records;
  TableObject codes = openExclusive(owner, context, "GHKZ.DBF");
  if (!SERVER_OK(codes)) return records;
  for (uint32_t recno = 2; recno <= codes->recordCount(); ++recno) {
    if (!codes->goTo(recno) || codes->deleted()) continue;
    records.push_back({"ELDANORM", alltrim(fieldText(*codes, "GH")), "GH-Verknüpfungen " + alltrim(fieldText(*codes, "KZ"))});
  }
  CLOSE_SERVER(owner, codes);
  return records;
}

}  // namespace

bool COPYVORTEXT(Prompter& owner, const Context& context, const std::function<void()>& beep) {
  TableObject preTexts = openExclusive(owner, context, "VORTEXT.DBF");
  if (!SERVER_OK(preTexts)) return false;
  bool written = true;
  // Records marked deleted are filled too. After a failure the loop ends, and the records before
  // it keep their new short text.
  for (uint32_t recno = 1; recno <= preTexts->recordCount() && written; ++recno) {
    std::string memo;
    written = preTexts->goTo(recno) && preTexts->getMemo("VT_BEZ", memo) &&
              preTexts->putString("VT_KURZ", left(memo, kShortTextLength));
    if (!written) tellWriteFailure(owner, *preTexts);
  }
  // CLOSE_SERVER stands first because the && would otherwise skip the closing after a failed
  // write.
  written = CLOSE_SERVER(owner, preTexts) && written;
  if (written && beep) beep();
  return written;
}

bool PRUEFGRUPPEN(Prompter& owner, const Context& context) {
  TableObject positions = openExclusive(owner, context, "QOR.DBF");
  if (!SERVER_OK(positions)) return false;
  const std::vector<std::string> keys = positionGroups(*positions);
  CLOSE_SERVER(owner, positions);
  TableObject groups = openExclusive(owner, context, "GRUPPEN.DBF");
  if (!SERVER_OK(groups)) return false;
  std::set<std::string> present;
  for (uint32_t recno = 1; recno <= groups->recordCount(); ++recno) {
    // Rows marked deleted count as present as well, so no second row is appended beside them.
    if (groups->goTo(recno)) present.insert(alltrim(fieldText(*groups, "GR")));
  }
  bool written = true;
  for (const std::string& key : keys) {
    // The keys are unique, so the set needs no update after a row is appended.
    if (present.count(key)) continue;
    // putTexts shows its own box; only a failed append has to be told here.
    written = groups->appendBlank() ? putTexts(owner, *groups, {{"GR", key}, {"BEZ", "k.A."}})
                                    : tellWriteFailure(owner, *groups);
    if (!written) break;
  }
  return CLOSE_SERVER(owner, groups) && written;
}

bool VORLAUFSATZ(Prompter& owner, const Context& context, const fs::path& logFile, bool supplierLinks,
                 const HeaderRecordRun& run) {
  // Collected before VORLAUF.DBF is opened. A package text containing "4", with supplierLinks and
  // two supplier rows, gives four records.
  std::vector<HeaderRecord> records = {{"DATASETS", "", "QOR-Leistungspositionen"}};
  if (run.package.find('4') != std::string::npos) records.push_back({"ELDANORM", "", "QOR-Artikel"});
  if (supplierLinks) {
    for (HeaderRecord& record : supplierRecords(owner, context)) records.push_back(std::move(record));
  }
  TableObject header = openExclusive(owner, context, "VORLAUF.DBF");
  if (!SERVER_OK(header)) return false;
  std::size_t count = 0;
  bool written = true;
  for (const HeaderRecord& record : records) {
    written = header->appendBlank() && header->putDate("G_DATUM", run.today.compact());
    if (written) {
      written = putTexts(owner, *header,
                         {{"DATNAME", record.datname}, {"KATTEXT", record.katText}, {"KATALOG", "01"},
                          {"JAHR", left(run.edition, 4)}, {"I_TEXT", record.iText}});
    } else {
      // Tells only a failed append or date, since putTexts has already shown its own box.
      tellWriteFailure(owner, *header);
    }
    if (!written) break;
    // Reached only when all fields of the record are written, so a half-filled one is not counted.
    ++count;
  }
  written = CLOSE_SERVER(owner, header) && written;
  // Logged after a failed record too; only a table that did not open leaves no line.
  appendToLog(owner, logFile, "\r\nVorlaufsatz, Anzahl der Einträge: " + std::to_string(count) + "\r\n");
  return written;
}

}  // namespace common::dataservice
