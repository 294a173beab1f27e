// The full data-service import (PSHQOR) of generated pages: 20,000 positions with 160,000 bill-of-material
// lines, 200,000 articles with their construction times, references and raw-material records, and the
// references of two suppliers (100,000 each, whose articles the supplier phase builds), over a data folder
// that holds the catalogue of the run before (so the safety copy copies it), with the shipped mapping and
// the closing steps. Its phases are reported as counters (ms). QOR_IMPORT_BENCH_SCALE divides the sizes.
//
// The peer, on the same page files: nlohmann-json parses each page, and the same records are appended with
// the table layer directly (the supplier articles and their raw-material records included), the same files
// copied aside first, and the same index files built (the temporary tags, INMANUM and the check's orders).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/data_service_tables.h"
#include "common/catalog/index_catalogue.h"
#include "common/catalog/structures.h"
#include "common/catalog/table_files.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/dataservice/import/import_tables.h"
#include "common/dataservice/writers/record_write_cycle.h"
#include "common/dataservice/import/service_import.h"
#include "common/strings/string_list.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace {
namespace fs = std::filesystem;
using namespace common::dataservice;
using Clock = std::chrono::steady_clock;

// A smoke run takes 100 without reading the variable. The sizes below are integer quotients: at
// 100 there are 200 positions, 2,000 articles and 20 pre-texts. The scale must stay at or below
// 2,000, because writePages takes a remainder by kPreTexts, which must not be zero.
const std::uint32_t kScale = bench::smokeRun() ? 100 : bench::sizeFromEnvironment("QOR_IMPORT_BENCH_SCALE", 1);
const std::uint32_t kPositions = 20000 / kScale;
// Not divided by the scale: the bill page has eight lines per position at every size, and the
// record check in BM_FullImport multiplies by the same constant.
const std::uint32_t kLinesPerPosition = 8;
const std::uint32_t kArticles = 200000 / kScale;
const std::uint32_t kPreTexts = 2000 / kScale;
// The names have to agree in three places: the file names of the supplier pages, the NAME records
// of GHNAME.DBF and the supplier loop of peerImport. The page total kArticles / 2 and the step of
// 2 in writePages hold for exactly two suppliers.
const char* const kSuppliers[] = {"ElektroNord", "Sonnenlicht"};

// Answers Yes: the confirmation; no other question comes in a complete run.
class YesPrompter final : public common::Prompter {
 public:
  // Messages under other captions than this one go to stderr, so that a failing set-up or import
  // leaves its text beside the benchmark's own output.
  void message(common::MessageKind, const std::string& caption, const std::string& text) override {
    if (caption != "QOR-Dekodierung") std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
  bool question(const std::string&, const std::string&) override { return true; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::Yes; }
  // Neither chooser returns a path, so the folders must already stand in the context, where the
  // ImportFolder constructor puts them.
  std::optional<fs::path> chooseFile(const std::string&, const std::string&, const fs::path&, bool) override {
    return std::nullopt;
  }
  std::optional<fs::path> chooseFolder(const std::string&, const fs::path&) override { return std::nullopt; }
};

class NoWaiter final : public common::Waiter {
 public:
  // Hands the full number of seconds back without sleeping, so waits made through the context add
  // nothing to the measured times.
  std::uint32_t wait(std::uint32_t seconds) override { return seconds; }
};

// Adds the quotes and escapes nothing, so the text must already be valid inside a JSON string. The
// long text of the positions therefore carries a backslash and an n, which a JSON parser turns
// into a line break.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }
// Six digits for every index in use (100000 to 299999 at full size), so the numbers sort as text
// in index order.
std::string article(std::uint32_t i) { return std::to_string(100000 + i); }
// Splits the index into 2,000 positions per main group and 100 per subgroup, numbered in steps of
// ten. Index 2345 gives 1 + 1, 1 + 23 % 20 and 10 * 46, that is "02.04.0460". The zero padding
// keeps the text order equal to the index order, and the ten characters fit the buffer with their
// terminator.
std::string position(std::uint32_t i) {
  char number[16];
  std::snprintf(number, sizeof number, "%02u.%02u.%04u", 1 + i / 2000, 1 + i / 100 % 20, 10 * (1 + i % 100));
  return number;
}

// The page writer: pretty-printed, CR LF, the status line and the pagination first, "status" last.
class PageFile {
 public:
  // The total is written before any object, so the caller must know it beforehand and then call
  // object() exactly that often. The whole list goes out as one page, whatever the limit of 100
  // says.
  PageFile(const fs::path& file, std::uint32_t total) : m_out(file, std::ios::binary), m_total(total) {
    m_out << "{\r\n  \"status\": true,\r\n  \"pagination\": {\r\n    \"offset\": 0,\r\n    \"page\": 1,\r\n"
          << "    \"pages\": 1,\r\n    \"limit\": 100,\r\n    \"total\": " << total << "\r\n  },\r\n  \"results\": [\r\n";
  }
  // Closes the array and the object; m_out is destroyed after this body and flushes the file. The
  // page is complete JSON only once the PageFile has left its scope.
  ~PageFile() { m_out << "  ]\r\n}\r\n"; }
  // One object of {member, JSON value} rows; "status" is added.
  void object(const std::vector<std::pair<std::string, std::string>>& members) {
    m_out << "    {\r\n";
    // Values are written as they come: text must arrive through quoted(), numbers go in bare. Each
    // member can end with a comma because "status" still follows.
    for (const auto& [name, value] : members) m_out << "      \"" << name << "\": " << value << ",\r\n";
    // The comma between objects depends on the announced total: with a total of 3 the first two
    // objects get one and the third does not. A total that differs from the number of calls would
    // make the page invalid JSON.
    m_out << "      \"status\": \"active\"\r\n    }" << (++m_written < m_total ? "," : "") << "\r\n";
  }

 private:
  std::ofstream m_out;
  std::uint32_t m_total;
  std::uint32_t m_written = 0;
};

// Builds the nested value of the "surcharge" member: an array holding one object. No member is
// added at the end here, so the last one must go without a comma.
std::string surcharge(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string text = "[\r\n        {\r\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    text += "          \"" + members[i].first + "\": " + members[i].second + (i + 1 < members.size() ? "," : "") + "\r\n";
  }
  return text + "        }\r\n      ]";
}

// Each page is written in a block of its own, so that its destructor ends the file before the next
// page begins and before anything reads the folder.
void writePages(const fs::path& folder) {
  {
    PageFile page(folder / "service_item_predescription_json.txt", kPreTexts);
    for (std::uint32_t i = 0; i < kPreTexts; ++i) {
      page.object({{"id", quoted("VT" + std::to_string(i))},
                   {"text", quoted("Vorbemerkung " + std::to_string(i) + " zu den Leistungen dieses Abschnitts")}});
    }
  }
  {
    PageFile page(folder / "service_item_description_json.txt", kPositions);
    for (std::uint32_t i = 0; i < kPositions; ++i) {
      // The minutes are a bare number from 5.5 to 44.5. The pre-text ids repeat in a cycle over
      // those of the page above: at full size position 2345 refers to VT345.
      page.object({{"number", quoted(position(i))},
                   {"info", quoted("Mantelleitung NYM-J 3x1,5 verlegen")},
                   {"minutes", std::to_string(5 + i % 40) + ".5"},
                   {"long_text", quoted("Mantelleitung NYM-J 3x1,5 mm2 auf Putz verlegen,\\neinschl. Befestigung")},
                   {"metavtnr", quoted("VT" + std::to_string(i % kPreTexts))}});
    }
  }
  {
    PageFile page(folder / "service_item_plus_json.txt", kPositions);
    for (std::uint32_t i = 0; i < kPositions; ++i) {
      page.object({{"number", quoted(position(i))},
                   {"surcharge", surcharge({{"surcharge_type", quoted("Kupfer")},
                                            {"service_item_basis", quoted("150.00")},
                                            {"service_item_basis_weight", quoted("1.5")},
                                            {"service_item_correction", quoted("0")}})}});
    }
  }
  {
    // The groups are collected first because PageFile needs their number. Every 100th position
    // opens a subgroup and every 2,000th also a main group ahead of it: index 0 gives "01" and
    // "01.01", index 100 gives "01.02". At full size that makes 10 + 200 = 210 records.
    std::vector<std::string> groups;
    for (std::uint32_t i = 0; i < kPositions; i += 100) {
      const std::string number = position(i);
      if (i % 2000 == 0) groups.push_back(number.substr(0, 2));
      groups.push_back(number.substr(0, 5));
    }
    PageFile page(folder / "service_item_group_json.txt", static_cast<std::uint32_t>(groups.size()));
    for (const std::string& group : groups) page.object({{"number", quoted(group)}, {"name", quoted("Gruppe " + group)}});
  }
  {
    PageFile page(folder / "service_item_material_list_json.txt", kPositions * kLinesPerPosition);
    for (std::uint32_t i = 0; i < kPositions; ++i) {
      for (std::uint32_t line = 0; line < kLinesPerPosition; ++line) {
        page.object({{"service_item_number", quoted(position(i))},
                     {"article_number", quoted(article((i * kLinesPerPosition + line) * 7 % kArticles))},
                     {"quantity", std::to_string(1 + line)},
                     {"name", quoted("Material " + std::to_string(line))}});
      }
    }
  }
  {
    PageFile page(folder / "article_json.txt", kArticles);
    for (std::uint32_t i = 0; i < kArticles; ++i) {
      // Price and minutes are bare JSON numbers, 0.25 to 999.25 and 1 to 9. The minutes are mapped
      // to BAUZEIT and not to ELDANORM, so one article object feeds more than one table.
      page.object({{"article_number", quoted(article(i))},
                   {"short_text_1", quoted("NYM-J 3x1,5 mm2 Mantelleitung")},
                   {"short_text_2", quoted("grau, Ring 100 m")},
                   {"price", std::to_string(i % 1000) + ".25"},
                   {"minutes", std::to_string(1 + i % 9)}});
    }
  }
  {
    PageFile page(folder / "article_plus_json.txt", kArticles);
    for (std::uint32_t i = 0; i < kArticles; ++i) {
      page.object({{"article_number", quoted(article(i))},
                   {"surcharge", surcharge({{"surcharge_type", quoted("Kupfer")},
                                            {"material_basis", quoted("150")},
                                            {"material_basis_weight", quoted("1.2")}})}});
    }
  }
  {
    PageFile page(folder / "article_group_json.txt", 100);
    for (std::uint32_t i = 0; i < 100; ++i) page.object({{"number", quoted(std::to_string(100 + i))}});
  }
  for (std::size_t s = 0; s < std::size(kSuppliers); ++s) {
    // The first supplier takes the even indexes and the second the odd ones, so no article belongs
    // to both: 100000 becomes S100000 for the first, 100001 becomes S100001 for the second. The
    // total kArticles / 2 is right for both pages when kArticles is even.
    PageFile page(folder / ("supplier_shortcut_" + std::string(kSuppliers[s]) + "_json.txt"), kArticles / 2);
    for (std::uint32_t i = static_cast<std::uint32_t>(s); i < kArticles; i += 2) {
      page.object({{"article_number", quoted(article(i))}, {"supplier_article_number", quoted("S" + article(i))}});
    }
  }
}

// The shipped mapping and the field rows of the members above.
MappingRows mappingRows() {
  MappingRows rows;
  std::ifstream in(fs::path(QOR_SOURCE_DIR) / "resources/struktur/mapping.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const common::StringList cells = common::STRING2ARRAY(line, ";");
    // A mapping line needs four cells; the fifth is optional and becomes empty text when absent.
    // The third member of the row stays empty and is not stored by createServiceTables.
    rows.push_back({cells.at(0), cells.at(1), "", cells.at(2), cells.at(3), cells.size() > 4 ? cells[4] : ""});
  }
  // The member name is stored together with its double quotes, as it stands in the page text.
  const auto field = [](const char* page, const char* member, const char* table, const char* name) {
    return MappingRow{page, quoted(member), "", table, name, ""};
  };
  // The elements of a braced list are const, so the loop takes each row by value and can then move
  // its own copy into the result.
  for (MappingRow row : {field("service_item_predescription", "text", "VORTEXT", "VT_BEZ"),
                         field("service_item_description", "info", "QOR", "INFO"),
                         field("service_item_description", "minutes", "QOR", "AE"),
                         field("service_item_description", "long_text", "QOR", "PNOTIZ"),
                         field("service_item_description", "metavtnr", "QOR", "METAVTNR"),
                         field("service_item_group", "name", "GRUPPEN", "BEZ"),
                         field("service_item_material_list", "quantity", "MATERIAL", "MENGE"),
                         field("service_item_material_list", "name", "MATERIAL", "MBEZ1"),
                         field("article", "short_text_1", "ELDANORM", "BZ1"),
                         field("article", "short_text_2", "ELDANORM", "BZ2"),
                         field("article", "price", "ELDANORM", "PRS"),
                         field("article", "minutes", "BAUZEIT", "AE60"),
                         field("supplier_shortcut", "supplier_article_number", "REFERENZ", "ART_NUM")}) {
    rows.push_back(std::move(row));
  }
  return rows;
}

// Looks the structure up by the name before the dot, "QOR" for "QOR.DBF". The result is
// dereferenced at once, so the name must be one that comparedStructure knows.
dbf::Structure structureOf(const std::string& file) {
  return *common::catalog::comparedStructure(file.substr(0, file.find('.')));
}

// A data folder with its structure folder, the data-service tables, the catalogue and the pages.
struct ImportFolder {
  // The order matters: the context gets its folders first, then the directories are created, then
  // the tables and pages are written into them.
  ImportFolder() : context(prompter, progress) {
    // mkdtemp replaces the six X in place, so it needs a writable buffer and not a constant.
    std::string pattern = (fs::temp_directory_path() / "qor-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    // Both settings files lie under the temporary root, which keeps the benchmark off the settings
    // of the machine and removes them with the folder.
    context.store = platform::SettingsStore(root / "user/registry.ini", root / "machine/registry.ini");
    context.folders.data = root / "DATEN_2526/";
    context.folders.download = context.folders.data / "Download/";
    context.folders.program = root / "program/";
    context.folders.temp = root / "temp/";
    for (const fs::path& folder : {context.folders.download, context.folders.program, context.folders.temp,
                                   context.folders.data / "Struktur"}) {
      fs::create_directories(folder);
    }
    context.setWaiter(waiter);
    createServiceTables();
    // The tables start empty and must all exist now, because peerImport and PeerTable copy and
    // open them without creating any.
    for (const ImportTable& table : kImportTables) createTable(std::string(table.file));
    for (const char* table : {"GHKZ.DBF", "VORLAUF.DBF"}) createTable(table);
    writePages(context.folders.download);
  }
  ~ImportFolder() {
    // The error code overload reports a failed removal through its argument instead of throwing
    // out of the destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  void createTable(const std::string& file) {
    bench::check(common::catalog::createTable(context.folders.data / file, structureOf(file), dbf::Driver::Cdx));
  }

  void createServiceTables() {
    const fs::path folder = common::catalog::structureFolder(context);
    // ZUPARAM.DBF has to be created before ZUPARAM() is called, and its records are the source for
    // ZUGRIFF.DBF below.
    if (!common::catalog::DAT_CREATECONNECT(prompter, context, folder / "ZUPARAM.DBF") ||
        !common::catalog::ZUPARAM(prompter, context) ||
        !common::catalog::DAT_CREATECONNECT(prompter, context, folder / "ZUGRIFF.DBF") ||
        !common::catalog::DAT_CREATECONNECT(prompter, context, folder / "GHNAME.DBF")) {
      std::exit(1);
    }
    dbf::TableOptions exclusive;
    exclusive.exclusive = true;
    std::unique_ptr<dbf::Table> zugriff, zuparam, suppliers, mapping;
    bench::check(dbf::Table::open(folder / "ZUGRIFF.DBF", exclusive, zugriff));
    bench::check(dbf::Table::open(folder / "ZUPARAM.DBF", exclusive, zuparam));
    bench::check(zugriff->appendFrom(*zuparam));
    // Record numbers start at 1 and the last one equals the count. Access is switched on in every
    // record copied from ZUPARAM.
    for (std::uint32_t recno = 1; recno <= zugriff->recordCount(); ++recno) {
      bench::check(zugriff->goTo(recno));
      bench::check(zugriff->putLogical("ZUGRIFF", true));
    }
    bench::check(zugriff->close());
    bench::check(dbf::Table::open(folder / "GHNAME.DBF", exclusive, suppliers));
    for (const char* name : kSuppliers) {
      bench::check(suppliers->appendBlank());
      bench::check(suppliers->putString("NAME", name));
      // The same "GV" is passed to HOLEGHNAME in runImport; change both together.
      bench::check(suppliers->putString("STEUER_KZ", "GV"));
      bench::check(suppliers->putLogical("ZUGRIFF", true));
    }
    bench::check(suppliers->close());
    bench::check(common::catalog::createTable(folder / "STRUK_K.DBF", common::catalog::fieldMapStructure(),
                                              dbf::Driver::Cdx));
    bench::check(dbf::Table::open(folder / "STRUK_K.DBF", exclusive, mapping));
    for (const MappingRow& row : mappingRows()) {
      bench::check(mapping->appendBlank());
      // Only the first element names the pair type, from which the type of the whole list is
      // deduced; the others can then be plain braces.
      for (const auto& [name, text] : {std::pair{"JSON", row.json}, {"EBENE1", row.ebene1}, {"DBF", row.dbf},
                                       {"FELD", row.feld}, {"POS", row.pos}}) {
        bench::check(mapping->putString(name, text));
      }
    }
    bench::check(mapping->close());
  }

  // The context is built from the prompter and the progress and is given the waiter, so these are
  // declared before it: members are constructed in this order and destroyed in reverse.
  YesPrompter prompter;
  common::NullProgress progress;
  NoWaiter waiter;
  fs::path root;
  common::Context context;
};

ImportFolder& folder() {
  // Built at the first call, outside the timed loops since both benchmarks call it before theirs,
  // and shared by them. The import's tables are therefore the ones the peer finds when both run in
  // the order of registration.
  static ImportFolder shared;
  return shared;
}

uint32_t recordsOf(const fs::path& file) {
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(file, {}, table));
  return table->recordCount();
}

// One full import; the phases' times in counters.
void runImport(benchmark::State& state, ImportFolder& f) {
  // The lists are read anew for each import, so no choice or state in them carries over from the
  // run before.
  ConverterLists lists;
  HOLEZUGRIFFDB(f.prompter, f.context, lists);
  HOLEGHNAME(f.prompter, f.context, lists, "GV");
  ServiceImportOptions options;
  options.supplierData = true;
  options.chapter99 = true;
  options.edition = "2526";
  // The callbacks below record when each phase is first reached. emplace leaves an existing key
  // alone, so repeated calls do not move a mark.
  std::map<std::string, Clock::time_point> marks;
  ServiceImportDesk desk;
  // Selects every supplier offered and confirms, standing in for the user's choice, so that both
  // suppliers' pages take part.
  desk.chooseSuppliers = [](std::vector<SupplierListEntry>& suppliers) {
    for (SupplierListEntry& supplier : suppliers) supplier.zugriff = true;
    return SupplierChoice::Chosen;
  };
  desk.page.selectRow = [&](std::size_t) { marks.emplace("pages", Clock::now()); };
  desk.page.showStatus = [&](const std::string& status) {
    if (status == "Phase 1, GH-Decodierung") marks.emplace("suppliers", Clock::now());
  };
  desk.wait = [&](const std::string& text) {
    // The first wait with an empty text sets "close", the next one "closed". Other texts are cut
    // to their first 11 bytes, and the ü takes two in UTF-8, which is why the key read below ends
    // in "Prüfun". A changed text, or another source encoding, needs the key adapted.
    marks.emplace(text.empty() ? (marks.count("close") ? "closed" : "close") : text.substr(0, 11), Clock::now());
  };
  const Clock::time_point start = Clock::now();
  PSHQOR(f.prompter, f.context, lists, options, desk);
  const Clock::time_point end = Clock::now();
  const auto ms = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
  };
  // Five marks are named in this function, so reaching six takes at least two waiting texts that
  // differ in their first 11 bytes. The test comes before the counters because marks[...] inserts
  // a zero time for an absent key.
  if (marks.size() < 6 || f.context.cancel) {
    state.SkipWithError("the import did not complete");
    return;
  }
  // Each counter is the distance between two neighbouring marks, so the five add up to the whole
  // call of PSHQOR. They are overwritten by every import; the values reported are those of the
  // last one.
  state.counters["1_prepare_copy_ms"] = ms(start, marks["pages"]);
  state.counters["2_pages_ms"] = ms(marks["pages"], marks["suppliers"]);
  state.counters["3_suppliers_ms"] = ms(marks["suppliers"], marks["close"]);
  state.counters["4_pack_close_ms"] = ms(marks["close"], marks["QOR-Prüfun"]);
  state.counters["5_closing_ms"] = ms(marks["QOR-Prüfun"], end);
}

void BM_FullImport(benchmark::State& state) {
  ImportFolder& f = folder();
  runImport(state, f);  // the catalogue of a run before, for the safety copy
  for (auto _ : state) runImport(state, f);
  // Half of kArticles for each of two suppliers comes on top of the catalogue's own articles,
  // 400,000 records at full size. At least one import has already filled the tables before the
  // measured one, so records left over from it would show up as a difference here.
  bench::requireSame("articles", recordsOf(f.context.folders.data / "ELDANORM.DBF"), 2LL * kArticles);
  bench::requireSame("bill lines", recordsOf(f.context.folders.data / "MATERIAL.DBF"),
                     static_cast<long long>(kPositions) * kLinesPerPosition);
}
BENCHMARK(BM_FullImport)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

// The peer's table: opened exclusively, its records appended from field texts.
class PeerTable {
 public:
  // The table must exist already. It is opened for exclusive use, which zap() needs, and emptied,
  // so each pass of the peer starts from no records.
  PeerTable(const fs::path& folder, const std::string& file) : m_path(folder / file) {
    dbf::TableOptions exclusive;
    exclusive.exclusive = true;
    bench::check(dbf::Table::open(m_path, exclusive, m_table));
    bench::check(m_table->zap());
  }
  void append(std::initializer_list<std::pair<const char*, std::string>> fields) {
    bench::check(m_table->appendBlank());
    std::vector<dbf::Table::FieldText> values;
    // Field names are resolved for every record. Each must exist in the table, as the index is
    // cast to an unsigned type without a test.
    for (const auto& [name, text] : fields) values.push_back({static_cast<std::size_t>(m_table->fieldIndex(name)), text});
    bench::check(m_table->putFields(values));
  }
  // Writes one index file per tag beside the table, named after the tag: "INMANUM" becomes
  // INMANUM.CDX.
  void index(const char* tag, std::string_view key) {
    bench::check(dbf::createIndexFile(m_path.parent_path() / (std::string(tag) + ".CDX"), std::string(key), *m_table, {}));
  }
  ~PeerTable() { bench::check(m_table->close()); }

 private:
  fs::path m_path;
  std::unique_ptr<dbf::Table> m_table;
};

nlohmann::json parse(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The parsed document is a temporary, but returning by value copies the array out of it before
  // it is destroyed.
  return nlohmann::json::parse(text)["results"];
}

std::string text(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// All of this is timed: copying aside, emptying, parsing, appending, indexing and removing the
// copies.
void peerImport(const fs::path& data, const fs::path& pages) {
  const fs::path aside = data / "peer_copy";
  fs::create_directories(aside);
  for (const ImportTable& table : kImportTables) {
    // The copies must be made before the PeerTable objects exist, since these lock the files and
    // empty them.
    fs::copy_file(data / std::string(table.file), aside / std::string(table.file), fs::copy_options::overwrite_existing);
  }
  PeerTable preTexts(data, "VORTEXT.DBF"), positions(data, "QOR.DBF"), groups(data, "GRUPPEN.DBF"),
      lines(data, "MATERIAL.DBF"), articles(data, "ELDANORM.DBF"), times(data, "BAUZEIT.DBF"),
      references(data, "REFERENZ.DBF"), rawData(data, "Z_DATEN.DBF"), articleGroups(data, "ARTGRUP.DBF");
  for (const auto& o : parse(pages / "service_item_predescription_json.txt")) {
    preTexts.append({{"VT_ID", text(o["id"])}, {"VT_BEZ", text(o["text"])}});
  }
  for (const auto& o : parse(pages / "service_item_description_json.txt")) {
    positions.append({{"LPOSNR", text(o["number"])}, {"INFO", text(o["info"])}, {"AE", text(o["minutes"])},
                      {"PNOTIZ", text(o["long_text"])}, {"METAVTNR", text(o["metavtnr"])}, {"LOHNGR", "10"}});
  }
  // This page is parsed for its cost and only counted; DoNotOptimize below keeps the count in use.
  std::size_t plus = parse(pages / "service_item_plus_json.txt").size();
  for (const auto& o : parse(pages / "service_item_group_json.txt")) {
    groups.append({{"GR", text(o["number"])}, {"BEZ", text(o["name"])}});
  }
  for (const auto& o : parse(pages / "service_item_material_list_json.txt")) {
    // The article number is wrapped as "8" + number + "0", so 100000 becomes 81000000. Bill lines,
    // construction times and references share this form and have to keep it to match each other.
    lines.append({{"LPOSNR", text(o["service_item_number"])}, {"NUMMER", "8" + text(o["article_number"]) + "0"},
                  {"MENGE", text(o["quantity"])}, {"MBEZ1", text(o["name"])}});
  }
  for (const auto& o : parse(pages / "article_json.txt")) {
    const std::string number = text(o["article_number"]);
    articles.append({{"GH_KZ", "DXL"}, {"GHN", number}, {"BZ1", text(o["short_text_1"])},
                     {"BZ2", text(o["short_text_2"])}, {"PRS", text(o["price"])}});
    times.append({{"NUMMER", "8" + number + "0"}, {"AE60", text(o["minutes"])}});
    references.append({{"GH_KZ", "DXL"}, {"NUMMER", "8" + number + "0"}, {"ART_NUM", number}});
  }
  for (const auto& o : parse(pages / "article_plus_json.txt")) {
    rawData.append({{"GH_KZ", "DXL"}, {"KP_Z", "VUZE"}, {"KP_NR", text(o["article_number"])}, {"RA1", "01"}});
  }
  for (const auto& o : parse(pages / "article_group_json.txt")) articleGroups.append({{"GR", text(o["number"])}});
  for (const char* supplier : kSuppliers) {
    for (const auto& o : parse(pages / ("supplier_shortcut_" + std::string(supplier) + "_json.txt"))) {
      const std::string number = text(o["supplier_article_number"]);
      // The reference joins two numbers: NUMMER holds the wrapped catalogue number and ART_NUM the
      // supplier's own, such as 81000000 and S100000. The supplier's article and raw-material
      // record then use the latter.
      references.append({{"GH_KZ", supplier}, {"NUMMER", "8" + text(o["article_number"]) + "0"}, {"ART_NUM", number}});
      articles.append({{"GH_KZ", supplier}, {"GHN", number}, {"BZ1", "NYM-J 3x1,5 mm2 Mantelleitung"}});
      rawData.append({{"GH_KZ", supplier}, {"KP_Z", "VUZE"}, {"KP_NR", number}, {"RA1", "01"}});
    }
  }
  benchmark::DoNotOptimize(plus);
  // The indexes are built after the last append, so each is made once over the full table.
  for (const ImportTable& table : kImportTables) {
    if (table.tag.empty()) continue;
    // The last branch takes whatever file is not named, so a further import table with a tag needs
    // a branch of its own; otherwise its index would be built over VORTEXT.DBF.
    PeerTable* target = table.file == "QOR.DBF"        ? &positions
                        : table.file == "MATERIAL.DBF" ? &lines
                        : table.file == "BAUZEIT.DBF"  ? &times
                        : table.file == "REFERENZ.DBF" ? &references
                        : table.file == "ELDANORM.DBF" ? &articles
                        : table.file == "Z_DATEN.DBF"  ? &rawData
                        : table.file == "GRUPPEN.DBF"  ? &groups
                                                       : &preTexts;
    // The tag is copied into a string because index() expects a terminated text, which a view does
    // not promise.
    target->index(std::string(table.tag).c_str(), table.key);
  }
  lines.index("INMANUM", "NUMMER");
  lines.index("INMAT", common::catalog::standardKey("INMAT"));
  references.index("INREF", common::catalog::standardKey("INREF"));
  for (const char* tag : {"INEAN", "INHSN", "INGHN"}) articles.index(tag, common::catalog::standardKey(tag));
  times.index("INBAU", common::catalog::standardKey("INBAU"));
  rawData.index("INROH", common::catalog::standardKey("INROH"));
  // The table objects are still open here; they close when the function returns, still within the
  // timed pass.
  fs::remove_all(aside);
}

void BM_PeerImport(benchmark::State& state) {
  ImportFolder& f = folder();
  // Works in the same data folder as the import and replaces its records, which BM_FullImport has
  // already counted when it ran first.
  for (auto _ : state) peerImport(f.context.folders.data, f.context.folders.download);
}
BENCHMARK(BM_PeerImport)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
