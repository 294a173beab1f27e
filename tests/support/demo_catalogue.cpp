#include "tests/support/demo_catalogue.h"

#include <gtest/gtest.h>

#include "common/calc/bill_of_material.h"
#include "common/calc/calculation_tables.h"
#include "common/demo/demo_catalogue.h"
#include "common/domain/raw_materials.h"
#include "common/tables/table_fields.h"
#include "tests/support/recording_prompter.h"

namespace testing_support {

void buildDemoCatalogue(common::Context& context, const std::filesystem::path& folder) {
  context.folders.data = folder;
  RecordingPrompter prompter;
  EXPECT_TRUE(common::demo::buildDemoCatalogue(prompter, context));
  for (const RecordedMessage& message : prompter.messages()) ADD_FAILURE() << message.caption << ": " << message.text;
}

void showDemoPosition(common::Context& context, const std::filesystem::path& folder, const std::string& number) {
  buildDemoCatalogue(context, folder);
  common::HOLE_ROSTOFFE(context);
  RecordingPrompter prompter;
  ASSERT_TRUE(common::calc::openCalculationTables(prompter, context));
  ASSERT_TRUE(common::calc::renewPTemp(prompter, context));
  ASSERT_TRUE(common::seekKey(context.tables.H_Server.get(), number)) << number;
  common::calc::STUECKLISTE(context).MAT_FIND(prompter);
  for (const RecordedMessage& message : prompter.messages()) ADD_FAILURE() << message.caption << ": " << message.text;
}

}  // namespace testing_support
