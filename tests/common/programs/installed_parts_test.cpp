/*
 * Checks how RECHTE turns the files it finds, the downloader setting and the maintainer flag into
 * a list of command numbers to disable, and how it sets dataServiceAvailable in the context on the
 * way. The first test replaces the disk with a lambda over a fixed set of paths; the second leaves
 * that argument out and works on real files in a temporary folder. Both set folders.program before
 * the call, because the service tool and the mapping tables are looked for below it.
 */
#include "common/programs/installed_parts.h"

#include <gtest/gtest.h>

#include <set>

#include <fstream>

#include "tests/support/recording_progress.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/test_context.h"

namespace {

using common::kCommandConnectDownloader;
using common::kCommandDataCorrection;
using common::kCommandServiceTool;
using common::kCommandTableEditor;

TEST(InstalledParts, DisablesTheCommandsOfMissingParts) {
  const std::filesystem::path program = "/opt/qor/";
  const std::string downloader = "/opt/connect/QOR_ConnectC.exe";
  // The spelling matters here: the lambda below compares whole paths, so a part counts as present
  // only if RECHTE asks for it in exactly this form.
  const std::set<std::filesystem::path> all = {program / "QOR_SERVICE.EXE", program / "Struktur" / "Struk_L.DBF",
                                               program / "Struktur" / "Struk_K.DBF", downloader};
  struct Case {
    const char* what;
    std::set<std::filesystem::path> missing;
    std::string connect;
    bool maintainer;
    // Compared as a vector, so the order counts too: service tool, downloader, table editor, data
    // correction.
    std::vector<int> disabled;
    bool dataService;
  } cases[] = {
      {"all there, maintainer", {}, downloader, true, {}, true},
      {"all there", {}, downloader, false, {kCommandTableEditor, kCommandDataCorrection}, true},
      {"no service tool", {program / "QOR_SERVICE.EXE"}, downloader, true, {kCommandServiceTool}, true},
      {"no downloader setting", {}, "", true, {kCommandConnectDownloader}, false},
      {"downloader gone", {downloader}, downloader, true, {kCommandConnectDownloader}, false},
      {"no Struk_K", {program / "Struktur" / "Struk_K.DBF"}, downloader, true, {kCommandConnectDownloader}, false},
      {"nothing",
       all,
       downloader,
       false,
       {kCommandServiceTool, kCommandConnectDownloader, kCommandTableEditor, kCommandDataCorrection},
       false},
  };
  for (const Case& c : cases) {
    testing_support::RecordingPrompter prompter;
    testing_support::RecordingProgress progress;
    common::Context context(prompter, progress);
    context.folders.program = program;
    auto exists = [&](const std::filesystem::path& p) { return all.count(p) && !c.missing.count(p); };
    EXPECT_EQ(common::RECHTE(context, c.connect, c.maintainer, exists), c.disabled) << c.what;
    EXPECT_EQ(context.switches.dataServiceAvailable, c.dataService) << c.what;
  }
}

TEST(InstalledParts, FindsTheMappingTablesWithoutRegardToCase) {
  testing_support::TestContext test;
  const testing_support::TempDir& dir = test.dir;
  common::Context& context = test.context;
  context.folders.program = dir.path();
  std::filesystem::create_directories(dir / "STRUKTUR");
  const std::filesystem::path downloader = dir / "QOR_ConnectC";
  for (const auto& file : {dir / "STRUKTUR" / "STRUK_L.DBF", dir / "STRUKTUR" / "STRUK_K.DBF", downloader}) {
    std::ofstream(file) << "x";
  }
  // QOR_SERVICE.EXE is not created, so its command is the one entry expected. The maintainer flag
  // keeps the table editor and the data correction out of the list.
  EXPECT_EQ(common::RECHTE(context, downloader.string(), true), std::vector<int>{kCommandServiceTool});
  EXPECT_TRUE(context.switches.dataServiceAvailable);
}

}  // namespace
