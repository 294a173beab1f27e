// The frame of the GAEB writer tests: the demo catalogue with its tables open as a run opens them (pattern
// 225), the converter state of the GAEB page, and a project table made by the test as the run's D_Server.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/catalog/work_tables.h"
#include "common/export/converter_state.h"
#include "common/export/export_tables.h"
#include "common/export/header_data.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/demo_catalogue.h"

namespace gaeb_test {

using catalog_test::CatalogTest;

// One row of the project table.
struct Row {
  Row(std::string number, double quantity = 1, double minutes = 0, double material = 0, double surchargePercent = 0,
      double wagePerHour = 0, std::string info = "", bool deleted = false)
      : number(std::move(number)), quantity(quantity), minutes(minutes), material(material),
        surchargePercent(surchargePercent), wagePerHour(wagePerHour), info(std::move(info)), deleted(deleted) {}
  std::string number;
  double quantity, minutes, material, surchargePercent, wagePerHour;
  std::string info;
  bool deleted;
};

class GaebTest : public CatalogTest {
 protected:
  GaebTest() {
    context.store = platform::SettingsStore(dir / "user/registry.ini", dir / "machine/registry.ini");
    testing_support::buildDemoCatalogue(context, context.folders.data);
    context.edition.DATEN_ZEITRAUM = "2526";
    context.settings.LOHN1 = "48,00";
    state.page = common::exports::FormatPage::Gaeb;
    state.LBUTTON.assign(24, false);
    state.LCHECKBOX.assign(26, false);
    state.LCHECKBOX[1] = true;  // file slot 1
    state.AVK = common::exports::headerEntries(common::exports::LESVKSTANDARD());
    state.CPOSNR = "000000";
    EXPECT_TRUE(common::exports::OPENDATABASES(prompter, context, state));
  }
  ~GaebTest() override {
    common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
    context.tables.D_Server.reset();
  }

  void choose(int button) {
    state.LBUTTON.assign(24, false);
    state.LBUTTON[button - 1] = true;
  }
  void tick(int box, bool on = true) { state.LCHECKBOX[box - 1] = on; }

  // Creates the project table "GAEB" with these rows and opens it shared as D_Server, on its first row.
  void makeProject(const std::vector<Row>& rows) {
    ASSERT_TRUE(common::catalog::CREATEPROJEKT(prompter, context, "GAEB"));
    context.tables.D_Server = common::OPEN_SERVER(prompter, context, projectFile());
    ASSERT_TRUE(common::SERVER_OK(context.tables.D_Server));
    dbf::Table& project = *context.tables.D_Server;
    for (const Row& row : rows) {
      ASSERT_TRUE(project.appendBlank());
      ASSERT_TRUE(project.putString("LPOSNR", row.number));
      ASSERT_TRUE(project.putString("INFO", row.info));
      ASSERT_TRUE(project.putNumber("MENGE", row.quantity));
      ASSERT_TRUE(project.putNumber("AE60", row.minutes));
      ASSERT_TRUE(project.putNumber("MAT", row.material));
      ASSERT_TRUE(project.putNumber("MATPROZ", row.surchargePercent));
      ASSERT_TRUE(project.putNumber("LOHNSTD", row.wagePerHour));
      if (row.deleted) {
        ASSERT_TRUE(project.deleteRecord());
      }
    }
    ASSERT_TRUE(project.commit());
    ASSERT_TRUE(project.goTop());
  }

  std::filesystem::path projectFile() const { return data() / "Projekt/GAEB.DBF"; }

  common::exports::ConverterState state;
};

}  // namespace gaeb_test
