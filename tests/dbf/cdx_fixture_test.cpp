// Compound .CDX files written by Visual FoxPro: the tag directory and the key order of each tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dbf/cdx_index.h"
#include "dbf/table.h"
#include "tests/dbf/index_test_support.h"
#include "tests/dbf/table_test_support.h"

namespace {

// Checks CDX reading against stored compound files and the tables beside them. One test compares
// the tag directory with fixed name lists, one walks integer tags and compares each walk with a
// sorted list built from the table, and one opens a character tag through its table and seeks in
// it. openTag supplies the index for the integer walk, and integerKey turns its raw key bytes back
// into numbers.
std::filesystem::path fixture(const std::string& name) { return dbf_test::xbaseFixture("foxprodb/" + name); }

// Failures are recorded with EXPECT because ASSERT needs a void function. When the storage does
// not open, the index open is skipped and the result is null, so callers test the pointer before
// using it.
std::unique_ptr<dbf::CdxIndex> openTag(const std::string& file, const std::string& tag, char pad) {
  std::unique_ptr<dbf::IndexStorage> storage;
  dbf::Status s = dbf::openIndexFileStorage(fixture(file), false, storage);
  EXPECT_TRUE(s.isOk()) << s.toString();
  std::unique_ptr<dbf::CdxIndex> index;
  if (s) s = dbf::CdxIndex::open(fixture(file), std::move(storage), nullptr, tag, pad, index);
  EXPECT_TRUE(s.isOk()) << s.toString();
  return index;
}

// Visual FoxPro keeps an integer as 4 bytes big-endian with the sign bit flipped.
int32_t integerKey(const std::string& key) {
  uint32_t v = 0;
  // The unsigned char keeps bytes from 0x80 up from being sign-extended into the higher bits.
  for (unsigned char c : key.substr(0, 4)) v = v << 8 | c;
  // Bytes 80 00 00 05 give 5 and 7F FF FF FF gives -1; with the bit flipped, plain byte order is
  // also number order.
  return static_cast<int32_t>(v ^ 0x80000000u);
}

TEST(CdxFixture, ListsTheTagsOfCompoundFiles) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> files = {
      {"calls.CDX", {"CALL_ID", "CONTACT_ID"}},
      {"contacts.CDX", {"CONTACT_ID", "TYPE_ID"}},
      {"setup.CDX", {"KEY_NAME"}},
      {"types.CDX", {"TYPE_ID"}}};
  for (const auto& [file, expected] : files) {
    std::unique_ptr<dbf::IndexStorage> storage;
    ASSERT_OK(dbf::openIndexFileStorage(fixture(file), false, storage));
    std::vector<std::pair<std::string, uint32_t>> tags;
    ASSERT_OK(dbf::CdxIndex::listTags(*storage, tags));
    std::vector<std::string> names;
    for (const auto& t : tags) names.push_back(t.first);
    // Vectors are compared, so the order of the tags counts as well as their names.
    EXPECT_EQ(names, expected) << file;
  }
}

TEST(CdxFixture, IntegerTagsFollowTheTable) {
  struct Case {
    const char* table;
    const char* cdx;
    const char* tag;
    const char* field;
  };
  for (const Case& c : {Case{"calls.dbf", "calls.CDX", "CALL_ID", "CALL_ID"},
                        Case{"calls.dbf", "calls.CDX", "CONTACT_ID", "CONTACT_ID"},
                        Case{"contacts.dbf", "contacts.CDX", "CONTACT_ID", "CONTACT_ID"},
                        Case{"contacts.dbf", "contacts.CDX", "TYPE_ID", "CONTACT_TY"},
                        Case{"types.dbf", "types.CDX", "TYPE_ID", "CONTACT_TY"}}) {
    SCOPED_TRACE(std::string(c.cdx) + " " + c.tag);
    dbf::TableOptions options;
    options.readOnly = true;
    std::unique_ptr<dbf::Table> table;
    ASSERT_OK(dbf::Table::open(fixture(c.table), options, table));
    std::vector<std::pair<int32_t, uint32_t>> expected;
    for (uint32_t r = 1; r <= table->recordCount(); ++r) {
      ASSERT_OK(table->goTo(r));
      double v = 0;
      ASSERT_OK(table->getNumber(c.field, v));
      expected.emplace_back(static_cast<int32_t>(std::lround(v)), r);
    }
    // Pairs sort by value and then by record number, so records with equal keys are expected in
    // ascending record order: (2,1), (1,2), (2,3) becomes (1,2), (2,1), (2,3).
    std::sort(expected.begin(), expected.end());

    auto index = openTag(c.cdx, c.tag, '\0');
    ASSERT_TRUE(index);
    EXPECT_EQ(index->keyLength(), 4u);
    std::vector<std::pair<int32_t, uint32_t>> actual;
    uint32_t recno = 0;
    ASSERT_OK(index->first(recno));
    // Record number 0 marks the end of the walk.
    while (recno) {
      actual.emplace_back(integerKey(index->currentKey()), recno);
      ASSERT_OK(index->next(recno));
    }
    EXPECT_EQ(actual, expected);
  }
}

TEST(CdxFixture, CharacterTagOpensAgainstItsTable) {
  dbf::TableOptions options;
  options.readOnly = true;
  std::unique_ptr<dbf::Table> table;
  ASSERT_OK(dbf::Table::open(fixture("setup.dbf"), options, table));
  // The file's only tag serves although it is not named like the file; its expression is "key_name".
  auto index = dbf_test::openIndex(fixture("setup.CDX"), *table);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->tagName(), "KEY_NAME");
  EXPECT_EQ(index->keyLength(), 50u);
  EXPECT_EQ(dbf_test::walk(*index), (std::vector<uint32_t>{1, 2, 3}));
  uint32_t recno = 0;
  bool found = false;
  // Nine characters are sought in a 50-byte key, so only a partial match can find record 3.
  ASSERT_OK(index->seek("CONTACT_T", dbf::SeekMode::Partial, recno, found));
  EXPECT_EQ(recno, 3u);
  EXPECT_TRUE(found);
}

}  // namespace
