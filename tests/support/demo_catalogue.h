// The demo catalogue (common/demo/demo_catalogue.h) as a test fixture: built into a folder, which becomes
// the context's data folder. A failure fails the running test with the messages it showed.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"

namespace testing_support {

void buildDemoCatalogue(common::Context& context, const std::filesystem::path& folder);

// Creates the table ("QOR" or "QOR.DBF") in folder when folder lacks it, through DAT_CREATE with the default
// creation settings; a failure fails the running test.
void addMissingTable(common::Prompter& prompter, common::Context& context, const std::filesystem::path& folder,
                     std::string_view table);

// The demo catalogue built into folder, the tables of the bill-of-material engine open, and the position
// of that number (LPOSNR as stored) current in H_Server with its bill evaluated into a fresh P_TEMP in
// display mode for the default wholesaler, as the position window shows it. The context's temp folder
// must exist.
void showDemoPosition(common::Context& context, const std::filesystem::path& folder, const std::string& number);

// The demo position as showDemoPosition gives it, for editing its texts: the temp folder below folder's
// parent made, the pre-texts switched on, the pre-text table open in VT_Server (order INVOR), the
// numbering scheme 225 of the demo numbers.
void editDemoPosition(common::Context& context, const std::filesystem::path& folder, const std::string& number);

// The time of the texts saved in tests: 17.03.2025 14:30:05.
std::tm sampleSaveTime();

}  // namespace testing_support
