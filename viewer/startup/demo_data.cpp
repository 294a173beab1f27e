#include "viewer/startup/demo_data.h"

#include "common/catalog/dat_create.h"
#include "common/catalog/table_check.h"
#include "common/demo/catalogue_tables.h"
#include "common/demo/demo_catalogue.h"
#include "common/edition/edition_period.h"
#include "common/settings/ini_file.h"
#include "common/settings/registry.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "viewer/startup/startup_sequence.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// Demo wages and surcharges: personnel cost and hourly rate of the two wage groups, surcharges in percent.
constexpr const char* kCost1 = "42,50";
constexpr const char* kRate1 = "55,00";
constexpr const char* kCost2 = "44,00";
constexpr const char* kRate2 = "58,00";
constexpr const char* kSurcharge1 = "15";
constexpr const char* kSurcharge2 = "20";

bool writeDemoData(common::Prompter& owner, common::Context& context) {
  if (!common::demo::buildDemoCatalogue(owner, context)) return false;
  common::catalog::CreationSettings settings;
  settings.decimals = context.settings.Nachkomma;
  for (const std::string& name : common::catalog::standardTableNames()) {
    if (platform::fileExists(context.folders.data / (name + ".DBF"))) continue;
    if (!common::catalog::DAT_CREATE(owner, context, settings, context.folders.data / name, false)) return false;
  }
  if (!common::catalog::DAT_CREATE(owner, context, settings, context.folders.data / "LOHNSTD", false)) return false;
  const std::string period = common::folderPeriod(context.folders.data);
  if (!period.empty()) {
    const bool filled = common::demo::fillTable(owner, context, "LOHNSTD", [&period](common::demo::Appender& rows) {
      rows.add({{"ZEIT", period},
                {"E1_PG11", std::string(kCost1)},
                {"S1_PG11", std::string(kRate1)},
                {"E2_PG11", std::string(kCost2)},
                {"S2_PG11", std::string(kRate2)},
                {"E1_PG12", std::string(kCost1)},
                {"S1_PG12", std::string(kRate1)},
                {"E2_PG12", std::string(kCost2)},
                {"S2_PG12", std::string(kRate2)},
                {"MATZU1", std::string(kSurcharge1)},
                {"MATZU2", std::string(kSurcharge2)}});
    });
    if (!filled) return false;
  }
  common::INIFILE parameters((context.folders.data / "STDPARAM.DAT").string());
  parameters.WRITESTRING("PARAMETER", "PK1", kCost1)
      .WRITESTRING("PARAMETER", "LOHN1", kRate1)
      .WRITESTRING("PARAMETER", "PK2", kCost2)
      .WRITESTRING("PARAMETER", "LOHN2", kRate2)
      .WRITESTRING("PARAMETER", "ZU1", kSurcharge1)
      .WRITESTRING("PARAMETER", "ZU2", kSurcharge2)
      .WRITESTRING("PARAMETER", "BZFAKT", "100");
  return true;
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
