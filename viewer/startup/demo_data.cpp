#include "viewer/startup/demo_data.h"

#include <ctime>
#include <optional>
#include <vector>

#include "common/catalog/dat_create.h"
#include "common/catalog/index_build.h"
#include "common/catalog/table_check.h"
#include "common/catalog/work_tables.h"
#include "common/demo/catalogue_norm_records.h"
#include "common/demo/catalogue_tables.h"
#include "common/demo/demo_catalogue.h"
#include "common/demo/demo_wages.h"
#include "common/norm/norm_file_writer.h"
#include "common/demo/table_top_up.h"
#include "common/import/catalogue/eldanorm2000_import.h"
#include "common/import/run/quiet_import_host.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/settings/global_settings.h"
#include "common/strings/date_conversion.h"
#include "common/strings/number_text.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "platform/fresh_file.h"
#include "viewer/startup/startup_sequence.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// The demo norm files (resources/demo) and the supplier whose references and articles they carry.
constexpr const char* kCatalogueFile = "ZVEHNORM.001";
constexpr const char* kArticleFile = "ELDANORM.001";
constexpr const char* kDemoSupplier = "GH01";

// The project the own calculation saves into: the `Projekt` setting's table in the "Projekt" folder, with
// two positions of the demo catalogue at their book values and the demo wage and surcharge.
bool writeDemoProject(common::Prompter& owner, common::Context& context) {
  std::string name = common::alltrim(common::GETREG_EINZELWERT(context, "HKCU", "", "Projekt"));
  if (name.empty()) name = common::GlobalSettings{}.Projekt;
  if (!common::catalog::CREATEDRUCK(owner, context, name)) return false;
  return common::demo::fillTable(owner, context, "Projekt/" + name, [](common::demo::Appender& rows) {
    struct Line {
      const char* number;
      const char* info;
      double quantity;
      double minutes;
      double material;
      double recno;
    };
    const Line lines[] = {{"01.01.00010", "NYM-J 3x1,5 mm² auf Putz verlegen", 25, 2.70, 0.95, 1},
                          {"02.01.00020", "Ausschaltung komplett", 3, 44.80, 29.22, 5}};
    const double rate = common::val(common::demo::kDemoRate1);
    const double surcharge = common::val(common::demo::kDemoSurcharge1);
    for (const Line& line : lines) {
      rows.add({{"LPOSNR", std::string(line.number)},
                {"INFO", std::string(line.info)},
                {"MENGE", line.quantity},
                {"LOHNSTD", rate},
                {"MATPROZ", surcharge},
                {"EP", line.material * (1 + surcharge / 100) + line.minutes / 60 * rate},
                {"AE60", line.minutes},
                {"MAT", line.material},
                {"RECNO", line.recno},
                {"PLOHN", std::string("1")},
                {"PPROZ", std::string("1")}});
    }
  });
}

// The shipped demo norm file beside the program; when it is missing, the same file written from the built
// demo catalogue in folder.
std::optional<fs::path> demoNormFile(common::Prompter& owner, common::Context& context, const fs::path& folder,
                                     const std::string& name) {
  const fs::path shipped = context.folders.program / "resources" / "demo" / name;
  if (platform::fileExists(shipped)) return shipped;
  const fs::path data = context.folders.data;
  context.folders.data = folder;
  std::vector<common::StringList> records;
  const bool read = name == kCatalogueFile
                        ? common::demo::zvehnorm2000Records(owner, context, kDemoSupplier, {}, records)
                        : common::demo::eldanorm2000Records(owner, context, kDemoSupplier, {}, records);
  context.folders.data = data;
  if (!read || !common::norm::writeNormFile(owner, folder / name, records)) return std::nullopt;
  return folder / name;
}

bool importInto(common::Prompter& owner, common::Context& context, const fs::path& built) {
  const fs::path data = context.folders.data;
  context.folders.data = built;
  const bool ready = common::demo::buildDemoCatalogue(owner, context);
  context.folders.data = data;
  if (!ready || !common::demo::createCatalogueTables(owner, context)) return false;
  const std::optional<fs::path> catalogue = demoNormFile(owner, context, built, kCatalogueFile);
  const std::optional<fs::path> articles = demoNormFile(owner, context, built, kArticleFile);
  if (!catalogue || !articles) return false;
  common::import::QuietImportHost host(std::string(kDemoSupplier) + " <> Elektro-Großhandel Nord");
  return common::import::K_RIRE2000(context, host, *catalogue) && common::import::K_ELDA2000(context, host, *articles) &&
         common::demo::topUpTables(owner, context, built) && common::demo::buildCatalogueIndexes(owner, context);
}

// The catalogue tables of the data folder: the demo norm files imported into empty tables, then completed
// from the demo catalogue built in a new folder of the user's own, which is removed afterwards. A fixed name
// could be a link planted in the shared data folder, whose target the removal would empty.
bool importDemoCatalogue(common::Prompter& owner, common::Context& context) {
  const fs::path built = platform::createFreshFolder(context.folders.data / "DemoKatalog");
  if (built.empty()) {
    owner.error("Fehler", "Der Arbeitsordner für den Demo-Katalog konnte in\r\n" + context.folders.data.string() +
                              "\r\nnicht angelegt werden.");
    return false;
  }
  const bool imported = importInto(owner, context, built / "");
  // As after an import in the dialog: the readers' temporary indexes no longer fit the tables.
  common::catalog::eraseIndexFiles(context, context.folders.data, common::catalog::kImportReaderTags);
  std::error_code error;
  fs::remove_all(built, error);
  return imported;
}

bool writeDemoData(common::Prompter& owner, common::Context& context) {
  common::catalog::CreationSettings settings;
  settings.decimals = context.settings.Nachkomma;
  for (const std::string& name : common::catalog::standardTableNames()) {
    if (platform::fileExists(context.folders.data / (name + ".DBF"))) continue;
    if (!common::catalog::DAT_CREATE(owner, context, settings, context.folders.data / name, false)) return false;
  }
  if (!importDemoCatalogue(owner, context)) return false;
  if (!common::demo::writeDemoWageTables(owner, context, settings)) return false;
  return writeDemoProject(owner, context);
}

// The data version an import stamps: today as yy/mm/dd in DVersion.DAT and `DUpdate`, and the time of the
// run as "dd.mm.yyyy hh:mm" in `DTUpdate`.
void stampDataVersion(common::Context& context) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const common::Date today = common::Date::fromYmd(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                                   static_cast<unsigned>(local.tm_mday));
  const std::string version = common::DATE2SLASHDATE(today);
  char time[8];
  std::snprintf(time, sizeof time, "%02d:%02d", local.tm_hour % 100, local.tm_min % 100);
  common::INIFILE((context.folders.data / "DVersion.DAT").string()).WRITESTRING("DATEN", "UPDATE", version);
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "DUpdate", version);
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "DTUpdate", today.text() + " " + time);
}

}  // namespace

bool installDemoData(common::Prompter& owner, common::Context& context, const fs::path& folder) {
  std::error_code error;
  std::string text = fs::absolute(folder, error).lexically_normal().string();
  if (error) text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';

  if (!platform::fileExists(fs::path(text) / "QOR.DBF")) {
    const fs::path previous = context.folders.data;
    context.folders.data = text;
    const bool written = writeDemoData(owner, context);
    if (written) stampDataVersion(context);
    context.folders.data = previous;
    if (!written) return false;
  }
  common::SAVEREG_EINZELWERT(context, "HKCU", "", "InstallPath", text);
  if (common::GETREG_EINZELWERT(context, "HKCU", "", "Setup").empty() &&
      common::GETREG_EINZELWERT(context, "HKLM", "", "Setup").empty()) {
    common::SAVEREG_EINZELWERT(context, "HKCU", "", "Setup", kProgramVersion);
  }
  return true;
}

}  // namespace viewer
