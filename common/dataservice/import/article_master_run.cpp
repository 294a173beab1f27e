/*
 * Builds a separate article master with the ordinary page import by putting four work tables into
 * the globals from which the writers' tables are taken. PSHMETASTAMM frames the run,
 * LiveTablesAside renames the live files away and back, and ArticleMasterRun opens the work
 * tables, sets up the writers and loads the pages. Each page passes through DATEISELECT and
 * LOADDATA with a desk whose readPage callback leads back into the run, and m_state carries the
 * row, the supplier and the outcome between them. The live files must be aside before the work
 * tables are made, and the work tables are closed before the live files return.
 */
#include "common/dataservice/import/article_master_run.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/dataservice/pages/field_mapping.h"
#include "common/dataservice/import/import_backup.h"
#include "common/dataservice/import/import_recovery.h"
#include "common/dataservice/import/import_run_marker.h"
#include "common/dataservice/import/import_tables.h"
#include "common/dataservice/writers/import_writers.h"
#include "common/dataservice/connect/page_loading.h"
#include "common/dataservice/pages/page_reader.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::dataservice {
namespace {

namespace fs = std::filesystem;

// A work table of the run: its file, the live table whose structure and global it takes, its tag.
struct WorkTable {
  std::string_view file;
  // Also the source of the memo file names (by its stem) and the value the catalogue tags are
  // matched with to find the index files.
  std::string_view live;
  dbf::Structure (*structure)();
  // A pointer to member, so that one constant list can reach the global in whichever Context the
  // run is given.
  TableObject GlobalTables::*global;
  std::string_view tag;
  std::string_view key;
};

// Setting aside, opening, closing and the final reopening all loop over this list, so a row added
// here takes part in each of them.
const std::array<WorkTable, 4> kWorkTables{{
    {"METASTAMM.DBF", "ELDANORM.DBF", &catalog::DBSTRUC_ELDANORM, &GlobalTables::A_Server, "INT_GHNR", "GH_KZ+GHN"},
    {"VUZE_Z.DBF", "Z_DATEN.DBF", &catalog::DBSTRUC_Z_DATEN, &GlobalTables::Z_Server, "INT_Z", "GH_KZ+KP_Z+KP_NR"},
    {"METABAUZ.DBF", "BAUZEIT.DBF", &catalog::DBSTRUC_BAUZEIT, &GlobalTables::E_Server, "INT_B", "NUMMER+KATALOG"},
    {"METAREF.DBF", "REFERENZ.DBF", &catalog::DBSTRUC_REFERENZ, &GlobalTables::C_Server, "INT_R", "GH_KZ+NUMMER"},
}};

constexpr const char* kError = "Fehler";
// The trailing blank belongs to the value; it is passed on as supplierCode untrimmed.
constexpr const char* kPublisher = "DXL ";

// Lets a desk leave a callback unset: an empty one is skipped, where calling an empty
// std::function would throw.
template <typename F, typename... Args>
void call(const F& f, Args&&... args) {
  if (f) f(std::forward<Args>(args)...);
}

// The check for a taken name and the rename both use this, so they mean the same target.
fs::path aside(const fs::path& file) { return setAsideName(file); }

// The live article tables with their memo files and the index files of their catalogue tags, moved to
// *X names while the run works, and back when this object ends. The run's marker names them meanwhile, so
// that a run that ends mid-way has them put back at the next start.
class LiveTablesAside {
 public:
  LiveTablesAside(Prompter& owner, Context& context) : m_owner(owner), m_context(context) {}
  // Putting back in the destructor covers each way out of the owning scope, stack unwinding
  // included. Copying is barred because two objects would both try to move the same files.
  ~LiveTablesAside() { putBack(); }
  LiveTablesAside(const LiveTablesAside&) = delete;
  LiveTablesAside& operator=(const LiveTablesAside&) = delete;

  // False after a box when a file cannot be moved (those moved before are back then) or a *X name is taken.
  bool setAside() {
    // Listed once, before anything is renamed, so that the check, the marker and the renames work
    // on the same files.
    const std::vector<fs::path> files = liveFiles();
    // Every target name is checked before the first rename, so a leftover *X file ends the run
    // with all live files still in place.
    for (const fs::path& file : files) {
      if (platform::pathExists(aside(file))) {
        m_owner.error(kError, "Die Datei " + aside(file).string() +
                                  " ist noch vorhanden !\r\nDer VUZE-Artikelstamm wird nicht generiert.");
        return false;
      }
    }
    // The marker names all files before the first one moves. If the program ended between two
    // renames, no moved file would be missing from it. The names are stored without their folder.
    ImportRunRecord record;
    for (const fs::path& file : files) record.setAside.push_back(file.filename().string());
    int markerError = 0;
    if (!m_marker.begin(m_context.folders.data, record, markerError)) {
      m_owner.error(kError, "Die Datei " + (m_context.folders.data / kImportRunMarker).string() +
                                " konnte nicht angelegt werden !\r\nDer VUZE-Artikelstamm wird nicht generiert.");
      return false;
    }
    for (const fs::path& file : files) {
      std::error_code error;
      // The rename refuses an existing target, which also covers a file that appeared after the
      // check above.
      if (!platform::renameFileNoReplace(file, aside(file), error)) {
        m_owner.error(kError, "Die Datei " + file.string() + " konnte nicht umbenannt werden !\r\n" +
                                  "Der VUZE-Artikelstamm wird nicht generiert.");
        putBack();
        return false;
      }
      m_moved.push_back(file);
    }
    return true;
  }

 private:
  // Looks each name up in the folder, so a memo or index file that does not exist adds nothing.
  // For BAUZEIT.DBF the names are BAUZEIT.DBF, BAUZEIT.FPT, BAUZEIT.DBT and one index file for
  // each catalogue tag of that table.
  std::vector<fs::path> liveFiles() const {
    const fs::path& folder = m_context.folders.data;
    const char* indexExtension = m_context.tables.defaultDriver == dbf::Driver::Ntx ? ".NTX" : ".CDX";
    std::vector<fs::path> files;
    auto add = [&](const std::string& name) {
      for (const fs::path& file : platform::listMatching(folder, name)) files.push_back(file);
    };
    for (const WorkTable& table : kWorkTables) {
      const std::string stem(table.live.substr(0, table.live.find('.')));
      add(std::string(table.live));
      add(stem + ".FPT");
      add(stem + ".DBT");
      auto addIndexes = [&](const auto& tags) {
        for (const catalog::IndexTag& tag : tags) {
          // Index files are named after their tag, not their table, so only the catalogue tells
          // which ones belong here.
          if (tag.table == table.live) add(std::string(tag.tag) + indexExtension);
        }
      };
      addIndexes(catalog::kStandardTags);
      addIndexes(catalog::kOnDemandTags);
    }
    return files;
  }

  void putBack() {
    bool all = true;
    // The call stands left of the && so that the remaining files are still tried after one has
    // failed.
    for (const fs::path& file : m_moved) all = putBackSetAside(m_owner, file) && all;
    // What could not be put back stays named by the marker for the next start.
    if (all) m_marker.end();
    if (m_moved.empty()) return;
    m_moved.clear();
    for (const WorkTable& table : kWorkTables) {
      const TableObject live = OPEN_SERVER(m_owner, m_context, m_context.folders.data / std::string(table.live), true, true);
      if (SERVER_OK(live)) live->close();
    }
  }

  Prompter& m_owner;
  Context& m_context;
  // The original paths of the files renamed so far; a file enters only after its rename succeeded.
  std::vector<fs::path> m_moved;
  ImportRunMarker m_marker;
};

// The run itself, between setting aside and putting back.
class ArticleMasterRun {
 public:
  ArticleMasterRun(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
                   const ServiceImportDesk& desk)
      : m_owner(owner), m_context(context), m_lists(lists), m_options(options), m_writer(owner, context.cancel) {
    m_pageDesk = desk.page;
    // Set in the run's own copy of the desk, so the caller's desk stays as it was. The lambda
    // holds this, so the object must stay in place while pages load.
    m_pageDesk.readPage = [this](const fs::path& page) { readPage(page); };
    m_writer.counters.show = desk.showCounter;
  }

  void execute() {
    if (openWorkTables() && loadMapping()) {
      for (const char* page : {"article", "article_plus"}) {
        // rowOf gives 0 for a page that is not listed, and that page is skipped.
        if (const std::size_t row = rowOf(page); row > 0) loadPage(row);
      }
      // The suppliers share the last row of the file list and differ only in the supplier number.
      // With 12 rows and 3 suppliers the calls are (12, 1), (12, 2) and (12, 3). The check for an
      // empty list keeps row 0 from being loaded.
      for (std::size_t supplier = 1; supplier <= m_lists.suppliers.size() && !m_lists.files.empty(); ++supplier) {
        loadPage(m_lists.files.size(), supplier);
      }
    }
    // Reached after a failed opening, a cancelled run and a full run alike, and before
    // LiveTablesAside opens the live tables again.
    for (const WorkTable& table : kWorkTables) CLOSE_SERVER(m_owner, m_context.tables.*table.global);
    DATABASECLOSE(m_context.tables);
  }

 private:
  // Each work table made anew, opened exclusively into its global on its new tag.
  bool openWorkTables() {
    const fs::path& folder = m_context.folders.data;
    for (const WorkTable& table : kWorkTables) {
      const fs::path file = folder / std::string(table.file);
      if (!catalog::createTable(file, table.structure(), m_context.tables.defaultDriver)) {
        m_owner.error(kError, "Die Datenbank " + file.string() + " konnte nicht angelegt werden.");
        return false;
      }
      TableObject& global = m_context.tables.*table.global;
      // The order is fixed: the file is created, opened, indexed on its key, and then the new
      // index is opened. On a failure the tables opened so far stay in their globals, and execute
      // closes them.
      global = OPEN_SERVER(m_owner, m_context, file, false);
      if (!SERVER_OK(global)) return false;
      const std::string tag(table.tag);
      if (!catalog::INDEX(m_owner, m_context, *global, folder / tag, table.key, false) ||
          !openIndex(m_owner, *global, tag, true)) {
        return false;
      }
    }
    return true;
  }

  bool loadMapping() {
    if (!OPENSTRUC(m_owner, m_context, m_options.longNumbers, m_mapping)) return false;
    // Must follow openWorkTables: the tables are taken from the globals, which hold the work
    // tables only from then on.
    m_writer.tables = importTablesOf(m_context.tables);
    m_writer.mapping = &m_mapping;
    m_writer.options.metaStamm = true;
    m_writer.options.edition = m_options.edition;
    m_writer.options.supplierCode = kPublisher;
    m_writer.downloadFolder = m_context.folders.download;
    m_writer.log = [this](const std::string& line) {
      appendToLog(m_owner, m_context.folders.download / kImportLog, line);
    };
    // Built last, when the context has its tables, mapping, options and log.
    m_writers = std::make_unique<ImportWriters>(m_writer);
    m_pageWriters = m_writers->pageWriters();
    return true;
  }

  // Rows count from 1, which leaves 0 free for "not listed"; a page at index 4 is row 5.
  std::size_t rowOf(std::string_view page) const {
    for (std::size_t row = 1; row <= m_lists.files.size(); ++row) {
      if (m_lists.files[row - 1].datei == page) return row;
    }
    return 0;
  }

  // DATEISELECT (which clears the cancel flag) only while the run is not cancelled.
  void loadPage(std::size_t row, std::size_t supplier = 0) {
    // The flag is tested before and after the events are pumped, because a cancel may arrive with
    // them. Without the second test DATEISELECT would clear that cancel and the run would go on.
    if (m_context.cancel) return;
    call(m_pageDesk.pumpEvents);
    if (m_context.cancel) return;
    DATEISELECT(m_context, m_state, m_pageDesk, row, supplier);
    LOADDATA(m_owner, m_context, m_lists, m_state, m_pageDesk, m_context.folders.download / kImportLog);
  }

  void readPage(const fs::path& page) {
    PageReadOptions options;
    options.row = m_state.row;
    options.metaStamm = true;
    // loadPage uses 0 for pages without a supplier; the reader is given 1 for these.
    options.supplier = m_state.supplier > 0 ? m_state.supplier : 1;
    const PageReadResult result = JSON2ARRAYS_3(m_owner, m_context, m_lists, page, options, m_pageWriters);
    // The callback returns nothing, so the outcome goes back through m_state, which LOADDATA was
    // given as well.
    m_state.cutShort = result.cutShort;
    m_state.objects = result.objects;
  }

  Prompter& m_owner;
  Context& m_context;
  ConverterLists& m_lists;
  // Held by reference, so the caller's options must outlive the run.
  const ServiceImportOptions& m_options;
  PageLoadDesk m_pageDesk;
  PageLoadState m_state;
  FieldMapping m_mapping;
  WriterContext m_writer;
  std::unique_ptr<ImportWriters> m_writers;
  PageWriters m_pageWriters;
};

}  // namespace

void PSHMETASTAMM(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
                  const ServiceImportDesk& desk) {
  // The run pumps events, so the command can arrive again while it is still working; such a second
  // call leaves without touching anything.
  if (lists.running) return;
  lists.running = true;
  call(desk.page.setButtons, false);
  // A cancel left over from an earlier run would make loadPage skip every page.
  context.cancel = false;
  // Done before the live tables are renamed, so that the copy holds them under their own names.
  // Its result is not asked for.
  if (options.backup && desk.backupDesk) BACKUP(owner, *desk.backupDesk, context.folders.data, desk.copyHooks);
  {
    // The inner block ends the life of this object, and so puts the live tables back, before the
    // buttons are enabled and the run flag is cleared.
    LiveTablesAside live(owner, context);
    if (live.setAside()) ArticleMasterRun(owner, context, lists, options, desk).execute();
  }
  call(desk.page.setButtons, true);
  lists.running = false;
}

}  // namespace common::dataservice
