/*
 * Checks HEADERVIAVERSION, which looks up the keys of a page's object in the version page and
 * reports those it does not find. The fixture writes a small version page, and check() passes a
 * callback that collects the clipboard texts in a vector. A finding goes three ways: as the
 * returned report, as a box with a fixed ending, and to the clipboard together with the text that
 * was searched. The last two tests replace the version page with broken input to see that the
 * search ends within the text.
 */
#include "common/dataservice/pages/header_check.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/dataservice/pages/json_object.h"
#include "common/files/record_io.h"
#include "tests/support/recording_prompter.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace common::dataservice;
namespace fs = std::filesystem;

// The three entries differ in shape: "results" as an array, "results" as an object, and no
// "results" at all. Expected clipboard texts and brace positions depend on these exact bytes, so a
// changed indent or line break changes them too.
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

// Keys are passed with their JSON quotes. The value is a filler, as the tests are about keys.
ObjectArray objectWith(std::initializer_list<const char*> keys) {
  ObjectArray object;
  for (const char* key : keys) object.push_back(ObjectRow{key, "x"});
  return object;
}

class HeaderCheck : public ::testing::Test {
 protected:
  HeaderCheck() { std::ofstream(versionPage, std::ios::binary) << kVersionPage; }

  // pageFile serves for its name alone; no such file is created in the folder.
  std::string check(const char* pageFile, const ObjectArray& object) {
    return HEADERVIAVERSION(prompter, object, dir.path() / pageFile, versionPage,
                            [this](const std::string& text) { clipboard.push_back(text); });
  }

  // Has to stay above versionPage, whose path is built from it: members are initialised in the
  // order of their declaration. The constructor body, which writes the file, runs after both.
  testing_support::TempDir dir;
  fs::path versionPage = dir.path() / "version_json.txt";
  testing_support::RecordingPrompter prompter;
  std::vector<std::string> clipboard;
};

TEST_F(HeaderCheck, KeysFoundInTheResultsArrayReportNothing) {
  // The upper-case file name still reaches the "article" entry.
  EXPECT_EQ(check("ARTICLE_json.txt", objectWith({"\"id\"", "\"status\""})), "");
  EXPECT_TRUE(prompter.messages().empty());
  EXPECT_TRUE(clipboard.empty());

  // A key outside the entry's array is not found, though the entry of another page holds it.
  const std::string report = check("article_json.txt", objectWith({"\"id\"", "\"fields\""}));
  EXPECT_EQ(report, "\r\narticle | \"fields\" nicht gefunden.");
  ASSERT_EQ(clipboard.size(), 1u);
  // The searched text starts right after the colon of "results" and ends with the closing bracket.
  EXPECT_EQ(clipboard[0], report + "\r\n********************\r\n" +
                              " [\r\n{\r\n\"id\": \"string\",\r\n\"status\": \"string\"\r\n}\r\n]");
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Header-Info in version_json prüfen");
  EXPECT_EQ(prompter.messages()[0].text, report + kBoxEnd);
}

TEST_F(HeaderCheck, APageWithoutEntryGetsTheWholeVersionPage) {
  // The entry "article" is not taken for article_plus, although the name begins with it.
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
  // The trace counts from the blank after "results": and shows a brace's position plus two, then
  // the depth. The opening brace is character 2, giving 4|1, and the closing one is character 21,
  // giving 23|0.
  EXPECT_EQ(report,
            "supplier_shortcut - Array-Eintrag \"results\": [ nicht gefunden.\r\n"
            "- Array-Anfang und -Ende nicht erkennbar.\r\n4|1\r\n23|0\r\n5\r\n23");
  EXPECT_EQ(clipboard.at(0), report + "\r\n********************\r\n" + " {\r\n\"id\": \"string\"\r\n}\r");
  EXPECT_EQ(prompter.messages().at(0).text, report + kBoxEnd);

  // Neither an array nor an object: the search goes on in the rest of the version page.
  clipboard.clear();
  // "status" is accepted although article_group holds it as a value, not as a key.
  EXPECT_EQ(check("article_group_json.txt", objectWith({"\"status\"", "\"name\""})),
            "article_group - Array-Eintrag \"results\": [ nicht gefunden.\r\n"
            "- Array-Anfang und -Ende nicht erkennbar.\r\n"
            "article_group - Array-Eintrag \"results\": { auch nicht gefunden.\r\n"
            "- Objekt-Anfang und -Ende nicht erkennbar.\r\n"
            "article_group | \"name\" nicht gefunden.");
}

// Stray continuation bytes and a sequence cut at the end of the page: the brace walk ends at the text's end.
TEST_F(HeaderCheck, BrokenUtf8InAResultsObjectIsWalkedToItsEndOnly) {
  // The lone 80 bytes continue no character. C3 opens a two-byte sequence, E2 82 is two bytes of
  // three, and F0 one of four, each cut off by the end of the page.
  const std::vector<std::string> tails{
      [] {
        std::string pairs;
        for (int i = 0; i < 10; ++i) pairs += "a\x80";
        return pairs;
      }(),
      "\x80\x80{\x80}",
      "{\"id\": \"x\xC3",
      "\xE2\x82",
      "{{\xF0",
  };
  for (const std::string& tail : tails) {
    const std::string page = "{\r\n\"article\": {\r\n\"results\": {" + tail;
    // The temporary stream closes with this statement, so the page is complete on disk before
    // check() reads it.
    std::ofstream(versionPage, std::ios::binary | std::ios::trunc) << page;
    clipboard.clear();
    const std::string report = check("article_json.txt", objectWith({"\"id\""}));
    EXPECT_NE(report.find("- Array-Anfang und -Ende nicht erkennbar."), std::string::npos) << report;
    ASSERT_EQ(clipboard.size(), 1u);
    // Twenty stars and the CR LF make the 22 characters to skip.
    const std::string searched = clipboard[0].substr(clipboard[0].find("********************\r\n") + 22);
    // The 10 is the length of "results": with quotes and colon, so the rest starts at the blank
    // before the brace, as the searched text does.
    const std::string rest = page.substr(page.find("\"results\": {") + 10);
    EXPECT_TRUE(rest.starts_with(searched)) << "no byte beyond the page";
    // Up to four bytes at the end may be left out.
    EXPECT_GE(searched.size() + 4, rest.size()) << "walked to the end";
  }
}

// The input the page reader's fuzz target found the over-read with.
TEST_F(HeaderCheck, TheFuzzTargetsCrashInputEnds) {
  std::ifstream crash(QOR_SOURCE_DIR "/tests/fuzz/corpus/page_reader/page_reader_fuzz-crash-df7b9e5ee58327ad",
                      std::ios::binary);
  ASSERT_TRUE(crash);
  std::ofstream(versionPage, std::ios::binary | std::ios::trunc) << crash.rdbuf();
  // The same input serves as version page and as source of the keys. Coming back with one
  // clipboard text is the whole check; its wording is not compared.
  const ObjectArray object = JSON_HEADER(common::READ_STREAM(prompter, versionPage));
  check("article_json.txt", object);
  EXPECT_EQ(clipboard.size(), 1u);
}

}  // namespace
