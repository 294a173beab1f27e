#include "common/dataservice/pages/header_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace common::dataservice;
namespace fs = std::filesystem;

const std::string kVersionPage =
    "{\r\n"
    "\"article\": {\r\n"
    "\"results\": [\r\n"
    "{\r\n"
    "\"id\": \"string\",\r\n"
    "\"status\": \"string\"\r\n"
    "}\r\n"
    "]\r\n"
    "},\r\n"
    "\"supplier_shortcut\": {\r\n"
    "\"results\": {\r\n"
    "\"id\": \"string\"\r\n"
    "}\r\n"
    "},\r\n"
    "\"article_group\": {\r\n"
    "\"fields\": \"status\"\r\n"
    "}\r\n"
    "}\r\n";

const char* const kBoxEnd =
    "\r\n\r\nPrüfen Sie die nicht erkannten Header-Verknüpfungen!\r\nDie Daten befinden sich zusätzlich in der "
    "Zwischenablage.";

ObjectArray objectWith(std::initializer_list<const char*> keys) {
  ObjectArray object;
  for (const char* key : keys) object.push_back(ObjectRow{key, "x"});
  return object;
}

class HeaderCheck : public ::testing::Test {
 protected:
  HeaderCheck() { std::ofstream(versionPage, std::ios::binary) << kVersionPage; }

  std::string check(const char* pageFile, const ObjectArray& object) {
    return HEADERVIAVERSION(prompter, object, dir.path() / pageFile, versionPage,
                            [this](const std::string& text) { clipboard.push_back(text); });
  }

  testing_support::TempDir dir;
  fs::path versionPage = dir.path() / "version_json.txt";
  testing_support::RecordingPrompter prompter;
  std::vector<std::string> clipboard;
};

TEST_F(HeaderCheck, KeysFoundInTheResultsArrayReportNothing) {
  EXPECT_EQ(check("ARTICLE_json.txt", objectWith({"\"id\"", "\"status\""})), "");
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_TRUE(clipboard.empty());

  // A key outside the entry's array is not found, though the entry of another page holds it.
  const std::string report = check("article_json.txt", objectWith({"\"id\"", "\"fields\""}));
  EXPECT_EQ(report, "\r\narticle | \"fields\" nicht gefunden.");
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], report + "\r\n********************\r\n" +
                              " [\r\n{\r\n\"id\": \"string\",\r\n\"status\": \"string\"\r\n}\r\n]");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Header-Info in version_json prüfen");
  EXPECT_EQ(prompter.messages()[0].text, report + kBoxEnd);
}

TEST_F(HeaderCheck, APageWithoutEntryGetsTheWholeVersionPage) {
  const std::string report = check("article_plus_json.txt", objectWith({"\"id\""}));
  EXPECT_EQ(report, "\r\narticle_plus - Datei-Eintrag nicht gefunden.");
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], report + "\r\n********************\r\n" + kVersionPage);
  EXPECT_EQ(prompter.messages().at(0).text, report + kBoxEnd);
}

TEST_F(HeaderCheck, ResultsAsAnObjectAreTracedBraceByBrace) {
  // The supplier code after the last "_" is not part of the page name.
  EXPECT_EQ(versionPageName("/dl/supplier_shortcut_ABC_json.txt"), "supplier_shortcut");
  const std::string report = check("supplier_shortcut_ABC_json.txt", objectWith({"\"id\""}));
  EXPECT_EQ(report,
            "supplier_shortcut - Array-Eintrag \"results\": [ nicht gefunden.\r\n"
            "- Array-Anfang und -Ende nicht erkennbar.\r\n4|1\r\n23|0\r\n5\r\n23");
  EXPECT_EQ(clipboard.at(0), report + "\r\n********************\r\n" + " {\r\n\"id\": \"string\"\r\n}\r");
  EXPECT_EQ(prompter.messages().at(0).text, report + kBoxEnd);

  // Neither an array nor an object: the search goes on in the rest of the version page.
  clipboard.clear();
  EXPECT_EQ(check("article_group_json.txt", objectWith({"\"status\"", "\"name\""})),
            "article_group - Array-Eintrag \"results\": [ nicht gefunden.\r\n"
            "- Array-Anfang und -Ende nicht erkennbar.\r\n"
            "article_group - Array-Eintrag \"results\": { auch nicht gefunden.\r\n"
            "- Objekt-Anfang und -Ende nicht erkennbar.\r\n"
            "article_group | \"name\" nicht gefunden.");
}

}  // namespace
