// Importing generated norm files into empty tables beside the parse-only pass (the same line reading and
// parser over the same file, without tables):
// - ZVEHNORM 2000: a catalogue of 50,000 positions (about 1,000,000 lines), the index files rebuilt
//   afterwards as the import dialog does;
// - ZVEHNORM 01/96: the same 50,000 positions as 130-byte blocks, the parse-only pass cutting every block
//   into its fields;
// - ELDANORM 2000: 1,000,000 articles (about 5,000,000 lines) of one supplier, all referenced, with the
//   index check off and ELDANORM.DBF and Z_DATEN.DBF re-indexed afterwards, and with the index check on;
// - ELDANORM 01/96: the same 1,000,000 articles as 130-byte blocks, index check off, re-indexed afterwards.
// Beside each catalogue import, the files it leaves (tables, memos, index files) written from memory into an
// empty folder: what the import spends at least on its output, whatever it computes. Beside the ELDANORM 2000
// import, SQLite doing the same work: the same parse, the same rows into tables of the same fields whose
// indexes (the same keys) exist during the run, the reference index built in the run, one transaction,
// prepared statements, default journal, synchronous=FULL. Both must store every article, or the run fails.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "bench/sqlite_peer.h"
#include "common/catalog/dat_create.h"
#include "common/catalog/reindex.h"
#include "common/context.h"
#include "common/demo/catalogue_tables.h"
#include "common/norm/norm_file_writer.h"
#include "common/files/record_io.h"
#include "common/import/catalogue/eldanorm0196_import.h"
#include "common/import/catalogue/eldanorm2000_import.h"
#include "common/import/run/quiet_import_host.h"
#include "common/import/catalogue/zvehnorm0196_import.h"
#include "common/import/catalogue/zvehnorm2000_import.h"
#include "common/norm/norm0196_format.h"
#include "common/norm/norm0196_reader.h"
#include "common/norm/eldanorm2000_format.h"
#include "common/norm/eldanorm2000_reader.h"
#include "common/norm/zvehnorm2000_reader.h"
#include "common/strings/number_helpers.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "platform/file_handle.h"

namespace {

// Generates norm files on first use and times what can be done with them: parsing alone, importing
// into empty tables, writing the finished output alone, and loading SQLite. The four file
// functions go through writeFile and return a path with its record count, which the benchmarks
// turn into a rate. benchContext sets up empty tables before each import, with the timer stopped,
// so passes start alike. The article runs add references through referencedArticles first, and the
// same articleNumber ties file, references and SQLite rows together. A failed step ends the
// program.
const int kPositions = static_cast<int>(bench::scaled(50000));
// QOR_NORM_BENCH_ARTICLES shrinks the article files while iterating.
const int kArticles = static_cast<int>(bench::sizeFromEnvironment("QOR_NORM_BENCH_ARTICLES", 1000000));
// A fixed day handed to the article imports, so their work does not depend on the clock; it is
// also the date in the generated headers and prices.
const common::Date kToday = common::Date::fromYmd(2026, 1, 15);

// The files and tables of this run (over a gigabyte), removed when the program ends.
struct BenchFolder {
  // The process id in the name keeps two runs at the same time from sharing, and later deleting,
  // one folder.
  BenchFolder() : path(std::filesystem::temp_directory_path() / ("qor-norm-bench-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    // With the error_code form a failed deletion cannot throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

const std::filesystem::path& benchFolder() {
  // A function-local static is destroyed on std::exit as well, so the folder also goes away when a
  // benchmark gives up with exit(1). std::abort would leave it behind.
  static const BenchFolder folder;
  return folder.path;
}

// Writes a norm file in chunks: generate(i, records) adds the records of item i.
std::filesystem::path writeFile(const char* name, const common::StringList& header, int items,
                                const std::function<void(int, std::vector<common::StringList>&)>& generate,
                                long& lines, std::size_t blockLength = 0) {
  const auto path = benchFolder() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // The header starts the first chunk and is counted like any other record. With no items the loop
  // does not run and the file stays empty, without even the header.
  std::vector<common::StringList> records{header};
  lines = 0;
  for (int i = 0; i < items; ++i) {
    generate(i, records);
    // Checked after a whole item, so an item's records stay in one chunk. With the line catalogue
    // the first chunk goes out after 1,052 positions, at 20,002 records. The second condition
    // writes the rest, however small.
    if (records.size() > 20000 || i + 1 == items) {
      lines += static_cast<long>(records.size());
      // The end mark belongs to the last chunk alone. A blockLength of 0 is the default for line
      // files; the 01/96 files pass 130.
      out << common::norm::normFileBytes(records, {.endMark = i + 1 == items, .blockLength = blockLength});
      records.clear();
    }
  }
  return path;
}

// The supplier's number of article i, "N-1000000" for 0. Both article files and the REFERENZ rows
// take it from here, so a change in one place keeps the lookups matching.
std::string articleNumber(int i) { return "N-" + std::to_string(1000000 + i); }

// The catalogue: per position its key, a short and a long text in pieces, book values, information text,
// one raw-material slot, eight bill lines and one reference; chapter and group names as they begin.
const std::filesystem::path& catalogueFile(long& lines) {
  // Declared before file because writeFile fills it while file is being initialised. The file is
  // generated on the first call; later calls just hand out the stored path and count.
  static long count = 0;
  static const std::filesystem::path file = writeFile(
      "ZVEHNORM.001",
      {"V", "2000A", "20260115", "ICMNPSTZ", "EUR", "Bench-Katalog", "01", "2026", "Benchmark", "QOR Bench"},
      kPositions,
      [](int p, std::vector<common::StringList>& records) {
        // Chapters change every 5,000 positions, groups every 100. p = 12345 gives chapter 10 + 2,
        // group 10 + 123 % 50 = 33 and last part 10000 + 45 * 10, so the number below is
        // "12.33.10450".
        const std::string chapter = std::to_string(10 + p / 5000), group = std::to_string(10 + p / 100 % 50);
        const std::string number = chapter + "." + group + "." + std::to_string(10000 + p % 100 * 10);
        const std::string reference = std::to_string(100000 + p);
        if (p == 0) records.push_back({"N", "01", "150"});
        records.push_back({"I", "S", "L", number, "4399901", "001", "13"});
        // At a chapter's start both conditions hold, and the group's name is written ahead of the
        // chapter's.
        if (p % 100 == 0) records.push_back({"S", "Gruppe " + group, "2"});
        if (p % 5000 == 0) records.push_back({"S", "Kapitel " + chapter, "1"});
        records.push_back({"T", "0", "Mantelleitung NYM-J 3x1,5 mm² ", "1"});
        records.push_back({"T", "0", "liefern und verlegen", "0"});
        records.push_back({"T", "1", "Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-204 liefern und ", "1"});
        records.push_back({"T", "1", "auf Putz mit Nagelschellen befestigen,", "2"});
        records.push_back({"T", "1", "einschließlich Befestigungsmaterial.", "3"});
        records.push_back({"T", "1", "Position " + number, "0"});
        records.push_back({"P", "1", "2,8", "1,2"});
        records.push_back({"S", "Leitung verlegen " + number});
        records.push_back({"Z", "01", "43"});
        // The first four bill lines carry article numbers that do not repeat between positions,
        // since p moves them on by 8: p = 1 gets the offsets 8 to 11. The other four repeat the
        // position's own reference.
        for (int m = 0; m < 8; ++m) {
          if (m < 4) {
            // The LL suffix is needed because the base does not fit into 32 bits.
            records.push_back({"M", "1", std::to_string(401234500000LL + p * 8 + m), "1,5", "", ""});
          } else {
            records.push_back({"M", "2", reference, "1,5", ""});
          }
        }
        records.push_back({"C", "", reference, "3", "N-" + reference, "0", "2,5"});
      },
      count);
  // 19 records per position plus the names, "N" and the header: 50,000 positions give 950,512.
  lines = count;
  return file;
}

// The articles: identity, texts, one or two prices, match code and 0-2 metals; every tenth GTIN is invalid.
const std::filesystem::path& articleFile(long& lines) {
  static long count = 0;
  static const std::filesystem::path file = writeFile(
      "ELDANORM.001", {"V", "2000A", "20260115", "IHPSZ", "Bench-Artikel", "4012345000008 Bench", "", "", "", "", "",
                       "", "", "", ""},
      kArticles,
      [](int i, std::vector<common::StringList>& records) {
        // Twelve digits go in, and i moves the last ones, so each article has its own number.
        std::string gtin = common::PRUEFZIFFER(std::to_string(400000000000LL + i));
        // A last digit of 0 becomes 1 and any other becomes 0, so the result differs from the
        // computed check digit in every case. This hits i = 0, 10, 20 and so on.
        if (i % 10 == 0) gtin.back() = gtin.back() == '0' ? '1' : '0';
        records.push_back({"I", "N", gtin, "TYP-" + std::to_string(i), articleNumber(i)});
        records.push_back({"H", "Mantelleitung NYM-J 3x1,5 mm²", "Kabel grau, Ring 100 m", "NYM-J 3X1,5",
                           "Demo-Hersteller", "DEMO", "100", "13", "", "1", "1", "1", "0,12", "R1", "", "", "K01"});
        records.push_back({"P", "4", "85,60", "EUR", "20260115", "3"});
        // Even articles get a second price of another kind. This record has seven fields, the last
        // being the discount; the one above has six.
        if (i % 2 == 0) records.push_back({"P", "1", "119,00", "EUR", "20260115", "3", "10"});
        records.push_back({"S", "NYMJ315"});
        // No, one or two metals in turn. Together with four fixed records and a second price for
        // half of the articles, 1,000,000 articles make 5,500,000 records with the header.
        for (int m = 0; m < i % 3; ++m) records.push_back({"Z", m == 0 ? "01" : "02", "", "", "", "", "150", "43"});
      },
      count);
  lines = count;
  return file;
}

// The catalogue as 01/96 blocks: per position its head, three text blocks, two bill blocks of four lines,
// one block of times and one of references.
const std::filesystem::path& blockCatalogueFile(long& lines) {
  namespace f = common::norm::norm0196;
  static long count = 0;
  // Writes a value at the position and width the column description gives, so offsets stay in the
  // format tables and are not repeated here.
  const auto put = [](common::norm::FixedRecord& r, const f::Column& c, const std::string& v) {
    r.text(c.first, c.length, v);
  };
  // The same for a group that repeats within a block: s.column works out where slot i, counted
  // from 1, has its copy of column c.
  const auto slot = [](common::norm::FixedRecord& r, const f::Slots& s, std::size_t i, const f::Column& c,
                       const std::string& v) { r.text(s.column(i, c), c.length, v); };
  static const std::filesystem::path file = writeFile(
      "ZVEHNORM.096", [&] {
        common::norm::FixedRecord v;
        // The record kind has no named column used here, so an unnamed one is built in place: one
        // character at position 1.
        put(v, {"", 1, 1, 'A'}, "V");
        put(v, f::header::kDate, "15012026");
        put(v, f::header::kInfo1, "Bench-Katalog");
        put(v, f::header::kCurrency, "EUR");
        put(v, f::header::kFlags, "011111");
        put(v, f::header::kVersion, "0196");
        return v.record();
      }(),
      kPositions + 1,
      [&](int p, std::vector<common::StringList>& records) {
        // Item 0 is the control block, which is why writeFile is asked for one item more than
        // there are positions. Positions therefore run from p = 1, and the last one, p = 50,000,
        // has the number "20.10.10000".
        if (p == 0) {
          common::norm::FixedRecord k;
          put(k, {"", 1, 1, 'A'}, "K");
          put(k, f::control::kIln, "4399901000000");
          put(k, f::control::kName, "QOR Bench");
          put(k, f::control::kCatalogueKind, "01");
          put(k, f::control::kYear, "26");
          records.push_back(k.record());
          return;
        }
        // The same scheme as in the line catalogue: chapter, group and a last part in steps of
        // ten.
        const std::string number = std::to_string(10 + p / 5000) + "." + std::to_string(10 + p / 100 % 50) + "." +
                                   std::to_string(10000 + p % 100 * 10);
        const std::string reference = std::to_string(100000 + p);
        common::norm::FixedRecord h;
        put(h, {"", 1, 1, 'A'}, "H");
        put(h, f::head::kNumber, number);
        put(h, f::head::kIln, "4399901");
        put(h, f::head::kRunning, "001");
        put(h, f::head::kInfo, "Leitung verlegen");
        // Block fields are plain digits at full width, with leading zeros and no decimal
        // separator, unlike the "2,8" of the line format.
        put(h, f::head::kTime, "0000280");
        put(h, f::head::kMaterial, "00000120");
        slot(h, f::head::kRaw, 1, f::head::kRawCode, "01");
        slot(h, f::head::kRaw, 1, f::head::kRawWeight, "0000043");
        records.push_back(h.record());
        // Two text lines per block, numbered through: t = 1 writes "003" and "004". The first line
        // of block 0 has a kind of its own.
        for (int t = 0; t < 3; ++t) {
          common::norm::FixedRecord text;
          put(text, {"", 1, 1, 'A'}, "T");
          put(text, f::text::kNumber, number);
          put(text, f::text::kKind1, t == 0 ? "2" : "1");
          put(text, f::text::kLine1, common::padl(std::to_string(2 * t + 1), 3, "0"));
          put(text, f::text::kText1, "Mantelleitung NYM-J 3x1,5 mm² liefern");
          put(text, f::text::kKind2, "1");
          put(text, f::text::kLine2, common::padl(std::to_string(2 * t + 2), 3, "0"));
          put(text, f::text::kText2, "und auf Putz verlegen, einschließlich");
          records.push_back(text.record());
        }
        for (int b = 0; b < 2; ++b) {
          common::norm::FixedRecord m;
          put(m, {"", 1, 1, 'A'}, "M");
          put(m, f::bill::kNumber, number);
          put(m, f::bill::kIln, "4399901");
          put(m, f::bill::kRunning, "001");
          // Slots count from 1, so i also serves as the last part of the article: for p = 7 the
          // second block names "100007-1" to "100007-4".
          for (std::size_t i = 1; i <= 4; ++i) {
            slot(m, f::bill::kSlots, i, f::bill::kLineKind, b == 0 ? "1" : "2");
            slot(m, f::bill::kSlots, i, f::bill::kArticle,
                 b == 0 ? std::to_string(401234500000LL + p * 8 + static_cast<long long>(i)) : reference + "-" +
                                                                                                  std::to_string(i));
            slot(m, f::bill::kSlots, i, f::bill::kQuantity, "000150");
          }
          records.push_back(m.record());
        }
        common::norm::FixedRecord e;
        put(e, {"", 1, 1, 'A'}, "E");
        // One slot is used and the other four are written out with zeros and blanks.
        for (std::size_t i = 1; i <= 5; ++i) {
          slot(e, f::times::kSlots, i, f::times::kSwitch, i == 1 ? "2" : "0");
          slot(e, f::times::kSlots, i, f::times::kArticle, i == 1 ? reference : "");
          slot(e, f::times::kSlots, i, f::times::kTime, i == 1 ? "0000250" : "0000000");
        }
        records.push_back(e.record());
        common::norm::FixedRecord c;
        put(c, {"", 1, 1, 'A'}, "C");
        for (std::size_t i = 1; i <= 5; ++i) {
          slot(c, f::reference::kSlots, i, f::reference::kSwitch, i == 1 ? "3" : "0");
          slot(c, f::reference::kSlots, i, f::reference::kNumber, i == 1 ? reference : "");
          slot(c, f::reference::kSlots, i, f::reference::kWholesaler, i == 1 ? "N-" + reference : "");
        }
        records.push_back(c.record());
      },
      count, 130);
  // Eight blocks per position plus "V" and "K": 50,000 positions make 400,002.
  lines = count;
  return file;
}

// The articles of articleFile as ELDANORM 01/96 blocks: per article its "A" and "B" and, for two of three, a
// "Z" with one or two metals.
const std::filesystem::path& articleBlockFile(long& blocks) {
  namespace e = common::norm::norm0196::eldanorm;
  namespace f = common::norm::norm0196;
  // As in the other generators, this has to come before file, whose initialiser stores the number
  // of blocks in it.
  static long count = 0;
  const auto put = [](common::norm::FixedRecord& r, const f::Column& c, const std::string& v) {
    r.text(c.first, c.length, v);
  };
  static const std::filesystem::path file = writeFile(
      "ELDANORM.096", [&] {
        common::norm::FixedRecord v;
        put(v, e::article::kKind, "V");
        put(v, f::header::kDate, "15012026");
        put(v, f::header::kInfo1, "Bench-Artikel");
        put(v, e::header::kFlags, "10000001");
        put(v, f::header::kVersion, "0196");
        return v.record();
      }(),
      kArticles + 1,
      [&](int i, std::vector<common::StringList>& records) {
        // The control block takes item 0, so articles start at item 1.
        if (i == 0) {
          common::norm::FixedRecord k;
          put(k, e::article::kKind, "K");
          put(k, f::control::kIln, "4012345000008");
          put(k, f::control::kName, "Bench-Hersteller");
          put(k, f::control::kIln2, "4399901000000");
          records.push_back(k.record());
          return;
        }
        // Shifts back to a count from 0, so article n has the same GTIN, type and supplier number
        // here as in the line file and matches the same REFERENZ row.
        const int n = i - 1;
        std::string gtin = common::PRUEFZIFFER(std::to_string(400000000000LL + n));
        if (n % 10 == 0) gtin.back() = gtin.back() == '0' ? '1' : '0';
        common::norm::FixedRecord a, b;
        put(a, e::article::kKind, "A");
        put(a, e::article::kMark, "N");
        put(a, e::article::kGtin, gtin);
        put(a, e::article::kManufacturerNumber, "TYP-" + std::to_string(n));
        put(a, e::article::kSupplierNumber, articleNumber(n));
        put(a, e::article::kText1, "Mantelleitung NYM-J 3x1,5 mm²");
        put(a, e::article::kText2, "Kabel grau, Ring 100 m");
        put(a, e::article::kType, "NYM-J 3X1,5");
        put(a, e::article::kManufacturer, "Demo-Hersteller");
        records.push_back(a.record());
        namespace c = e::commercial;
        put(b, c::kKind, "B");
        // The link repeats the supplier number of the "A" block, which is how the "B" block names
        // the article it belongs to; the "Z" block does the same.
        put(b, c::kLinkKind, "3");
        put(b, c::kLink, articleNumber(n));
        put(b, c::kGroup, "K01");
        put(b, c::kWeight, "000120");
        put(b, c::kQuantity, "00100");
        put(b, c::kPacking, "01");
        put(b, c::kUnit, "13");
        put(b, c::kUnitKind, "0");
        put(b, c::kUnitCount, "000");
        put(b, c::kUnitDimension, "00");
        // One price per article, its kind alternating with n, where the line file gives even
        // articles two prices.
        put(b, c::kPriceKind, n % 2 == 0 ? "3" : "1");
        put(b, c::kPriceUnit, "3");
        // The digits of the line file's "85,60", filled up to eight places.
        put(b, c::kPrice, "00008560");
        put(b, c::kCurrency, "EUR");
        put(b, c::kDate, "15012026");
        put(b, c::kDiscount, "1000");
        // Set exactly when a "Z" block follows, under the same n % 3 test as the return below.
        put(b, c::kRawFlag, n % 3 ? "1" : "");
        put(b, c::kMatch, "NYMJ315");
        records.push_back(b.record());
        if (n % 3 == 0) return;
        common::norm::FixedRecord z;
        put(z, e::raw::kKind, "Z");
        put(z, e::raw::kLink, articleNumber(n));
        // Writes every slot of the block, used or not. For n = 5, n % 3 is 2: slots 1 and 2 get
        // the codes "01" and "02", and the rest are zeros.
        for (std::size_t slot = 1; slot <= e::raw::kSlots.count; ++slot) {
          const bool metal = slot <= static_cast<std::size_t>(n % 3);
          z.text(e::raw::kSlots.column(slot, e::raw::kCode), 2, metal ? (slot == 1 ? "01" : "02") : "00")
              .text(e::raw::kSlots.column(slot, e::raw::kWeight), 7, metal ? "0000043" : "0000000")
              .text(e::raw::kSlots.column(slot, e::raw::kBasis), 5, metal ? "00150" : "00000")
              .text(e::raw::kSlots.column(slot, e::raw::kFlag), 12, "000000000000");
        }
        records.push_back(z.record());
      },
      count, 130);
  // Two blocks per article, a third for those with metals, and "V" and "K": 2,666,668 for
  // 1,000,000 articles.
  blocks = count;
  return file;
}

// Replaces the one context held here and rebuilds its data folder with empty tables. A reference
// from an earlier call is invalid afterwards, so a benchmark asks again in every pass and does not
// keep the old one.
common::Context& benchContext(bench::StderrPrompter& prompter, common::NullProgress& progress, const char* name) {
  static std::unique_ptr<common::Context> context;
  context = std::make_unique<common::Context>(prompter, progress);
  context->folders.data = benchFolder() / name;
  // The settings files sit beside the data folder, in the run's own folder, so the deletion below
  // does not touch them.
  context->store = platform::SettingsStore(benchFolder() / "user.ini", benchFolder() / "machine.ini");
  // Done after the previous context has been destroyed and before the tables are created, so
  // nothing from an earlier pass is left in them.
  std::filesystem::remove_all(context->folders.data);
  if (!common::demo::createCatalogueTables(prompter, *context) ||
      !common::catalog::DAT_CREATE(prompter, *context, {}, context->folders.data / "VORLAUF", false)) {
    std::exit(1);
  }
  return *context;
}

// Empty tables and a reference of supplier GH01 for every generated article.
common::Context& referencedArticles(bench::StderrPrompter& prompter, common::NullProgress& progress) {
  common::Context& context = benchContext(prompter, progress, "articles");
  const bool referenced = common::demo::fillTable(prompter, context, "REFERENZ", [](common::demo::Appender& table) {
    // One row per article, under the supplier number with SCHALTER "3". The constant fields are
    // the ones the SQLite lookup asks for, so each generated article is found at the first try.
    for (int i = 0; i < kArticles; ++i) {
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", std::to_string(100000 + i)}, {"KATALOG", "01"}, {"GH_KZ", "GH01"},
                 {"SCHALTER", "3"}, {"ART_NUM", articleNumber(i)}});
    }
  });
  if (!referenced) std::exit(1);
  return context;
}

// Reads the file from the start in each pass with a new parser and adds up the field counts. The
// sum has no meaning of its own; handing it to DoNotOptimize keeps the parsing from being removed
// as unused.
template <class Parser>
void parseOnly(benchmark::State& state, const std::filesystem::path& file, long lines, std::size_t maxLength) {
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  for (auto _ : state) {
    auto handle = common::BIN_OPEN(prompter, file);
    Parser parser;
    long fields = 0;
    // maxLength is passed on to the reader; the loop ends when it returns no line.
    while (auto line = common::STRING_LES(prompter, context, *handle, maxLength, true)) {
      fields += static_cast<long>(parser.parse(*line).fields.size());
    }
    benchmark::DoNotOptimize(fields);
  }
  // The total over all passes, which kIsRate divides by the measured time.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_Zvehnorm2000ParseOnly(benchmark::State& state) {
  long lines = 0;
  const auto& file = catalogueFile(lines);
  parseOnly<common::norm::Zvehnorm2000Parser>(state, file, lines, 5000);
}

void BM_Zvehnorm2000Import(benchmark::State& state) {
  long lines = 0;
  // Called before the loop, so generating the file on first use is not timed.
  const auto& file = catalogueFile(lines);
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    // Emptying and creating the tables is preparation and is left out. The import and the index
    // build after it both run with the timer on.
    state.PauseTiming();
    common::Context& context = benchContext(prompter, progress, "catalogue");
    common::import::QuietImportHost host("GH01 <> Bench");
    state.ResumeTiming();
    if (!common::import::K_RIRE2000(context, host, file)) std::exit(1);
    if (!common::demo::buildCatalogueIndexes(prompter, context)) std::exit(1);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// The block loop cutting every block into the fields of its kind (columnsOf), no tables.
void blockParseOnly(benchmark::State& state, const std::filesystem::path& file, long blocks,
                    std::span<const common::norm::norm0196::Column> (*columnsOf)(char kind)) {
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  for (auto _ : state) {
    auto handle = common::BIN_OPEN(prompter, file);
    const uint64_t size = handle->size();
    std::size_t characters = 0;
    // Counts whole blocks from the file size, so a rest shorter than 130 bytes is not read.
    for (uint64_t n = size / 130; n > 0; --n) {
      const common::norm::Block0196 block(common::BIN_LES(prompter, context, *handle, 130, size, true));
      // Cuts out each field as text, and the summed lengths make sure the results are used.
      for (const auto& column : columnsOf(block.kind())) characters += block.text(column).size();
    }
    benchmark::DoNotOptimize(characters);
  }
  state.counters["blocks/s"] = benchmark::Counter(static_cast<double>(blocks * state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_Zvehnorm0196ParseOnly(benchmark::State& state) {
  long blocks = 0;
  const auto& file = blockCatalogueFile(blocks);
  // A lambda without captures converts to the plain function pointer blockParseOnly takes. "T" is
  // the one generated kind without a case and falls to the default.
  blockParseOnly(state, file, blocks, [](char kind) -> std::span<const common::norm::norm0196::Column> {
    namespace f = common::norm::norm0196;
    switch (kind) {
      case 'V': return f::header::kColumns;
      case 'K': return f::control::kColumns;
      case 'H': return f::head::kColumns;
      case 'M': return f::bill::kColumns;
      case 'E': return f::times::kColumns;
      case 'C': return f::reference::kColumns;
      default: return f::text::kColumns;
    }
  });
}

void BM_Zvehnorm0196Import(benchmark::State& state) {
  long blocks = 0;
  const auto& file = blockCatalogueFile(blocks);
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    // A folder of its own, apart from the line catalogue's, but the same sequence: empty tables
    // untimed, then import and index build timed.
    common::Context& context = benchContext(prompter, progress, "blocks");
    common::import::QuietImportHost host("GH01 <> Bench");
    state.ResumeTiming();
    if (!common::import::K_RIRE0196(context, host, file)) std::exit(1);
    if (!common::demo::buildCatalogueIndexes(prompter, context)) std::exit(1);
  }
  state.counters["blocks/s"] = benchmark::Counter(static_cast<double>(blocks * state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// The files one import into an empty folder left there, read back, written again into an empty folder in
// pieces of the size the tables write their appends in (left to the system to put on the disk, as the
// tables' close does).
void outputOnly(benchmark::State& state, const char* folder,
                const std::function<bool(common::Context&, common::import::ImportHost&)>& import) {
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context& context = benchContext(prompter, progress, folder);
  common::import::QuietImportHost host("GH01 <> Bench");
  // Runs once, before the loop, just to obtain the files; its time is not part of the result.
  if (!import(context, host) || !common::demo::buildCatalogueIndexes(prompter, context)) std::exit(1);
  std::vector<std::pair<std::string, std::string>> files;
  std::size_t bytes = 0;
  // Holds each file's whole content in memory, so the timed part reads nothing from the disk.
  for (const auto& entry : std::filesystem::directory_iterator(context.folders.data)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    bytes += files.back().second.size();
  }
  constexpr std::size_t kPiece = 1 << 20;
  const auto target = benchFolder() / (std::string(folder) + "-output");
  std::string piece;  // one buffer for every write, as a table's batch is
  piece.reserve(kPiece);
  for (auto _ : state) {
    // The folder is emptied with the timer stopped, so every pass creates its files anew and does
    // not overwrite old ones.
    state.PauseTiming();
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    state.ResumeTiming();
    for (const auto& [name, content] : files) {
      platform::FileHandle file;
      bool written = file.create(target / name, true);
      // Pieces of 1 MiB; assign takes whatever is left for the last one, so 2.5 MiB go out as 1, 1
      // and 0.5. An empty file is created without a write, and the first failed write ends the
      // loop.
      for (std::size_t at = 0; written && at < content.size(); at += kPiece) {
        piece.assign(content, at, kPiece);
        written = file.writeAt(at, piece);
      }
      if (!written) std::exit(1);
    }
  }
  // The size of one full set in millions of bytes, not multiplied by the number of passes.
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_Zvehnorm2000OutputOnly(benchmark::State& state) {
  long lines = 0;
  const auto& file = catalogueFile(lines);
  // Its own folder name keeps this single import apart from the tables of the import benchmark.
  outputOnly(state, "catalogue-once", [&](common::Context& context, common::import::ImportHost& host) {
    return common::import::K_RIRE2000(context, host, file);
  });
}

void BM_Zvehnorm0196OutputOnly(benchmark::State& state) {
  long blocks = 0;
  const auto& file = blockCatalogueFile(blocks);
  outputOnly(state, "blocks-once", [&](common::Context& context, common::import::ImportHost& host) {
    return common::import::K_RIRE0196(context, host, file);
  });
}

void BM_Eldanorm2000ParseOnly(benchmark::State& state) {
  long lines = 0;
  const auto& file = articleFile(lines);
  parseOnly<common::norm::Eldanorm2000Parser>(state, file, lines, 300);
}

// state.range(0): 1 with the index check on (the header's kinds without "H"), 0 off.
void BM_Eldanorm2000Import(benchmark::State& state) {
  long lines = 0;
  const auto& file = articleFile(lines);
  const bool indexCheck = state.range(0) != 0;
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    common::Context& context = referencedArticles(prompter, progress);
    // Starts as the generated file and is redirected to a variant when the index check is wanted;
    // the shared file itself is not changed.
    std::filesystem::path input = file;
    if (indexCheck) {
      // The same file with the index check on: its header without "H".
      input = benchFolder() / "ELDANORM.002";
      std::ifstream in(file, std::ios::binary);
      std::ofstream out(input, std::ios::binary | std::ios::trunc);
      std::string header;
      // Takes the header line off the stream, so in.rdbuf() below delivers the records after it.
      std::getline(in, header);
      // The new start replaces everything up to the title: find gives the separator before
      // "Bench-Artikel" and + 1 skips it. getline removed the line feed, so it is written again.
      // Both streams close at the end of this block, which puts the file in place before the
      // import opens it.
      out << "V;2000A;20260115;IPSZ;" << header.substr(header.find(";Bench-Artikel") + 1) << "\n" << in.rdbuf();
    }
    common::import::QuietImportHost host("GH01 <> Bench");
    state.ResumeTiming();
    if (!common::import::K_ELDA2000(context, host, input, kToday)) std::exit(1);
    // Timed in both settings, so the two results include the same re-indexing.
    if (!common::catalog::REINDEX(prompter, context, false, "ELDA", {}, {}, false)) std::exit(1);
    state.PauseTiming();
    // Compared with the timer stopped; a run that lost articles must not count as a fast one.
    bench::requireSame("stored articles", host.written(), kArticles);
    state.ResumeTiming();
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// The ELDANORM 2000 file into SQLite. The tables (created before the run) have the fields of ELDANORM.DBF,
// Z_DATEN.DBF and VORLAUF.DBF with indexes on the keys of INEAN, INHSN, INGHN and INROH; REFERENZ holds the
// rows of REFERENZ.DBF. The run builds the reference index (IREFIN's key), books the header, and per
// article looks its reference up, counts its use, collects the article's fields from its lines and inserts
// it once, and inserts its raw-material record after looking it up.
class Eldanorm2000Peer {
 public:
  // Prepares everything the run may take for granted: empty tables with their indexes, the copied
  // references and the map from Column to field position. It is committed here, so the timed run
  // has a transaction of its own.
  Eldanorm2000Peer(common::Context& context, const std::filesystem::path& database) {
    // A database from an earlier pass would still hold its articles and use counts.
    std::filesystem::remove(database);
    if (sqlite3_open(database.c_str(), &m_db) != SQLITE_OK) std::exit(1);
    // A page cache that holds the tables, as one sets it for a bulk load.
    bench::sql(m_db, "PRAGMA synchronous=FULL; PRAGMA cache_size=-262144; BEGIN");
    for (const char* name : {"ELDANORM", "Z_DATEN", "VORLAUF", "REFERENZ"}) {
      common::TableObject table = common::OPEN_SERVER(context.prompter(), context, context.folders.data / (std::string(name) + ".DBF"));
      if (!table) std::exit(1);
      // REFERENZ comes with its rows because the run looks them up; the other three are created
      // without any.
      if (std::string_view(name) == "REFERENZ") {
        bench::copyTable(m_db, *table, "referenz");
      } else {
        bench::createLike(m_db, *table, common::lower(name));
      }
      if (std::string_view(name) == "ELDANORM") {
        // The order of the table's fields is also the order of the INSERT's placeholders, so an
        // index into this list serves for both.
        for (const dbf::FieldDescriptor& field : table->structure()) m_articleColumns.push_back(field.name);
        // Resolves the names once, so storing a value in the run is a plain array access.
        for (std::size_t c = 0; c < kColumnNames.size(); ++c) m_columnOf[c] = column(kColumnNames[c]);
      }
      common::CLOSE_SERVER(context.prompter(), table);
    }
    // These exist before the run, so each INSERT has to keep them up to date. The reference index
    // is left out here because run builds it.
    bench::sql(m_db, "CREATE INDEX inean ON eldanorm(gh_kz, ean); CREATE INDEX inhsn ON eldanorm(gh_kz, hsn); "
                     "CREATE INDEX inghn ON eldanorm(gh_kz, ghn); CREATE INDEX inroh ON z_daten(gh_kz, kp_z, kp_nr); "
                     "COMMIT");
    m_article.resize(m_articleColumns.size());
  }
  // run has finalized its statements by then; sqlite3_close refuses to close a connection that
  // still has open ones.
  ~Eldanorm2000Peer() { sqlite3_close(m_db); }

  // Reads file and stores it; the articles and raw-material records inserted.
  std::pair<long long, long long> run(common::Context& context, const std::filesystem::path& file) {
    // Creating the index inside the transaction puts its cost into the measured run. Its columns
    // are those the reference lookup compares for equality, so one search in it finds the row. The
    // name is fixed, so a peer serves for one run.
    bench::sql(m_db, "BEGIN; CREATE INDEX irefin ON referenz(gh_kz1, katalog, gh_kz, schalter, art_num)");
    // Comes after the index, so the reference lookup is planned with it in place.
    prepareStatements();
    auto handle = common::BIN_OPEN(context.prompter(), file);
    common::norm::Eldanorm2000Parser parser;
    while (auto bytes = common::STRING_LES(context.prompter(), context, *handle, common::norm::eldanorm2000::kMaxLineLength, true)) {
      // An empty line ends the reading, like the end of the file.
      if (bytes->empty()) break;
      line(parser.parse(*bytes).fields);
    }
    // An article is stored when the next identity line arrives; the last one has no successor and
    // is stored here.
    storeArticle();
    for (sqlite3_stmt* statement : {m_reference, m_use, m_insertArticle, m_findRaw, m_insertRaw, m_header}) {
      sqlite3_finalize(statement);
    }
    bench::sql(m_db, "COMMIT");
    return {m_articles, m_raws};
  }

 private:
  // Field n counted from 1, as the format constants count; n must not be 0. A field the line does
  // not have yields a shared empty string, so the returned reference is valid in both cases.
  static const std::string& at(const common::StringList& fields, std::size_t n) {
    static const std::string none;
    return n <= fields.size() ? fields[n - 1] : none;
  }

  // A plain decimal text times 100 as a whole number ("85,60" -> "8560").
  static std::string hundredths(const std::string& text) {
    // Works on whole numbers to avoid rounding. "2,5" gives whole 2, fraction 5 with one digit,
    // padded to 50, so "250". Further decimals are dropped: "1,239" gives "123". An empty text
    // gives "0". The text may hold digits and a separator, no sign.
    long long whole = 0, fraction = 0;
    int digits = 0;
    bool after = false;
    for (const char c : text) {
      if (c == ',' || c == '.') {
        after = true;
      } else if (!after) {
        whole = whole * 10 + (c - '0');
      } else if (digits < 2) {
        fraction = fraction * 10 + (c - '0');
        ++digits;
      }
    }
    // Pads a missing or single decimal, so the fraction counts in hundredths before it is added.
    for (; digits < 2; ++digits) fraction *= 10;
    return std::to_string(whole * 100 + fraction);
  }

  void prepareStatements() {
    // The fixed values are those referencedArticles writes; supplier, kind and number are bound
    // per lookup. The rowid is fetched so the update can address the row directly.
    m_reference = bench::prepare(m_db, "SELECT rowid, nummer FROM referenz WHERE gh_kz1 = 'RIRE' AND katalog = '01' "
                                       "AND gh_kz = ?1 AND schalter = ?2 AND art_num = ?3 LIMIT 1");
    m_use = bench::prepare(m_db, "UPDATE referenz SET hit = hit + 1, alternate = ?1 WHERE rowid = ?2");
    std::string marks;
    // One placeholder per table field, also for fields the file does not fill; those stay unbound.
    for (std::size_t n = 0; n < m_articleColumns.size(); ++n) marks += n == 0 ? "?" : ",?";
    m_insertArticle = bench::prepare(m_db, "INSERT INTO eldanorm VALUES (" + marks + ")");
    m_findRaw = bench::prepare(m_db, "SELECT rowid FROM z_daten WHERE gh_kz = ?1 AND kp_z = ?2 AND kp_nr = ?3");
    // Three key fields, then code, weight and basis of two metals in the order of m_raw.
    m_insertRaw = bench::prepare(m_db, "INSERT INTO z_daten(gh_kz, kp_z, kp_nr, ra1, rg1, rb1, ra2, rg2, rb2) "
                                       "VALUES (?,?,?,?,?,?,?,?,?)");
    m_header = bench::prepare(m_db, "INSERT INTO vorlauf(katalog, datname, version, g_datum, satzart, i_text, "
                                    "nam_da_ur) VALUES ('00', 'ELDANORM.001', ?, ?, ?, ?, ?)");
  }

  // The article fields the file fills.
  enum Column { kEan, kHsn, kGhn, kGhKz, kMetaRefNr, kKpNr, kKpZ, kBz1, kBz2, kTyp, kHname, kHkuerz, kVmg, kMge, kSMge,
                kZMge, kDMge, kGew, kRgr, kWgr, kVpa, kPrs, kLprs, kPkz, kLpkz, kWaehrung, kDat, kPeh, kRbs, kMatch,
                kRkz, kColumnCount };
  // Matched to Column by position, so a new entry has to go to the same place in both. A missing
  // name would stay empty and stop the program in column.
  static constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
      "EAN", "HSN", "GHN", "GH_KZ", "METAREFNR", "KP_NR", "KP_Z", "BZ1", "BZ2", "TYP", "HNAME", "HKUERZ", "VMG", "MGE",
      "S_MGE", "Z_MGE", "D_MGE", "GEW", "RGR", "WGR", "VPA", "PRS", "LPRS", "PKZ", "LPKZ", "WAEHRUNG", "DAT", "PEH",
      "RBS", "MATCH", "RKZ"};

  // A linear search, used in the constructor alone. A name the table does not have ends the
  // program at once, before any article is stored under a wrong field.
  std::size_t column(std::string_view name) const {
    for (std::size_t n = 0; n < m_articleColumns.size(); ++n) {
      if (m_articleColumns[n] == name) return n;
    }
    std::exit(1);
  }

  // Sets a field of the article being collected; a second call for the same field replaces the
  // first value.
  void put(Column c, const std::string& value) { m_article[m_columnOf[c]] = value; }

  // Handles one parsed line by its kind letter. An identity line closes the article before it and
  // may open a new one; text, price, match code and metal lines add to the open article and are
  // skipped while m_current is false.
  void line(const common::StringList& f) {
    namespace e = common::norm::eldanorm2000;
    switch (f.empty() ? ' ' : f[0][0]) {
      case e::kHeader:
        // Parameters 1 to 5 take the line's fields 2 to 6; the kind letter in field 1 is not
        // stored.
        for (int n = 1; n <= 5; ++n) bench::bindText(m_header, n, at(f, n + 1));
        sqlite3_step(m_header);
        sqlite3_reset(m_header);
        // Kept for the whole file, because it becomes part of every article's raw-material key;
        // the header therefore has to come before the articles.
        m_creator = common::left(at(f, e::header::kOriginatorName), e::header::kCreatorLength);
        break;
      case e::kIdentity:
        // Has to run before identity, which clears the fields for the next article.
        storeArticle();
        identity(f);
        break;
      case e::kTexts:
        if (m_current) {
          namespace t = e::texts;
          for (const auto& [name, n] : {std::pair<Column, std::size_t>{kBz1, t::kText1}, {kBz2, t::kText2},
                                        {kTyp, t::kType}, {kHname, t::kManufacturer}, {kHkuerz, t::kManufacturerShort},
                                        {kVmg, t::kPackaging}, {kMge, t::kUnit}, {kSMge, t::kUnitKind},
                                        {kZMge, t::kUnitCount}, {kDMge, t::kUnitDimension}, {kGew, t::kWeight},
                                        {kRgr, t::kDiscountGroup}, {kWgr, t::kProductGroup}, {kVpa, t::kPackagingKind}}) {
            // A line may end early; fields it does not reach stay empty and are stored as NULL.
            if (n <= f.size()) put(name, f[n - 1]);
          }
        }
        break;
      case e::kPrice:
        if (m_current && f.size() >= e::price::kMandatory) {
          namespace p = e::price;
          // The kind decides the pair of columns, so an article with both prices keeps them side
          // by side. Currency, date and unit exist once, and the later price line sets them.
          const bool net = at(f, p::kKind) == p::kNetPrice;
          put(net ? kPrs : kLprs, hundredths(at(f, p::kPrice)));
          put(net ? kPkz : kLpkz, at(f, p::kKind));
          put(kWaehrung, at(f, p::kCurrency));
          put(kDat, at(f, p::kDate));
          put(kPeh, at(f, p::kUnit));
          // Just the seven-field form brings a discount; "10" is stored as "1000".
          if (f.size() == 7) put(kRbs, hundredths(at(f, p::kDiscount)));
        }
        break;
      case e::kMatchCode:
        if (m_current) put(kMatch, at(f, e::match::kCode));
        break;
      case e::kRawMaterial:
        // There is room for two metals, and further lines are ignored. The second line fills
        // elements 3 to 5, and an empty weight is stored as "0".
        if (m_current && m_slots < 2) {
          m_raw[m_slots * 3] = at(f, e::raw::kKind);
          m_raw[m_slots * 3 + 1] = at(f, e::raw::kWeight).empty() ? "0" : at(f, e::raw::kWeight);
          m_raw[m_slots * 3 + 2] = at(f, e::raw::kBasis);
          ++m_slots;
          put(kRkz, "1");
        }
        break;
      default:
        break;
    }
  }

  void identity(const common::StringList& f) {
    namespace i = common::norm::eldanorm2000::identity;
    const std::string& gtin = at(f, i::kGtin);
    const std::string& number = at(f, i::kSupplierNumber);
    // 0 stands for "not found", which works because the copied rows do not get that number: SQLite
    // counts rowids from 1 by default.
    sqlite3_int64 reference = 0;
    std::string referenceNumber;
    // The supplier number under kind "3" is tried first, the GTIN under kind "1" after it. The
    // first hit decides, and an empty key is passed over so it cannot match a row without a
    // number.
    for (const auto& [kind, key] : {std::pair<const char*, const std::string*>{"3", &number}, {"1", &gtin}}) {
      if (key->empty()) continue;
      bench::bindText(m_reference, 1, "GH01");
      bench::bindText(m_reference, 2, kind);
      bench::bindText(m_reference, 3, *key);
      if (sqlite3_step(m_reference) == SQLITE_ROW) {
        reference = sqlite3_column_int64(m_reference, 0);
        // Copied into a string at once, since the pointer SQLite returns is no longer valid after
        // the reset below.
        referenceNumber = reinterpret_cast<const char*>(sqlite3_column_text(m_reference, 1));
      }
      sqlite3_reset(m_reference);
      if (reference != 0) break;
    }
    // An article without a reference is not taken. m_current was cleared by storeArticle just
    // before, so the lines that follow are skipped too.
    if (reference == 0) return;
    // Counts the use and notes the GTIN in the reference row, addressed by the rowid found above.
    bench::bindText(m_use, 1, gtin);
    sqlite3_bind_int64(m_use, 2, reference);
    sqlite3_step(m_use);
    sqlite3_reset(m_use);
    // Clears fields and metals of the previous article; without this its discount or metals would
    // carry over to one that has none.
    std::fill(m_article.begin(), m_article.end(), std::string());
    m_raw.fill(std::string());
    m_slots = 0;
    m_current = true;
    put(kEan, gtin);
    put(kHsn, at(f, i::kManufacturerNumber));
    put(kGhn, number);
    put(kGhKz, "GH01");
    put(kMetaRefNr, referenceNumber);
    // The GTIN steps in when there is no supplier number. Together with KP_Z this is the key under
    // which the raw-material record is stored.
    put(kKpNr, number.empty() ? gtin : number);
    put(kKpZ, m_creator);
  }

  void storeArticle() {
    // Makes the call harmless when nothing is open, as at the first identity line or after an
    // article without a reference.
    if (!m_current) return;
    m_current = false;
    // Unset fields stay NULL.
    sqlite3_clear_bindings(m_insertArticle);
    // A reset does not clear bindings, hence the clearing before this loop: otherwise a field left
    // empty here would be stored with the previous article's value.
    for (std::size_t n = 0; n < m_article.size(); ++n) {
      if (!m_article[n].empty()) bench::bindText(m_insertArticle, static_cast<int>(n + 1), m_article[n]);
    }
    // Counts an insert that went through and nothing else, so the comparison after the run notices
    // a failed one.
    if (sqlite3_step(m_insertArticle) == SQLITE_DONE) ++m_articles;
    sqlite3_reset(m_insertArticle);
    if (m_slots == 0) return;
    // The article's fields are still in place here, because they are cleared when the next article
    // opens and not when this one is stored.
    const std::string key[] = {"GH01", m_creator, m_article[m_columnOf[kKpNr]]};
    for (int n = 0; n < 3; ++n) bench::bindText(m_findRaw, n + 1, key[n]);
    // Looked up first, as the table may already hold the key; an existing record is left as it is.
    const bool found = sqlite3_step(m_findRaw) == SQLITE_ROW;
    sqlite3_reset(m_findRaw);
    if (found) return;
    for (int n = 0; n < 3; ++n) bench::bindText(m_insertRaw, n + 1, key[n]);
    // Parameters 1 to 3 are the key, so the six metal values follow as 4 to 9. An unused second
    // slot is handed over as empty texts.
    for (int n = 0; n < 6; ++n) bench::bindText(m_insertRaw, n + 4, m_raw[n]);
    if (sqlite3_step(m_insertRaw) == SQLITE_DONE) ++m_raws;
    sqlite3_reset(m_insertRaw);
  }

  sqlite3* m_db = nullptr;
  // Valid within run, which prepares them at its start and finalizes them at its end.
  sqlite3_stmt *m_reference = nullptr, *m_use = nullptr, *m_insertArticle = nullptr, *m_findRaw = nullptr,
               *m_insertRaw = nullptr, *m_header = nullptr;
  std::vector<std::string> m_articleColumns, m_article;
  // For each Column, its position in m_articleColumns and so in m_article.
  std::array<std::size_t, kColumnCount> m_columnOf{};
  std::array<std::string, 6> m_raw;  // slots 1 and 2: code, weight, basis
  // Number of metals collected for the open article, 0 to 2.
  std::size_t m_slots = 0;
  std::string m_creator;
  // True from an identity line with a reference until storeArticle; it decides whether other lines
  // are used.
  bool m_current = false;
  long long m_articles = 0, m_raws = 0;
};

void BM_Eldanorm2000Sqlite(benchmark::State& state) {
  long lines = 0;
  const auto& file = articleFile(lines);
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    common::Context& context = referencedArticles(prompter, progress);
    // Built with the timer stopped: creating the tables and copying the references belong to the
    // preparation.
    Eldanorm2000Peer peer(context, benchFolder() / "eldanorm.sqlite");
    state.ResumeTiming();
    const auto [articles, raws] = peer.run(context, file);
    state.PauseTiming();
    bench::requireSame("stored articles", articles, kArticles);
    // Every article whose number is not a multiple of 3 has metals. Counting from 0, (n + 2) / 3
    // rounds the multiples up: of 1,000,000 they are 333,334, which leaves 666,666 records.
    bench::requireSame("raw-material records", raws, kArticles - (kArticles + 2) / 3);
    state.ResumeTiming();
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines * state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_Eldanorm0196ParseOnly(benchmark::State& state) {
  long blocks = 0;
  const auto& file = articleBlockFile(blocks);
  // The article blocks use other column tables than the catalogue's. "Z" is the generated kind
  // without a case and falls to the default.
  blockParseOnly(state, file, blocks, [](char kind) -> std::span<const common::norm::norm0196::Column> {
    namespace e = common::norm::norm0196::eldanorm;
    switch (kind) {
      case 'V': return e::header::kColumns;
      case 'K': return e::control::kColumns;
      case 'A': return e::article::kColumns;
      case 'B': return e::commercial::kColumns;
      default: return e::raw::kColumns;
    }
  });
}

void BM_Eldanorm0196Import(benchmark::State& state) {
  long blocks = 0;
  const auto& file = articleBlockFile(blocks);
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    // The same tables and references as for the line format, so the two article imports start from
    // equal conditions.
    common::Context& context = referencedArticles(prompter, progress);
    common::import::QuietImportHost host("GH01 <> Bench");
    state.ResumeTiming();
    if (!common::import::K_ELDA0196(context, host, file, kToday)) std::exit(1);
    if (!common::catalog::REINDEX(prompter, context, false, "ELDA", {}, {}, false)) std::exit(1);
  }
  state.counters["blocks/s"] = benchmark::Counter(static_cast<double>(blocks * state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Zvehnorm2000ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_Zvehnorm2000Import)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_Zvehnorm2000OutputOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_Zvehnorm0196ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_Zvehnorm0196Import)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_Zvehnorm0196OutputOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_Eldanorm2000ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
// Runs twice, first with the index check off, then with it on.
BENCHMARK(BM_Eldanorm2000Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Eldanorm2000Sqlite)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Eldanorm0196ParseOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));
BENCHMARK(BM_Eldanorm0196Import)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(1));

}  // namespace
