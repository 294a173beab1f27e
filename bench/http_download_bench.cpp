// A 50 MB download from the local test server: through DOWNLOAD_VUZE_DATEI (request on a worker thread,
// body in memory, both checks, file written) against a bare libcurl easy handle that writes the same body
// straight to a file. Same server, same certificate checks, same file system.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_prompter.h"
#include "bench/bench_size.h"
#include "common/context.h"
#include "common/dataservice/update/download_request.h"
#include "tests/support/https_test_server.h"
#include "tests/support/temp_dir.h"

namespace {

// Compares the program's own download path with plain libcurl on one shared body. The first call
// of setup() fills the body, hands it to the test server and creates the temporary folder; both
// benchmarks call it ahead of their timed loops, so that cost stays out of the figures. Each pass
// fetches the whole body again, and the byte counters turn the elapsed time into a throughput that
// can be compared directly.
const std::size_t kBodySize = bench::scaled(50 * 1000 * 1000);

struct Setup {
  Setup() {
    std::string body(kBodySize, '\0');
    // Keeps bits 13 to 20 of the product, so neighbouring bytes differ: i = 0 gives 0, i = 1 gives
    // 324027 mod 256 = 187.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 2654435761u) >> 13);
    server.respondOk("paket.exe", body);
  }
  testing_support::HttpsTestServer server;
  testing_support::TempDir folder;
  std::string host() const { return "www.qor.test:" + std::to_string(server.port("good")); }
};

Setup& setup() {
  static Setup instance;
  return instance;
}

void BM_DownloadRequest(benchmark::State& state) {
  Setup& s = setup();
  bench::StderrPrompter prompter;
  common::NullProgress progress;
  common::Context context(prompter, progress);
  context.store = platform::SettingsStore(s.folder / "user.ini", s.folder / "machine.ini");
  common::DownloadRequest request;
  request.host = s.host();
  request.path = "/paket.exe";
  request.folder = s.folder.path();
  request.fileName = "paket.exe";
  request.testRoute = s.server.route();
  for (auto _ : state) {
    if (!common::DOWNLOAD_VUZE_DATEI(prompter, context, request)) state.SkipWithError("download failed");
    // Adds to the running total, so three passes over 50,000,000 bytes report 150,000,000.
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(kBodySize));
  }
}
// Wall time counts here because the request runs on a worker thread, whose work the CPU time of
// the benchmark thread would miss.
BENCHMARK(BM_DownloadRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

// fwrite returns whole items, so the product is the byte count libcurl expects back; a smaller
// number makes it end the transfer with a write error.
size_t toFile(char* data, size_t size, size_t count, void* file) {
  return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

void BM_BareCurl(benchmark::State& state) {
  Setup& s = setup();
  const std::string url = "https://" + s.host() + "/paket.exe";
  const std::string ca = s.server.route().caFile.string();
  curl_slist* resolve = nullptr;
  // curl_slist_append copies the text and returns the list's head. libcurl keeps only the pointer
  // to the list, so it is freed after the last handle is gone.
  for (const std::string& entry : s.server.route().resolve) resolve = curl_slist_append(resolve, entry.c_str());
  for (auto _ : state) {
    FILE* file = std::fopen((s.folder / "bare.exe").c_str(), "wb");
    // A new handle per pass starts with an empty connection cache, so connecting and the TLS
    // handshake are part of each measurement.
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(easy, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &toFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
    if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("transfer failed");
    curl_easy_cleanup(easy);
    std::fclose(file);
    state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(kBodySize));
  }
  curl_slist_free_all(resolve);
}
BENCHMARK(BM_BareCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
