// The frame of the GAEB writer tests: the demo catalogue with its tables open as a run opens them (pattern
// 225), the converter state of the GAEB page, a project table made by the test as the run's D_Server, and
// the whole files of the golden tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <memory>
#include <optional>

#include "common/catalog/work_tables.h"
#include "common/export/run/export_writer.h"
#include "common/export/formats/gaeb_export.h"
#include "common/export/header/header_records.h"
#include "common/files/record_io.h"
#include "common/export/run/converter_state.h"
#include "common/export/run/export_tables.h"
#include "common/export/header/header_data.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/command_output.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/file_text.h"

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

// The fixture project of the golden files: two chapters, three groups, a number twice, a head row and a
// number missing from the catalogue; names and texts with umlauts, "&", "<" and "€".
inline const std::vector<Row>& fixtureProject() {
  static const std::vector<Row> rows = {{"*T01", 0, 0, 0, 0, 0, "Kopf"},
                                        {"01.01.00010", 2, 30, 10, 20, 45.74},
                                        {"01.01.00020", 12.5, 6.5, 18.1, 0, 0},
                                        {"01.01.00010", 3, 1, 1, 1, 1},
                                        {"01.02.00010", 40, 1.32, 0.43, 10, 50},
                                        {"09.09.00090", 1},
                                        {"02.01.00010", 4, 12.4, 17.82, 15, 52.5},
                                        {"02.01.00020", 1, 44.8, 29.22, 15, 52.5}};
  return rows;
}

// A golden file of tests/fixtures/norm/golden/<folder>.
inline std::string golden(const std::string& folder, const std::string& name) {
  return testing_support::fileText(std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden" / folder / name);
}

// The check of a GAEB DA XML file against our schema with python3-lxml: "" when valid, else the errors.
inline std::string schemaErrors(const std::filesystem::path& folder, const std::string& bytes) {
  const std::filesystem::path file = folder / "check.xml";
  const std::filesystem::path schema = std::filesystem::path(QOR_SOURCE_DIR) / "common/norm/gaebxml_format.xsd";
  testing_support::writeFileText(file, bytes);
  return testing_support::commandOutput(
      "/usr/bin/python3 -c 'import sys; from lxml import etree; "
      "s = etree.XMLSchema(etree.parse(sys.argv[1])); ok = s.validate(etree.parse(sys.argv[2])); "
      "print(\"\" if ok else s.error_log, end=\"\")' '" +
      schema.string() + "' '" + file.string() + "'");
}

// The whole files of a format as the run writes them, over the demo catalogue with a group named
// "Schalter & Dosen" and a position whose texts hold "<" and "€".
class GaebFileTest : public GaebTest {
 protected:
  GaebFileTest() {
    state.fileDate = common::Date::fromYmd(2019, 8, 4);
    dbf::Table& groups = *context.tables.G_Server;
    bool found = false;
    EXPECT_TRUE(groups.seek("02.01", dbf::SeekMode::Exact, found) && found);
    EXPECT_TRUE(groups.putString("BEZ", "Schalter & Dosen"));
    EXPECT_TRUE(groups.commit());
    dbf::Table& catalogue = *context.tables.H_Server;
    EXPECT_TRUE(catalogue.seek("01.02.00010", dbf::SeekMode::Partial, found) && found);
    EXPECT_TRUE(catalogue.putString("KNOTIZ", "Installationsrohr M20 < 25 mm, 1,20 € je m"));
    EXPECT_TRUE(catalogue.putString("PNOTIZ", "Installationsrohr flexibel M20 liefern & verlegen.\r\nPreis < 2 € je m."));
    EXPECT_TRUE(catalogue.commit());
  }

  // The run's part for a GAEB file through the writer the run gets for the pressed button: the sort (when
  // asked), the header, write for every project row that is no head row, the closing after the last with
  // the number of rows walked; the file's bytes.
  std::string run(int button, const std::vector<Row>& rows = fixtureProject(), bool sorted = true) {
    choose(button);
    state.CPOSNR = "000000";
    state.NTURN = 0;
    makeProject(rows);
    const std::unique_ptr<common::exports::ExportWriter> writer =
        common::exports::makeExportWriter(common::exports::chosenFormat(state), exportRun);
    EXPECT_TRUE(writer);
    if (!writer) return "";
    if (sorted) {
      EXPECT_TRUE(writer->sortProject());
    }
    const std::filesystem::path file = dir / "out.gaeb";
    common::FileHandle out = common::BIN_CREATE(prompter, file);
    common::exports::OutputFiles files{out.get()};
    EXPECT_TRUE(common::exports::VORLAUF(prompter, context, state, files, "04082019",
                                         {"Müller & Söhne", "", "14:05:09"}));
    results.clear();
    dbf::Table& project = *context.tables.D_Server;
    {
      std::optional<testing_support::FileSizeLimit> full;
      if (roomAfterHeader) full.emplace(std::filesystem::file_size(file) + *roomAfterHeader);
      for (project.goTop(); !project.eof(); project.skip()) {
        std::string number;
        EXPECT_TRUE(project.getString("LPOSNR", number));
        if (number.rfind("*T", 0) == 0) continue;
        exportRun.row = project.recno();
        results.push_back(writer->write(1, out.get()));
      }
      closed = writer->writeClosing(*out, project.recordCount());
    }
    if (!roomAfterHeader) {
      EXPECT_TRUE(closed);
    }
    out.reset();
    context.tables.D_Server.reset();
    std::filesystem::remove(projectFile());
    return testing_support::fileText(file);
  }

  common::exports::GenerationLog log{prompter, context};
  common::exports::BillCollection bill{prompter, context, state, {}};
  common::exports::ExportRun exportRun{prompter, context, state, bill, log};
  std::vector<bool> results;
  // With a value, the disk is full that many bytes after the header while the rows and the closing are
  // written; closed is what the closing returned.
  std::optional<rlim_t> roomAfterHeader;
  bool closed = false;
};

}  // namespace gaeb_test
