/*
 * Builds the demo catalogue and leaves one of its positions ready for tests, with the result held
 * in the context's folders and tables. The set-up is layered: editDemoPosition calls
 * showDemoPosition, which calls buildDemoCatalogue. Each layer relies on what the one below has
 * set, so the order of the steps matters.
 */
#include "tests/support/demo_catalogue.h"

#include <gtest/gtest.h>

#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/catalog/dat_create.h"
#include "common/demo/demo_catalogue.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"
#include "tests/support/recording_prompter.h"

namespace testing_support {

void buildDemoCatalogue(common::Context& context, const std::filesystem::path& folder) {
  context.folders.data = folder;
  RecordingPrompter prompter;
  EXPECT_TRUE(common::demo::buildDemoCatalogue(prompter, context));
  // A recorded message fails the test even when the build returned true.
  for (const RecordedMessage& message : prompter.messages()) ADD_FAILURE() << message.caption << ": " << message.text;
}

void addMissingTable(common::Prompter& prompter, common::Context& context, const std::filesystem::path& folder,
                     std::string_view table) {
  // "QOR.DBF" has 7 characters, so the first 3 remain: "QOR". The suffix match is case-sensitive.
  const std::string name(table.ends_with(".DBF") ? table.substr(0, table.size() - 4) : table);
  if (platform::fileExists(folder / (name + ".DBF"))) return;
  EXPECT_TRUE(common::catalog::DAT_CREATE(prompter, context, {}, folder / name, false)) << name;
}

void showDemoPosition(common::Context& context, const std::filesystem::path& folder, const std::string& number) {
  buildDemoCatalogue(context, folder);
  common::HOLE_ROSTOFFE(context);
  RecordingPrompter prompter;
  ASSERT_TRUE(common::calc::openCalculationTables(prompter, context));
  ASSERT_TRUE(common::calc::renewPTemp(prompter, context));
  // The position must be current in H_Server before MAT_FIND runs below.
  ASSERT_TRUE(common::seekKey(context.tables.H_Server.get(), number)) << number;
  common::calc::STUECKLISTE(context).MAT_FIND(prompter);
  for (const RecordedMessage& message : prompter.messages()) ADD_FAILURE() << message.caption << ": " << message.text;
}

void editDemoPosition(common::Context& context, const std::filesystem::path& folder, const std::string& number) {
  // A folder "x/data" gives "x/temp". It is made first because showDemoPosition needs it to exist.
  context.folders.temp = folder.parent_path() / "temp";
  std::filesystem::create_directories(context.folders.temp);
  context.switches.preText = true;
  context.edition.POSNR_SCHEMA = "225";
  showDemoPosition(context, folder, number);
  RecordingPrompter prompter;
  // folders.data was set by buildDemoCatalogue, so this must follow showDemoPosition.
  context.tables.VT_Server = common::OPEN_SERVER(prompter, context, context.folders.data / "VORTEXT.DBF");
  ASSERT_TRUE(common::SERVER_OK(context.tables.VT_Server));
  EXPECT_TRUE(common::openIndex(prompter, *context.tables.VT_Server, "INVOR", true));
}

std::tm sampleSaveTime() {
  std::tm time{};
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 mean March 2025.
  time.tm_year = 125;
  time.tm_mon = 2;
  time.tm_mday = 17;
  time.tm_hour = 14;
  time.tm_min = 30;
  time.tm_sec = 5;
  return time;
}

}  // namespace testing_support
