// 200,000 article objects (QOR_WRITER_BENCH_OBJECTS overrides) through the article and construction-time
// writers into ELDANORM.DBF and BAUZEIT.DBF on their temporary tags, against appending the field values the
// writers store (made beforehand) with the table layer directly, without mapping and look-up, into the same
// tables with the same tags. Likewise 200,000 supplier references through the reference writer and 20,000
// objects of each raw-material page through the raw-material writers.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/structures.h"
#include "common/dataservice/writers/article_writers.h"
#include "common/dataservice/writers/bill_writers.h"
#include "common/dataservice/writers/raw_material_writers.h"
#include "common/dataservice/writers/reference_writer.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace {
namespace fs = std::filesystem;
using namespace common::dataservice;

// The count is fixed before main runs, so the prepared list, the final comparison with the
// writer's counter and the reported item rate all rest on the same number.
const std::uint32_t kObjects = bench::sizeFromEnvironment("QOR_WRITER_BENCH_OBJECTS", 200000);

// The key is wrapped in quotation marks, the value is not: row("unit", "M") has the key "unit"
// with its quotes and the value M without. The mapping rows below quote their member names in the
// same way, and both sides have to keep the same form for the names to agree. The empty third
// member is where surcharge() puts nested rows.
ObjectRow row(const std::string& key, const std::string& value) { return {"\"" + key + "\"", value, {}, false, false}; }

// The objects of an article page as the page reader hands them over.
const std::vector<ObjectArray>& objects() {
  // Built on the first call and kept until the program ends. The benchmarks make that call before
  // their loops, so building the objects is not timed, and the returned reference stays valid.
  static const std::vector<ObjectArray> list = [] {
    std::vector<ObjectArray> result;
    result.reserve(kObjects);
    for (std::uint32_t i = 0; i < kObjects; ++i) {
      // Starting at 100000 keeps the number at six digits for i below 900000. The gtin then has 2
      // + 6 + 5 = 13 digits, for example 4010000012345 for i = 0.
      const std::string n = std::to_string(100000 + i);
      // The order of the rows matters: storedValues() reads number, gtin, both texts and price by
      // the positions 0 to 4, and BM_Writers takes the status from the last row. The price repeats
      // after 1000 objects, so i = 1234 gives 234.25. Each seventh object, starting with i = 0, is
      // "changed", the others are "active".
      result.push_back({row("article_number", n), row("gtin", "40" + n + "12345"),
                        row("short_text_1", "NYM-J 3x1,5 mm2 Mantelleitung"), row("short_text_2", "grau, Ring 100 m"),
                        row("price", std::to_string(i % 1000) + ".25"), row("price_unit", "100"), row("unit", "M"),
                        row("valid_from", "2026-08-01 00:00:00"), row("minutes", "3"),
                        row("status", i % 7 == 0 ? "changed" : "active")});
    }
    return result;
  }();
  return list;
}

// Member names are quoted here to match the keys made by row(). The article number is mapped
// twice, once for each table, and these two rows alone carry the position "1"; the other rows
// leave it empty.
MappingRows mappingRows() {
  auto map = [](const std::string& table, const std::string& member, const std::string& field,
                const std::string& pos = "") { return MappingRow{"", "\"" + member + "\"", "", table, field, pos}; };
  // The status row of the objects has no mapping: BM_Writers evaluates it itself and passes the
  // result to the writers as an ObjectStatus.
  return {map("ELDANORM", "article_number", "GHN", "1"), map("ELDANORM", "gtin", "EAN"),
          map("ELDANORM", "short_text_1", "BZ1"),        map("ELDANORM", "short_text_2", "BZ2"),
          map("ELDANORM", "price", "PRS"),               map("ELDANORM", "price_unit", "PEH"),
          map("ELDANORM", "unit", "MGE"),                map("ELDANORM", "valid_from", "DAT"),
          map("BAUZEIT", "article_number", "NUMMER", "1"), map("BAUZEIT", "minutes", "AE60")};
}

// A failed status marks the benchmark run as failed with its text, but control returns to the
// caller, which goes on with its next statement.
void check(const dbf::Status& status, benchmark::State& state) {
  if (!status) state.SkipWithError(status.toString().c_str());
}

// A table of a workload: its file, and its temporary tag with the key expression ("" for none).
struct TableFile {
  // The tag also gives the index file its name, tag plus ".CDX". The part of the file name before
  // the dot selects the table structure, so it has to be a name known to the catalogue.
  std::string file, tag, key;
};

// The order of the entries is the numbering used with Tables::table(): 0 is the article table, 1
// the construction-time table.
const std::vector<TableFile> kArticleTables = {{"ELDANORM.DBF", "INT_GHNR", "GH_KZ+GHN"},
                                               {"BAUZEIT.DBF", "INT_BAU", "NUMMER"}};

// The tables, empty, in a temporary folder, opened exclusively on their temporary tags.
struct Tables {
  Tables(benchmark::State& state, const std::vector<TableFile>& files) {
    // mkdtemp writes the unique letters over the six X in place, which is why the pattern is a
    // modifiable string. A new folder for each Tables object keeps the iterations from finding
    // records of an earlier one.
    std::string pattern = (fs::temp_directory_path() / "qor-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    // The tables are kept in the order of the list, and table(n) depends on that. The list itself
    // is not held afterwards, so a temporary one will do.
    for (const TableFile& entry : files) tables.push_back(open(state, entry));
  }
  // The table objects are released before their folder is removed. The error_code overload reports
  // a failed removal without throwing, which a destructor needs. It runs at the end of each
  // iteration, with the timer running again, in the writer passes and the direct passes alike.
  ~Tables() {
    tables.clear();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // The steps build on one another: the file is created, then opened, then its index file is
  // created from the open table, opened and made the active order.
  std::unique_ptr<dbf::Table> open(benchmark::State& state, const TableFile& entry) {
    std::unique_ptr<dbf::Table> table;
    // "ELDANORM.DBF" becomes "ELDANORM", the name under which the structure is looked up. The
    // result is dereferenced at once, so a new entry in a table list needs a structure of that
    // name.
    const std::string name = entry.file.substr(0, entry.file.find('.'));
    check(dbf::Table::create(folder / entry.file, *common::catalog::comparedStructure(name), dbf::Driver::Cdx, false),
          state);
    dbf::TableOptions options;
    options.exclusive = true;
    options.driver = dbf::Driver::Cdx;
    check(dbf::Table::open(folder / entry.file, options, table), state);
    // ROHSTOFF.DBF has no tag and leaves here without an index file.
    if (entry.tag.empty()) return table;
    // The index is created while the table has no records, so its keys come from the records that
    // are added later.
    check(dbf::createIndexFile(folder / (entry.tag + ".CDX"), entry.key, *table, {}), state);
    std::unique_ptr<dbf::IndexFile> index;
    check(dbf::openIndexFile(folder / (entry.tag + ".CDX"), *table, index), state);
    // The table takes over the index file, and the order number returned by addOrder is passed
    // straight to setOrder to make the new tag the active one.
    check(table->setOrder(table->addOrder(std::move(index))), state);
    return table;
  }

  // The pointer is borrowed and ends with the Tables object. A position outside the list throws
  // std::out_of_range.
  dbf::Table* table(std::size_t n) const { return tables.at(n).get(); }

  // Closing is a separate step so that its status can be checked and its cost falls into the timed
  // part of each pass. The table objects themselves remain until the destructor clears them.
  void close(benchmark::State& state) {
    for (const auto& table : tables) check(table->close(), state);
  }

  fs::path folder;
  std::vector<std::unique_ptr<dbf::Table>> tables;
};

void BM_Writers(benchmark::State& state) {
  const auto& list = objects();
  // The context receives only a pointer to the mapping, so the mapping has to outlive every
  // context made in the loop.
  const FieldMapping mapping(mappingRows());
  bench::NoPrompter prompter;
  for (auto _ : state) {
    // Creating the folder, tables, index files and writers is kept out of the measurement; the
    // timer starts again just before the first object is written.
    state.PauseTiming();
    Tables tables(state, kArticleTables);
    bool cancel = false;
    WriterContext context(prompter, cancel);
    // The tables and the mapping are entered before the writers are constructed from the context.
    // The context borrows the table pointers, which Tables keeps alive for the whole iteration.
    context.tables.articles = tables.table(0);
    context.tables.constructionTimes = tables.table(1);
    context.mapping = &mapping;
    context.options.supplierCode = "DXL";
    ArticleWriter articles(context);
    ConstructionTimeWriter times(context);
    state.ResumeTiming();
    for (const ObjectArray& object : list) {
      // The flags come from the last row of the object: i = 7 gives {false, true, false}, i = 8
      // gives {true, false, false}. Another row added behind the status would make both flags
      // false.
      const ObjectStatus status{object.back().value == "active", object.back().value == "changed", false};
      articles.write(object, status);
      times.write(object, status);
    }
    tables.close(state);
    // Without this comparison, a pass that stopped early or left out articles would show up as a
    // high rate instead of an error.
    if (context.counters.articles != kObjects || cancel) state.SkipWithError("articles missing");
  }
  // An object counts once although it goes through two writers. The cast comes first so that the
  // product is formed in 64 bits.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}

// The field values the writers store for each object, made beforehand.
struct StoredValues {
  // The number is kept in two forms, because the article record stores it plain in GHN and in its
  // check digit form in METAREFNR, while the construction-time record uses the check digit form.
  std::string number, ean, name1, name2, cents, checkDigitNumber;
};

const std::vector<StoredValues>& storedValues() {
  static const std::vector<StoredValues> list = [] {
    std::vector<StoredValues> result;
    for (const ObjectArray& object : objects()) {
      // Price conversion and check digit are worked out here, once for the whole program, so the
      // direct pass carries no cost for them in its timed loop.
      result.push_back({object[0].value, object[1].value, object[2].value, object[3].value,
                        priceInCents(object[4].value), checkDigitNumber(object[0].value)});
    }
    return result;
  }();
  return list;
}

void BM_DirectAppends(benchmark::State& state) {
  const auto& list = storedValues();
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state, kArticleTables);
    dbf::Table& articles = *tables.table(0);
    dbf::Table& times = *tables.table(1);
    // Field names are turned into positions while the timer is stopped; the timed loop then
    // addresses the fields by position alone.
    auto field = [](dbf::Table& table, const char* name) { return static_cast<std::size_t>(table.fieldIndex(name)); };
    const std::size_t code = field(articles, "GH_KZ"), ghn = field(articles, "GHN"), ean = field(articles, "EAN"),
                      bz1 = field(articles, "BZ1"), bz2 = field(articles, "BZ2"), prs = field(articles, "PRS"),
                      peh = field(articles, "PEH"), mge = field(articles, "MGE"), dat = field(articles, "DAT"),
                      katalog = field(articles, "KATALOG"), vmg = field(articles, "VMG"), pkz = field(articles, "PKZ"),
                      lpkz = field(articles, "LPKZ"), waehrung = field(articles, "WAEHRUNG"),
                      metarefnr = field(articles, "METAREFNR");
    const std::size_t schalter = field(times, "SCHALTER"), number = field(times, "NUMMER"),
                      timeKatalog = field(times, "KATALOG"), ae60 = field(times, "AE60"), ae100 = field(times, "AE100");
    state.ResumeTiming();
    for (const StoredValues& values : list) {
      check(articles.appendBlank(), state);
      // Fields that are the same for every object are written as constants in their stored form,
      // for example the date 2026-08-01 00:00:00 as 20260801. GH_KZ, KATALOG, VMG, PKZ, LPKZ,
      // WAEHRUNG and METAREFNR have no row in mappingRows(), but belong to the stored record all
      // the same. The supplier code carries its trailing blank.
      const dbf::Table::FieldText article[] = {
          {code, "DXL "},        {katalog, "01"},          {vmg, "1"},
          {pkz, "4"},            {lpkz, "1"},              {waehrung, "EUR"},
          {metarefnr, values.checkDigitNumber}, {ghn, values.number}, {ean, values.ean},
          {bz1, values.name1},   {bz2, values.name2},      {prs, values.cents},
          {peh, "3"},            {mge, "13"},              {dat, "20260801"}};
      check(articles.putFields(article), state);
      check(times.appendBlank(), state);
      // The number goes in with its check digit, unlike GHN in the article record above.
      const dbf::Table::FieldText time[] = {{schalter, "2"}, {timeKatalog, "01"}, {ae60, "3"},
                                            {number, values.checkDigitNumber}, {ae100, "5"}};
      check(times.putFields(time), state);
    }
    tables.close(state);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kObjects);
}

// 200,000 supplier references (QOR_REFERENCE_BENCH_OBJECTS overrides) of supplier "GH01" through the reference
// writer into REFERENZ.DBF on INT_REF, against appending the values it stores directly.
const std::uint32_t kReferences = bench::sizeFromEnvironment("QOR_REFERENCE_BENCH_OBJECTS", 200000);

const std::vector<ObjectArray>& referenceObjects() {
  static const std::vector<ObjectArray> list = [] {
    std::vector<ObjectArray> result;
    result.reserve(kReferences);
    for (std::uint32_t i = 0; i < kReferences; ++i) {
      // The remainder keeps the number between 100000 and 999999 for any count. From i = 900000 on
      // the article numbers repeat, so that i gives 100000 again, while the supplier's number
      // GH-900000 is still new.
      const std::string n = std::to_string(100000 + i % 900000);
      // The direct pass reads the first three rows by position, so their order has to stay.
      result.push_back({row("article_number", n), row("supplier_article_number", "GH-" + std::to_string(i)),
                        row("alternate", "40" + n + "12345"), row("status", "active")});
    }
    return result;
  }();
  return list;
}

// These rows name "supplier_shortcut" in their first member, which the article and raw-material
// mappings leave empty.
MappingRows referenceMapping() {
  auto map = [](const std::string& member, const std::string& field, const std::string& pos = "") {
    return MappingRow{"supplier_shortcut", "\"" + member + "\"", "", "REFERENZ", field, pos};
  };
  return {map("article_number", "NUMMER", "1"), map("supplier_article_number", "ART_NUM"),
          map("alternate", "ALTERNATE")};
}

void BM_ReferenceWriter(benchmark::State& state) {
  const auto& list = referenceObjects();
  const FieldMapping mapping(referenceMapping());
  bench::NoPrompter prompter;
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state, {{"REFERENZ.DBF", "INT_REF", "GH_KZ+NUMMER"}});
    bool cancel = false;
    WriterContext context(prompter, cancel);
    context.tables.references = tables.table(0);
    context.mapping = &mapping;
    context.options.supplierCode = "GH01";
    ReferenceWriter references(context);
    state.ResumeTiming();
    // The status is fixed because every reference object is "active"; it is not read from the
    // object here.
    for (const ObjectArray& object : list) references.write(object, {true, false, false});
    tables.close(state);
    if (context.counters.references != kReferences || cancel) state.SkipWithError("references missing");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kReferences);
}

void BM_ReferenceDirectAppends(benchmark::State& state) {
  // The three values that differ between the references are prepared once, before the loop, so the
  // check digit calculation is not part of the timed appends.
  std::vector<std::array<std::string, 3>> values;
  for (const ObjectArray& object : referenceObjects()) {
    values.push_back({checkDigitNumber(object[0].value), object[1].value, object[2].value});
  }
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state, {{"REFERENZ.DBF", "INT_REF", "GH_KZ+NUMMER"}});
    dbf::Table& references = *tables.table(0);
    auto field = [&references](const char* name) { return static_cast<std::size_t>(references.fieldIndex(name)); };
    const std::size_t number = field("NUMMER"), code1 = field("GH_KZ1"), code = field("GH_KZ"),
                      schalter = field("SCHALTER"), katalog = field("KATALOG"), article = field("ART_NUM"),
                      alternate = field("ALTERNATE");
    state.ResumeTiming();
    for (const auto& [checkDigits, supplierNumber, gtin] : values) {
      check(references.appendBlank(), state);
      // The supplier code GH01 goes into GH_KZ, the first part of the index key, and RIRE into the
      // separate field GH_KZ1.
      const dbf::Table::FieldText fields[] = {{number, checkDigits}, {code1, "RIRE"},   {code, "GH01"},
                                              {schalter, "3"},       {katalog, "01"},   {article, supplierNumber},
                                              {alternate, gtin}};
      check(references.putFields(fields), state);
    }
    tables.close(state);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kReferences);
}

// 20,000 raw-material objects of each raw-material page (QOR_RAW_BENCH_OBJECTS overrides), two surcharge
// objects each, through the position and the article raw-material writers into positions and articles
// that exist, against putting the same values directly into the same records.
const std::uint32_t kRawObjects = bench::sizeFromEnvironment("QOR_RAW_BENCH_OBJECTS", 20000);

// The last part counts to 10000 before the middle part moves on: i = 0 gives 01.10.10000 and i =
// 12345 gives 01.11.12345. The numbers are distinct and keep the same length for i below 900000.
std::string positionNumber(std::uint32_t i) {
  return "01." + std::to_string(10 + i / 10000) + "." + std::to_string(10000 + i % 10000);
}

// A nested row has an empty value, carries its rows in the third member and sets the first flag,
// which row() leaves false.
ObjectRow surcharge(std::vector<ObjectRow> rows) { return {"\"surcharge\"", "", std::move(rows), true, false}; }

const std::vector<ObjectArray>& positionRawObjects() {
  static const std::vector<ObjectArray> list = [] {
    std::vector<ObjectArray> result;
    for (std::uint32_t i = 0; i < kRawObjects; ++i) {
      // Both surcharges lie in one flat list under the same keys, four rows each beginning with
      // surcharge_type. Only the order shows which values belong to which material.
      result.push_back({row("number", positionNumber(i)),
                        surcharge({row("surcharge_type", "Kupfer"), row("service_item_basis", "150.00"),
                                   row("service_item_basis_weight", "1.25"), row("service_item_correction", "0"),
                                   row("surcharge_type", "Aluminium"), row("service_item_basis", "220.00"),
                                   row("service_item_basis_weight", "0.4"), row("service_item_correction", "0")}),
                        row("status", "changed")});
    }
    return result;
  }();
  return list;
}

const std::vector<ObjectArray>& articleRawObjects() {
  static const std::vector<ObjectArray> list = [] {
    std::vector<ObjectArray> result;
    for (std::uint32_t i = 0; i < kRawObjects; ++i) {
      const std::string n = std::to_string(100000 + i);
      // The article page uses other keys than the position page and has no correction, so a
      // surcharge takes three rows here.
      result.push_back({row("article_number", n),
                        surcharge({row("surcharge_type", "Kupfer"), row("material_basis", "150"),
                                   row("material_basis_weight", "1.25"), row("surcharge_type", "Aluminium"),
                                   row("material_basis", "220"), row("material_basis_weight", "0.4")}),
                        row("status", "active")});
    }
    return result;
  }();
  return list;
}

// Only the number of each table is mapped: QOR takes it from "number", the two others from
// "article_number". The surcharge keys have no rows here.
MappingRows rawMapping() {
  auto map = [](const std::string& table, const std::string& field) {
    return MappingRow{"", table == "QOR" ? "\"number\"" : "\"article_number\"", "", table, field, "1"};
  };
  return {map("QOR", "LPOSNR"), map("ELDANORM", "GHN"), map("Z_DATEN", "KP_NR")};
}

// Both raw-material benchmarks use these positions: 0 positions, 1 articles, 2 raw-material data,
// 3 raw materials.
const std::vector<TableFile> kRawTables = {{"QOR.DBF", "INT_POS", "LPOSNR"},
                                           {"ELDANORM.DBF", "INT_GHNR", "GH_KZ+GHN"},
                                           {"Z_DATEN.DBF", "INT_Z", "GH_KZ+KP_Z+KP_NR"},
                                           {"ROHSTOFF.DBF", "", ""}};

// The positions and articles the raw-material objects are for.
void seedRawTables(Tables& tables, benchmark::State& state) {
  // Record i + 1 of both tables receives number i, and the direct pass relies on this when it goes
  // to records by their number. The other two tables stay empty. GH_KZ is stored with the trailing
  // blank that the writers' supplier code also has.
  for (std::uint32_t i = 0; i < kRawObjects; ++i) {
    check(tables.table(0)->appendBlank(), state);
    check(tables.table(0)->putString("LPOSNR", positionNumber(i)), state);
    check(tables.table(1)->appendBlank(), state);
    check(tables.table(1)->putString("GH_KZ", "DXL "), state);
    check(tables.table(1)->putString("GHN", std::to_string(100000 + i)), state);
  }
}

void BM_RawMaterialWriters(benchmark::State& state) {
  const auto& positions = positionRawObjects();
  const auto& articles = articleRawObjects();
  const FieldMapping mapping(rawMapping());
  bench::NoPrompter prompter;
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state, kRawTables);
    // The writers change the seeded records, so every iteration needs freshly filled tables;
    // filling them is not timed.
    seedRawTables(tables, state);
    bool cancel = false;
    WriterContext context(prompter, cancel);
    context.tables.positions = tables.table(0);
    context.tables.articles = tables.table(1);
    context.tables.rawMaterialData = tables.table(2);
    context.tables.rawMaterials = tables.table(3);
    context.mapping = &mapping;
    context.options.supplierCode = "DXL ";
    PositionRawMaterialWriter positionWriter(context);
    ArticleRawMaterialWriter articleWriter(context);
    state.ResumeTiming();
    // The fixed flags agree with the status rows of the objects: "changed" for the positions,
    // "active" for the articles.
    for (const ObjectArray& object : positions) positionWriter.write(object, {false, true, false});
    for (const ObjectArray& object : articles) articleWriter.write(object, {true, false, false});
    tables.close(state);
    if (cancel) state.SkipWithError("a record could not be appended");
  }
  // Each i stands for one position object and one article object, hence the factor 2.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRawObjects * 2);
}

void BM_RawMaterialDirect(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Tables tables(state, kRawTables);
    seedRawTables(tables, state);
    dbf::Table& positions = *tables.table(0);
    dbf::Table& articles = *tables.table(1);
    dbf::Table& raw = *tables.table(2);
    dbf::Table& kinds = *tables.table(3);
    auto field = [](dbf::Table& table, const char* name) { return static_cast<std::size_t>(table.fieldIndex(name)); };
    // All positions receive the same two surcharges, so one array serves every record. The fields
    // ending in 1 hold the copper values, those ending in 2 the aluminium values.
    const dbf::Table::FieldText slots[] = {
        {field(positions, "ROHART1"), "CU"},   {field(positions, "ROHBASIS1"), "150.00"},
        {field(positions, "ROHGEW1"), "1.25"}, {field(positions, "ROHKORR1"), "0"},
        {field(positions, "ROHART2"), "AL"},   {field(positions, "ROHBASIS2"), "220.00"},
        {field(positions, "ROHGEW2"), "0.4"},  {field(positions, "ROHKORR2"), "0"}};
    const std::size_t code = field(raw, "GH_KZ"), creator = field(raw, "KP_Z"), creatorNumber = field(raw, "KP_NR"),
                      ra1 = field(raw, "RA1"), rb1 = field(raw, "RB1"), rg1 = field(raw, "RG1"),
                      ra2 = field(raw, "RA2"), rb2 = field(raw, "RB2"), rg2 = field(raw, "RG2");
    const std::size_t rkz = field(articles, "RKZ"), articleCreator = field(articles, "KP_Z"),
                      articleNumber = field(articles, "KP_NR");
    state.ResumeTiming();
    // The two materials are entered once for the whole pass, not for each object, and within the
    // timed part. Their fields are addressed by the fixed positions 0 and 1.
    check(kinds.appendBlank(), state);
    check(kinds.putStrings({{0, "CU"}, {1, "150"}}), state);
    check(kinds.appendBlank(), state);
    check(kinds.putStrings({{0, "AL"}, {1, "220"}}), state);
    // Record numbers start at 1. Going to the record directly takes the place of a search by
    // position number.
    for (std::uint32_t recno = 1; recno <= kRawObjects; ++recno) {
      check(positions.goTo(recno), state);
      check(positions.putFields(slots), state);
    }
    for (std::uint32_t recno = 1; recno <= kRawObjects; ++recno) {
      // This repeats the number given when seeding: record 1 holds 100000, record 2 holds 100001.
      const std::string number = std::to_string(100000 + recno - 1);
      check(raw.appendBlank(), state);
      const dbf::Table::FieldText record[] = {{code, "DXL "}, {creator, "VUZE"}, {creatorNumber, number},
                                              {ra1, "01"},    {rb1, "150"},      {rg1, "1.25"},
                                              {ra2, "02"},    {rb2, "220"},      {rg2, "0.4"}};
      check(raw.putFields(record), state);
      check(articles.goTo(recno), state);
      // The article receives the same KP_Z and KP_NR as the record just appended to Z_DATEN, which
      // ties the two together.
      const dbf::Table::FieldText link[] = {{rkz, "1"}, {articleCreator, "VUZE"}, {articleNumber, number}};
      check(articles.putFields(link), state);
    }
    tables.close(state);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRawObjects * 2);
}

// A fixed iteration count replaces the library's own search for one, which would repeat these long
// passes. Each writer pass is followed by its direct counterpart, so the two results stand next to
// each other in the output.
BENCHMARK(BM_Writers)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_DirectAppends)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_ReferenceWriter)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_ReferenceDirectAppends)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_RawMaterialWriters)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_RawMaterialDirect)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
