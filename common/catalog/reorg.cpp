#include "common/catalog/reorg.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/catalog/data_folder_scope.h"
#include "common/catalog/data_service_tables.h"
#include "common/catalog/reorg_leftovers.h"
#include "common/catalog/table_driver.h"
#include "common/files/path_names.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "dbf/driver.h"
#include "dbf/index_files.h"
#include "platform/file_copy.h"
#include "platform/file_lookup.h"

namespace common::catalog {
namespace {

namespace fs = std::filesystem;

constexpr const char* kErrorCaption = "Fehler";
constexpr const char* kAbort = "\r\nDer Vorgang wird abgebrochen.";
// A table's memo file may be of either kind, whatever the default driver is now.
constexpr const char* kMemoExtensions[] = {".FPT", ".DBT"};
// How many record numbers the box of a failed copy lists.
constexpr std::size_t kListedRecords = 20;
// Records carried over between two progress calls.
constexpr std::size_t kCopySlice = 256;

// The wait box, open until the run ends.
class WaitBox {
 public:
  WaitBox(Progress& progress, std::string text) : m_progress(progress), m_text(std::move(text)) { show(); }
  ~WaitBox() { m_progress.finish(); }
  WaitBox(const WaitBox&) = delete;
  WaitBox& operator=(const WaitBox&) = delete;
  void show() { m_progress.start(0, m_text); }

 private:
  Progress& m_progress;
  std::string m_text;
};

std::string notCopiedText(const std::vector<uint32_t>& records) {
  if (records.empty()) return {};
  std::string text = "\r\nnicht übernommene Sätze: ";
  for (std::size_t i = 0; i < records.size() && i < kListedRecords; ++i) {
    text += (i ? ", " : "") + std::to_string(records[i]);
  }
  if (records.size() > kListedRecords) text += " ... (insgesamt " + std::to_string(records.size()) + ")";
  return text;
}

// The records of the table in its controlling order, without those marked deleted.
dbf::Status visibleRecords(dbf::Table& table, std::vector<uint32_t>& records) {
  const dbf::Table::ReadScope scope(table);
  dbf::Status status = table.goTop();
  while (status && !table.eof()) {
    records.push_back(table.recno());
    status = table.skip(1);
  }
  return status;
}

// True when the table holds count records and every memo of every record reads.
bool complete(const fs::path& file, std::size_t count) {
  dbf::TableOptions options;
  options.readOnly = true;
  options.hideDeleted = false;
  std::unique_ptr<dbf::Table> table;
  if (!dbf::Table::open(file, options, table) || table->recordCount() != count) return false;
  std::vector<std::size_t> memos;
  for (std::size_t field = 0; field < table->structure().size(); ++field) {
    if (table->structure()[field].type == 'M') memos.push_back(field);
  }
  std::string text;
  for (uint32_t record = 1; record <= count; ++record) {
    if (!table->goTo(record)) return false;
    for (std::size_t field : memos) {
      if (!table->getString(field, text)) return false;
    }
  }
  return true;
}

// The table's files while the run lasts: the old ones keep their names (and get the second names TEMP.*),
// the new ones are built in the work folder and renamed over the old ones only when complete, so that the
// table's name always carries a whole table.
class Reorganisation {
 public:
  Reorganisation(Prompter& owner, Context& context, const CreationSettings& settings, std::string name, fs::path folder)
      : m_owner(owner),
        m_context(context),
        m_settings(settings),
        m_name(std::move(name)),
        m_folder(std::move(folder)),
        m_work(m_folder / kReorgWorkFolder),
        m_folderText(BACKSLASH2PFAD(m_folder.string())),
        m_indexExtension(dbf::indexExtension(context.tables.defaultDriver)) {}

  bool run(const std::string& sortKey) {
    m_oldDriver = GETDRIVER(m_owner, m_context, m_folder / (m_name + ".DBF"));
    WaitBox wait(m_context.progress(), "Datei-Reorganisation");
    if (!clearTemporaryNames() || !nameAside()) return false;

    bool sorted = false;
    if (sortKey != kNoSorting && m_source) {
      sorted = buildSortIndex(sortKey);
      wait.show();
    }
    if (!createWorkTable()) {
      dropTemporaryFiles();
      return false;
    }
    if (!copyRecords(sorted)) {
      dropTemporaryFiles();
      m_owner.information("ACHTUNG !", "Datei-Reorganisation fehlerhaft.");
      return false;
    }
    if (!swapIn()) {
      m_owner.information("ACHTUNG !", "Datei-Reorganisation fehlerhaft.");
      return false;
    }
    eraseTemporaryFiles();
    m_owner.information("Hinweis", "Datei-Reorganisation beendet.");
    return true;
  }

 private:
  fs::path tempFile(std::string_view extension) const { return m_folder / ("TEMP" + std::string(extension)); }
  fs::path sortIndexFile() const { return m_folder / ("INTEMP" + std::string(m_indexExtension)); }
  fs::path newTable() const { return m_work / (m_name + ".DBF"); }

  // Leftovers of an interrupted run are kept under dated names before this run takes the names.
  bool clearTemporaryNames() {
    reportReorganisationLeftovers(m_owner, m_folder);
    if (platform::fileExists(tempFile(".DBF"))) {
      m_owner.error(kErrorCaption, std::string("vorhandene Temp-DBF-Datei konnte nicht gelöscht werden !") + kAbort);
      return false;
    }
    for (const char* extension : kMemoExtensions) {
      if (platform::fileExists(tempFile(extension))) {
        m_owner.error(kErrorCaption,
                      "vorhandene TEMP" + std::string(extension) + "Datei konnte nicht gelöscht werden !" + kAbort);
        return false;
      }
    }
    if (platform::pathExists(m_work)) {
      // New text: a work folder that could not be set aside.
      m_owner.error(kErrorCaption, "Der Arbeitsordner " + m_work.string() + " ist belegt !" + kAbort);
      return false;
    }
    return true;
  }

  // Gives the table and its memo file (of whichever kind it has) the second names TEMP.*: a hard link, or a
  // copy where the file system has none. The source is then held exclusively until the run ends, so that
  // nobody writes to the table while it is copied. A table that another opener holds is not touched.
  bool nameAside() {
    const fs::path table = platform::findPath(m_folder / (m_name + ".DBF"));
    if (!platform::fileExists(table)) return true;
    if (!openExclusively(table, m_guard) || !second(table, tempFile(".DBF"))) {
      m_owner.error(kErrorCaption,
                    std::string("DBF-Datei konnte zur Reorganisation nicht umbenannt werden !") + kAbort);
      dropTemporaryFiles();
      return false;
    }
    for (const char* extension : kMemoExtensions) {
      const fs::path memo = platform::findPath(m_folder / (m_name + extension));
      if (platform::fileExists(memo) && !second(memo, tempFile(extension))) {
        m_owner.error(kErrorCaption,
                      std::string(extension) + "-Datei konnte zur Reorganisation nicht umbenannt werden !" + kAbort);
        dropTemporaryFiles();
        return false;
      }
    }
    m_source = true;
    return true;
  }

  bool openExclusively(const fs::path& table, std::unique_ptr<dbf::Table>& opened) const {
    dbf::TableOptions options;
    options.exclusive = true;
    options.readOnly = true;
    options.driver = m_oldDriver;
    return dbf::Table::open(table, options, opened).isOk();
  }

  bool second(const fs::path& file, const fs::path& name) {
    std::error_code ec;
    fs::create_hard_link(file, name, ec);
    if (ec) {
      if (!platform::copyFileReplacing(file, name, ec)) return false;
    } else {
      m_linked = true;
    }
    m_old.push_back(file);
    m_temps.push_back(name);
    return true;
  }

  // Builds INTEMP over TEMP.DBF with the sort key; true when it was built.
  bool buildSortIndex(const std::string& sortKey) {
    Progress& progress = m_context.progress();
    const fs::path source = tempFile(".DBF");
    std::unique_ptr<dbf::Table> table;
    // A hard link is the guarded table itself: this reading opener must not ask for the share lock twice.
    dbf::Status status = m_linked ? dbf::Status::ok() : openSource(table);
    dbf::Table* reader = m_linked ? m_guard.get() : table.get();
    if (status) {
      progress.setCaption("Indiziere Temporäre Datenbank");
      progress.setCancelAllowed(false);
      // A total of 0 would show the wait box instead of the bar.
      progress.start(std::max<long>(reader->recordCount(), 1),
                     "Erstelle Index " + m_folderText + "INTEMP" + " in " + m_folderText + "TEMP.DBF");
      status = dbf::createIndexFile(sortIndexFile(), sortKey, *reader, [&progress](uint32_t done, uint32_t) {
        progress.setPosition(done);
        return true;
      });
      progress.finish();
    }
    if (!status) {
      m_owner.error(kErrorCaption,
                    "Fehler bei Indizierung\r\nDatei " + m_folderText + "TEMP.DBF\r\nIndex " + m_folderText + "INTEMP");
      std::error_code ec;
      platform::eraseFile(sortIndexFile(), ec);
    }
    return status.isOk();
  }

  dbf::Status openSource(std::unique_ptr<dbf::Table>& table) const {
    dbf::TableOptions options;
    options.exclusive = true;
    options.readOnly = true;
    options.driver = m_oldDriver;
    return dbf::Table::open(tempFile(".DBF"), options, table);
  }

  // The new empty table in the work folder, with the structure the table's own name has.
  bool createWorkTable() {
    const bool catalogueTable = datCreateChoice(m_folder, m_folder / m_name).has_value();
    const bool serviceTable = !catalogueTable && connectStructure(m_name + ".DBF").has_value();
    if (!catalogueTable && !serviceTable) {
      return DAT_CREATE(m_owner, m_context, m_settings, m_folder / m_name, false);  // tells the unknown name
    }
    DataFolderScope work(m_context, m_work);
    std::error_code ec;
    fs::create_directories(m_work, ec);  // a failure shows up as the creation error
    if (serviceTable ? DAT_CREATECONNECT(m_owner, m_context, m_work / (m_name + ".DBF"))
                     : DAT_CREATE(m_owner, m_context, m_settings, m_work / m_name, false)) {
      return true;
    }
    dropWorkFolder();
    return false;
  }

  // Carries every record of TEMP.DBF that is not marked deleted into the new table, in the order of INTEMP
  // when sorted, else in file order, and checks the result. All or nothing: the box names the records that
  // could not be taken.
  bool copyRecords(bool sorted) {
    std::vector<uint32_t> records;
    std::vector<uint32_t> notCopied;
    dbf::Status status = m_source ? appendSource(sorted, records, notCopied)
                                  : dbf::Status::error(dbf::StatusKind::NotFound, tempFile(".DBF").string(), "");
    if (status && notCopied.empty() && complete(newTable(), records.size())) return true;
    dropWorkFolder();
    m_owner.error(kErrorCaption, "Temp-Datei konnte nicht übernommen werden" + notCopiedText(notCopied));
    return false;
  }

  dbf::Status appendSource(bool sorted, std::vector<uint32_t>& records, std::vector<uint32_t>& notCopied) {
    TableObject target = OPEN_SERVER(m_owner, m_context, newTable(), false);
    if (!target) return dbf::Status::error(dbf::StatusKind::IoError, newTable().string(), "not opened");
    std::unique_ptr<dbf::Table> own;
    dbf::Status status = m_linked ? dbf::Status::ok() : openSource(own);
    dbf::Table* source = m_linked ? m_guard.get() : own.get();
    if (status && sorted) {
      std::unique_ptr<dbf::IndexFile> index;
      status = dbf::openIndexFile(sortIndexFile(), *source, index);
      if (status) status = source->setOrder(source->addOrder(std::move(index)));
    }
    if (status) status = visibleRecords(*source, records);
    // A new GHKZ comes with its first supplier; the copy brings the old table's own.
    if (status && target->recordCount() > 0) status = target->zap();
    // In slices, so that the progress window keeps the program answering on a large table.
    Progress& progress = m_context.progress();
    for (std::size_t done = 0; status && done < records.size(); done += kCopySlice) {
      const std::size_t count = std::min(kCopySlice, records.size() - done);
      status = target->appendFrom(*source, std::span(records).subspan(done, count), notCopied);
      progress.setPosition(static_cast<long>(done + count));
    }
    source->clearOrders();
    const dbf::Status closed = target->close();
    return status ? closed : status;
  }

  // Renames the new files over the old ones: the memo file first, the table last. The marker tells a later
  // start that the work folder holds a complete table. Afterwards the old files of another letter case or
  // another memo kind go; their data are still under the TEMP names until the run ends.
  bool swapIn() {
    m_guard.reset();
    std::error_code ec;
    { std::ofstream marker(m_work / kReorgDoneMarker); }
    std::vector<fs::path> files = platform::listMatching(m_work, m_name + ".*");
    std::stable_partition(files.begin(), files.end(), [](const fs::path& file) {
      return !platform::sameNameIgnoringCase(file.extension().string(), ".DBF");
    });
    std::vector<fs::path> placed;
    for (const fs::path& file : files) {
      const fs::path target = m_folder / file.filename();
      fs::rename(file, target, ec);
      if (ec) {
        putBack(placed);
        return false;
      }
      placed.push_back(target);
    }
    fs::remove(m_work / kReorgDoneMarker, ec);
    fs::remove(m_work, ec);
    for (const fs::path& old : m_old) {
      if (std::find(placed.begin(), placed.end(), old) == placed.end()) fs::remove(old, ec);
    }
    return true;
  }

  // A failed swap: the old files get their names back from TEMP.*. When that fails the box says where the
  // old data are, and they stay there untouched.
  void putBack(const std::vector<fs::path>& placed) {
    std::error_code ec;
    for (const fs::path& file : placed) {
      if (std::find(m_old.begin(), m_old.end(), file) == m_old.end()) fs::remove(file, ec);
    }
    for (std::size_t i = 0; i < m_old.size();) {
      if (std::find(placed.begin(), placed.end(), m_old[i]) == placed.end()) {
        ++i;
        continue;
      }
      fs::rename(m_temps[i], m_old[i], ec);
      if (ec) {
        m_owner.error(kErrorCaption, "Die Datei " + m_old[i].string() +
                                         " konnte nicht wiederhergestellt werden !\r\nIhre Daten liegen in " +
                                         m_temps[i].string() + ".");
      }
      m_temps.erase(m_temps.begin() + static_cast<std::ptrdiff_t>(i));
      m_old.erase(m_old.begin() + static_cast<std::ptrdiff_t>(i));
    }
    dropWorkFolder();
    dropTemporaryFiles();
  }

  void dropWorkFolder() {
    std::error_code ec;
    fs::remove_all(m_work, ec);
  }

  // The second names of a run that changed nothing.
  void dropTemporaryFiles() {
    m_guard.reset();
    std::error_code ec;
    for (const fs::path& temp : m_temps) platform::eraseFile(temp, ec);
    m_temps.clear();
    m_old.clear();
    platform::eraseFile(sortIndexFile(), ec);
  }

  void eraseTemporaryFiles() {
    std::error_code ec;
    for (const fs::path& temp : m_temps) {
      if (platform::eraseFile(temp, ec)) continue;
      const std::string extension = upper(temp.extension().string());
      m_owner.error(kErrorCaption, extension == ".DBF" ? std::string("Temp-DBF-Datei konnte nicht gelöscht werden !")
                                                       : "TEMP" + extension + "-Datei konnte nicht gelöscht werden !");
    }
    m_temps.clear();
    if (platform::fileExists(sortIndexFile()) && !platform::eraseFile(sortIndexFile(), ec)) {
      m_owner.error(kErrorCaption, "INTEMP" + std::string(m_indexExtension) + " konnte nicht gelöscht werden !");
    }
  }

  Prompter& m_owner;
  Context& m_context;
  const CreationSettings& m_settings;
  const std::string m_name;
  const fs::path m_folder;
  const fs::path m_work;
  const std::string m_folderText;
  const std::string_view m_indexExtension;
  dbf::Driver m_oldDriver = dbf::Driver::Cdx;
  std::unique_ptr<dbf::Table> m_guard;  // the old table, held exclusively from the second names to the swap
  bool m_source = false;                // the table existed and has its second names
  bool m_linked = false;                // the second names are hard links (the guard is the source)
  std::vector<fs::path> m_old;          // the old files under their own names
  std::vector<fs::path> m_temps;        // their second names, in the same order
};

bool writeValue(dbf::Table& table, std::size_t field, const FieldValue& value) {
  struct Writer {
    dbf::Table& table;
    std::size_t field;
    dbf::Status operator()(const std::string& text) const { return table.putString(field, text); }
    dbf::Status operator()(double number) const { return table.putNumber(field, number); }
    dbf::Status operator()(bool logical) const { return table.putLogical(field, logical); }
    dbf::Status operator()(const Date& date) const { return table.putDate(field, date.empty() ? "" : date.compact()); }
  };
  return std::visit(Writer{table, field}, value).isOk();
}

}  // namespace

bool REORG(Prompter& owner, Context& context, const CreationSettings& settings, const std::string& name,
           const std::string& sortKey, bool programFolder) {
  const fs::path folder = programFolder ? context.folders.program : context.folders.data;
  DataFolderScope scope(context, folder);
  Reorganisation reorganisation(owner, context, settings, name, folder);
  return reorganisation.run(alltrim(sortKey).empty() ? std::string(kNoSorting) : sortKey);
}

bool isEmptyFieldValue(const dbf::Table& table, std::size_t field) {
  switch (table.structure()[field].type) {
    case 'N':
    case 'F': {
      double number = 0;
      return table.getNumber(field, number) && number == 0;
    }
    case 'D': {
      std::string date;
      return table.getDate(field, date) && date.empty();
    }
    case 'L': {
      bool logical = false;
      return table.getLogical(field, logical) && !logical;
    }
    default: {
      std::string text;
      return table.getString(field, text) && alltrim(text).empty();
    }
  }
}

bool FUELLENEUEFELDER(Prompter& owner, Context& context, const fs::path& folder, const std::string& name,
                      const std::string& field, const FieldValue& value, bool allRecords) {
  const fs::path file = platform::findPath(folder / (name + ".DBF"));
  if (!platform::fileExists(file)) return false;
  TableObject table = OPEN_SERVER(owner, context, file, false);
  if (!table) return false;
  const int index = table->fieldIndex(field);
  if (index < 0) {
    table->close();
    owner.information("Fehler !", "Das Feld " + field + " ist in der Datenbank " + name +
                                      " nicht vorhanden !\r\nBitte reorganisieren Sie die Datenbank.");
    return false;
  }
  WaitBox wait(context.progress(), "Bitte warten, Fülle Feld " + field + " in " + name + "-Datenbank");
  const auto column = static_cast<std::size_t>(index);
  bool written = true;
  dbf::Status status = table->goTop();
  while (status && written && !table->eof()) {
    if (allRecords || isEmptyFieldValue(*table, column)) written = writeValue(*table, column, value);
    status = table->skip(1);
  }
  const dbf::Status closed = table->close();
  return status && written && closed;
}

}  // namespace common::catalog
