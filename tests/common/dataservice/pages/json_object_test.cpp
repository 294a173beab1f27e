/*
 * Checks how page text is cut line by line into rows of key and value: JSON_HEADER takes a text,
 * JSON_STARTOBJECT a list of lines, JSON_UNTEROBJECT a single member line, and paginationTotal
 * reads the total out of the page header. The results are compared as one flat line made by
 * shown(), where keys keep their JSON quotes and values have lost theirs. Several cases fix
 * results that differ from those of a full JSON parser, so they describe this cutting and not JSON
 * itself.
 */
#include "common/dataservice/pages/json_object.h"

#include <gtest/gtest.h>

#include "tests/support/recording_prompter.h"

namespace {

using namespace common::dataservice;

// Rows as "key=value", a nested row as "key=[sub|sub]".
std::string shown(const ObjectArray& rows) {
  std::string out;
  for (const ObjectRow& row : rows) {
    if (!out.empty()) out += " ; ";
    out += row.key + "=";
    if (!row.nested) {
      out += row.value;
      continue;
    }
    out += "[";
    // Inner rows are printed with key and value alone, so a second level of nesting would not be
    // visible here.
    for (std::size_t i = 0; i < row.rows.size(); ++i) out += (i ? "|" : "") + row.rows[i].key + "=" + row.rows[i].value;
    out += "]";
  }
  return out;
}

// The outer brace stays open, as in a page text cut off before its "results" array.
const char* const kHeader =
    "{\r\n\"pagination\": {\r\n\"limit\": 100,\r\n\"total\": 2345\r\n},\r\n";

TEST(JsonObject, MembersAreCutAtTheFirstColonAndCleaned) {
  struct Case {
    const char* text;
    const char* rows;
  };
  // Text after the first colon is kept whole, so a time keeps its colons. The comma that ends the
  // line goes, commas inside the value stay, and escaped quotes keep their backslash. Brackets
  // closed on the same line are a plain value. Lines without a colon give no row, which is why the
  // array of 1 and 2 ends up empty.
  const Case cases[] = {
      {"\"text\": \"Kabel, NYM, 3x1,5\",\r\n", "\"text\"=Kabel, NYM, 3x1,5"},
      {"\"a\": 1,\r\n\"price\": 12.5\r\n", "\"a\"=1 ; \"price\"=12.5"},
      {"\"empty\": \"\",\r\n", "\"empty\"="},
      {"\"none\": {},\r\n\"list\": []\r\n", "\"none\"={} ; \"list\"=[]"},
      {"\"time\": \"2024-01-15 10:00:00\",\r\n", "\"time\"=2024-01-15 10:00:00"},
      {"\"null\": null,\r\n\"quoted\": \"a \\\"b\\\"\"\r\n", "\"null\"=null ; \"quoted\"=a \\\"b\\\""},
      {"  \"spaced\"  :   x  \r\n", "\"spaced\"=x"},
      {"{\r\n}\r\nno colon here\r\n\r\n", ""},
      {"", ""},
      // One level of nesting: members of an array's objects are collected into one list.
      {"\"items\": [\r\n{\r\n\"a\": 1,\r\n\"b\": 2\r\n},\r\n{\r\n\"a\": 3\r\n}\r\n],\r\n\"after\": x\r\n",
       "\"items\"=[\"a\"=1|\"b\"=2|\"a\"=3] ; \"after\"=x"},
      {"\"values\": [\r\n1,\r\n2\r\n],\r\n", "\"values\"=[]"},
      // An inner object replaces the outer one's key; the outer object's later members land in the result.
      {"\"outer\": {\r\n\"x\": 1,\r\n\"inner\": {\r\n\"y\": 2\r\n},\r\n\"z\": 3\r\n}\r\n",
       "\"inner\"=[\"x\"=1|\"y\"=2] ; \"z\"=3"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(JSON_HEADER(c.text)), c.rows) << c.text;
}

TEST(JsonObject, ObjectKeysKeepTheirBracketOnlyInHeaderMode) {
  const common::StringList lines = {"\"pagination\": {", "\"total\": 1", "}", "\"tags\": [", "]"};
  EXPECT_EQ(shown(JSON_STARTOBJECT(lines, false)), "\"pagination\"=[\"total\"=1] ; \"tags\"=[]");
  // With the bracket kept, an object and an array can still be told apart; in the other mode both
  // keys look alike.
  EXPECT_EQ(shown(JSON_STARTOBJECT(lines, true)), "\"pagination\"{=[\"total\"=1] ; \"tags\"[=[]");
  EXPECT_EQ(shown(JSON_HEADER(kHeader)), "\"pagination\"=[\"limit\"=100|\"total\"=2345]");
}

TEST(JsonObject, MemberLinesOfNestedObjects) {
  const std::optional<ObjectRow> row = JSON_UNTEROBJECT("  \"street\" : \"Am Markt 1: Hof\",");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->key, "\"street\"");
  EXPECT_EQ(row->value, "Am Markt 1: Hof");
  // True when the colon directly follows the key's closing quote, so the blank in this line makes
  // it false.
  EXPECT_FALSE(row->colonAfterKey);
  EXPECT_TRUE(JSON_UNTEROBJECT("\"a\":1")->colonAfterKey);
  EXPECT_FALSE(JSON_UNTEROBJECT("},"));
}

TEST(JsonObject, PaginationTotalOfTheHeader) {
  struct Case {
    std::string text;
    long long total;
    const char* box;
  };
  // The total is the leading number of its value: "7 objects" gives 7, and "none" gives 0 without
  // a box. "limit" is checked first, so a missing one is told and a total that is present goes
  // unused. Both must be nested under "pagination"; members beside it do not count.
  const Case cases[] = {
      {kHeader, 2345, nullptr},
      {"\"pagination\": {\r\n\"limit\": 100,\r\n\"total\": 7 objects\r\n}\r\n", 7, nullptr},
      {"\"pagination\": {\r\n\"limit\": 100,\r\n\"total\": none\r\n}\r\n", 0, nullptr},
      {"\"pagination\": {\r\n\"total\": 2345\r\n}\r\n", 0, "\"limit\" wurde nicht im Info-Header gefunden."},
      {"\"pagination\": 5,\r\n\"limit\": 1,\r\n\"total\": 5\r\n", 0, "\"limit\" wurde nicht im Info-Header gefunden."},
      {"", 0, "\"limit\" wurde nicht im Info-Header gefunden."},
      {"\"pagination\": {\r\n\"limit\": 100\r\n}\r\n", 0, "\"total\" wurde nicht im Info-Header gefunden."},
  };
  for (const Case& c : cases) {
    // A new prompter per case keeps the boxes of earlier cases out of the counts.
    testing_support::RecordingPrompter prompter;
    EXPECT_EQ(paginationTotal(prompter, c.text), c.total) << c.text;
    if (!c.box) {
      EXPECT_TRUE(prompter.messages().empty()) << c.text;
      continue;
    }
    ASSERT_EQ(prompter.messages().size(), 1u) << c.text;
    EXPECT_EQ(prompter.messages()[0].caption, "Statusmeldung ");
    EXPECT_EQ(prompter.messages()[0].text, c.box);
  }
}

}  // namespace
