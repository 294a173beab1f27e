// A Prompter for benchmarks: counts messages, answers every question with No and cancels every choice.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/prompter.h"

namespace bench {

class NoPrompter final : public common::Prompter {
 public:
  void message(common::MessageKind, const std::string&, const std::string&) override { ++messages; }
  bool question(const std::string&, const std::string&) override { return false; }
  std::optional<std::filesystem::path> chooseFile(const std::string&, const std::string&,
                                                  const std::filesystem::path&, bool) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> chooseFolder(const std::string&, const std::filesystem::path&) override {
    return std::nullopt;
  }
  int messages = 0;
};

}  // namespace bench
