// The frame of the article page's list tests: a context on a fresh data folder, the converter state of
// the article page with an output folder, a recording launcher, and the time of the titles.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "common/export/run/converter_state.h"
#include "common/export/lists/list_exports.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/local_time.h"
#include "tests/support/recording_launcher.h"

namespace article_page_test {

class ArticlePageTest : public catalog_test::CatalogTest {
 protected:
  ArticlePageTest() {
    context.settings.Waehrung = "EUR";
    context.settings.Nachkomma = 2;
    state.page = common::exports::FormatPage::Articles;
    state.LCHECKBOX.assign(26, false);
    state.LBUTTON.assign(4, false);
    state.displays.targetFolder = (dir / "out/").string();
    std::filesystem::create_directories(dir / "out");
    context.setLauncher(launcher);
  }
  ~ArticlePageTest() override { common::DATABASECLOSE(context.tables, state.vergleich, state.matfind); }

  void choose(int button) {
    state.LBUTTON.assign(4, false);
    state.LBUTTON[button - 1] = true;
  }
  void tick(int box, bool on = true) { state.LCHECKBOX[box - 1] = on; }
  std::filesystem::path out(const std::string& name) const { return dir / "out" / name; }
  std::string outText(const std::string& name) const { return testing_support::fileText(out(name)); }

  // The moment of every title: 01.05.2024 09:05:07.
  const std::chrono::system_clock::time_point now = testing_support::localTime(2024, 5, 1, 9, 5, 7);
  common::exports::ConverterState state;
  testing_support::RecordingLauncher launcher;
};

inline const std::filesystem::path kGolden = std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden/lists";

}  // namespace article_page_test
