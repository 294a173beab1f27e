// Prompters for benchmarks, which answer every question with No and cancel every choice: one counts the
// messages, one tells them on stderr. check ends the run on a failed table operation, requireSame when two
// implementations of one workload found different results.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/prompter.h"
#include "dbf/status.h"

namespace bench {

// Answers every question with No and cancels every choice.
class NoAnswers : public common::Prompter {
 public:
  bool waitsForUser() const override { return false; }
  bool question(const std::string&, const std::string&) override { return false; }
  common::Answer questionYesNoCancel(const std::string&, const std::string&) override { return common::Answer::No; }
  std::optional<std::filesystem::path> chooseFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&, bool) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
};

class NoPrompter final : public NoAnswers {
 public:
  void message(common::MessageKind, const std::string&, const std::string&) override { ++messages; }
  int messages = 0;
};

class StderrPrompter final : public NoAnswers {
 public:
  void message(common::MessageKind, const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
};

// Ends the benchmark with the failure's text.
inline void check(const dbf::Status& status) {
  if (!status) {
    std::fprintf(stderr, "%s\n", status.toString().c_str());
    std::exit(1);
  }
}

// Ends the benchmark when the two sides of a comparison disagree: timing different work compares nothing.
inline void requireSame(const char* what, long long ours, long long peer) {
  if (ours != peer) {
    std::fprintf(stderr, "%s differ: %lld here, %lld in the peer\n", what, ours, peer);
    std::exit(1);
  }
}

}  // namespace bench
