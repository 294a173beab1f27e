// The online data correction on the generated catalogue: a correction set of 20,000 positions (copies of
// the catalogue's with a new MAT each) and 200,000 articles (copies with a new HNAME each, one supplier code
// per reference), applied by the run with its log, against the same seeks, field comparisons and writes
// done directly on the tables. Both must change one field per correction record. Sizes:
// QOR_BENCH_CORRECTION_POSITIONS, QOR_BENCH_CORRECTION_ARTICLES. The data are generated once per run and
// copied back before every iteration. Results: bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/catalog/index_build.h"
#include "common/catalog/structures.h"
#include "common/context.h"
#include "common/dataservice/update/data_correction.h"
#include "common/demo/generated_catalogue.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_orders.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace {

namespace fs = std::filesystem;

using bench::check;
using bench::StderrPrompter;

const std::uint32_t kPositions = bench::sizeFromEnvironment("QOR_BENCH_CORRECTION_POSITIONS", 20000);
const std::uint32_t kArticles = bench::sizeFromEnvironment("QOR_BENCH_CORRECTION_ARTICLES", 200000);

std::unique_ptr<dbf::Table> openExclusive(const fs::path& path) {
  std::unique_ptr<dbf::Table> table;
  dbf::TableOptions options;
  options.exclusive = true;
  check(dbf::Table::open(path, options, table));
  return table;
}

std::string reference(std::uint32_t recno) { return "M" + std::to_string(1000000 + recno); }

// Appends a copy of the source's current record (same structure), as a correction table holds it.
void appendCopy(const dbf::Table& source, dbf::Table& target) {
  check(target.appendBlank());
  const dbf::Structure& fields = source.structure();
  std::string text;
  for (std::size_t j = 0; j < fields.size(); ++j) {
    switch (fields[j].type) {
      case 'L': {
        bool value = false;
        check(source.getLogical(j, value));
        check(target.putLogical(j, value));
        break;
      }
      case 'N': check(source.getString(j, text)); check(target.putDecimal(j, common::alltrim(text))); break;
      case 'D': check(source.getDate(j, text)); check(target.putDate(j, text)); break;
      default: check(source.getString(j, text)); check(target.putString(j, text));
    }
  }
}

// The generated catalogue with a reference on every article, and the two correction tables, in template/.
struct Data {
  fs::path root;
  fs::path templateFolder;

  Data() {
    std::string pattern = (fs::temp_directory_path() / "qor-correction-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    templateFolder = root / "template";
    StderrPrompter prompter;
    common::NullProgress progress;
    common::Context context(prompter, progress);
    context.folders.data = templateFolder / "DATEN_2324/";
    common::demo::GeneratedCatalogueSize size;
    size.positions = kPositions;
    size.articles = kArticles;
    if (!common::demo::buildGeneratedCatalogue(prompter, context, size)) abort();
    fs::create_directories(templateFolder / "temp");

    auto articles = openExclusive(context.folders.data / "ELDANORM.DBF");
    auto correction = create(templateFolder / "temp/UPARTIKEL.DBF", common::catalog::DBSTRUC_ELDANORM());
    for (check(articles->goTop()); !articles->eof(); check(articles->skip())) {
      check(articles->putString("METAREFNR", reference(articles->recno())));
      appendCopy(*articles, *correction);
      check(correction->putString("HNAME", "Neuer Hersteller"));
    }
    check(articles->close());
    check(correction->close());

    auto positions = openExclusive(context.folders.data / "QOR.DBF");
    auto update = create(templateFolder / "temp/UPLEISTUNG.DBF", common::catalog::DBSTRUC_QOR());
    for (check(positions->goTop()); !positions->eof(); check(positions->skip())) {
      appendCopy(*positions, *update);
      check(update->putNumber("MAT", 12.5));
    }
    check(positions->close());
    check(update->close());
  }
  ~Data() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  static std::unique_ptr<dbf::Table> create(const fs::path& path, const dbf::Structure& structure) {
    check(dbf::Table::create(path, structure, dbf::Driver::Cdx));
    return openExclusive(path);
  }

  // A fresh copy: the data folder and the temp folder.
  fs::path fresh() const {
    const fs::path folder = root / "run";
    fs::remove_all(folder);
    fs::copy(templateFolder, folder, fs::copy_options::recursive);
    return folder;
  }
};

const Data& data() {
  static const Data instance;
  return instance;
}

// Every correction record differs from its target in one field (MAT or HNAME).
long expectedChanges() { return static_cast<long>(kPositions) + static_cast<long>(kArticles); }

// The field counts of the run's log lines "... Es wurden die Werte von N Feldern ...", summed.
long changesInLog(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string marker = "Es wurden die Werte von ";
  long sum = 0;
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
    sum += std::stol(text.substr(at + marker.size(), 12));
  return sum;
}

// Writes every field of the source's current record from `first` on (but `skipped`) whose stored bytes differ
// from the target's (numbers, logicals and dates by their values), as the correction writes them; the number
// of fields written.
long writeDifferingFields(const dbf::Table& source, dbf::Table& target, std::size_t first, std::size_t skipped) {
  long changed = 0;
  std::string scratchA;
  std::string scratchB;
  std::string text;
  for (std::size_t j = first; j < source.structure().size(); ++j) {
    if (j == skipped) continue;
    const char type = source.structure()[j].type;
    if (type == 'C' || type == 'M') {
      std::string_view wanted;
      std::string_view old;
      check(source.getBytes(j, wanted, scratchA));
      check(target.getBytes(j, old, scratchB));
      if (wanted == old) continue;
      check(source.getString(j, text));
      check(type == 'M' ? target.putMemo(j, text) : target.putString(j, text));
    } else if (type == 'L') {
      bool wanted = false;
      bool old = false;
      check(source.getLogical(j, wanted));
      check(target.getLogical(j, old));
      if (wanted == old) continue;
      check(target.putLogical(j, wanted));
    } else if (type == 'D') {
      check(source.getDate(j, text));
      check(target.getDate(j, scratchB));
      if (text == scratchB) continue;
      check(target.putDate(j, text));
    } else {
      double wanted = 0;
      double old = 0;
      check(source.getNumber(j, wanted));
      check(target.getNumber(j, old));
      if (wanted == old) continue;
      check(target.putNumber(j, wanted));
    }
    ++changed;
  }
  return changed;
}

class NoView final : public common::CorrectionView {
 public:
  void selectEntry(std::size_t) override {}
  void showRecordCount(uint32_t) override {}
  void showRecordNumber(uint32_t) override {}
  void showKey(const std::string&) override {}
  void showFound(long) override {}
  void showMultiple(const std::string&) override {}
  void pumpEvents() override {}
};

class FixedDesk final : public common::UpdateDesk {
 public:
  void topMostNotice(const std::string&, const std::string&) override {}
  void statusNotice(const std::string&, const std::string&) override {}
  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

void BM_CorrectionRun(benchmark::State& state) {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = data().fresh();
    common::Context context(prompter, progress);
    context.folders.data = folder / "DATEN_2324/";
    context.folders.temp = folder / "temp/";
    context.settings.DUpdate = "23/09/01";
    NoView view;
    FixedDesk desk;
    state.ResumeTiming();
    if (!common::runCorrection(prompter, context, desk, view, {{"UPLEISTUNG.DBF", "UPARTIKEL.DBF"}, "20231001", true})) {
      state.SkipWithError("the run was not complete");
      break;
    }
    state.PauseTiming();
    const long changes = changesInLog(common::correctionLogFile(context));
    if (changes != expectedChanges()) {
      state.SkipWithError(("the run changed " + std::to_string(changes) + " fields").c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (kPositions + kArticles));
}

// The same seeks, comparisons and writes without the run: one tag per table, the index of the references
// built, the correction tables read in a read scope.
void BM_DirectSeeksAndWrites(benchmark::State& state) {
  bench::NoPrompter prompter;
  common::NullProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = data().fresh();
    common::Context context(prompter, progress);
    state.ResumeTiming();
    const fs::path dataFolder = folder / "DATEN_2324";
    auto positions = openExclusive(dataFolder / "QOR.DBF");
    std::unique_ptr<dbf::IndexFile> index;
    check(dbf::openIndexFile(dataFolder / "INPOS.CDX", *positions, index));
    positions->addOrder(std::move(index));
    check(positions->setOrder("INPOS"));
    long changed = 0;
    {
      auto update = openExclusive(folder / "temp/UPLEISTUNG.DBF");
      const dbf::Table::ReadScope scope(*update);
      for (check(update->goTop()); !update->eof(); check(update->skip())) {
        if (!common::seekKey(positions.get(), common::alltrim(common::fieldText(*update, "LPOSNR")))) continue;
        changed += writeDifferingFields(*update, *positions, 3, 5);
      }
    }
    check(positions->close());

    auto articles = openExclusive(dataFolder / "ELDANORM.DBF");
    if (!common::catalog::INDEX(prompter, context, *articles, dataFolder / "INREFA", "METAREFNR", false)) abort();
    if (!common::openIndex(prompter, *articles, "INREFA", true)) abort();
    auto correction = openExclusive(folder / "temp/UPARTIKEL.DBF");
    {
      const dbf::Table::ReadScope scope(*correction);
      for (check(correction->goTop()); !correction->eof(); check(correction->skip())) {
        const std::string key = common::alltrim(common::fieldText(*correction, "METAREFNR"));
        if (!common::seekKey(articles.get(), key)) continue;
        while (!articles->eof() && common::alltrim(common::fieldText(*articles, "METAREFNR")) == key) {
          changed += writeDifferingFields(*correction, *articles, 4, SIZE_MAX);
          check(articles->skip());
        }
      }
    }
    check(articles->close());
    if (changed != expectedChanges()) {
      state.SkipWithError(("the direct pass changed " + std::to_string(changed) + " fields").c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * (kPositions + kArticles));
}

BENCHMARK(BM_CorrectionRun)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));
BENCHMARK(BM_DirectSeeksAndWrites)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(2));

}  // namespace
