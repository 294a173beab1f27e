// The demo catalogue (common/demo/demo_catalogue.h) as a test fixture: built into a folder, which becomes
// the context's data folder. A failure fails the running test with the messages it showed.
#pragma once

#include <filesystem>
#include <string>

#include "common/context.h"

namespace testing_support {

void buildDemoCatalogue(common::Context& context, const std::filesystem::path& folder);

// The demo catalogue built into folder, the tables of the bill-of-material engine open, and the position
// of that number (LPOSNR as stored) current in H_Server with its bill evaluated into a fresh P_TEMP in
// display mode for the default wholesaler, as the position window shows it. The context's temp folder
// must exist.
void showDemoPosition(common::Context& context, const std::filesystem::path& folder, const std::string& number);

}  // namespace testing_support
