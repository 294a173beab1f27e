/*
 * Checks how the history page's address is made from the server's address and how stored update
 * settings are read back. The second test reads one context twice, first empty for the defaults
 * and then after storing values, so its steps depend on their order.
 */
#include "common/dataservice/update/update_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/settings/registry.h"
#include "tests/support/test_context.h"

namespace {

TEST(UpdateParameters, HistoryPageOfTheServer) {
  // A missing scheme becomes https, a given one keeps its spelling, and blanks around the address
  // are dropped.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"www.update.test/update/", "https://www.update.test/update/historie.htm"},
      {"http://www.update.test/", "http://www.update.test/historie.htm"},
      {" HTTPS://www.update.test/a/ ", "HTTPS://www.update.test/a/historie.htm"},
  };
  for (const auto& [address, page] : cases) EXPECT_EQ(common::historyPage(address), page) << address;
}

TEST(UpdateParameters, EmptyValuesShowTheirDefaults) {
  testing_support::TestContext t;
  const common::UpdateParameters shown = common::readUpdateParameters(t.context);
  EXPECT_EQ(shown.timeout, "20");
  EXPECT_EQ(shown.interval, "0");
  EXPECT_TRUE(shown.proxy && shown.autoUpdate && shown.notice);

  // The words for false come in two spellings, and " 5 " must come back without its blanks.
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"ProxyOK", "0"}, {"PRGUpdate", "FALSE"}, {"Alarm", "false"}, {"TimeOut", " 5 "}, {"Intervall", "7"}})
    common::SAVEREG_EINZELWERT(t.context, "HKCU", "", name, text);
  const common::UpdateParameters stored = common::readUpdateParameters(t.context);
  EXPECT_EQ(stored.timeout, "5");
  EXPECT_EQ(stored.interval, "7");
  EXPECT_FALSE(stored.proxy || stored.autoUpdate || stored.notice);
}

}  // namespace
