/*
 * Corrects the catalogue tables in the data folder from correction tables lying in the temp
 * folder. One of the two correctionFrom functions first builds the set of tables and its date;
 * runCorrection then takes the tables one after another, looks up each correction record's key in
 * the target and overwrites the fields that differ, logging old and new values. The CorrectionRun
 * carries the open targets, the log and a completeness flag that a failure or cancel clears for
 * good. Only a complete run moves the stored data version on to the set's date. endCorrection
 * removes the working files afterwards.
 */
#include "common/dataservice/update/data_correction.h"

#include <ctime>
#include <optional>

#include "common/catalog/index_build.h"
#include "common/dataservice/update/data_package.h"
#include "common/dataservice/update/edition_year.h"
#include "common/dataservice/update/update_check.h"
#include "common/files/record_io.h"
#include "common/programs/outside_programs.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/date.h"
#include "common/strings/date_conversion.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/codepage.h"
#include "platform/file_lookup.h"
#include "platform/record_file.h"

namespace common {
namespace {

constexpr const char* kLogFile = "Protokoll_Korrektur_Online.txt";
constexpr const char* kVersionFile = "VersionQOR.txt";
constexpr const char* kArticleTag = "INREFA";
constexpr const char* kMissing = "Der Programmteil kann nicht ausgeführt werden.";

std::string shown(std::string_view compact) { return Date::fromCompact(compact).text(); }

// The file list of the boxes and whether every table lies in the temp folder; refused names count as
// missing.
struct TableCheck {
  std::string list;
  bool present = true;
};
// With namesComplete false the check fails even if every listed file exists. The list starts with
// a line break because the boxes put it straight after "Dateinamen".
TableCheck checkTables(const Context& context, const std::vector<std::string>& tables, bool namesComplete) {
  TableCheck check{"\r\n", namesComplete};
  for (const std::string& name : tables) {
    check.list += name + "\r\n";
    if (!platform::fileExists(context.folders.temp / name)) check.present = false;
  }
  return check;
}

std::string presenceText(const TableCheck& check) {
  return check.list + "Die Datei/en sind " + (check.present ? "" : "nicht ") + "im Temp-Pfad enthalten.\r\n" +
         (check.present ? "" : kMissing);
}

// One value of a field as the run compares, writes and logs it.
struct FieldValue {
  std::string text;  // C, D (yyyymmdd), M; the stored text for N
  double number = 0;
  bool logical = false;
};

// The typed value after its stored text (getString: the memo text, else the field's stored text).
std::optional<FieldValue> readValue(const dbf::Table& table, std::size_t field, char type, std::string stored) {
  FieldValue value;
  value.text = std::move(stored);
  dbf::Status status;
  switch (type) {
    case 'N':
    case 'F': status = table.getNumber(field, value.number); break;
    case 'L': status = table.getLogical(field, value.logical); break;
    case 'D': status = table.getDate(field, value.text); break;
    default: break;
  }
  if (!status.ok()) return std::nullopt;
  return value;
}

// The field holds the same bytes in both records (character and memo fields without decoding them); a field
// that cannot be read counts as the same, so it is left alone.
bool sameStored(const dbf::Table& a, const dbf::Table& b, std::size_t field, char type) {
  std::string scratchA;
  std::string scratchB;
  if (type == 'C' || type == 'M') {
    std::string_view bytesA;
    std::string_view bytesB;
    return !a.getBytes(field, bytesA, scratchA).ok() || !b.getBytes(field, bytesB, scratchB).ok() || bytesA == bytesB;
  }
  return !a.getString(field, scratchA).ok() || !b.getString(field, scratchB).ok() || scratchA == scratchB;
}

// Fields whose stored text differs can still be equal: "5" and "5.00" are both the number 5, and
// trailing spaces do not count in character fields. Memos and dates must match exactly.
bool sameValue(const FieldValue& a, const FieldValue& b, char type) {
  switch (type) {
    case 'N':
    case 'F': return a.number == b.number;
    case 'L': return a.logical == b.logical;
    case 'C': return rtrim(a.text) == rtrim(b.text);
    default: return a.text == b.text;
  }
}

dbf::Status writeValue(dbf::Table& table, std::size_t field, char type, const FieldValue& value) {
  switch (type) {
    case 'N':
    case 'F': return table.putNumber(field, value.number);
    case 'L': return table.putLogical(field, value.logical);
    case 'D': return table.putDate(field, value.text);
    case 'M': return table.putMemo(field, value.text);
    default: return table.putString(field, value.text);
  }
}

// The value as the log shows it: trimmed, logic "TRUE"/"FALSE", dates as dd.mm.yyyy.
std::string logText(const FieldValue& value, char type) {
  if (type == 'L') return value.logical ? "TRUE" : "FALSE";
  if (type == 'D') return shown(value.text);
  return alltrim(value.text);
}

enum class Target { Positions, Articles };

// The field's text by its index (fieldText by name, without the name's look-up per record).
std::string textAt(const dbf::Table& table, int field) {
  std::string text;
  if (field < 0 || !table.getString(static_cast<std::size_t>(field), text).ok()) return {};
  return text;
}

// The article fields the reference loop reads for every article.
struct ArticleFields {
  int reference = -1;
  int bz1 = -1;
  int bz2 = -1;
  int typ = -1;

  explicit ArticleFields(const dbf::Table& table)
      : reference(table.fieldIndex("METAREFNR")), bz1(table.fieldIndex("BZ1")), bz2(table.fieldIndex("BZ2")),
        typ(table.fieldIndex("TYP")) {}
};

// One run over the tables of a set; complete until something marks it otherwise.
class CorrectionRun {
 public:
  CorrectionRun(Prompter& owner, Context& context, CorrectionView& view)
      : m_owner(owner), m_context(context), m_view(view) {}

  // A new log with its header; false after the box when it cannot be written.
  bool startLog(const std::string& header) {
    int error = 0;
    m_log = platform::RecordFile::create(correctionLogFile(m_context), error);
    if (!m_log) {
      m_owner.error("Fehler", "Datei konnte nicht erzeugt werden !");
      return false;
    }
    // The header is written out at once, so a log that cannot be written stops the run before a
    // table is opened.
    return log(header) && flushLog();
  }
  // Adds the text to the log, written in pieces of some kilobytes (and at every table's end); a failed write
  // is told once and makes the run incomplete.
  bool log(const std::string& text) {
    if (!m_log) {
      m_complete = false;
      return false;
    }
    // Converted before it is buffered, so the size compared with kLogPiece (65536) is the number
    // of bytes that go to the file.
    m_pendingLog += platform::fromUtf8(text, platform::CodePage::Windows1252);
    return m_pendingLog.size() < kLogPiece || flushLog();
  }
  bool flushLog() {
    if (m_log && m_log->write(m_pendingLog) == m_pendingLog.size()) {
      m_pendingLog.clear();
      return true;
    }
    if (m_log) m_owner.error("Fehler", "Die Anzahl der geschriebenen Bytes ist fehlerhaft !");
    // Dropping the file is what keeps the box from coming again: later calls find no log and just
    // return false.
    m_log.reset();
    m_pendingLog.clear();
    m_complete = false;
    return false;
  }
  bool complete() const { return m_complete; }

  // Entry index of the set; false when the loop over the entries must end.
  bool runEntry(const std::string& name, std::size_t index) {
    m_view.selectEntry(index);
    const std::filesystem::path file = m_context.folders.temp / name;
    // A table missing from the temp folder is passed over without making the run incomplete; the
    // set's ready flag is where its absence shows.
    if (!platform::fileExists(file)) return true;
    TableObject correction = OPEN_SERVER(m_owner, m_context, file);
    if (!SERVER_OK(correction)) {
      m_complete = false;
      return true;
    }
    m_view.showRecordCount(correction->recordCount());
    if (correction->recordCount() == 0) {
      m_owner.information("Fehler", "Die aktuell gewählte Datei enthält keine Datensätze !");
      CLOSE_SERVER(m_owner, correction);
      m_complete = false;
      return true;
    }
    std::optional<Target> target;
    // The correction table's name, in any case, decides the target: UPLEISTUNG corrects QOR.DBF
    // and VORTEXT.DBF, UPARTIKEL corrects ELDANORM.DBF. Any other name ends the whole run.
    if (upper(name) == "UPLEISTUNG.DBF") target = Target::Positions;
    if (upper(name) == "UPARTIKEL.DBF") target = Target::Articles;
    if (!target) {
      m_owner.information("Fehler", "Die aktuell gewählte Datei hat keine Bezugsdatei !");
      CLOSE_SERVER(m_owner, correction);
      m_complete = false;
      return false;
    }
    if (openTargets(*target)) {
      applyTable(*target, *correction);
    } else {
      m_complete = false;
    }
    CLOSE_SERVER(m_owner, correction);
    // Goes over all three targets, as openTargets may have failed after opening only some of them.
    // A failed close makes the run incomplete, and the reset leaves nothing open for the next
    // entry.
    for (TableObject* table : {&m_catalogue, &m_preTexts, &m_articles}) {
      if (*table && !CLOSE_SERVER(m_owner, *table)) m_complete = false;
      table->reset();
    }
    if (m_context.cancel) {
      log("\r\nDer Vorgang wurde manuell abgebrochen !\r\n");
      // The cancel is used up here, after the tables are closed, so it does not also stop the next
      // entry. The run stays incomplete, and no new data version is stored.
      m_context.cancel = false;
      m_complete = false;
    }
    flushLog();
    return true;
  }

 private:
  bool openTargets(Target target) {
    const std::filesystem::path& data = m_context.folders.data;
    if (target == Target::Positions) {
      // Both tables must be open before their orders are set, and the heading must reach the log;
      // if any link of this chain fails, no record is corrected.
      m_catalogue = OPEN_SERVER(m_owner, m_context, data / "QOR.DBF", false);
      m_preTexts = OPEN_SERVER(m_owner, m_context, data / "VORTEXT.DBF", false);
      return SERVER_OK(m_catalogue) && SERVER_OK(m_preTexts) && openOrders(m_owner, *m_catalogue, {"INPOS"}) &&
             openOrders(m_owner, *m_preTexts, {"INVOR"}) && log("\r\nLeistungen-Daten korrigieren\r\n\r\n");
    }
    m_articles = OPEN_SERVER(m_owner, m_context, data / "ELDANORM.DBF", false);
    if (!SERVER_OK(m_articles)) return false;
    const std::filesystem::path index = catalog::indexFilePath(data / kArticleTag, m_articles->driver());
    // Articles are found by METAREFNR through an index of their own, built here only when its file
    // does not exist yet. endCorrection deletes it again.
    if (!platform::fileExists(index) &&
        !catalog::INDEX(m_owner, m_context, *m_articles, data / kArticleTag, "METAREFNR", false))
      return false;
    // Taken anew for each opening, since the indexes belong to the structure of the table just
    // opened.
    m_articleFields.emplace(*m_articles);
    return openOrders(m_owner, *m_articles, {kArticleTag}) && log("\r\nArtikel-Daten korrigieren\r\n\r\n");
  }

  void applyTable(Target target, dbf::Table& correction) {
    long found = 0;
    m_view.showFound(found);
    m_correctionReference = correction.fieldIndex("METAREFNR");
    // The correction table in the temp folder is read through views of its files; no one else writes it.
    const dbf::Table::ReadScope scope(correction);
    for (dbf::Status at = correction.goTop(); at.ok() && !correction.eof(); at = correction.skip()) {
      m_view.pumpEvents();
      // Tested right after the events have run, because a cancel from the window arrives through
      // them. The current record is then left uncorrected, while earlier corrections stay.
      if (m_context.cancel) break;
      m_view.showRecordNumber(correction.recno());
      // Must be called before the log line is put together: the call fills m_fieldLines, which
      // goes ahead of the record's own line and is then emptied for the next record.
      const std::string line = target == Target::Positions ? correctPosition(correction, found)
                                                           : correctArticles(correction, found);
      log(m_fieldLines + line);
      m_fieldLines.clear();
    }
  }

  std::string correctPosition(const dbf::Table& correction, long& found) {
    const std::string key = alltrim(fieldText(correction, "LPOSNR"));
    m_view.showKey(key);
    // The number is compared again after the seek, so a hit on a record with a different LPOSNR
    // counts as not found.
    const bool match = seekKey(m_catalogue.get(), key) && alltrim(fieldText(*m_catalogue, "LPOSNR")) == key;
    if (!match) return "LPos-Nummer >" + key + "< wurde nicht gefunden.\r\n";
    m_view.showFound(++found);
    const int fields = UPDATE(Target::Positions, correction, *m_catalogue);
    return "LPos-Nummer >" + key + "< wurde gefunden. Es wurden die Werte von " + std::to_string(fields) +
           " Feldern korrigiert.\r\n\r\n";
  }

  // One correction record can apply to several articles with the same reference. Starting at the
  // first hit, it walks on while the reference stays equal and corrects those whose BZ1, BZ2 and
  // TYP together match that first article. With designations A, A and B, two are corrected and B
  // is left alone. found counts the correction record once, however many articles it changes.
  std::string correctArticles(const dbf::Table& correction, long& found) {
    const std::string key = alltrim(textAt(correction, m_correctionReference));
    m_view.showKey(key);
    m_view.showMultiple("");
    if (!seekKey(m_articles.get(), key)) return "REF-Nummer >" + key + "< wurde nicht gefunden.\r\n";
    m_view.showFound(++found);
    const ArticleFields& fields = *m_articleFields;
    const auto designation = [&] {
      return textAt(*m_articles, fields.bz1) + textAt(*m_articles, fields.bz2) + textAt(*m_articles, fields.typ);
    };
    // Taken before the loop because UPDATE may change these very fields in the first article; the
    // following ones still carry the old designation and must be compared with that.
    const std::string wanted = designation();
    std::string line = "REF-Nummer >" + key + "< wurde gefunden.";
    long corrected = 0;
    while (!m_articles->eof() && alltrim(textAt(*m_articles, fields.reference)) == key) {
      if (designation() == wanted) {
        m_view.showMultiple(std::to_string(++corrected));
        const int fields = UPDATE(Target::Articles, correction, *m_articles);
        line += " Es wurden die Werte von " + std::to_string(fields) + " Feldern in KZ " +
                fieldText(*m_articles, "GH_KZ") + " korrigiert.\r\n\r\n";
      }
      // The skip follows the order of the reference index, which keeps equal references next to
      // each other; in another order the loop would end too early.
      if (!m_articles->skip().ok()) break;
    }
    return line;
  }

  // The fields of the correction record that differ from the target record, written, and their lines kept for
  // the log ahead of the record's line; the number of fields changed.
  int UPDATE(Target target, const dbf::Table& correction, dbf::Table& record) {
    const std::size_t firstKeys = target == Target::Positions ? 3 : 4;
    const dbf::Structure& fields = correction.structure();
    // The shorter structure sets the limit: with 40 and 38 fields, the last two are not looked at.
    const std::size_t count = std::min(fields.size(), record.structure().size());
    // Lives for one record only, so a pre-text's date is changed only after its text was corrected
    // from the same position.
    bool preTextCorrected = false;
    int changed = 0;
    for (std::size_t j = 0; j < count; ++j) {
      // Leaves the leading fields alone: indexes 0 to 2 for positions, 0 to 3 for articles, and
      // for positions index 5 as well.
      if (j < firstKeys || (target == Target::Positions && j == 5)) continue;
      const char type = record.structure()[j].type;
      if (sameStored(correction, record, j, type)) continue;
      std::string wantedText;
      std::string oldText;
      if (!correction.getString(j, wantedText).ok() || !record.getString(j, oldText).ok()) continue;
      const std::optional<FieldValue> wanted = readValue(correction, j, type, std::move(wantedText));
      const std::optional<FieldValue> old = readValue(record, j, type, std::move(oldText));
      if (!wanted || !old || sameValue(*wanted, *old, type)) continue;
      if (!writeValue(record, j, type, *wanted).ok()) {
        // One failed write does not stop the record: the other fields are still corrected, but the
        // run no longer counts as complete.
        m_complete = false;
        continue;
      }
      ++changed;
      std::string line = std::string(target == Target::Positions ? "Leistung-Feld >" : "Artikel-Feld >") +
                         fields[j].name + "< Wert >" + logText(*old, type) + "< wurde durch den Wert >" +
                         logText(*wanted, type) + "< ersetzt.\r\n";
      if (target == Target::Positions)
        line += correctPreText(record, record.structure()[j].name, wanted->text, preTextCorrected);
      m_fieldLines += line;
    }
    return changed;
  }

  // The pre-text lines of a NOTIZ or NOTIZ_DAT change of a position.
  std::string correctPreText(const dbf::Table& position, const std::string& field, const std::string& value,
                             bool& corrected) {
    if (field != "NOTIZ" && field != "NOTIZ_DAT") return {};
    if (field == "NOTIZ") {
      // The conditions run in order: a blank text never overwrites a pre-text, the found VT_ID is
      // compared again after the seek, and only then is VT_BEZ written.
      if (alltrim(value).empty() || !seekKey(m_preTexts.get(), alltrim(fieldText(position, "METAVTNR"))) ||
          alltrim(fieldText(*m_preTexts, "VT_ID")) != alltrim(fieldText(position, "METAVTNR")) ||
          !m_preTexts->putString("VT_BEZ", value).ok())
        return {};
      corrected = true;
      return alltrim(fieldText(*m_preTexts, "VT_ID")) + " Vortext korrigiert.\r\n";
    }
    if (!corrected || !m_preTexts->putDate("DATUM", left(value, 8)).ok()) return {};
    return alltrim(fieldText(*m_preTexts, "VT_ID")) + " Vortext-Datum korrigiert.\r\n";
  }

  Prompter& m_owner;
  Context& m_context;
  CorrectionView& m_view;
  static constexpr std::size_t kLogPiece = 64 * 1024;
  std::unique_ptr<platform::RecordFile> m_log;
  std::string m_pendingLog;  // converted, not yet written
  std::string m_fieldLines;  // of the current correction record
  int m_correctionReference = -1;  // METAREFNR of the article corrections
  // The targets are opened by openTargets and closed by runEntry within one entry; which of them
  // are set depends on the target.
  TableObject m_catalogue;
  TableObject m_preTexts;
  TableObject m_articles;
  std::optional<ArticleFields> m_articleFields;  // of m_articles
  // Goes from true to false only and is never set back, so a failure in one table counts for the
  // whole run.
  bool m_complete = true;
};

// Stores the date in the settings, in DVERSION.DAT if that file exists, and in the registry.
// correctionFromVersionFile later measures a new correction against the DUpdate set here, so the
// same date is refused next time.
void stampDataVersion(Prompter& owner, Context& context, const std::string& date) {
  const std::string slashed = DATE2SLASHDATE(Date::fromCompact(date));
  context.settings.DUpdate = slashed;
  INIFILE version((context.folders.data / "DVERSION.DAT").string());
  if (version.exists()) version.WRITESTRING("DATEN", "UPDATE", slashed);
  SAVEREG_EINZELWERT(context, "HKCU", "", "DUpdate", slashed, true);
  owner.information("Hinweis", "Das Datum >" + slashed +
                                   "< des letzten aktuellen Datei-Updates wurde in die Registry und in DVERSION.DAT "
                                   "geschrieben.");
}

}  // namespace

// Takes tables and date as given, without comparing the date with the stored data version as
// correctionFromVersionFile does.
CorrectionSet correctionFromList(Prompter& owner, Context& context, const std::vector<std::string>& tables,
                                 const std::string& date) {
  const TableCheck check = checkTables(context, tables, true);
  owner.information("Info", "Es liegen Daten zur Korrektur der QOR-Datenbanken auf dem Server.\r\nDateinamen" +
                                presenceText(check));
  return {tables, date, check.present};
}

// Every early return gives a set without tables. A file without the word UPDATE, in any case, or
// without correction tables ends without a box; a missing or unreadable file and a date that is
// not newer are told.
CorrectionSet correctionFromVersionFile(Prompter& owner, Context& context) {
  const std::filesystem::path file = context.folders.temp / kVersionFile;
  if (!platform::fileExists(file)) {
    owner.information("Problem", "Die Versions-Datei ist nicht im Ordner\r\n" + context.folders.temp.string() +
                                     "\r\nvorhanden.\r\n" + kMissing);
    return {};
  }
  const std::string text = READ_STREAM(owner, platform::findPath(file));
  if (text.empty()) {
    owner.information("Problem", std::string("Die Versions-Datei konnte nicht gelesen werden.\r\n") + kMissing);
    return {};
  }
  CorrectionSet set;
  std::string list;
  if (upper(text).find("UPDATE") != std::string::npos) {
    const VersionValues values = readVersionFile(owner, platform::findPath(file));
    list = values.correctionTables;
    set.date = values.correctionDate;
  }
  if (list.empty()) return set;
  const std::string dataDate = compactDate(owner, context.settings.DUpdate, "KorrOnl_wnd:Setup 81", true);
  // Both dates are yyyymmdd, so comparing the texts compares the days: "20240315" is higher than
  // "20240314". An equal date is refused, and so is an empty one.
  if (!(set.date > dataDate)) {
    owner.information("Hinweis", "Das Update-Datum (" + shown(set.date) +
                                     ") der Versionsdatei muss höher als das Datum der letzten Datenbank-Version (" +
                                     shown(dataDate) + ") sein.\r\nDer Vorgang kann nicht mehr ausgeführt werden.");
    return set;
  }
  const CorrectionTables names = correctionTables(list);
  for (const std::string& name : names.names) set.tables.push_back(name + ".DBF");
  // Ends silently only when no name was given at all. If names were refused, it goes on, so that
  // the box below reports the set as not present.
  if (set.tables.empty() && names.complete) return set;
  const TableCheck check = checkTables(context, set.tables, names.complete);
  owner.information("Info", "Der letzte Datenstand im QOR-Viewer ist vom " + shown(dataDate) +
                                "\r\nEs liegen Daten zur Korrektur der QOR-Datenbanken vom " + shown(set.date) +
                                " auf dem Server.\r\nDateinamen" + presenceText(check));
  set.ready = check.present;
  return set;
}

std::filesystem::path correctionLogFile(const Context& context) { return context.folders.temp / kLogFile; }

// Does not look at set.ready: the caller has to check it first, since runEntry passes over missing
// tables. The result is true only if no step marked the run incomplete.
bool runCorrection(Prompter& owner, Context& context, UpdateDesk& desk, CorrectionView& view, const CorrectionSet& set) {
  offerBackup(owner, desk, "Daten-Korrektur-Update",
              "Vor dem Korrekturlauf sollten Sie ein Daten-Backup des aktuellen Ordners durchführen.",
              context.folders.data);
  bool complete = false;
  {
    CorrectionRun run(owner, context, view);
    if (!run.startLog("Protokoll Online Daten Korrektur " + localStamp(desk.now(), "%d.%m.%Y %H:%M:%S") +
                      "\r\nEinlesen von Inhaltsänderungen der QOR-Daten.\r\n\r\n"))
      return false;
    for (std::size_t i = 0; i < set.tables.size(); ++i)
      if (!run.runEntry(set.tables[i], i)) break;
    run.flushLog();
    complete = run.complete();
  }
  // After an incomplete run the old date stays, so correctionFromVersionFile will accept the same
  // correction again. The log is shown in both cases.
  if (complete) stampDataVersion(owner, context, set.date);
  const std::filesystem::path log = correctionLogFile(context);
  if (platform::fileExists(log)) CALLEXPLORER(owner, context, log.string());
  return complete;
}

void endCorrection(Context& context, const CorrectionSet& set) {
  std::error_code ignored;
  // In maintainer mode the correction tables stay in the temp folder; the index is removed either
  // way. Errors are ignored, so files that are already gone do no harm.
  if (!context.settings.maintainerMode) {
    for (const std::string& name : set.tables)
      std::filesystem::remove(platform::findPath(context.folders.temp / name), ignored);
  }
  // openTargets uses an index file it finds as it is. Removing it makes the next run build one
  // from the articles as they are then.
  std::filesystem::remove(
      platform::findPath(catalog::indexFilePath(context.folders.data / kArticleTag, context.tables.defaultDriver)),
      ignored);
}

}  // namespace common
