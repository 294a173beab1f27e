// How long a reader and a taker of the table's file lock wait beside writer processes that rekey records
// without a pause, as several workstations do on one data folder. Each writer changes the key of a random
// record under its record lock, one change after the other. Measured per operation (wall time):
//   Read      a read scope with one seek on the index
//   LockFile  lockFile tried until it is had, then unlock
// state.range(0) is the number of writers. The counters give the median and the longest wait; a reader
// that waits past the index's patience fails (Locked) and counts as a wait of that length.
// Results: bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_size.h"
#include "dbf/index_files.h"
#include "dbf/table.h"

namespace {

constexpr uint32_t kRows = 2000;
using Clock = std::chrono::steady_clock;

void check(const dbf::Status& s) {
  if (!s) {
    std::fprintf(stderr, "%s\n", s.toString().c_str());
    std::abort();
  }
}

std::string keyOf(uint32_t recno, uint64_t round) {
  char key[24];
  std::snprintf(key, sizeof key, "%05u-%012llu", recno, static_cast<unsigned long long>(round));
  return key;
}

struct Data {
  std::filesystem::path folder, table, index;

  Data() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-lock-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    table = folder / "QOR.DBF";
    index = folder / "INPOS.CDX";
    check(dbf::Table::create(table, {{"LPOSNR", 'C', 18, 0}, {"AE", 'N', 11, 2}}, dbf::Driver::Cdx));
    dbf::TableOptions exclusive;
    exclusive.exclusive = true;
    std::unique_ptr<dbf::Table> t;
    check(dbf::Table::open(table, exclusive, t));
    for (uint32_t r = 1; r <= kRows; ++r) {
      check(t->appendBlank());
      check(t->putString("LPOSNR", keyOf(r, 0)));
    }
    check(dbf::createIndexFile(index, "LPOSNR", *t, {}));
    check(t->close());
  }
  ~Data() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::unique_ptr<dbf::Table> openShared() const {
    std::unique_ptr<dbf::Table> t;
    check(dbf::Table::open(table, {}, t));
    std::unique_ptr<dbf::IndexFile> order;
    check(dbf::openIndexFile(index, *t, order));
    check(t->setOrder(t->addOrder(std::move(order))));
    return t;
  }
};

const Data& data() {
  static const Data d;
  return d;
}

// Writer processes rekeying random records until the object dies.
class Rekeyers {
 public:
  explicit Rekeyers(int count) {
    for (int w = 0; w < count; ++w) {
      const pid_t pid = fork();
      if (pid == 0) {
        auto t = data().openShared();
        std::mt19937 random(static_cast<unsigned>(w + 1));
        for (uint64_t round = 1;; ++round) {
          const uint32_t recno = 1 + random() % kRows;
          if (!t->goTo(recno) || !t->lockRecord()) continue;
          (void)t->putString("LPOSNR", keyOf(recno, round));
          (void)t->unlock();
        }
      }
      m_pids.push_back(pid);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // all of them under way
  }
  ~Rekeyers() {
    for (pid_t pid : m_pids) kill(pid, SIGKILL);
    for (pid_t pid : m_pids) waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> m_pids;
};

void report(benchmark::State& state, std::vector<double>& waits) {
  std::sort(waits.begin(), waits.end());
  state.counters["median_ms"] = waits[waits.size() / 2];
  state.counters["max_ms"] = waits.back();
}

void BM_Read(benchmark::State& state) {
  auto t = data().openShared();
  Rekeyers writers(static_cast<int>(state.range(0)));
  std::mt19937 random(7);
  std::vector<double> waits;
  long failed = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    {
      dbf::Table::ReadScope scope(*t);
      bool found = false;
      if (!t->seek(keyOf(1 + random() % kRows, 0).substr(0, 5), dbf::SeekMode::Partial, found)) ++failed;
    }
    const std::chrono::duration<double, std::milli> waited = Clock::now() - start;
    waits.push_back(waited.count());
    state.SetIterationTime(waited.count() / 1000);
  }
  report(state, waits);
  state.counters["failed"] = static_cast<double>(failed);
}

void BM_LockFile(benchmark::State& state) {
  auto t = data().openShared();
  Rekeyers writers(static_cast<int>(state.range(0)));
  std::vector<double> waits;
  for (auto _ : state) {
    const auto start = Clock::now();
    while (!t->lockFile()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    check(t->unlock());
    const std::chrono::duration<double, std::milli> waited = Clock::now() - start;
    waits.push_back(waited.count());
    state.SetIterationTime(waited.count() / 1000);
  }
  report(state, waits);
}

}  // namespace

// A smoke run only checks the mechanics: no writers (a file lock can starve beside them), one take each.
const int kWriters = bench::smokeRun() ? 0 : 4;
BENCHMARK(BM_Read)->Arg(kWriters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(40));
BENCHMARK(BM_LockFile)->Arg(kWriters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));
