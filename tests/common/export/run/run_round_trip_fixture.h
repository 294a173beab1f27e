// The project of the 2000 writers' golden files (tests/common/norm/norm2000_project.h) as catalogue tables:
// its two positions with texts, raw material, chapter and group names, the first one's bill of three
// reference lines with their references, construction times and articles (the third article, which the
// golden files leave out, added: the run drops a bill line whose article it does not find). The project of
// both positions goes through the generation run with the registered writer of a format into an output
// folder; the files are then read back by our readers into an empty data folder (NormImportTest's).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/export/run/export_tables.h"
#include "common/export/run/generation_run.h"
#include "common/calc/calculation_tables.h"
#include "common/demo/catalogue_tables.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "tests/common/import/norm_import_fixture.h"
#include "tests/common/norm/norm2000_project.h"
#include "tests/common/project/project_fixture.h"
#include "tests/support/local_time.h"
#include "tests/support/quiet_run_window.h"
#include "tests/support/recording_waiter.h"

namespace round_trip_test {

using common::demo::FieldValue;

// The article of the third bill line, of supplier "RIRE" without raw material.
inline norm2000_project::el::Article thirdArticle() {
  norm2000_project::el::Article a;
  a.EAN = "4012345000028";
  a.HSN = "WAGO-221";
  a.GHN = "3456789";
  a.BZ1 = "Verbindungsklemme";
  a.MGE = "01";
  a.DAT = common::Date::fromYmd(2019, 6, 1);
  a.PKZ = "1";
  a.PRS = "45";
  a.LPKZ = "1";
  a.LPRS = "60";
  a.WAEHRUNG = "EUR";
  a.PEH = "1";
  a.RKZ = "0";
  a.GH_KZ = "RIRE";
  return a;
}

inline std::optional<norm2000_project::el::Article> sourceArticle(const norm2000_project::zv::PoolRow& row) {
  if (row.reference == "K3456789") return thirdArticle();
  return norm2000_project::article(row);
}

// The article of the catalogue reference number.
inline norm2000_project::el::Article articleOf(const std::string& reference) {
  for (const auto& row : norm2000_project::pool()) {
    if (row.reference == reference) return *sourceArticle(row);
  }
  ADD_FAILURE() << reference;
  return {};
}

class RunRoundTripTest : public testing_support::NormImportTest {
 protected:
  // The catalogue tables and the project in a new data folder of that name.
  void makeSource(const std::string& name) {
    freshFolder(name);
    context.folders.temp = t.dir / "temp/";
    std::filesystem::create_directories(context.folders.temp);
    std::filesystem::create_directories(out());
    context.setWaiter(waiter);
    context.settings.rawMaterials.basis = norm2000_project::positionOptions().quotations;
    ASSERT_TRUE(common::calc::openCalculationTables(t.prompter, context));
    fillCatalogue();
    common::DATABASECLOSE(context.tables);
    ASSERT_TRUE(common::exports::DAT_CREATE(t.prompter, context, "VEINTRAG"));
    std::vector<testing_support::ProjectRow> rows;
    for (const auto& p : norm2000_project::positions()) {
      rows.emplace_back();
      rows.back().lposnr = common::alltrim(p.number);
      rows.back().menge = 1;
    }
    testing_support::writeProject(t.prompter, context, "P1", rows);
    t.prompter.clear();
  }
  void TearDown() override { common::DATABASECLOSE(context.tables, state.vergleich, state.matfind); }

  // The RIRE-ELDANORM page on the variant with the boxes (1 "mit Stückliste", 2 to 6 the files) and the file
  // names of the slots.
  void choose(int variant, std::initializer_list<int> boxes, const std::array<std::string, 5>& names) {
    state.page = common::exports::FormatPage::RireEldanorm;
    state.LBUTTON.assign(24, false);
    state.LBUTTON[static_cast<std::size_t>(variant - 1)] = true;
    state.LCHECKBOX.assign(26, false);
    for (const int box : boxes) state.LCHECKBOX[static_cast<std::size_t>(box - 1)] = true;
    for (std::size_t slot = 0; slot < names.size(); ++slot) state.ALIST[slot] = names[slot];
    state.displays.targetFolder = out().string() + "/";
    state.fileDate = common::Date::fromYmd(2019, 8, 4);
    state.CCMB2TEXT = "DXL  Großhandel";
    state.CBAUFAKTOR = "1";
  }

  // The generation run of the project as chosen; then an empty data folder for the import, its messages and
  // host afresh, with supplier "RIRE" chosen in the import dialog.
  void runAndFreshFolder(const std::string& importFolder) {
    common::exports::RunSetup setup;
    setup.projectName = "P1";
    setup.clock = [] { return testing_support::localTime(2019, 8, 4, 14, 5, 9); };
    testing_support::QuietRunWindow window;
    common::exports::GenerationRun(t.prompter, context, state, t.progress, window, setup).AUSFUEHREN();
    common::DATABASECLOSE(context.tables, state.vergleich, state.matfind);
    ASSERT_FALSE(t.prompter.messages().empty());
    EXPECT_EQ(t.prompter.messages().back().text,
              "Durchlauf beendet.\r\nProtokoll beachten, ggf. neue Dateierstellung einleiten.\r\n"
              "Es wurden 2 Leistungspositions-Datensätze generiert.");
    freshFolder(importFolder);
    host.supplier = "RIRE";
  }

  std::filesystem::path out() const { return t.dir / "out"; }

  // The log lines and messages of the imports since the fresh folder that are not their summaries ("Es
  // wurden ..." and the end of the file).
  std::vector<std::string> findings() const {
    const auto summary = [](const std::string& text) {
      return text.find("Es wurden ") != std::string::npos ||
             text.find("durch das Datei-Ende beendet.") != std::string::npos;
    };
    std::vector<std::string> result;
    for (const auto& line : host.log) {
      if (!summary(line.text)) result.push_back(line.text);
    }
    for (const auto& m : t.prompter.messages()) {
      if (m.kind != common::MessageKind::Information || !summary(m.text)) result.push_back(m.caption + ": " + m.text);
    }
    return result;
  }

  common::exports::ConverterState state;
  testing_support::RecordingWaiter waiter;

 private:
  static void add(common::TableObject& table, std::initializer_list<FieldValue> fields) {
    ASSERT_TRUE(common::demo::appendRecord(*table, fields));
    ASSERT_TRUE(table->unlock());
  }

  void fillCatalogue() {
    common::GlobalTables& tables = context.tables;
    for (const auto& p : norm2000_project::positions()) {
      add(tables.H_Server, {{"LPOSNR", common::alltrim(p.number)}, {"ILN", p.iln}, {"LFDNR", p.running},
                            {"KATALOG", "01"}, {"MEH", p.unit}, {"LOHNGR", p.wageGroup}, {"AE", p.minutes},
                            {"MAT", p.material}, {"GRUND", p.base}, {"INFO", p.info}, {"KNOTIZ", p.shortText},
                            {"NOTIZ", p.preText}, {"PNOTIZ", p.longText}});
      for (std::size_t n = 0; n < p.slots.size(); ++n) {
        const std::string digit = std::to_string(n + 1);
        ASSERT_TRUE(common::demo::putFields(*tables.H_Server, {{"ROHART" + digit, p.slots[n].kind},
                                                              {"ROHGEW" + digit, p.slots[n].weight},
                                                              {"ROHKORR" + digit, p.slots[n].correction}}));
      }
      ASSERT_TRUE(tables.H_Server->unlock());
      for (const auto& row : p.bill) {
        add(tables.M_Server, {{"LPOSNR", common::alltrim(p.number)}, {"ILN", p.iln}, {"LFDNR", p.running},
                              {"KATALOG", "01"}, {"LIST_ID", "001"}, {"SCHALTER", "2"}, {"NUMMER", row.reference},
                              {"MENGE", row.quantity}});
        add(tables.E_Server, {{"NUMMER", row.reference}, {"KATALOG", "01"}, {"AE100", row.industrialMinutes}});
      }
    }
    common::TableObject groups = common::OPEN_SERVER(t.prompter, context, context.folders.data / "GRUPPEN.DBF");
    ASSERT_TRUE(common::SERVER_OK(groups) && common::openOrders(t.prompter, *groups, {"INGRUPPE"}));
    add(groups, {{"GR", "01"}, {"BEZ", " Installation "}});
    add(groups, {{"GR", "01.01"}, {"BEZ", "Leitungen; Kabel"}});
    ASSERT_TRUE(common::CLOSE_SERVER(t.prompter, groups));
    for (const auto& row : norm2000_project::pool()) {
      add(tables.C_Server, {{"GH_KZ1", "RIRE"}, {"NUMMER", row.reference}, {"KATALOG", "01"},
                            {"GH_KZ", row.supplier}, {"SCHALTER", row.linkKind}, {"ART_NUM", row.linkNumber}});
      addArticle(*sourceArticle(row));
    }
  }

  void addArticle(const norm2000_project::el::Article& a) {
    common::GlobalTables& tables = context.tables;
    add(tables.A_Server, {{"GH_KZ", a.GH_KZ}, {"EAN", a.EAN}, {"HSN", a.HSN}, {"GHN", a.GHN}, {"BZ1", a.BZ1},
                          {"BZ2", a.BZ2}, {"TYP", a.TYP}, {"HNAME", a.HNAME}, {"HKUERZ", a.HKUERZ}, {"VMG", a.VMG},
                          {"MGE", a.MGE}, {"GEW", a.GEW}, {"URL", a.URL}, {"INFOLANG", a.INFOLANG},
                          {"PKZ", a.PKZ}, {"PRS", a.PRS}, {"LPKZ", a.LPKZ}, {"LPRS", a.LPRS},
                          {"WAEHRUNG", a.WAEHRUNG}, {"PEH", a.PEH}, {"RKZ", a.RKZ}, {"KP_Z", "K"},
                          {"KP_NR", a.GHN}});
    for (const auto& [field, date] : {std::pair{"PFLEGEEP", a.PFLEGEEP}, {"PFLEGELP", a.PFLEGELP}, {"DAT", a.DAT}}) {
      if (!date.empty()) {
        ASSERT_TRUE(tables.A_Server->putDate(field, date.compact()));
      }
    }
    ASSERT_TRUE(tables.A_Server->unlock());
    if (!a.raw) return;
    add(tables.Z_Server, {{"GH_KZ", a.GH_KZ}, {"KP_Z", "K"}, {"KP_NR", a.GHN}});
    for (std::size_t n = 0; n < a.raw->size(); ++n) {
      const std::string digit = std::to_string(n + 1);
      const auto& slot = (*a.raw)[n];
      ASSERT_TRUE(common::demo::putFields(*tables.Z_Server,
                                          {{"RA" + digit, slot.kind}, {"RG" + digit, slot.weight},
                                           {"RB" + digit, slot.basis}}));
    }
    ASSERT_TRUE(tables.Z_Server->unlock());
  }
};

}  // namespace round_trip_test
