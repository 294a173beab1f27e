#include "common/catalog/reorg.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/catalog/table_driver.h"
#include "common/files/path_names.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "dbf/driver.h"
#include "dbf/index_files.h"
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

// Points the context's data folder at the working folder for the run, so that the creation works there.
class DataFolderScope {
 public:
  DataFolderScope(Context& context, fs::path folder) : m_context(context), m_saved(context.folders.data) {
    context.folders.data = std::move(folder);
  }
  ~DataFolderScope() { m_context.folders.data = m_saved; }
  DataFolderScope(const DataFolderScope&) = delete;
  DataFolderScope& operator=(const DataFolderScope&) = delete;

 private:
  Context& m_context;
  fs::path m_saved;
};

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

struct MovedFile {
  fs::path original;  // the name on disk before the run
  fs::path temp;      // TEMP.DBF, TEMP.FPT, TEMP.DBT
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

class Reorganisation {
 public:
  Reorganisation(Prompter& owner, Context& context, const CreationSettings& settings, std::string name, fs::path folder)
      : m_owner(owner),
        m_context(context),
        m_settings(settings),
        m_name(std::move(name)),
        m_folder(std::move(folder)),
        m_folderText(BACKSLASH2PFAD(m_folder.string())),
        m_indexExtension(dbf::indexExtension(context.tables.defaultDriver)) {}

  bool run(const std::string& sortKey) {
    m_oldDriver = GETDRIVER(m_owner, m_context, m_folder / (m_name + ".DBF"));
    WaitBox wait(m_context.progress(), "Datei-Reorganisation");
    if (!clearTemporaryNames() || !moveAside()) return false;

    bool sorted = false;
    if (sortKey != kNoSorting) {
      sorted = buildSortIndex(sortKey);
      wait.show();
    }
    if (!DAT_CREATE(m_owner, m_context, m_settings, m_folder / m_name, false)) {
      putBack();
      return false;
    }
    if (!copyRecords(sorted)) {
      putBack();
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

  bool clearTemporaryNames() {
    std::error_code ec;
    if (platform::fileExists(tempFile(".DBF")) && !platform::eraseFile(tempFile(".DBF"), ec)) {
      m_owner.error(kErrorCaption, std::string("vorhandene Temp-DBF-Datei konnte nicht gelöscht werden !") + kAbort);
      return false;
    }
    for (const char* extension : kMemoExtensions) {
      if (platform::fileExists(tempFile(extension)) && !platform::eraseFile(tempFile(extension), ec)) {
        m_owner.error(kErrorCaption,
                      "vorhandene TEMP" + std::string(extension) + "Datei konnte nicht gelöscht werden !" + kAbort);
        return false;
      }
    }
    return true;
  }

  // Renames the table and its memo file (of whichever kind it has) to the temporary names. A table that
  // another opener holds is not moved: its writes would go to the temporary file.
  bool moveAside() {
    const fs::path table = platform::findPath(m_folder / (m_name + ".DBF"));
    if (!platform::fileExists(table)) return true;
    if (heldElsewhere(table) || !move(table, tempFile(".DBF"))) {
      m_owner.error(kErrorCaption,
                    std::string("DBF-Datei konnte zur Reorganisation nicht umbenannt werden !") + kAbort);
      return false;
    }
    for (const char* extension : kMemoExtensions) {
      const fs::path memo = platform::findPath(m_folder / (m_name + extension));
      if (platform::fileExists(memo) && !move(memo, tempFile(extension))) {
        m_owner.error(kErrorCaption,
                      std::string(extension) + "-Datei konnte zur Reorganisation nicht umbenannt werden !" + kAbort);
        putBack();
        return false;
      }
    }
    return true;
  }

  bool heldElsewhere(const fs::path& table) const {
    dbf::TableOptions options;
    options.exclusive = true;
    options.readOnly = true;
    options.driver = m_oldDriver;
    std::unique_ptr<dbf::Table> probe;
    return dbf::Table::open(table, options, probe).kind() == dbf::StatusKind::Locked;
  }

  bool move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!platform::renameFile(from, to, ec)) return false;
    m_moved.push_back(MovedFile{from, to});
    return true;
  }

  // Builds INTEMP over TEMP.DBF with the sort key; true when it was built.
  bool buildSortIndex(const std::string& sortKey) {
    Progress& progress = m_context.progress();
    const fs::path source = tempFile(".DBF");
    std::unique_ptr<dbf::Table> table;
    dbf::TableOptions options;
    options.driver = m_context.tables.defaultDriver;
    dbf::Status status = dbf::Table::open(source, options, table);
    if (status) {
      progress.setCaption("Indiziere Temporäre Datenbank");
      progress.setCancelAllowed(false);
      // A total of 0 would show the wait box instead of the bar.
      progress.start(std::max<long>(table->recordCount(), 1),
                     "Erstelle Index " + m_folderText + "INTEMP" + " in " + m_folderText + "TEMP.DBF");
      status = dbf::createIndexFile(sortIndexFile(), sortKey, *table, [&progress](uint32_t done, uint32_t) {
        progress.setPosition(done);
        return true;
      });
      table->close();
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

  // Carries every record of TEMP.DBF that is not marked deleted into the new table, in the order of INTEMP
  // when sorted, else in file order. All or nothing: the box names the records that could not be taken.
  bool copyRecords(bool sorted) {
    TableObject target = OPEN_SERVER(m_owner, m_context, m_folder / (m_name + ".DBF"), false);
    if (!target) return false;
    dbf::TableOptions options;
    options.exclusive = true;
    options.readOnly = true;
    options.driver = m_oldDriver;
    std::unique_ptr<dbf::Table> source;
    std::vector<uint32_t> records;
    std::vector<uint32_t> notCopied;
    dbf::Status status = dbf::Table::open(tempFile(".DBF"), options, source);
    if (status && sorted) {
      std::unique_ptr<dbf::IndexFile> index;
      status = dbf::openIndexFile(sortIndexFile(), *source, index);
      if (status) status = source->setOrder(source->addOrder(std::move(index)));
    }
    if (status) status = visibleRecords(*source, records);
    // A new GHKZ comes with its first supplier; the copy brings the old table's own.
    if (status && target->recordCount() > 0) status = target->zap();
    if (status) status = target->appendFrom(*source, records, notCopied);
    if (source) source->close();
    const dbf::Status closed = target->close();
    if (status) status = closed;
    if (status && notCopied.empty()) return true;
    m_owner.error(kErrorCaption, "Temp-Datei konnte nicht übernommen werden" + notCopiedText(notCopied));
    return false;
  }

  void eraseTemporaryFiles() {
    std::error_code ec;
    for (const MovedFile& moved : m_moved) {
      if (platform::eraseFile(moved.temp, ec)) continue;
      const std::string extension = upper(moved.temp.extension().string());
      m_owner.error(kErrorCaption, extension == ".DBF" ? std::string("Temp-DBF-Datei konnte nicht gelöscht werden !")
                                                       : "TEMP" + extension + "-Datei konnte nicht gelöscht werden !");
    }
    m_moved.clear();
    if (platform::fileExists(sortIndexFile()) && !platform::eraseFile(sortIndexFile(), ec)) {
      m_owner.error(kErrorCaption, "INTEMP" + std::string(m_indexExtension) + " konnte nicht gelöscht werden !");
    }
  }

  // Removes what the run created and gives the old files their names back. When that fails the box says
  // where the old data are, and they stay there untouched.
  void putBack() {
    std::error_code ec;
    if (!m_moved.empty()) {
      platform::eraseFile(m_folder / (m_name + ".DBF"), ec);
      for (const char* extension : kMemoExtensions) platform::eraseFile(m_folder / (m_name + extension), ec);
    }
    for (const MovedFile& moved : m_moved) {
      if (!platform::renameFile(moved.temp, moved.original, ec)) {
        m_owner.error(kErrorCaption, "Die Datei " + moved.original.string() +
                                         " konnte nicht wiederhergestellt werden !\r\nIhre Daten liegen in " +
                                         moved.temp.string() + ".");
      }
    }
    m_moved.clear();
    platform::eraseFile(sortIndexFile(), ec);
  }

  Prompter& m_owner;
  Context& m_context;
  const CreationSettings& m_settings;
  const std::string m_name;
  const fs::path m_folder;
  const std::string m_folderText;
  const std::string_view m_indexExtension;
  dbf::Driver m_oldDriver = dbf::Driver::Cdx;
  std::vector<MovedFile> m_moved;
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
