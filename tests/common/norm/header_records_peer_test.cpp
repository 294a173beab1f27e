// The header records written pass the header checks of the reader of the same format.
#include <gtest/gtest.h>

#include "common/export/header_data.h"
#include "common/import/run/header_checks.h"
#include "common/norm/datanorm_format.h"
#include "common/norm/datanorm_writer.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/string_list.h"
#include "platform/codepage.h"
#include "tests/support/scripted_import_host.h"
#include "tests/support/test_context.h"

namespace {

namespace imp = common::import;

common::norm::NormHeader header() {
  common::norm::NormHeader header;
  header.entries = common::exports::headerEntries(common::exports::LESVKSTANDARD());
  header.creationDate = "04082019";
  header.catalogueYear = 2025;
  header.quotations = {"150", "", "", ""};
  return header;
}

std::string ansi(const std::string& line) { return platform::fromUtf8(line, platform::CodePage::Windows1252); }

common::StringList fields(const std::string& line) {
  return common::STRING2ARRAY(ansi(line.substr(0, line.size() - 2)), ";");
}

TEST(HeaderRecordPeers, TheReadersHeaderChecksFindNoFault) {
  testing_support::TestContext t;
  testing_support::ScriptedImportHost host{t.prompter};
  EXPECT_TRUE(imp::PRUEFZV2000(host, t.prompter,
                               fields(common::norm::zvehnorm2000::headerRecord(header(), "2000A", "CIMPT"))));
  EXPECT_TRUE(imp::PRUEFEV2000(host, t.prompter,
                               fields(common::norm::eldanorm2000::headerRecord(header(), "2000A", "IHPZ"))));
  namespace f = common::norm::norm0196;
  EXPECT_TRUE(imp::PRUEFZVK96(host, t.prompter, ansi(f::headerRecord(header(), 1, f::kOrderPositions)),
                              ansi(f::customerRecord(header()))));
  EXPECT_TRUE(imp::PRUEFEVK96(host, t.prompter, ansi(f::articleHeaderRecord(header())),
                              ansi(f::articleCustomerRecord(header()))));
  EXPECT_EQ(host.errors, 0);
  for (const auto& line : host.log) ADD_FAILURE() << line.text;
}

TEST(HeaderRecordPeers, TheDatanorm4HeaderPassesTheCatalogueReadersCheck) {
  testing_support::TestContext t;
  testing_support::ScriptedImportHost host{t.prompter};
  namespace dn = common::norm::datanorm;
  const std::string record = dn::v4::headerRecord("04082019", std::string(60, 'i'), "(c) Planungsbüro");
  common::StringList fields = dn::catalogue::fixedHeader(record.substr(0, record.size() - 2));
  fields[dn::catalogue::header::kDate - 1] = dn::catalogue::headerDate(fields[dn::catalogue::header::kDate - 1]);
  EXPECT_EQ(fields[dn::catalogue::header::kDate - 1], "20190804");
  EXPECT_TRUE(imp::PRUEFDV4(host, t.prompter, fields));
  EXPECT_EQ(host.errors, 0);
  for (const auto& line : host.log) ADD_FAILURE() << line.text;
}

}  // namespace
