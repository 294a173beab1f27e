#include "tests/support/demo_catalogue.h"

#include <gtest/gtest.h>

#include "common/demo/demo_catalogue.h"
#include "tests/support/recording_prompter.h"

namespace testing_support {

void buildDemoCatalogue(common::Context& context, const std::filesystem::path& folder) {
  context.folders.data = folder;
  RecordingPrompter prompter;
  EXPECT_TRUE(common::demo::buildDemoCatalogue(prompter, context));
  for (const RecordedMessage& message : prompter.messages()) ADD_FAILURE() << message.caption << ": " << message.text;
}

}  // namespace testing_support
