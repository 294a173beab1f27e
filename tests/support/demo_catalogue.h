// The demo catalogue (common/demo/demo_catalogue.h) as a test fixture: built into a folder, which becomes
// the context's data folder. A failure fails the running test with the messages it showed.
#pragma once

#include <filesystem>

#include "common/context.h"

namespace testing_support {

void buildDemoCatalogue(common::Context& context, const std::filesystem::path& folder);

}  // namespace testing_support
