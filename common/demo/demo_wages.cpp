/*
 * Creates the LOHNSTD table of a demo data folder, adds one record when the folder has a period,
 * and then writes the same costs, rates and surcharges into STDPARAM.DAT. A failure at the table
 * or its record returns before the parameter file is touched.
 */
#include "common/demo/demo_wages.h"

#include <string>

#include "common/catalog/dat_create.h"
#include "common/demo/catalogue_tables.h"
#include "common/edition/edition_period.h"
#include "common/settings/ini_file.h"

namespace common::demo {

bool writeDemoWageTables(Prompter& owner, Context& context, const catalog::CreationSettings& settings) {
  if (!catalog::DAT_CREATE(owner, context, settings, context.folders.data / "LOHNSTD", false)) return false;
  const std::string period = folderPeriod(context.folders.data);
  // Without a period there is nothing to put into ZEIT, so the new table stays empty and the
  // function still goes on to the parameter file and success.
  if (!period.empty()) {
    const bool filled = fillTable(owner, context, "LOHNSTD", [&period](Appender& rows) {
      rows.add({{"ZEIT", period},
                {"E1_PG11", std::string(kDemoCost1)},
                {"S1_PG11", std::string(kDemoRate1)},
                {"E2_PG11", std::string(kDemoCost2)},
                {"S2_PG11", std::string(kDemoRate2)},
                {"E1_PG12", std::string(kDemoCost1)},
                {"S1_PG12", std::string(kDemoRate1)},
                {"E2_PG12", std::string(kDemoCost2)},
                {"S2_PG12", std::string(kDemoRate2)},
                {"MATZU1", std::string(kDemoSurcharge1)},
                {"MATZU2", std::string(kDemoSurcharge2)}});
    });
    if (!filled) return false;
  }
  // Taken from the same constants as the record: PK1 and LOHN1 match E1 and S1 of both wage
  // groups.
  INIFILE((context.folders.data / "STDPARAM.DAT").string())
      .WRITESTRING("PARAMETER", "PK1", kDemoCost1)
      .WRITESTRING("PARAMETER", "LOHN1", kDemoRate1)
      .WRITESTRING("PARAMETER", "PK2", kDemoCost2)
      .WRITESTRING("PARAMETER", "LOHN2", kDemoRate2)
      .WRITESTRING("PARAMETER", "ZU1", kDemoSurcharge1)
      .WRITESTRING("PARAMETER", "ZU2", kDemoSurcharge2)
      .WRITESTRING("PARAMETER", "BZFAKT", "1,000");
  return true;
}

}  // namespace common::demo
